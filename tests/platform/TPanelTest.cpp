// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The bevels of TPanel, pixel by pixel, and the contents area they leave.
#include "platform/TPanel.h"

#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Colours chosen so that every pixel tells which part of the panel painted it.
const QColor Face(200, 200, 200);
const QColor Light(255, 255, 255);
const QColor Shadow(100, 100, 100);

// Two rings of one pixel each leave a face of 8 by 4 pixels, columns 2 to 9 and rows 2 to 5.
constexpr int PanelWidth = 12;
constexpr int PanelHeight = 8;

// One pair of cuts with the colours and the inset it must give. Where a ring is not drawn, the
// expected colour is the face's.
struct BevelCase {
    const char* Name;
    TBevelCut Outer;
    TBevelCut Inner;
    // Colours of the outer ring's top-left and bottom-right, of the second ring's, and the inset.
    QColor OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
    // Pixels taken from each side of the contents area, which is the number of rings drawn.
    int Inset;
};

// The test's colours and size.
void PaintInTestColours(TPanel& panel) {
    QPalette palette;
    palette.setColor(QPalette::Window, Face);
    palette.setColor(QPalette::Light, Light);
    // The dark side of a bevel is expected from the palette's Dark role, not from its role named
    // Shadow.
    palette.setColor(QPalette::Dark, Shadow);
    panel.setPalette(palette);
    panel.resize(PanelWidth, PanelHeight);
}

class PanelBevels : public testing::TestWithParam<BevelCase> {};

TEST_P(PanelBevels, PaintsRingsOfLightAndShadowAroundTheFace) {
    const BevelCase& c = GetParam();
    TPanel panel;
    PaintInTestColours(panel);
    panel.SetBevelOuter(c.Outer);
    panel.SetBevelInner(c.Inner);

    QImage image(panel.size(), QImage::Format_RGB32);
    // Red is none of the panel's colours, so a pixel that the panel leaves out fails its
    // comparison.
    image.fill(Qt::red);
    panel.render(&image);
    const int right = PanelWidth - 1;
    const int bottom = PanelHeight - 1;
    auto at = [&image](int x, int y) {
        return image.pixelColor(x, y);
    };

    // Outer ring: top and left edges, then bottom and right edges with both far corners.
    for (int x = 0; x < right; ++x) {
        EXPECT_EQ(at(x, 0), c.OuterTopLeft) << "top edge, x " << x;
    }
    for (int y = 0; y < bottom; ++y) {
        EXPECT_EQ(at(0, y), c.OuterTopLeft) << "left edge, y " << y;
    }
    for (int x = 0; x <= right; ++x) {
        EXPECT_EQ(at(x, bottom), c.OuterBottomRight) << "bottom edge, x " << x;
    }
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_EQ(at(right, y), c.OuterBottomRight) << "right edge, y " << y;
    }
    // Second ring.
    EXPECT_EQ(at(1, 1), c.InnerTopLeft);
    // The second ring spans columns 1 to 10 and rows 1 to 6. Its top edge therefore ends at right
    // - 2 = 9, because the corner at 10, 1 takes the bottom-right colour, as in the outer ring.
    EXPECT_EQ(at(right - 2, 1), c.InnerTopLeft);
    EXPECT_EQ(at(1, bottom - 2), c.InnerTopLeft);
    EXPECT_EQ(at(right - 1, bottom - 1), c.InnerBottomRight);
    EXPECT_EQ(at(right - 1, 1), c.InnerBottomRight);
    EXPECT_EQ(at(1, bottom - 1), c.InnerBottomRight);
    // Inside the rings, the face.
    for (int y = 2; y <= bottom - 2; ++y) {
        for (int x = 2; x <= right - 2; ++x) {
            // ASSERT ends the test at the first wrong pixel, so a wrong face gives one message and
            // not one for each pixel.
            ASSERT_EQ(at(x, y), Face) << x << "," << y;
        }
    }
    // With an inset of 2 the contents are 8 by 4 pixels at 2, 2; without bevels they are the whole
    // panel.
    EXPECT_EQ(panel.contentsRect(),
              QRect(0, 0, PanelWidth, PanelHeight).adjusted(c.Inset, c.Inset, -c.Inset, -c.Inset));
}

// The inset follows the rings drawn, not which bevel is set: an inner bevel alone moves out to the
// edge, takes one pixel, and leaves the second ring's place to the face.
INSTANTIATE_TEST_SUITE_P(
    Cuts, PanelBevels,
    testing::Values(
        BevelCase{"RaisedOuterLoweredInner", bvRaised, bvLowered, Light, Shadow, Shadow, Light, 2},
        BevelCase{"RaisedOuterOnly", bvRaised, bvNone, Light, Shadow, Face, Face, 1},
        BevelCase{"LoweredOuterOnly", bvLowered, bvNone, Shadow, Light, Face, Face, 1},
        BevelCase{"InnerOnlyTakesTheEdge", bvNone, bvRaised, Light, Shadow, Face, Face, 1},
        BevelCase{"NoBevels", bvNone, bvNone, Face, Face, Face, Face, 0}),
    [](const testing::TestParamInfo<BevelCase>& info) { return info.param.Name; });

TEST(Panel, GivesTheFarCornersToTheShadowAtTwiceTheScale) {
    TPanel panel;
    PaintInTestColours(panel);
    panel.SetBevelOuter(bvRaised);
    panel.SetBevelInner(bvNone);

    QImage image(2 * panel.size(), QImage::Format_RGB32);
    // The ratio makes 24 by 16 device pixels count as 12 by 8 logical ones, the panel's size.
    // Without it the panel would cover only a quarter of the image.
    image.setDevicePixelRatio(2);
    image.fill(Qt::red);
    panel.render(&image);
    // Each corner is two by two device pixels of one colour.
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            EXPECT_EQ(image.pixelColor(dx, dy), Light) << "top left";
            // The last logical column, 11, is device columns 22 and 23, hence 2 * PanelWidth - 2
            // plus 0 or 1.
            EXPECT_EQ(image.pixelColor(2 * PanelWidth - 2 + dx, dy), Shadow) << "top right";
            EXPECT_EQ(image.pixelColor(dx, 2 * PanelHeight - 2 + dy), Shadow) << "bottom left";
            EXPECT_EQ(image.pixelColor(2 * PanelWidth - 2 + dx, 2 * PanelHeight - 2 + dy), Shadow)
                << "bottom right";
        }
    }
}

// The panel is given no palette or font of its own, so both must come from the parent.
TEST(Panel, TakesItsParentsColourAndFont) {
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(10, 120, 30));
    parent.setPalette(palette);
    QFont font("DejaVu Sans", 13);
    parent.setFont(font);
    parent.resize(40, 30);
    auto* panel = new TPanel(&parent);
    panel->SetBevelOuter(bvNone);
    panel->setGeometry(5, 5, 20, 20);

    QImage image(parent.size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    parent.render(&image);
    // The panel covers 5 to 24 both ways in the parent, so this pixel lies in the middle of it,
    // clear of its edges.
    EXPECT_EQ(image.pixelColor(15, 15), QColor(10, 120, 30));
    EXPECT_EQ(panel->font(), font);
}

} // namespace
