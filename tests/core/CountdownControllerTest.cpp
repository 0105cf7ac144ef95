// SPDX-License-Identifier: GPL-3.0-or-later
#include "VirtualView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Times = std::vector<int64_t>;

// Sets the clock through the arrows, as a user would: one press and release a step.
void Press(VirtualView& view, int32_t index, int32_t step, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        view.Controller.ArrowDown(index, step);
        view.Controller.ArrowUp();
    }
}

TEST(PressAndHold, QuickPressStepsOnce)
{
    VirtualView view;
    view.Controller.ArrowDown(FieldMinutes, +1);
    view.AdvanceBy(499);
    view.Controller.ArrowUp();
    view.AdvanceBy(5000);
    EXPECT_EQ(view.Text, "00:01:00");
    EXPECT_FALSE(view.Enabled);
}

TEST(PressAndHold, HeldOneSecondStepsAtZero500_700_900)
{
    VirtualView view;
    view.AdvanceTo(10000);
    view.Controller.ArrowDown(FieldSeconds, +1);
    view.AdvanceBy(1000);
    view.Controller.ArrowUp();
    view.AdvanceBy(5000);
    EXPECT_EQ(view.TimesOf("text", "00:00:01"), Times { 10000 });
    EXPECT_EQ(view.TimesOf("text", "00:00:02"), Times { 10500 });
    EXPECT_EQ(view.TimesOf("text", "00:00:03"), Times { 10700 });
    EXPECT_EQ(view.TimesOf("text", "00:00:04"), Times { 10900 });
    EXPECT_EQ(view.Text, "00:00:04");
}

TEST(PressAndHold, DownArrowBorrowsAndASecondHoldStartsAt500Again)
{
    VirtualView view;
    view.Controller.ArrowDown(FieldHours, -1); // 23:00:00 at once
    view.Controller.ArrowUp();
    EXPECT_EQ(view.Text, "23:00:00");
    view.AdvanceBy(3000);
    view.Controller.ArrowDown(FieldSeconds, -1); // 22:59:59
    view.AdvanceBy(499);
    EXPECT_EQ(view.Text, "22:59:59");
    view.AdvanceBy(1);
    EXPECT_EQ(view.Text, "22:59:58");
    view.Controller.ArrowUp();
}

TEST(Start, OnZeroDoesNothing)
{
    VirtualView view;
    view.Controller.butStClick();
    view.AdvanceBy(5000);
    EXPECT_EQ(view.Controller.Mode, Setting);
    EXPECT_TRUE(view.ArrowsVisible);
    EXPECT_FALSE(view.Enabled);
    EXPECT_TRUE(view.Calls.empty());
}

TEST(Start, PauseAndResumeRestartsAWholeSecond)
{
    VirtualView view;
    Press(view, FieldMinutes, +1); // 00:01:00
    view.Controller.butStClick();
    EXPECT_FALSE(view.ArrowsVisible);
    view.AdvanceTo(2700); // ticks at 1000, 2000: 00:00:58
    view.Controller.butStClick();
    EXPECT_EQ(view.Controller.Mode, Setting);
    EXPECT_TRUE(view.ArrowsVisible);
    view.AdvanceTo(9000);
    EXPECT_EQ(view.Text, "00:00:58");
    Press(view, FieldSeconds, +1); // changed while paused: 00:00:59
    view.Controller.butStClick();
    view.AdvanceTo(9999);
    EXPECT_EQ(view.Text, "00:00:59");
    view.AdvanceTo(10000);
    EXPECT_EQ(view.Text, "00:00:58");
    EXPECT_EQ(view.TimesOf("text", "00:00:59").back(), 9000);
}

TEST(Start, PausedClockBroughtToZeroDoesNotStart)
{
    VirtualView view;
    Press(view, FieldSeconds, +1, 2);
    view.Controller.butStClick();
    view.AdvanceTo(1000); // 00:00:01
    view.Controller.butStClick();
    Press(view, FieldSeconds, -1);
    EXPECT_EQ(view.Text, "00:00:00");
    view.Controller.butStClick();
    view.AdvanceBy(5000);
    EXPECT_EQ(view.Controller.Mode, Setting);
    EXPECT_TRUE(view.ArrowsVisible);
    EXPECT_TRUE(view.Plays.empty());
}

TEST(Countdown, FromOneHourFirstTickShows005959)
{
    VirtualView view;
    Press(view, FieldHours, +1);
    view.Controller.butStClick();
    view.AdvanceBy(1000);
    EXPECT_EQ(view.Text, "00:59:59");
}

