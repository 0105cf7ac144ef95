// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the time of the steady clock (CLOCK_MONOTONIC) in seconds, as record_sound and
// colour-watch --steady give theirs, so that a script can time its own actions on the same clock.
//
// Usage: steady_now

#include <chrono>
#include <cstdio>

int main()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%.6f\n", std::chrono::duration<double>(now).count());
    return 0;
}
