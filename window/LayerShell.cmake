# The layer surface: its protocol's glue generated from the interface
# description in protocols/, the compositor's globals asked through
# libwayland, and the window's Wayland objects taken from Qt's platform.
find_package(Qt6 REQUIRED COMPONENTS Gui)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
set(layer_shell_xml ${CMAKE_CURRENT_SOURCE_DIR}/protocols/layer-shell.xml)
set(layer_shell_glue ${CMAKE_CURRENT_BINARY_DIR}/layer-shell-protocol.c)
set(layer_shell_header ${CMAKE_CURRENT_BINARY_DIR}/layer-shell-client-protocol.h)
add_custom_command(OUTPUT ${layer_shell_header} ${layer_shell_glue}
                   COMMAND ${WAYLAND_SCANNER} client-header ${layer_shell_xml} ${layer_shell_header}
                   # The popup's argument names no interface (the program makes no popups), which
                   # the header would spell as a struct of no name.
                   COMMAND sed -i "s/struct (null) \\*/struct wl_proxy */" ${layer_shell_header}
                   COMMAND ${WAYLAND_SCANNER} private-code ${layer_shell_xml} ${layer_shell_glue}
                   DEPENDS ${layer_shell_xml} VERBATIM)
# The relative pointer's glue, for a drag that follows the pointer's own motion, from
# wayland-protocols' description.
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
set(relative_pointer_xml ${WAYLAND_PROTOCOLS_DIR}/unstable/relative-pointer/relative-pointer-unstable-v1.xml)
set(relative_pointer_glue ${CMAKE_CURRENT_BINARY_DIR}/relative-pointer-protocol.c)
set(relative_pointer_header ${CMAKE_CURRENT_BINARY_DIR}/relative-pointer-client-protocol.h)
add_custom_command(OUTPUT ${relative_pointer_header} ${relative_pointer_glue}
                   COMMAND ${WAYLAND_SCANNER} client-header ${relative_pointer_xml} ${relative_pointer_header}
                   COMMAND ${WAYLAND_SCANNER} private-code ${relative_pointer_xml} ${relative_pointer_glue}
                   DEPENDS ${relative_pointer_xml} VERBATIM)
enable_language(C)
target_sources(zantrel_window PRIVATE LayerSurface.cpp LayerShellWindow.cpp CompositorGlobals.cpp LayerSurfaceChoice.cpp
                                      ${layer_shell_glue} ${layer_shell_header})
target_sources(zantrel_window PRIVATE WaylandQueue.cpp PointerTravel.cpp ${relative_pointer_glue} ${relative_pointer_header})
target_include_directories(zantrel_window PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(zantrel_window PRIVATE Qt6::GuiPrivate PkgConfig::WAYLAND_CLIENT)
