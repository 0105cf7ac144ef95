// SPDX-License-Identifier: GPL-3.0-or-later
#include "VirtualView.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace {

// Long random runs of the five inputs and of time passing, checking the
// controller's invariants after every step.
TEST(RandomRun, InvariantsHoldAfterEveryInput)
{
    // Mode changes the state table allows, by input.
    const std::set<std::pair<int32_t, int32_t>> byTick { { Setting, Setting }, { Running, Running },
        { Running, Ringing }, { Ringing, Ringing } };
    const std::set<std::pair<int32_t, int32_t>> bySt { { Setting, Setting }, { Setting, Running },
        { Running, Setting }, { Ringing, Setting } };

    std::set<std::pair<int32_t, int32_t>> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        VirtualView view;
        bool held = false;
        for (int step = 0; step < 5000; ++step) {
            const int32_t before = view.Controller.Mode;
            const char* input = "";
            bool viaTick = false, viaSt = false;
            switch (random() % 6) {
            case 0:
                if (view.ArrowsVisible && !held) {
                    input = "arrow down";
                    int32_t index = int32_t(random() % 3);
                    view.Controller.ArrowDown(index, random() % 2 ? +1 : -1);
                    held = true;
                }
                break;
            case 1:
                if (held) {
                    input = "arrow up";
                    view.Controller.ArrowUp();
                    held = false;
                }
                break;
            case 2:
                if (!held) {
                    input = "ST";
                    viaSt = true;
                    view.Controller.butStClick();
                }
                break;
            case 3:
                if (!held && random() % 4 == 0) {
                    input = "R";
                    view.Controller.butResetClick();
                    ASSERT_EQ(view.Controller.Mode, Setting);
                }
                break;
            default:
                input = "time";
                viaTick = true;
                view.AdvanceBy(int64_t(random() % 3000));
                break;
            }
            const int32_t after = view.Controller.Mode;
            const ClockValue& clock = view.Controller.Clock;
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step << " " << input);

            ASSERT_TRUE(clock.Hours() >= 0 && clock.Hours() <= 23);
            ASSERT_TRUE(clock.Minutes() >= 0 && clock.Minutes() <= 59);
            ASSERT_TRUE(clock.Seconds() >= 0 && clock.Seconds() <= 59);
            ASSERT_EQ(view.Text, FormatClock(clock));
            ASSERT_EQ(view.ArrowsVisible, after == Setting);
            ASSERT_EQ(view.Enabled, after == Setting ? held : true);
            if (after != Setting) {
                ASSERT_EQ(IsZero(clock), after == Ringing);
            }
            seen.insert({ before, after });
            const auto& allowed = viaTick ? byTick : bySt;
            if (viaTick || viaSt) {
                ASSERT_TRUE(allowed.count({ before, after })) << before << " -> " << after;
            } else {
                // An arrow or "R", or nothing at all this step.
                ASSERT_EQ(after, *input ? Setting : before);
            }
        }
    }
    // The runs went through every change of mode there is.
    EXPECT_EQ(seen.size(), 7u);
}

} // namespace
