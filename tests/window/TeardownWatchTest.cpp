// SPDX-License-Identifier: GPL-3.0-or-later
// The watch on the toolkit's teardown: a teardown that never ends ends the
// process with the program's status; one that ends in time goes on as usual.
#include "TeardownWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;

class TeardownWatchTest : public testing::Test {
protected:
    // Each case runs in a process of its own, started afresh: the watch has a thread.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TeardownWatchTest, ATeardownThatNeverEndsEndsTheProcessWithTheStatusGiven)
{
    for (const int status : { 0, 3 })
        EXPECT_EXIT(
            {
                const TeardownWatch watch(200ms, status);
                std::this_thread::sleep_for(60s);
            },
            testing::ExitedWithCode(status), "")
            << status;
}

TEST_F(TeardownWatchTest, ATeardownThatEndsInTimeGoesOnAsUsual)
{
    EXPECT_EXIT(
        {
            {
                const TeardownWatch watch(200ms, 3);
                std::this_thread::sleep_for(50ms);
            }
            // Past the watch's time: a watch still running would end the process here.
            std::this_thread::sleep_for(400ms);
            std::_Exit(7);
        },
        testing::ExitedWithCode(7), "");
}
