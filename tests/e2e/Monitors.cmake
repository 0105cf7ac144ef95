# SPDX-License-Identifier: GPL-3.0-or-later
# The monitors change under the running widget: the second monitor unplugged
# after the widget was dragged onto it (the screen shrunk with it, or left as
# it was), and the one screen shrunk under the widget; with openbox, KWin and no window manager (no taskbar there, which
# would wait for a window manager first).
# name|test mode|the desktop's options
set(monitor_changes
    "unplug|unplug|--screens|1920x1080,1280x800"
    "remove|remove|--screens|1920x1080,1280x800"
    "shrink|shrink|--screen|1920x1080"
    # The unplugged monitor at scale 2: the widget back at scale 1 on the first.
    "unplug-scale-2|unplug|--screens|1920x1080,1280x800|--screen-scales|1,2"
    "kwin.unplug|unplug|--wm|kwin|--screens|1920x1080,1280x800"
    "kwin.remove|remove|--wm|kwin|--screens|1920x1080,1280x800"
    "kwin.shrink|shrink|--wm|kwin|--screen|1920x1080"
    "no-wm.unplug|unplug|--no-wm|--taskbar|none|--screens|1920x1080,1280x800"
    "no-wm.shrink|shrink|--no-wm|--taskbar|none|--screen|1920x1080"
)
foreach(change IN LISTS monitor_changes)
    string(REPLACE "|" ";" options "${change}")
    list(POP_FRONT options name mode)
    add_test(NAME e2e.monitor-change.${name}
             COMMAND ${xsession} ${options} -- ${CMAKE_CURRENT_SOURCE_DIR}/monitor-change-test.sh ${mode}
                     $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget>)
    set_tests_properties(e2e.monitor-change.${name} PROPERTIES TIMEOUT 120 LABELS "e2e;monitors")
endforeach()

# Two monitors at scales 1 and 2: the widget started on either, as the
# primary one, dragged onto the other and back.
foreach(primary 1 2)
    add_test(NAME e2e.mixed-scales.started-on-${primary}
             COMMAND ${xsession} --screens 1280x800,1280x800 --screen-scales 1,2 --primary ${primary} --
                     ${CMAKE_CURRENT_SOURCE_DIR}/mixed-scales-test.sh $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget>
                     $<TARGET_FILE:window-shape> ${CMAKE_BINARY_DIR}/assets/artwork/generated)
    set_tests_properties(e2e.mixed-scales.started-on-${primary} PROPERTIES TIMEOUT 120 LABELS "e2e;monitors;scale")
endforeach()
