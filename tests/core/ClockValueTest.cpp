// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClockValue.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

ClockValue Clock(int32_t h, int32_t m, int32_t s) { return ClockValue { { h, m, s } }; }

struct StepCase {
    ClockValue Before;
    int32_t Index;
    int32_t Step;
    ClockValue After;
};

class StepFieldTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepFieldTest, CarriesBorrowsAndWraps)
{
    const StepCase& c = GetParam();
    ClockValue value = c.Before;
    EXPECT_TRUE(StepField(value, c.Index, c.Step));
    EXPECT_EQ(FormatClock(value), FormatClock(c.After));
}

INSTANTIATE_TEST_SUITE_P(Steps, StepFieldTest,
    testing::Values(StepCase { Clock(0, 0, 59), FieldSeconds, +1, Clock(0, 1, 0) },
        StepCase { Clock(0, 59, 59), FieldSeconds, +1, Clock(1, 0, 0) },
        StepCase { Clock(23, 59, 59), FieldSeconds, +1, Clock(0, 0, 0) },
        StepCase { Clock(0, 0, 0), FieldSeconds, -1, Clock(23, 59, 59) },
        StepCase { Clock(0, 0, 0), FieldMinutes, -1, Clock(23, 59, 0) },
        StepCase { Clock(23, 10, 30), FieldHours, +1, Clock(0, 10, 30) },
        StepCase { Clock(0, 10, 30), FieldHours, -1, Clock(23, 10, 30) },
        StepCase { Clock(5, 59, 20), FieldMinutes, +1, Clock(6, 0, 20) },
        StepCase { Clock(0, 0, 45), FieldMinutes, -1, Clock(23, 59, 45) },
        StepCase { Clock(23, 59, 45), FieldMinutes, +1, Clock(0, 0, 45) },
        StepCase { Clock(12, 34, 56), FieldSeconds, -1, Clock(12, 34, 55) },
        StepCase { Clock(0, 0, 0), FieldHours, +1, Clock(1, 0, 0) }));

TEST(StepField, HoursNeverMoveMinutesOrSeconds)
{
    for (int32_t step : { +1, -1 }) {
        ClockValue value = Clock(0, 59, 59);
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(StepField(value, FieldHours, step));
            EXPECT_EQ(value.Minutes(), 59);
            EXPECT_EQ(value.Seconds(), 59);
            EXPECT_GE(value.Hours(), 0);
            EXPECT_LE(value.Hours(), 23);
        }
    }
}

TEST(StepField, RejectsBadIndexAndOverflowWithoutChange)
{
    const ClockValue start = Clock(3, 59, 59);
    for (int32_t index : { -1, 3, INT32_MIN, INT32_MAX }) {
        ClockValue value = start;
        EXPECT_FALSE(StepField(value, index, +1)) << index;
        EXPECT_EQ(value, start);
    }
    ClockValue value = start;
    EXPECT_FALSE(StepField(value, FieldSeconds, INT32_MAX));
    EXPECT_EQ(value, start);
}

TEST(StepField, AnyStepLeavesEveryFieldInRange)
{
    for (int32_t index = 0; index < 3; ++index)
        for (int32_t step : { -1000, -60, -2, 2, 61, 1000, INT32_MAX - 100 }) {
            ClockValue value = Clock(23, 59, 59);
            StepField(value, index, step);
            EXPECT_TRUE(value.Hours() >= 0 && value.Hours() <= 23) << FormatClock(value);
            EXPECT_TRUE(value.Minutes() >= 0 && value.Minutes() <= 59) << FormatClock(value);
            EXPECT_TRUE(value.Seconds() >= 0 && value.Seconds() <= 59) << FormatClock(value);
        }
}

TEST(CountDownOneSecond, BorrowsThroughMinutesAndHours)
{
    const struct {
        ClockValue Before, After;
    } cases[] = {
        { Clock(1, 0, 0), Clock(0, 59, 59) },
        { Clock(0, 10, 0), Clock(0, 9, 59) },
        { Clock(0, 0, 1), Clock(0, 0, 0) },
        { Clock(10, 0, 0), Clock(9, 59, 59) },
        { Clock(23, 59, 59), Clock(23, 59, 58) },
        { Clock(0, 0, 0), Clock(0, 0, 0) },
    };
    for (const auto& c : cases) {
        ClockValue value = c.Before;
        CountDownOneSecond(value);
        EXPECT_EQ(FormatClock(value), FormatClock(c.After)) << "from " << FormatClock(c.Before);
    }
}

TEST(FormatClock, PadsEachFieldToTwoDigits)
{
    EXPECT_EQ(FormatClock(ClockValue {}), "00:00:00");
    EXPECT_EQ(FormatClock(Clock(7, 5, 0)), "07:05:00");
    EXPECT_EQ(FormatClock(Clock(1, 5, 9)), "01:05:09");
    EXPECT_EQ(FormatClock(Clock(23, 59, 59)), "23:59:59");
}

TEST(IsZero, OnlyForMidnight)
{
    EXPECT_TRUE(IsZero(ClockValue {}));
    for (const ClockValue& v : { Clock(0, 0, 1), Clock(0, 1, 0), Clock(1, 0, 0) })
        EXPECT_FALSE(IsZero(v)) << FormatClock(v);
}

} // namespace
