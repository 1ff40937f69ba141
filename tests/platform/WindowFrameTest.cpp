// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Placing a window by its frame: where its inside goes for each gravity and frame, before the
// window manager has told the frame.
#include "platform/WindowFrame.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct GravityCase {
    const char* Name;
    FrameGravity Gravity;
    QMargins Expected; // left, top, right, bottom
    QPoint Inside;     // where the window goes for its frame's top-left corner at 100, 50
};

void PrintTo(const GravityCase& c, std::ostream* os) {
    *os << c.Name;
}

class Placed : public testing::TestWithParam<GravityCase> {};

// The window manager puts the frame's corner (or centre) where the window's own is, so the window
// goes where its frame's corner is wanted, offset by the frame it is expected to get; by its
// inside (Qt's own gravity), inside that frame.
TEST_P(Placed, PutsTheInsideWhereTheGravityKeepsTheFrame) {
    const GravityCase& c = GetParam();
    QWidget window;
    window.resize(258, 179);
    std::optional<QMargins> askedFor;
    FramePlacement placement(window, [&](const QMargins& frame) {
        askedFor = frame;
        return FramePlace{QPoint(100, 50), c.Gravity};
    });
    placement.ExpectFrame(c.Expected);
    placement.Place();
    EXPECT_EQ(askedFor, c.Expected); // no window manager has told another
    EXPECT_EQ(window.geometry(), QRect(c.Inside, QSize(258, 179)));
}

// A frame like openbox's: a pixel on three sides, a title bar of 20; and one of odd widths.
const QMargins Openbox(1, 20, 1, 1);
const QMargins Odd(2, 25, 3, 6);

INSTANTIATE_TEST_SUITE_P(
    Gravities, Placed,
    testing::Values(GravityCase{"StaticUnframed", FrameGravity::Static, {}, {100, 50}},
                    GravityCase{"Static", FrameGravity::Static, Openbox, {101, 70}},
                    GravityCase{"StaticOdd", FrameGravity::Static, Odd, {102, 75}},
                    GravityCase{"NorthWest", FrameGravity::NorthWest, Openbox, {100, 50}},
                    GravityCase{"NorthEast", FrameGravity::NorthEast, Openbox, {102, 50}},
                    GravityCase{"NorthEastOdd", FrameGravity::NorthEast, Odd, {105, 50}},
                    GravityCase{"SouthWest", FrameGravity::SouthWest, Odd, {100, 81}},
                    GravityCase{"SouthEast", FrameGravity::SouthEast, Odd, {105, 81}},
                    GravityCase{"Center", FrameGravity::Center, Odd, {102, 65}},
                    GravityCase{"NorthEastUnframed", FrameGravity::NorthEast, {}, {100, 50}}),
    [](const testing::TestParamInfo<GravityCase>& info) { return std::string(info.param.Name); });

// Off X11 no window manager tells a frame; a window is shown as it would be without one.
TEST(FrameExtents, NoneWithoutAWindowManager) {
    QWidget window;
    window.resize(100, 60);
    FramePlacement placement(window, [](const QMargins&) {
        return FramePlace{QPoint(30, 40), FrameGravity::NorthEast};
    });
    placement.Place();
    placement.Show([&] { window.setVisible(true); });
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(FrameExtents(window), std::nullopt);
    EXPECT_EQ(window.geometry(), QRect(30, 40, 100, 60));
}

} // namespace
