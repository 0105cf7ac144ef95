# SPDX-License-Identifier: GPL-3.0-or-later
# Fractional scale factors, Qt's own (QT_SCALE_FACTOR) and the desktop's
# (Xft.dpi in the X resources): the window scales, the cut corner lines up with
# the drawn skin, and the controls answer where they are drawn.
# name|session|session options|test options
set(scales
    "qt-1.25|xsession|--scale 1.25|1.25"
    "qt-1.5|xsession|--scale 1.5|1.5"
    "xft-dpi-120|xsession||--dpi 120 1.25"
    "xft-dpi-144|xsession||--dpi 144 1.5"
    "gnome-wayland-qt-1.25|wayland_session|--scale 1.25|1.25"
)
foreach(scale IN LISTS scales)
    string(REPLACE "|" ";" scale "${scale}")
    list(GET scale 0 name)
    list(GET scale 1 session)
    list(GET scale 2 session_options)
    list(GET scale 3 test_options)
    separate_arguments(session_options)
    separate_arguments(test_options)
    add_test(NAME e2e.scale.${name}
             COMMAND ${${session}} ${session_options} -- ${CMAKE_CURRENT_SOURCE_DIR}/scaled-frame-test.sh
                     ${test_options} $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget> $<TARGET_FILE:window-shape>
                     ${CMAKE_BINARY_DIR}/assets/artwork/generated)
    set_tests_properties(e2e.scale.${name} PROPERTIES TIMEOUT 120 LABELS "e2e;scale")
endforeach()
