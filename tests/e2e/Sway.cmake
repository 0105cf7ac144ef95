# SPDX-License-Identifier: GPL-3.0-or-later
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
# Two outputs of a sway nested in the headless one: the widget's output taken away while it counts,
# then every output, then new ones plugged in; and the widget started with no output at all.
# name|test options
foreach(run "output-loss|" "start-without-output|--start-without-output")
    string(REPLACE "|" ";" run "${run}")
    list(GET run 0 name)
    list(GET run 1 test_options)
    add_test(NAME e2e.sway-wayland.${name} COMMAND ${sway_session} --no-x11 --outputs 2 -- ${tests_dir}/wayland-output-loss-test.sh
                                                   ${test_options} ${layer_surface_test_arguments})
    set_tests_properties(e2e.sway-wayland.${name} PROPERTIES TIMEOUT 180 LABELS "e2e;wayland;desktops")
endforeach()
# sway ended under the counting widget.
add_test(NAME e2e.sway-wayland.compositor-loss COMMAND ${sway_session} --no-x11 -- ${tests_dir}/wayland-compositor-loss-test.sh
                                                       $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget>)
set_tests_properties(e2e.sway-wayland.compositor-loss PROPERTIES TIMEOUT 120 LABELS "e2e;wayland;desktops")
# The output's scale changed under the shown widget, to 2, 1.5 and back to 1.
add_test(NAME e2e.sway-wayland.scale-change COMMAND ${sway_session} --no-x11 -- ${tests_dir}/wayland-scale-change-test.sh
                                                    $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget> $<TARGET_FILE:virtual-pointer>)
set_tests_properties(e2e.sway-wayland.scale-change PROPERTIES TIMEOUT 180 LABELS "e2e;wayland;desktops")
# A session that names Qt's platform for every program: one of Qt's Wayland platforms first still
# gives the layer surface, whole, with and without XWayland.
# name|session options|platform
foreach(run "sway-wayland.named-wayland|--no-x11|wayland" "sway-wayland.named-wayland-egl|--no-x11|wayland-egl"
            "sway-xwayland.named-wayland-xcb||wayland$<SEMICOLON>xcb")
    string(REPLACE "|" ";" run "${run}")
    list(GET run 0 name)
    list(GET run 1 session_options)
    list(GET run 2 platform)
    add_test(NAME e2e.${name} COMMAND ${sway_session} ${session_options} -- ${tests_dir}/layer-surface-test.sh --platform
                                      ${platform} ${layer_surface_test_arguments})
    set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 120 LABELS "e2e;wayland;desktops")
endforeach()
# And Qt's X platform first still means an X window.
foreach(platform "xcb" "xcb$<SEMICOLON>wayland")
    string(REPLACE "$<SEMICOLON>" "-" name "${platform}")
    add_test(NAME e2e.sway-xwayland.named-${name} COMMAND ${sway_session} -- ${tests_dir}/wayland-named-x-test.sh ${platform}
                                                          $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget>
                                                          ${CMAKE_BINARY_DIR}/assets/artwork/generated)
    set_tests_properties(e2e.sway-xwayland.named-${name} PROPERTIES TIMEOUT 120 LABELS "e2e;wayland;desktops")
endforeach()
# Three widgets at once as layer surfaces, side by side above the bar; on a narrow output the third
# takes the row above. name|the session's options
foreach(run "several-widgets|" "several-widgets-narrow|--screen|400x300")
    string(REPLACE "|" ";" options "${run}")
    list(POP_FRONT options name)
    add_test(NAME e2e.sway-wayland.${name} COMMAND ${sway_session} --no-x11 ${options} -- ${tests_dir}/several-widgets-test.sh
                                                    sway ${layer_surface_test_arguments})
    set_tests_properties(e2e.sway-wayland.${name} PROPERTIES TIMEOUT 120 LABELS "e2e;wayland;desktops")
endforeach()
