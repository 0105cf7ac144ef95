// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Hours, minutes and seconds, addressed by field index 0, 1, 2 and kept in
// 0-23, 0-59, 0-59. The value is never turned into a count of seconds: all
// arithmetic works field by field, as a 24-hour clock face would.
struct ClockValue {
    int32_t Fields[3] = { 0, 0, 0 };

    int32_t Hours() const { return Fields[0]; }
    int32_t Minutes() const { return Fields[1]; }
    int32_t Seconds() const { return Fields[2]; }

    bool operator==(const ClockValue&) const = default;
};

// Field indices, as carried by the arrows.
constexpr int32_t FieldHours = 0;
constexpr int32_t FieldMinutes = 1;
constexpr int32_t FieldSeconds = 2;

// Adds `step` to one field, then carries and borrows from seconds up to hours;
// the hours wrap round the day and move nothing else. An index outside 0-2, or
// a step that would overflow the field, is rejected: the value stays as it was
// and the result is false.
bool StepField(ClockValue& value, int32_t index, int32_t step);

// Takes one second off with borrow; zero stays zero.
void CountDownOneSecond(ClockValue& value);

bool IsZero(const ClockValue& value);

// "HH:MM:SS", two digits a field at least.
std::string FormatClock(const ClockValue& value);
