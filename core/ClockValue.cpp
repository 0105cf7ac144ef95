// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClockValue.h"

bool StepField(ClockValue& value, int32_t index, int32_t step)
{
    if (index < FieldHours || index > FieldSeconds)
        return false;
    int32_t stepped;
    if (__builtin_add_overflow(value.Fields[index], step, &stepped))
        return false;
    value.Fields[index] = stepped;

    int32_t& hours = value.Fields[FieldHours];
    int32_t& minutes = value.Fields[FieldMinutes];
    int32_t& seconds = value.Fields[FieldSeconds];
    // Each test runs once, seconds first, so a carry or borrow out of the
    // seconds reaches the hours within the same step. The fields were in range
    // before the step, so the carries below cannot overflow.
    if (seconds < 0) {
        seconds = 59;
        --minutes;
    }
    if (seconds > 59) {
        seconds = 0;
        ++minutes;
    }
    if (minutes < 0) {
        minutes = 59;
        --hours;
    }
    if (minutes > 59) {
        minutes = 0;
        ++hours;
    }
    if (hours < 0)
        hours = 23;
    if (hours > 23)
        hours = 0;
    return true;
}

void CountDownOneSecond(ClockValue& value)
{
    // Zero has nothing left to take; borrowing would take the hours below 0.
    if (IsZero(value))
        return;
    int32_t& minutes = value.Fields[FieldMinutes];
    int32_t& seconds = value.Fields[FieldSeconds];
    --seconds;
    if (seconds < 0) {
        seconds = 59;
        --minutes;
        if (minutes < 0) {
            minutes = 59;
            --value.Fields[FieldHours];
        }
    }
}

bool IsZero(const ClockValue& value)
{
    return value.Fields[0] == 0 && value.Fields[1] == 0 && value.Fields[2] == 0;
}

std::string FormatClock(const ClockValue& value)
{
    std::string text;
    for (int32_t index = FieldHours; index <= FieldSeconds; ++index) {
        const std::string field = std::to_string(value.Fields[index]);
        if (index != FieldHours)
            text += ':';
        if (field.size() < 2)
            text += '0';
        text += field;
    }
    return text;
}
