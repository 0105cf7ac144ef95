# SPDX-License-Identifier: GPL-3.0-or-later
# Tools for a KWin Wayland session: pointer input through KWin's fake input protocol, its glue
# generated from the protocol's description in plasma-wayland-protocols; KWin's own list of its
# windows, through its scripting service; and what its screen shows.
find_package(PlasmaWaylandProtocols REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(GIO_UNIX REQUIRED IMPORTED_TARGET gio-2.0 gio-unix-2.0)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
set(fake_input_xml ${PLASMA_WAYLAND_PROTOCOLS_DIR}/fake-input.xml)
set(fake_input_header ${CMAKE_CURRENT_BINARY_DIR}/fake-input-client-protocol.h)
set(fake_input_code ${CMAKE_CURRENT_BINARY_DIR}/fake-input-protocol.c)
add_custom_command(OUTPUT ${fake_input_header} ${fake_input_code}
                   COMMAND ${WAYLAND_SCANNER} client-header ${fake_input_xml} ${fake_input_header}
                   COMMAND ${WAYLAND_SCANNER} private-code ${fake_input_xml} ${fake_input_code}
                   DEPENDS ${fake_input_xml} VERBATIM)
# The protocol's generated glue is C.
enable_language(C)
add_executable(kwin-pointer kwin-pointer.cpp ${fake_input_header} ${fake_input_code})
target_include_directories(kwin-pointer PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(kwin-pointer PRIVATE PkgConfig::WAYLAND_CLIENT)
add_executable(kwin-windows kwin-windows.cpp)
target_link_libraries(kwin-windows PRIVATE PkgConfig::GIO_UNIX)
# The output's scale set through KWin's output management protocol, as its display settings do.
set(output_glue)
foreach(protocol kde-output-device-v2 kde-output-management-v2)
    set(xml ${PLASMA_WAYLAND_PROTOCOLS_DIR}/${protocol}.xml)
    set(header ${CMAKE_CURRENT_BINARY_DIR}/${protocol}-client-protocol.h)
    set(code ${CMAKE_CURRENT_BINARY_DIR}/${protocol}-protocol.c)
    add_custom_command(OUTPUT ${header} ${code} COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
                       COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code} DEPENDS ${xml} VERBATIM)
    list(APPEND output_glue ${header} ${code})
endforeach()
add_executable(kwin-output-scale kwin-output-scale.cpp ${output_glue})
target_include_directories(kwin-output-scale PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(kwin-output-scale PRIVATE PkgConfig::WAYLAND_CLIENT)
# What KWin's screen shows, through its screenshot service.
add_executable(kwin-screenshot kwin-screenshot.cpp)
target_link_libraries(kwin-screenshot PRIVATE PkgConfig::GIO_UNIX)
set_target_properties(kwin-pointer kwin-windows kwin-screenshot kwin-output-scale PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

add_test(NAME harness.kwin-wayland-session
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/kwin-wayland-session-test.sh ${CMAKE_CURRENT_SOURCE_DIR}/kwin-wayland-session.sh
                 $<TARGET_FILE:kwin-pointer> $<TARGET_FILE:kwin-screenshot>)
set_tests_properties(harness.kwin-wayland-session PROPERTIES TIMEOUT 120 LABELS wayland)
add_test(NAME harness.kwin-windows COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/kwin-windows-test.sh
                                           ${CMAKE_CURRENT_SOURCE_DIR}/kwin-wayland-session.sh $<TARGET_FILE:kwin-windows>)
set_tests_properties(harness.kwin-windows PROPERTIES TIMEOUT 120 LABELS wayland)
