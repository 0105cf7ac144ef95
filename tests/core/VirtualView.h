// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClockView.h"
#include "CountdownController.h"

#include <cstdint>
#include <string>
#include <vector>

// A view that records every call with the virtual time it came at, and a timer
// that keeps exactly the window timer's rules: an unchanged setting does
// nothing, any other change starts a whole new period, ticks come one at a time.
class VirtualView : public ClockView {
public:
    struct Call {
        int64_t At;
        std::string What; // "text", "colour", "arrows", "interval", "enabled", "play"
        std::string Value;
    };

    VirtualView()
        : Controller(*this)
    {
    }

    void SetDisplayText(const std::string& text) override
    {
        Text = text;
        Record("text", text);
    }
    void SetDisplayColour(Rgb colour) override
    {
        Colour = colour;
        Record("colour", colour == Red ? "red" : colour == White ? "white" : "other");
    }
    void SetArrowsVisible(bool visible) override
    {
        ArrowsVisible = visible;
        Record("arrows", visible ? "shown" : "hidden");
    }
    void SetTimerInterval(int32_t milliseconds) override
    {
        Record("interval", std::to_string(milliseconds));
        if (milliseconds == Interval)
            return;
        Interval = milliseconds;
        Restart();
    }
    void SetTimerEnabled(bool enabled) override
    {
        Record("enabled", enabled ? "on" : "off");
        if (enabled == Enabled)
            return;
        Enabled = enabled;
        Restart();
    }
    void PlayAlarm() override
    {
        Plays.push_back(Now);
        Record("play", "");
    }

    // Delivers every tick due up to `until`, then sets the time to it.
    void AdvanceTo(int64_t until)
    {
        while (Enabled && Interval > 0 && NextTick <= until) {
            Now = NextTick;
            NextTick = Now + Interval;
            ++Ticks;
            Controller.timerTimer();
        }
        Now = until;
    }
    void AdvanceBy(int64_t milliseconds) { AdvanceTo(Now + milliseconds); }

    // The times at which `what` was set to `value`.
    std::vector<int64_t> TimesOf(const std::string& what, const std::string& value) const
    {
        std::vector<int64_t> times;
        for (const Call& call : Calls)
            if (call.What == what && call.Value == value)
                times.push_back(call.At);
        return times;
    }

    CountdownController Controller;
    int64_t Now = 0;
    int64_t Ticks = 0;
    std::string Text = "00:00:00";
    Rgb Colour = White;
    bool ArrowsVisible = true;
    int32_t Interval = 1000;
    bool Enabled = false;
    std::vector<int64_t> Plays;
    std::vector<Call> Calls;

private:
    void Record(const char* what, const std::string& value) { Calls.push_back({ Now, what, value }); }
    void Restart() { NextTick = Now + Interval; }

    int64_t NextTick = 0;
};
