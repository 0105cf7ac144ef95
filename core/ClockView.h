// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Rgb.h"

#include <cstdint>
#include <string>

// What the countdown controller does to its window. The window implements it;
// tests implement it with a virtual clock.
//
// The timer must behave like this: setting the interval it already has, or the
// enabled state it already has, does nothing; any other change stops it and,
// if it is then enabled, starts a whole new period. Ticks come one at a time on
// the thread that calls the controller.
class ClockView {
public:
    virtual void SetDisplayText(const std::string& text) = 0;
    virtual void SetDisplayColour(Rgb colour) = 0;
    // The six arrows, hours up and down, minutes, seconds; not the pressed overlays.
    virtual void SetArrowsVisible(bool visible) = 0;
    virtual void SetTimerInterval(int32_t milliseconds) = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    // Starts the alarm clip without waiting; a play still sounding starts over.
    virtual void PlayAlarm() = 0;

protected:
    ~ClockView() = default;
};
