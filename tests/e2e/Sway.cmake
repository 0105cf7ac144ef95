# sway headless with a swaybar, without XWayland and with it: the widget as a layer surface on
# both, driven by a virtual pointer device.
set(tests_dir ${CMAKE_CURRENT_SOURCE_DIR})
set(sway_session ${CMAKE_CURRENT_SOURCE_DIR}/../harness/sway-session.sh)
set(layer_surface_test_arguments $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget> $<TARGET_FILE:virtual-pointer>
                                 ${CMAKE_BINARY_DIR}/assets/artwork/generated)
add_test(NAME e2e.sway-wayland.layer-surface COMMAND ${sway_session} --no-x11 -- ${tests_dir}/layer-surface-test.sh
                                                     ${layer_surface_test_arguments})
add_test(NAME e2e.sway-xwayland.layer-surface COMMAND ${sway_session} -- ${tests_dir}/layer-surface-test.sh
                                                      ${layer_surface_test_arguments})
set_tests_properties(e2e.sway-wayland.layer-surface e2e.sway-xwayland.layer-surface PROPERTIES TIMEOUT 120 LABELS
                     "e2e;wayland;desktops")
# The cut corner showing what lies beneath it. A Wayland surface's mask shapes only where it takes
# the pointer: the corner shows through where the window's alpha cuts it too.
add_test(NAME e2e.sway-wayland.corner COMMAND ${sway_session} --no-x11 -- ${tests_dir}/layer-surface-test.sh --corner
                                              ${layer_surface_test_arguments})
add_test(NAME e2e.sway-xwayland.corner COMMAND ${sway_session} -- ${tests_dir}/layer-surface-test.sh --corner
                                               ${layer_surface_test_arguments})
set_tests_properties(e2e.sway-wayland.corner e2e.sway-xwayland.corner PROPERTIES TIMEOUT 120 LABELS
                     "e2e;wayland;desktops")
# Three widgets at once as layer surfaces, side by side above the bar; on a narrow output the third
# takes the row above. name|the session's options
foreach(run "several-widgets|" "several-widgets-narrow|--screen|400x300")
    string(REPLACE "|" ";" options "${run}")
    list(POP_FRONT options name)
    add_test(NAME e2e.sway-wayland.${name} COMMAND ${sway_session} --no-x11 ${options} -- ${tests_dir}/several-widgets-test.sh
                                                    sway ${layer_surface_test_arguments})
    set_tests_properties(e2e.sway-wayland.${name} PROPERTIES TIMEOUT 120 LABELS "e2e;wayland;desktops")
endforeach()
