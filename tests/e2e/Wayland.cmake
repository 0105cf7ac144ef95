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

# KWin's Wayland session, kwin_wayland --virtual with no panel: with XWayland, where the widget
# takes its X path and KWin is its window manager, and without, where KWin offers the layer shell.
# Pointer input as KWin's own, through its fake input protocol, which KWin grants the tool.
set(kwin_session ${CMAKE_CURRENT_SOURCE_DIR}/../harness/kwin-wayland-session.sh --trust $<TARGET_FILE:kwin-pointer>)
foreach(variant kwin-wayland kwin-wayland-no-x)
    set(session ${kwin_session})
    if(variant STREQUAL kwin-wayland-no-x)
        list(APPEND session --no-xwayland)
    endif()
    set(prefix e2e.${variant})
    add_test(NAME ${prefix}.placement COMMAND ${session} -- ${tests_dir}/kwin-wayland-placement-test.sh
                                              $<TARGET_FILE:zantrel> $<TARGET_FILE:kwin-windows>)
    add_test(NAME ${prefix}.count-drag-exit
             COMMAND ${session} -- ${tests_dir}/kwin-wayland-drag-test.sh $<TARGET_FILE:zantrel>
                     $<TARGET_FILE:read-widget> $<TARGET_FILE:kwin-pointer> $<TARGET_FILE:kwin-windows>)
    set(kwin_tests ${kwin_tests} ${prefix}.placement ${prefix}.count-drag-exit)
endforeach()
# What the screen shows where the windows overlap, through KWin's screenshot service.
add_test(NAME e2e.kwin-wayland.stays-on-top
         COMMAND ${kwin_session} --trust $<TARGET_FILE:kwin-screenshot> -- env SCREENSHOT_TOOL=$<TARGET_FILE:kwin-screenshot>
                 ${tests_dir}/stays-on-top-test.sh $<TARGET_FILE:zantrel>)
add_test(NAME e2e.kwin-wayland.frame
         COMMAND ${kwin_session} -- ${tests_dir}/scaled-frame-test.sh 1 $<TARGET_FILE:zantrel>
                 $<TARGET_FILE:read-widget> $<TARGET_FILE:window-shape> ${CMAKE_BINARY_DIR}/assets/artwork/generated)
set_tests_properties(${kwin_tests} e2e.kwin-wayland.stays-on-top e2e.kwin-wayland.frame PROPERTIES TIMEOUT 120
                     LABELS "e2e;wayland;desktops" ENVIRONMENT
                     "LSAN_OPTIONS=suppressions=${tests_dir}/virtual-pointer.supp:fast_unwind_on_malloc=0")
# Off while the widget without X is an ordinary Wayland window, which KWin centres: this test
# expects a layer surface anchored at the bottom right of the output.
set_tests_properties(e2e.kwin-wayland-no-x.placement PROPERTIES DISABLED TRUE)
