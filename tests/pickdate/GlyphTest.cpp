// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The navigation glyphs built into the program, and how a button draws them at double scale.
#include "pickdate/TRxTimerSpeedButton.h"
#include "platform/BitmapResource.h"

#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace {

// Checks the navigation glyphs twice against one table of rows: first the loaded bitmap, then the
// picture a button paints from it. Both tests run once for each entry of the table and read it as
// Rows[y][x], so a row's first character is its leftmost pixel. A last test, outside the table,
// asks for names that must give a null bitmap.
struct GlyphCase {
    const char* Name;
    std::array<const char*, 6> Rows; // top to bottom, 1 = black
};

const GlyphCase Glyphs[] = {
    {"PREV2", {"00100010", "01100110", "11101110", "11101110", "01100110", "00100010"}},
    {"PREV1", {"00001000", "00011000", "00111000", "00111000", "00011000", "00001000"}},
    {"NEXT1", {"00010000", "00011000", "00011100", "00011100", "00011000", "00010000"}},
    {"NEXT2", {"01000100", "01100110", "01110111", "01110111", "01100110", "01000100"}},
};

void PrintTo(const GlyphCase& glyph, std::ostream* out) {
    *out << glyph.Name;
}

class Glyph : public testing::TestWithParam<GlyphCase> {};

TEST_P(Glyph, MatchesItsRowsPixelForPixel) {
    const GlyphCase& glyph = GetParam();
    const QBitmap bitmap = LoadBitmapResource(glyph.Name);
    // This check and the next stop the test on failure, since the loops below read a fixed 8 x 6
    // pixels and would run outside a smaller image.
    ASSERT_FALSE(bitmap.isNull());
    ASSERT_EQ(bitmap.size(), QSize(8, 6));
    const QImage image = bitmap.toImage();
    for (int y = 0; y < 6; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x) {
            row += image.pixel(x, y) == QColor(Qt::black).rgb() ? '1' : '0';
        }
        EXPECT_EQ(row, glyph.Rows[y]) << "row " << y + 1;
    }
}

// At a scale of 2 each glyph pixel is a whole 2 x 2 block, black or the face, nothing between.
TEST_P(Glyph, DrawsAsCrispBlocksAtDoubleScale) {
    constexpr QRgb Face = 0xffc0c0c0;
    constexpr QRgb Ink = 0xff000000;
    constexpr int Scale = 2;
    // (16 - 8) / 2 = 4 across and (16 - 6) / 2 = 5 down, in logical pixels.
    constexpr QPoint GlyphAt{4, 5}; // centred in 16 x 16
    const GlyphCase& glyph = GetParam();
    TRxTimerSpeedButton button;
    QPalette colours = button.palette();
    colours.setColor(QPalette::Button, Face);
    colours.setColor(QPalette::WindowText, Ink);
    button.setPalette(colours);
    button.SetGlyph(LoadBitmapResource(glyph.Name));

    QImage image(button.size() * Scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(Scale);
    // A pixel the button leaves unpainted stays transparent, so it equals neither opaque colour
    // and fails.
    image.fill(Qt::transparent);
    button.render(&image);

    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QRgb expected = glyph.Rows[y][x] == '1' ? Ink : Face;
            // Glyph pixel 2,0 begins at (4 + 2, 5 + 0) * 2 = 12,10 and fills device pixels 12 to
            // 13 by 10 to 11.
            const QPoint block = (GlyphAt + QPoint(x, y)) * Scale;
            for (const QPoint within : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                EXPECT_EQ(image.pixel(block + within), expected) << "glyph pixel " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Navigation, Glyph, testing::ValuesIn(Glyphs),
                         [](const testing::TestParamInfo<GlyphCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(BitmapResource, AnUnknownNameGivesANullBitmap) {
    // The name must match exactly: case counts, and a path that leads to a glyph is not its name.
    for (const char* name : {"PREV3", "prev1", "", "/PREV1", "../bitmaps/PREV1"}) {
        EXPECT_TRUE(LoadBitmapResource(name).isNull()) << '"' << name << '"';
    }
}

} // namespace
