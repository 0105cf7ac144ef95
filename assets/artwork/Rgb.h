#pragma once

#include <cstdint>

// One 24-bit colour.
struct Rgb {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;

    bool operator==(const Rgb&) const = default;
};

constexpr Rgb White { 255, 255, 255 };
constexpr Rgb PureRed { 255, 0, 0 };
// The transparent colour: the window's colour key and the keyed pictures leave it out.
constexpr Rgb Lime { 0, 255, 0 };

// `from` moved `part` / `whole` of the way towards `to`, rounded to the nearest value.
constexpr Rgb Mix(Rgb from, Rgb to, int part, int whole)
{
    auto channel = [part, whole](int a, int b) {
        return static_cast<uint8_t>((a * (whole - part) + b * part + whole / 2) / whole);
    };
    return { channel(from.Red, to.Red), channel(from.Green, to.Green), channel(from.Blue, to.Blue) };
}
