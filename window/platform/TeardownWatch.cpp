// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeardownWatch.h"

#include <cstdio>
#include <cstdlib>

TeardownWatch::TeardownWatch(std::chrono::milliseconds longest, int status)
    : Watch([this, longest, status] {
        std::unique_lock<std::mutex> hold(Lock);
        if (Changed.wait_for(hold, longest, [this] { return Ended; }))
            return;
        std::fflush(nullptr);
        std::_Exit(status);
    })
{
}

TeardownWatch::~TeardownWatch()
{
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Ended = true;
    }
    Changed.notify_one();
    Watch.join();
}
