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
add_test(NAME e2e.wayland-no-x
         COMMAND ${wayland_session} --no-x11 -- ${tests_dir}/wayland-no-x-test.sh $<TARGET_FILE:zantrel>
                 $<TARGET_FILE:read-widget> $<TARGET_FILE:wayland-pointer>)
# Full stacks, so that the suppressions find the toolkit's frames.
set_tests_properties(${prefix}.drag-minimise e2e.wayland-no-x PROPERTIES ENVIRONMENT
                     "LSAN_OPTIONS=suppressions=${tests_dir}/virtual-pointer.supp:fast_unwind_on_malloc=0")
set_tests_properties(${prefix}.placement ${prefix}.stays-on-top ${prefix}.frame ${prefix}.drag-minimise
                     e2e.wayland-no-x PROPERTIES TIMEOUT 120 LABELS "e2e;wayland;desktops")
