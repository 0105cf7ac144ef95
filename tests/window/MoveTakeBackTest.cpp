// SPDX-License-Identifier: GPL-3.0-or-later
// Which window managers the widget hands a drag to, by the name each gives itself.
#include "MoveTakeBack.h"

#include <gtest/gtest.h>

TEST(MoveTakeBack, OnlyWindowManagersThatCannotTakeAMoveBackKeepTheDragToTheWidget)
{
    // Those that keep a move begun after its release, or the pointer grabbed after it, whatever the
    // client asks.
    for (const char* name : { "i3", "Xfwm4", "Mutter", "GNOME Shell" })
        EXPECT_FALSE(TakesMoveBack(name)) << name;
    // Those that end it on _NET_WM_MOVERESIZE_CANCEL, and any other.
    for (const char* name : { "Openbox", "KWin", "Fluxbox", "" })
        EXPECT_TRUE(TakesMoveBack(name)) << name;
    // The name exactly as given: another program's that merely contains it is not the one meant.
    EXPECT_TRUE(TakesMoveBack("i3bar"));
    EXPECT_TRUE(TakesMoveBack("xfwm4-settings"));
    EXPECT_TRUE(TakesMoveBack("Mutter (Muffin)"));
}