// From 00:00:03: the countdown, then a full blink a second and the clip every 2.5 s.
TEST(Ringing, TimelineFromThreeSeconds)
{
    VirtualView view;
    Press(view, FieldSeconds, +1, 3);
    view.Calls.clear();
    view.Controller.butStClick();
    view.AdvanceTo(10'000);

    EXPECT_EQ(view.TimesOf("text", "00:00:02"), Times { 1000 });
    EXPECT_EQ(view.TimesOf("text", "00:00:01"), Times { 2000 });
    EXPECT_EQ(view.TimesOf("text", "00:00:00"), Times { 3000 });
    EXPECT_EQ(view.Controller.Mode, Ringing);
    EXPECT_EQ(view.TimesOf("colour", "red"), (Times { 3500, 4500, 5500, 6500, 7500, 8500, 9500 }));
    EXPECT_EQ(view.TimesOf("colour", "white"), (Times { 4000, 5000, 6000, 7000, 8000, 9000, 10000 }));
    EXPECT_EQ(view.Plays, (Times { 3500, 6000, 8500 }));
    EXPECT_FALSE(view.ArrowsVisible);
}

TEST(Ringing, StopsOnStOrRAndEachRingingStartsWithRedAndTheClip)
{
    for (bool viaSt : { true, false }) {
        VirtualView view;
        Press(view, FieldSeconds, +1);
        view.Controller.butStClick();
        view.AdvanceTo(3100); // zero at 1000, ticks at 1500 ... 3000: white phase, RingTick 3
        ASSERT_EQ(view.Controller.Mode, Ringing);
        ASSERT_EQ(view.Colour, White);

        viaSt ? view.Controller.butStClick() : view.Controller.butResetClick();
        EXPECT_EQ(view.Controller.Mode, Setting);
        EXPECT_EQ(view.Text, "00:00:00");
        EXPECT_EQ(view.Colour, White);
        EXPECT_TRUE(view.ArrowsVisible);
        EXPECT_FALSE(view.Enabled);
        view.AdvanceTo(20'000);
        EXPECT_EQ(view.Plays, Times { 1500 });

        Press(view, FieldSeconds, +1);
        view.Controller.butStClick();
        view.AdvanceTo(21'500);
        EXPECT_EQ(view.TimesOf("colour", "red").back(), 21'500);
        EXPECT_EQ(view.Plays, (Times { 1500, 21'500 }));
    }
}

TEST(Reset, WhileRunningClearsAndShowsArrows)
{
    VirtualView view;
    Press(view, FieldMinutes, +1, 5);
    view.Controller.butStClick();
    view.AdvanceTo(4500);
    view.Controller.butResetClick();
    view.AdvanceTo(60'000);
    EXPECT_EQ(view.Text, "00:00:00");
    EXPECT_EQ(view.Controller.Mode, Setting);
    EXPECT_TRUE(view.ArrowsVisible);
    EXPECT_FALSE(view.Enabled);
    EXPECT_TRUE(view.Plays.empty());
}

// A whole day counted down tick by tick: every second is shown once, in order.
TEST(Countdown, FromTheLargestValueEveryTickAccountedFor)
{
    VirtualView view;
    Press(view, FieldSeconds, -1); // 23:59:59
    view.Calls.clear();
    view.Controller.butStClick();
    const int64_t seconds = 23 * 3600 + 59 * 60 + 59;
    view.AdvanceTo(seconds * 1000);
    EXPECT_EQ(view.Ticks, seconds);
    EXPECT_EQ(view.Controller.Mode, Ringing);
    int64_t expected = seconds - 1, shown = 0;
    for (const auto& call : view.Calls) {
        if (call.What != "text")
            continue;
        ClockValue value { { int32_t(expected / 3600), int32_t(expected / 60 % 60),
            int32_t(expected % 60) } };
        ASSERT_EQ(call.Value, FormatClock(value));
        ASSERT_EQ(call.At, (seconds - expected) * 1000);
        --expected;
        ++shown;
    }
    EXPECT_EQ(shown, seconds);

    // Then it rings, on the same cadence as any short countdown, until "R".
    const int64_t zero = seconds * 1000;
    EXPECT_EQ(view.Interval, RingInterval);
    EXPECT_TRUE(view.Enabled);
    view.AdvanceBy(6000);
    EXPECT_EQ(view.Plays, (Times { zero + 500, zero + 3000, zero + 5500 }));
    EXPECT_EQ(view.TimesOf("colour", "red"),
        (Times { zero + 500, zero + 1500, zero + 2500, zero + 3500, zero + 4500, zero + 5500 }));
    EXPECT_EQ(view.TimesOf("colour", "white"),
        (Times { zero + 1000, zero + 2000, zero + 3000, zero + 4000, zero + 5000, zero + 6000 }));
    EXPECT_EQ(view.Text, "00:00:00");
    EXPECT_FALSE(view.ArrowsVisible);
    view.Controller.butResetClick();
    view.AdvanceBy(60'000);
    EXPECT_EQ(view.Plays.size(), 3u);
    EXPECT_EQ(view.Controller.Mode, Setting);
    EXPECT_FALSE(view.Enabled);
}

} // namespace
