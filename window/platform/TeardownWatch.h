// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Watches a teardown that may never end: should it last longer than the
// time given, the process ends there with the status given. As Qt's Wayland
// platform (6.4 and 6.8) closes it waits for one of its event threads, which now
// and then, on a loaded machine, waits for ever in libwayland for a read no
// other thread completes; the process would then never end. A teardown that
// ends in time, the usual one, is left whole: the toolkit's own replies still
// go out and a sanitizer build still checks for leaks at exit.
class TeardownWatch {
public:
    TeardownWatch(std::chrono::milliseconds longest, int status);
    // The teardown ended in time.
    ~TeardownWatch();
    TeardownWatch(const TeardownWatch&) = delete;
    TeardownWatch& operator=(const TeardownWatch&) = delete;

private:
    std::mutex Lock;
    std::condition_variable Changed;
    bool Ended = false;
    std::thread Watch;
};
