// SPDX-License-Identifier: GPL-3.0-or-later
// The drag's arithmetic, as the X11 window and the layer surface use it.
#include "DragPlaces.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

// The window keeps the pressed point under the pointer wherever it goes.
TEST(DragPlaces, TheWindowKeepsThePressedPointUnderThePointer)
{
    const QPoint pressed(150, 20);
    for (const QPoint pointer : { QPoint(1254, 749), QPoint(150, 20), QPoint(0, 0), QPoint(2000, 1500) })
        EXPECT_EQ(PlaceUnderPointer(pointer, pressed) + pressed, pointer);
    EXPECT_EQ(PlaceUnderPointer({ 1254, 749 }, pressed), QPoint(1104, 729));
}

// The move starts from the pressed point where the server has the window,
// whatever the toolkit believed: the pointer's place in the window gives the
// window's true place.
TEST(DragPlaces, TheGripIsThePressedPointWhereTheServerHasTheWindow)
{
    // The window truly at 1104,729; the pointer, pressed at 150,20, has since gone 5 px left.
    EXPECT_EQ(GripOnScreen({ 1249, 749 }, { 145, 20 }, { 150, 20 }), QPoint(1254, 749));
    // Pressed and looked at in the same place: the grip is the pointer.
    EXPECT_EQ(GripOnScreen({ 1254, 749 }, { 150, 20 }, { 150, 20 }), QPoint(1254, 749));
}

// name|free area|window|margins at the press|path|margins expected
struct MarginCase {
    const char* Name;
    QSize Free, Window;
    QPoint AtPress, Path, Expected;
};

void PrintTo(const MarginCase& c, std::ostream* out) { *out << c.Name; }

class DraggedMarginsTest : public testing::TestWithParam<MarginCase> {};

TEST_P(DraggedMarginsTest, FollowThePathWithinTheFreeArea)
{
    const MarginCase& c = GetParam();
    EXPECT_EQ(DraggedMargins(c.AtPress, c.Path, MostMarginsWithin(c.Free, c.Window)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Drags, DraggedMarginsTest,
    testing::Values(MarginCase { "up left by the path", { 1280, 777 }, { 176, 41 }, { 0, 0 }, { -100, -50 },
                        { 100, 50 } },
        MarginCase { "back down right", { 1280, 777 }, { 176, 41 }, { 100, 50 }, { 40, 20 }, { 60, 30 } },
        MarginCase { "stopped at the bottom right corner", { 1280, 777 }, { 176, 41 }, { 10, 10 },
            { 300, 300 }, { 0, 0 } },
        MarginCase { "stopped at the top left corner", { 1280, 777 }, { 176, 41 }, { 0, 0 }, { -5000, -5000 },
            { 1104, 736 } },
        MarginCase { "one side stopped, the other free", { 1280, 777 }, { 176, 41 }, { 0, 0 }, { -2000, -30 },
            { 1104, 30 } },
        MarginCase {
            "an area smaller than the window", { 100, 30 }, { 176, 41 }, { 0, 0 }, { -50, -50 }, { 0, 0 } }),
    [](const testing::TestParamInfo<MarginCase>& info) {
        std::string name = info.param.Name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
