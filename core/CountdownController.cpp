// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountdownController.h"

void CountdownController::ArrowDown(int32_t index, int32_t step)
{
    ArrowIndex = index;
    ArrowStep = step;
    View.SetTimerInterval(FirstRepeatInterval);
    View.SetTimerEnabled(true);
    OneArrowClick();
}

void CountdownController::ArrowUp() { View.SetTimerEnabled(false); }

void CountdownController::OneArrowClick()
{
    StepField(Clock, ArrowIndex, ArrowStep);
    View.SetDisplayText(FormatClock(Clock));
}

void CountdownController::butStClick()
{
    if (Mode == Setting) {
        if (IsZero(Clock))
            return;
        SetArrowsStatus(false);
        Mode = Running;
        View.SetTimerInterval(CountdownInterval);
        View.SetTimerEnabled(true);
    } else if (Mode == Running) {
        View.SetTimerEnabled(false);
        Mode = Setting;
        SetArrowsStatus(true);
    } else {
        butResetClick();
    }
}

void CountdownController::butResetClick()
{
    View.SetTimerEnabled(false);
    View.SetDisplayColour(White);
    Mode = Setting;
    SetArrowsStatus(true);
    Clock = ClockValue {};
    View.SetDisplayText(FormatClock(Clock));
}

void CountdownController::timerTimer()
{
    if (Mode == Setting) {
        // The first repeat changes the interval from 500 and so restarts the
        // period; later repeats leave it alone.
        View.SetTimerInterval(RepeatInterval);
        OneArrowClick();
    } else if (Mode == Running) {
        CountDownOneSecond(Clock);
        View.SetDisplayText(FormatClock(Clock));
        if (IsZero(Clock)) {
            Mode = Ringing;
            BlinkOn = false;
            RingTick = -1;
            View.SetTimerInterval(RingInterval);
        }
    } else if (Mode == Ringing) {
        BlinkOn = !BlinkOn;
        View.SetDisplayColour(BlinkOn ? Red : White);
        ++RingTick;
        if (RingTick > 4)
            RingTick = 0;
        if (RingTick == 0)
            View.PlayAlarm();
    }
}

void CountdownController::SetArrowsStatus(bool visible) { View.SetArrowsVisible(visible); }
