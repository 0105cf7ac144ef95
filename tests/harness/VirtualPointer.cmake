# SPDX-License-Identifier: GPL-3.0-or-later
# Pointer input on a sway session, through a virtual pointer device; its glue generated from the
# interface description here.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
set(virtual_pointer_xml ${CMAKE_CURRENT_SOURCE_DIR}/virtual-pointer.xml)
set(virtual_pointer_header ${CMAKE_CURRENT_BINARY_DIR}/virtual-pointer-client-protocol.h)
set(virtual_pointer_glue ${CMAKE_CURRENT_BINARY_DIR}/virtual-pointer-protocol.c)
add_custom_command(OUTPUT ${virtual_pointer_header} ${virtual_pointer_glue}
                   COMMAND ${WAYLAND_SCANNER} client-header ${virtual_pointer_xml} ${virtual_pointer_header}
                   COMMAND ${WAYLAND_SCANNER} private-code ${virtual_pointer_xml} ${virtual_pointer_glue}
                   DEPENDS ${virtual_pointer_xml} VERBATIM)
enable_language(C)
add_executable(virtual-pointer virtual-pointer.cpp ${virtual_pointer_glue} ${virtual_pointer_header})
target_include_directories(virtual-pointer PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(virtual-pointer PRIVATE PkgConfig::WAYLAND_CLIENT)
set_target_properties(virtual-pointer PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
