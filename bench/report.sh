#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the figures of a benchmark run ("NAME VALUE" lines) into Markdown tables: every figure next
# to its baseline, their ratio, the goal and whether it is met.
#
#   report.sh FIGURES
set -euo pipefail
figures=${1:?figures file}

awk '
    { v[$1] = $2; for (i = 3; i <= NF; i++) v[$1] = v[$1] " " $i }
    function ms(x) { return sprintf("%.1f ms", x) }
    function mb(kb) { return sprintf("%.1f MB", kb / 1024) }
    function verdict(ok) { return ok ? "met" : "**missed**" }
    # Figure NAME.WHAT of a run of NAME.seconds, per minute.
    function per_min(name, what) { return v[name "." what] * 60 / v[name ".seconds"] }
    # One row: what, the widget, the baseline, their ratio, the goal, met or not.
    function row(what, mine, base, ratio, goal, met) {
        printf "| %s | %s | %s | %s | %s | %s |\n", what, mine, base, ratio, goal, met
    }
    END {
        print "### Start-up and memory (median of " v["start.runs"] " runs each)"
        print ""
        print "| program | exec to first map | exec to first frame | fastest-slowest map | CPU used by the map | resident memory |"
        print "|---|---|---|---|---|---|"
        split("zantrel floor ktimer gnome-clocks", programs, " ")
        for (i = 1; i <= 4; i++) {
            p = programs[i]
            printf "| %s | %s | %s | %s ms | %s | %s |\n", p == "floor" ? "bare Qt floor" : p, ms(v["start." p ".map_ms"]),
                ms(v["start." p ".frame_ms"]), v["start." p ".map_range_ms"], ms(v["start." p ".cpu_ms"]),
                mb(v["start." p ".rss_kb"])
        }
        print ""
        print "### Goals"
        print ""
        print "| figure | zantrel | baseline | ratio | goal | |"
        print "|---|---|---|---|---|---|"
        z = v["start.zantrel.map_ms"]; f = v["start.floor.map_ms"]; k = v["start.ktimer.map_ms"]
        row("first map vs the floor", ms(z), ms(f), sprintf("%.2f x", z / f), "<= 1.25 x", verdict(z / f <= 1.25))
        zf = v["start.zantrel.frame_ms"]; ff = v["start.floor.frame_ms"]
        row("first frame vs the floor (no goal of its own)", ms(zf), ms(ff), sprintf("%.2f x", zf / ff), "(<= 1.25 x)",
            zf / ff <= 1.25 ? "(met)" : "(missed)")
        zc = v["start.zantrel.cpu_ms"]; fc = v["start.floor.cpu_ms"]
        row("CPU used by the first map vs the floor (no goal of its own)", ms(zc), ms(fc), sprintf("%.2f x", zc / fc),
            "(<= 1.25 x)", zc / fc <= 1.25 ? "(met)" : "(missed)")
        row("first map vs ktimer", ms(z), ms(k), sprintf("%.2f x faster", k / z), ">= 2.5 x faster", verdict(k / z >= 2.5))
        kc = v["start.ktimer.cpu_ms"]
        row("CPU used by the first map vs ktimer (no goal of its own)", ms(zc), ms(kc), sprintf("%.2f x less", kc / zc),
            "(>= 2.5 x less)", kc / zc >= 2.5 ? "(met)" : "(missed)")
        zm = v["start.zantrel.rss_kb"]; fm = v["start.floor.rss_kb"]; km = v["start.ktimer.rss_kb"]
        row("memory vs the floor", mb(zm), mb(fm), sprintf("%.2f x", zm / fm), "<= 1.15 x", verdict(zm / fm <= 1.15))
        row("memory vs ktimer", mb(zm), mb(km), sprintf("%.2f x", zm / km), "<= 0.4 x", verdict(zm / km <= 0.4))
        g = v["memory.ringing_growth_kb"]
        row(sprintf("memory growth over %d s of ringing", v["memory.ringing_seconds"]),
            sprintf("%d kB (%s to %s)", g, mb(v["memory.ringing_start_kb"]), mb(v["memory.ringing_end_kb"])),
            "", "", "< 1 MB", verdict(g < 1024))
        per_minute = 60 / v["setting.seconds"]
        row(sprintf("CPU idle in Setting, %d s", v["setting.seconds"]),
            sprintf("%s, %d wake-ups", ms(v["setting.cpu_ms"]), v["setting.wakeups"]), "", "", "0 ms, no wake-ups",
            verdict(v["setting.cpu_ms"] == 0 && v["setting.wakeups"] == 0))
        run = v["running.cpu_ms"] * 60 / v["running.seconds"]
        floor_run = v["floor_running.cpu_ms"] * 60 / v["floor_running.seconds"]
        row(sprintf("CPU Running, per minute (over %d s)", v["running.seconds"]),
            sprintf("%s, %d wake-ups", ms(run), v["running.wakeups"] * 60 / v["running.seconds"]),
            sprintf("%s, %d wake-ups (floor counting down)", ms(floor_run), v["floor_running.wakeups"] * 60 / v["floor_running.seconds"]),
            sprintf("%.2f x", run / floor_run), "< 20 ms", verdict(run < 20))
        # Running against the floor, ringing against running, each with the accessibility bridge off
        # and on; per minute, wake-ups with the preemptions beside them.
        split("|_a11y", modes, "|"); split("off|on", mode_names, "|")
        for (i = 1; i <= 2; i++) {
            m = modes[i]; bridge = "accessibility " mode_names[i]
            r = "running" m; f = "floor_running" m; g = "ringing" m
            if (!(r ".cpu_ms" in v)) continue
            rc = per_min(r, "cpu_ms"); fc = per_min(f, "cpu_ms"); gc = per_min(g, "cpu_ms")
            rw = per_min(r, "wakeups"); gw = per_min(g, "wakeups")
            row("CPU Running vs the floor counting down, per minute, " bridge, ms(rc), ms(fc), sprintf("%.2f x", rc / fc),
                "<= 0.5 x", verdict(rc / fc <= 0.5))
            row("wake-ups a tick Running, " bridge, sprintf("%.2f (%d a minute; preempted %d)", rw / 60, rw, per_min(r, "preemptions")),
                sprintf("%.2f (floor; preempted %d)", per_min(f, "wakeups") / 60, per_min(f, "preemptions")), "", "<= 1.5",
                verdict(rw / 60 <= 1.5))
            row("CPU Ringing vs Running, per minute, " bridge (m == "" ? sprintf(" (%d plays heard)", v["ringing.plays_heard"]) : ""),
                ms(gc), ms(rc), sprintf("%.2f x", gc / rc), "<= 2.5 x", verdict(gc / rc <= 2.5))
            row("wake-ups Ringing vs Running, per minute, " bridge,
                sprintf("%d (preempted %d)", gw, per_min(g, "preemptions")), sprintf("%d (preempted %d)", rw, per_min(r, "preemptions")),
                sprintf("%.2f x", gw / rw), "<= 2.5 x", verdict(gw / rw <= 2.5))
        }
        row(sprintf("CPU in Setting after a ringing, %d s", v["setting_after_ringing.seconds"]),
            sprintf("%s, %d wake-ups", ms(v["setting_after_ringing.cpu_ms"]), v["setting_after_ringing.wakeups"]),
            "", "", "(0 ms, no wake-ups)",
            v["setting_after_ringing.cpu_ms"] == 0 && v["setting_after_ringing.wakeups"] == 0 ? "(met)" : "(missed)")
        e = v["accuracy.long.error_ms"]
        row(sprintf("first onset after ST on %d s, less the ideal %.1f s", v["accuracy.long.seconds"], v["accuracy.long.seconds"] + 0.5),
            sprintf("%+.1f ms (ticks %+.1f ms)", e, v["accuracy.long.ticks_ms"]), "", "", "within 20 ms",
            verdict(e >= -20 && e <= 20))
        s = v["accuracy.short.error_ms"]
        row(sprintf("the same on 5 s (median of %d; range %s ms)", v["accuracy.short.runs"], v["accuracy.short.error_range_ms"]),
            sprintf("%+.1f ms (ticks %+.1f ms)", s, v["accuracy.short.ticks_ms"]), "", "", "", "")
        row("drift: the long countdown less the short ones", sprintf("%+.1f ms", e - s), "", "", "does not grow with the length",
            verdict(e - s >= -20 && e - s <= 20))
        lf = v["latency.widget.first_ms"]; df = v["latency.direct.first_ms"]
        row("alarm latency, first play (connects to the server)", ms(lf), ms(df) " direct", sprintf("%+.1f ms", lf - df),
            "< 30 ms beyond the direct play", verdict(lf - df < 30))
        ll = v["latency.widget.later_ms"]; dl = v["latency.direct.later_ms"]
        row(sprintf("alarm latency, later plays (median of %d)", v["latency.widget.plays"] - 1), ms(ll), ms(dl) " direct",
            sprintf("%+.1f ms", ll - dl), "< 30 ms beyond the direct play", verdict(ll - dl < 30))
        if ("wayland_start.widget.first_frame_ms" in v) {
            print ""
            print "On sway, as a layer surface, against the floor as an ordinary Qt Wayland window:"
            print ""
            print "| figure | zantrel | baseline | ratio | goal | |"
            print "|---|---|---|---|---|---|"
            zf = v["wayland_start.widget.first_frame_ms"]; ff = v["wayland_start.floor.first_frame_ms"]
            row("first frame vs the floor", ms(zf), ms(ff), sprintf("%.2f x", zf / ff), "<= 1.25 x", verdict(zf / ff <= 1.25))
            zm = v["wayland_start.widget.rss_kb"]; fm = v["wayland_start.floor.rss_kb"]
            row("memory vs the floor", mb(zm), mb(fm), sprintf("%.2f x", zm / fm), "<= 1.15 x", verdict(zm / fm <= 1.15))
            row(sprintf("CPU in Setting, %d s", v["wayland_setting.seconds"]),
                sprintf("%s, %d wake-ups", ms(v["wayland_setting.cpu_ms"]), v["wayland_setting.wakeups"]), "", "",
                "0 ms, no wake-ups", verdict(v["wayland_setting.cpu_ms"] == 0 && v["wayland_setting.wakeups"] == 0))
            row("CPU Running, per minute (a tick a second)",
                sprintf("%s, %.1f wake-ups a tick", ms(per_min("wayland_running", "cpu_ms")), per_min("wayland_running", "wakeups") / 60),
                "", "", "< 20 ms", verdict(per_min("wayland_running", "cpu_ms") < 20))
            row("a drag of 40 steps over 2 s", sprintf("%s, %d wake-ups", ms(v["wayland_drag.cpu_ms"]), v["wayland_drag.wakeups"]),
                "", "", "", "")
            row(sprintf("after the drag, %d s", v["wayland_after_drag.seconds"]),
                sprintf("%s, %d wake-ups", ms(v["wayland_after_drag.cpu_ms"]), v["wayland_after_drag.wakeups"]), "", "",
                "0 ms, no wake-ups", verdict(v["wayland_after_drag.cpu_ms"] == 0 && v["wayland_after_drag.wakeups"] == 0))
        }
    }' "$figures"
