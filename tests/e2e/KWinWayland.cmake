# SPDX-License-Identifier: GPL-3.0-or-later
# KWin's Wayland session, kwin_wayland --virtual with no panel: with XWayland, where the widget
# takes its X path and KWin is its window manager, and without, where KWin offers the layer shell.
# Pointer input as KWin's own, through its fake input protocol, which KWin grants the tool.
set(tests_dir ${CMAKE_CURRENT_SOURCE_DIR})
set(kwin_session ${CMAKE_CURRENT_SOURCE_DIR}/../harness/kwin-wayland-session.sh --trust $<TARGET_FILE:kwin-pointer>)
# The countdown's clicks wait for KWin's screenshot to show the first frame.
set(kwin_drag_tools $<TARGET_FILE:read-widget> $<TARGET_FILE:kwin-pointer> $<TARGET_FILE:kwin-windows>
    $<TARGET_FILE:kwin-screenshot>)
foreach(variant kwin-wayland kwin-wayland-no-x)
    set(session ${kwin_session})
    if(variant STREQUAL kwin-wayland-no-x)
        list(APPEND session --no-xwayland)
    endif()
    set(prefix e2e.${variant})
    add_test(NAME ${prefix}.placement COMMAND ${session} -- ${tests_dir}/kwin-wayland-placement-test.sh
                                              $<TARGET_FILE:zantrel> $<TARGET_FILE:kwin-windows>)
    add_test(NAME ${prefix}.count-drag-exit
             COMMAND ${session} --trust $<TARGET_FILE:kwin-screenshot> -- ${tests_dir}/kwin-wayland-drag-test.sh
                     $<TARGET_FILE:zantrel> ${kwin_drag_tools})
    set(kwin_tests ${kwin_tests} ${prefix}.placement ${prefix}.count-drag-exit)
endforeach()
# What the screen shows where the windows overlap, through KWin's screenshot service.
add_test(NAME e2e.kwin-wayland.stays-on-top
         COMMAND ${kwin_session} --trust $<TARGET_FILE:kwin-screenshot> -- env SCREENSHOT_TOOL=$<TARGET_FILE:kwin-screenshot>
                 ${tests_dir}/stays-on-top-test.sh $<TARGET_FILE:zantrel>)
add_test(NAME e2e.kwin-wayland.frame
         COMMAND ${kwin_session} -- ${tests_dir}/scaled-frame-test.sh 1 $<TARGET_FILE:zantrel>
                 $<TARGET_FILE:read-widget> $<TARGET_FILE:window-shape> ${CMAKE_BINARY_DIR}/assets/artwork/generated)
# Without X, counting and "x" alone too, with no drag before them.
add_test(NAME e2e.kwin-wayland-no-x.count-exit
         COMMAND ${kwin_session} --no-xwayland --trust $<TARGET_FILE:kwin-screenshot> --
                 ${tests_dir}/kwin-wayland-drag-test.sh --no-drag $<TARGET_FILE:zantrel> ${kwin_drag_tools})
# Three widgets at once, side by side at the output's bottom right: X windows and layer surfaces.
foreach(variant kwin-wayland kwin-wayland-no-x)
    set(session ${kwin_session})
    if(variant STREQUAL kwin-wayland-no-x)
        list(APPEND session --no-xwayland)
    endif()
    add_test(NAME e2e.${variant}.several-widgets
             COMMAND ${session} -- ${tests_dir}/several-widgets-test.sh kwin-wayland $<TARGET_FILE:zantrel>
                     $<TARGET_FILE:read-widget> $<TARGET_FILE:kwin-pointer> $<TARGET_FILE:kwin-windows>)
    list(APPEND kwin_tests e2e.${variant}.several-widgets)
endforeach()
set_tests_properties(${kwin_tests} e2e.kwin-wayland-no-x.count-exit e2e.kwin-wayland.stays-on-top e2e.kwin-wayland.frame PROPERTIES TIMEOUT 120
                     LABELS "e2e;wayland;desktops" ENVIRONMENT
                     "LSAN_OPTIONS=suppressions=${tests_dir}/virtual-pointer.supp:fast_unwind_on_malloc=0")
# Without X, the output's scale changed under the shown widget, to 2, 1.5 and back to 1.
add_test(NAME e2e.kwin-wayland-no-x.scale-change
         COMMAND ${kwin_session} --trust $<TARGET_FILE:kwin-screenshot> --no-xwayland -- ${tests_dir}/wayland-scale-change-test.sh
                 --kwin $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget> $<TARGET_FILE:kwin-pointer> $<TARGET_FILE:kwin-windows>
                 $<TARGET_FILE:kwin-output-scale> $<TARGET_FILE:kwin-screenshot>)
set_tests_properties(e2e.kwin-wayland-no-x.scale-change PROPERTIES TIMEOUT 180 LABELS "e2e;wayland;desktops")
