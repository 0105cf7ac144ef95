# SPDX-License-Identifier: GPL-3.0-or-later
# A GNOME Wayland session: mutter as a headless compositor, the widget on its
# XWayland; and the same compositor with no X server at all, where the widget
# runs on Qt's Wayland platform.
set(wayland_session ${CMAKE_CURRENT_SOURCE_DIR}/../harness/wayland-session.sh)
set(tests_dir ${CMAKE_CURRENT_SOURCE_DIR})
set(prefix e2e.gnome-wayland)
add_test(NAME ${prefix}.placement COMMAND ${wayland_session} -- ${tests_dir}/placement-test.sh $<TARGET_FILE:zantrel>)
add_test(NAME ${prefix}.stays-on-top
         COMMAND ${wayland_session} -- ${tests_dir}/stays-on-top-test.sh $<TARGET_FILE:zantrel>)
# The first frame, the cut corner on every skin, and the controls.
add_test(NAME ${prefix}.frame
         COMMAND ${wayland_session} -- ${tests_dir}/scaled-frame-test.sh 1 $<TARGET_FILE:zantrel>
                 $<TARGET_FILE:read-widget> $<TARGET_FILE:window-shape> ${CMAKE_BINARY_DIR}/assets/artwork/generated)
add_test(NAME ${prefix}.drag-minimise
         COMMAND ${wayland_session} -- ${tests_dir}/wayland-drag-test.sh $<TARGET_FILE:zantrel>
                 $<TARGET_FILE:read-widget> $<TARGET_FILE:wayland-pointer>)
# Three widgets at once on its XWayland, side by side at the bottom right.
add_test(NAME ${prefix}.several-widgets
         COMMAND ${wayland_session} -- ${tests_dir}/several-widgets-test.sh x $<TARGET_FILE:zantrel>
                 $<TARGET_FILE:read-widget>)
add_test(NAME e2e.wayland-no-x
         COMMAND ${wayland_session} --no-x11 -- ${tests_dir}/wayland-no-x-test.sh $<TARGET_FILE:zantrel>
                 $<TARGET_FILE:read-widget> $<TARGET_FILE:wayland-pointer>)
# Full stacks, so that the suppressions find the toolkit's frames.
set_tests_properties(${prefix}.drag-minimise e2e.wayland-no-x PROPERTIES ENVIRONMENT
                     "LSAN_OPTIONS=suppressions=${tests_dir}/virtual-pointer.supp:fast_unwind_on_malloc=0")
set_tests_properties(${prefix}.placement ${prefix}.stays-on-top ${prefix}.frame ${prefix}.drag-minimise
                     ${prefix}.several-widgets e2e.wayland-no-x PROPERTIES TIMEOUT 120 LABELS "e2e;wayland;desktops")
# weston, headless, with and without XWayland: the see-through corner on its
# screenshots, counting and "x"; where it puts the window and what input it
# offers, measured. At scale 1 and at a device pixel ratio.
# name|session options|test options
set(weston_runs "wayland||" "xwayland|--xwayland|" "wayland-qt-1.5||--scale 1.5" "xwayland-qt-2|--xwayland|--scale 2")
set(weston_session ${CMAKE_CURRENT_SOURCE_DIR}/../harness/weston-session.sh)
foreach(run IN LISTS weston_runs)
    string(REPLACE "|" ";" run "${run};")
    list(GET run 0 name)
    list(GET run 1 session_options)
    list(GET run 2 test_options)
    separate_arguments(session_options)
    separate_arguments(test_options)
    add_test(NAME e2e.weston.${name}
             COMMAND ${weston_session} ${session_options} -- ${tests_dir}/weston-test.sh ${test_options}
                     $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget> ${CMAKE_BINARY_DIR}/assets/artwork/generated)
    set_tests_properties(e2e.weston.${name} PROPERTIES TIMEOUT 120 LABELS "e2e;wayland;desktops")
endforeach()
# mutter takes no screenshot for its clients: the corner as the window's own
# buffer holds it, read back in its process.
add_test(NAME e2e.wayland-no-x.corner COMMAND ${wayland_session} --no-x11 -- $<TARGET_FILE:window-buffer>)
set_tests_properties(e2e.wayland-no-x.corner PROPERTIES TIMEOUT 60 LABELS "e2e;wayland;desktops" ENVIRONMENT
                     "LSAN_OPTIONS=suppressions=${tests_dir}/virtual-pointer.supp:fast_unwind_on_malloc=0")
