// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClockValue.h"
#include "ClockView.h"

#include <cstdint>

// Mode codes.
constexpr int32_t Setting = 0;
constexpr int32_t Running = 1;
constexpr int32_t Ringing = 2;

// Timer intervals, in milliseconds.
constexpr int32_t FirstRepeatInterval = 500;
constexpr int32_t RepeatInterval = 200;
constexpr int32_t CountdownInterval = 1000;
constexpr int32_t RingInterval = 500;

// The widget's logic: the clock, the mode, the arrow being held and the alarm's
// cadence, all driven through one timer of the view. Inputs are the window's
// handlers; every effect goes through the view.
class CountdownController {
public:
    explicit CountdownController(ClockView& view)
        : View(view)
    {
    }

    // An arrow's button went down: step at once, then repeat while it is held.
    void ArrowDown(int32_t index, int32_t step);
    void ArrowUp();
    void OneArrowClick();
    // "ST": start, pause, or stop the alarm.
    void butStClick();
    // "R": stop everything and clear the clock.
    void butResetClick();
    void timerTimer();
    void SetArrowsStatus(bool visible);

    int32_t Mode = Setting;
    int32_t ArrowIndex = -1;
    int32_t ArrowStep = 0;
    ClockValue Clock;
    bool BlinkOn = false;
    // Counts ringing ticks 0-4; the clip plays on 0, so every 2.5 s.
    int32_t RingTick = 0;

private:
    ClockView& View;
};
