# SPDX-License-Identifier: GPL-3.0-or-later
# The desktops besides openbox with tint2, one round each of what users meet
# first: placement just above the taskbar, frameless and kept above; above a
# window raised over it; the first frame; a drag; minimise, restore and exit.
# KWin and mutter have no panel of their own here (Plasma's and GNOME Shell's
# are whole desktops): tint2 stands in for it.
# name|the desktop's options
set(desktops
    "xfwm4|--wm|xfwm4|--panel|xfce4-panel"
    "kwin|--wm|kwin"
    "mutter|--wm|mutter"
)
set(tests_dir ${CMAKE_CURRENT_SOURCE_DIR})
foreach(desktop IN LISTS desktops)
    string(REPLACE "|" ";" options "${desktop}")
    list(POP_FRONT options name)
    set(session ${xsession} ${options} --)
    set(prefix e2e.desktop.${name})
    add_test(NAME ${prefix}.placement COMMAND ${session} ${tests_dir}/placement-test.sh $<TARGET_FILE:zantrel>)
    add_test(NAME ${prefix}.stays-on-top COMMAND ${session} ${tests_dir}/stays-on-top-test.sh $<TARGET_FILE:zantrel>)
    add_test(NAME ${prefix}.first-frame
             COMMAND ${session} ${tests_dir}/first-frame-test.sh $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget>
                     $<TARGET_FILE:window-shape>)
    add_test(NAME ${prefix}.drag COMMAND ${session} ${tests_dir}/drag-test.sh $<TARGET_FILE:zantrel>
                                         $<TARGET_FILE:read-widget>)
    add_test(NAME ${prefix}.minimise-exit
             COMMAND ${session} ${tests_dir}/minimise-exit-test.sh $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget>
                     $<TARGET_FILE:colour-watch>)
    set_tests_properties(${prefix}.placement ${prefix}.stays-on-top ${prefix}.first-frame ${prefix}.drag
                         ${prefix}.minimise-exit PROPERTIES TIMEOUT 120 LABELS "e2e;desktops")
endforeach()

# Without any panel the widget sits at the bottom right of the screen; KWin
# then publishes no work area at all.
foreach(wm kwin mutter)
    add_test(NAME e2e.desktop.${wm}-no-panel.placement
             COMMAND ${xsession} --wm ${wm} --taskbar none -- ${tests_dir}/placement-test.sh $<TARGET_FILE:zantrel>)
    set_tests_properties(e2e.desktop.${wm}-no-panel.placement PROPERTIES TIMEOUT 120 LABELS "e2e;desktops")
endforeach()

# Three widgets at once on KWin, side by side above the taskbar.
add_test(NAME e2e.desktop.kwin.several-widgets
         COMMAND ${xsession} --wm kwin -- ${tests_dir}/several-widgets-test.sh x $<TARGET_FILE:zantrel>
                 $<TARGET_FILE:read-widget>)
set_tests_properties(e2e.desktop.kwin.several-widgets PROPERTIES TIMEOUT 120 LABELS "e2e;desktops")

# i3, the tiling window manager, with its own bar or none. It floats the
# widget's fixed-size window, 50 rows high at least, its strip still at the
# bottom right; it has no minimising, so "_" leaves the widget as it is.
set(i3 ${xsession} --wm i3)
add_test(NAME e2e.desktop.i3.placement
         COMMAND ${i3} -- ${tests_dir}/placement-test.sh $<TARGET_FILE:zantrel> 1 $<TARGET_FILE:window-shape>)
add_test(NAME e2e.desktop.i3.placement-no-bar
         COMMAND ${i3} --taskbar none -- ${tests_dir}/placement-test.sh $<TARGET_FILE:zantrel> 1
                 $<TARGET_FILE:window-shape>)
add_test(NAME e2e.desktop.i3.stays-on-top COMMAND ${i3} -- ${tests_dir}/stays-on-top-test.sh $<TARGET_FILE:zantrel>)
add_test(NAME e2e.desktop.i3.drag COMMAND ${i3} -- ${tests_dir}/drag-test.sh $<TARGET_FILE:zantrel>
                                          $<TARGET_FILE:read-widget>)
add_test(NAME e2e.desktop.i3.no-minimise-exit
         COMMAND ${i3} -- ${tests_dir}/no-minimise-test.sh $<TARGET_FILE:zantrel> $<TARGET_FILE:read-widget>)
set_tests_properties(e2e.desktop.i3.placement e2e.desktop.i3.placement-no-bar e2e.desktop.i3.stays-on-top
                     e2e.desktop.i3.drag e2e.desktop.i3.no-minimise-exit PROPERTIES TIMEOUT 120 LABELS "e2e;desktops")

# Taps on the skin, press and release together, move nothing, and a drag
# afterwards still does (openbox: e2e.taps). name|the desktop's options
set(tap_desktops
    "xfwm4|--wm|xfwm4|--panel|xfce4-panel"
    "kwin|--wm|kwin"
    "mutter|--wm|mutter"
    "i3|--wm|i3"
)
# Clicks held a few milliseconds move nothing either: where the window manager
# takes back a move whose release it did not see, and where it cannot (i3,
# xfwm4), since the widget then moves itself (openbox: e2e.short-clicks).
set(short_click_desktops ${tap_desktops})
# the kind of clicks|the desktops it runs on
foreach(run "taps|tap_desktops" "short-clicks|short_click_desktops")
    string(REPLACE "|" ";" run "${run}")
    list(GET run 0 kind)
    list(GET run 1 kind_desktops)
    foreach(desktop IN LISTS ${kind_desktops})
        string(REPLACE "|" ";" options "${desktop}")
        list(POP_FRONT options name)
        add_test(NAME e2e.desktop.${name}.${kind}
                 COMMAND ${xsession} ${options} -- ${tests_dir}/tap-test.sh $<TARGET_FILE:zantrel>
                         $<TARGET_FILE:read-widget> $<TARGET_FILE:pointer-tap> ${kind})
        set_tests_properties(e2e.desktop.${name}.${kind} PROPERTIES TIMEOUT 120 LABELS "e2e;desktops")
    endforeach()
endforeach()

# The pointer storm on each of them, 20 s of it: no move outlives its button
# and the window never leaves the screen, where the window manager moves it
# and where the widget does (openbox: e2e.pointer-storm).
foreach(desktop IN LISTS tap_desktops)
    string(REPLACE "|" ";" options "${desktop}")
    list(POP_FRONT options name)
    add_test(NAME e2e.desktop.${name}.pointer-storm
             COMMAND ${xsession} ${options} -- ${tests_dir}/pointer-storm-test.sh $<TARGET_FILE:zantrel>
                     $<TARGET_FILE:read-widget> $<TARGET_FILE:pointer-storm> $<TARGET_FILE:colour-watch>)
    set_tests_properties(e2e.desktop.${name}.pointer-storm PROPERTIES TIMEOUT 180 LABELS "e2e;desktops"
                         ENVIRONMENT ZANTREL_STORM_SECONDS=20)
endforeach()
