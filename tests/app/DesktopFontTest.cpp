// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A desktop's font name read as Pango reads it: families, style words and size, and the font
// made from it.
#include "app/DesktopFont.h"

#include <QFont>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

// For the messages of failed checks.
void PrintTo(const DesktopFont& font, std::ostream* out) {
    // Each family is quoted on its own, so a name with a blank stays apart from a list: the one
    // family Noto Sans prints as "Noto Sans", two families as "Noto Sans" "DejaVu Sans".
    for (const std::string& family : font.Families) {
        *out << '"' << family << "\" ";
    }
    *out << font.Size << (font.SizeInPixels ? " px" : " pt") << ", weight " << font.Weight
         << ", style " << font.Style << ", stretch " << font.Stretch
         << (font.SmallCaps ? ", small caps" : "");
}

namespace {

// Sets only families and size; everything else keeps DesktopFont's defaults. A size of 0 stands
// for a name that gives none.
DesktopFont Font(std::vector<std::string> families, double size) {
    DesktopFont font;
    font.Families = std::move(families);
    font.Size = size;
    return font;
}

// Works on its own copy and returns it, so one expression can build an expected font. The change
// is a plain function pointer, which a lambda converts to only if it captures nothing.
DesktopFont With(DesktopFont font, void (*change)(DesktopFont&)) {
    change(font);
    return font;
}

// One name and what parsing it must give: no value where the name holds no family, even if it has
// style words or a size.
struct NameCase {
    const char* Name;
    std::optional<DesktopFont> Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NameCase. Name must not be null.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << '"' << c.Name << '"';
}

class DesktopFontName : public testing::TestWithParam<NameCase> {};

TEST_P(DesktopFontName, ReadAsPangoReadsIt) {
    // Compares the optionals themselves, so a font with an empty family list does not pass for no
    // value.
    EXPECT_EQ(ParseDesktopFontName(GetParam().Name), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DesktopFontName,
    testing::Values(
        NameCase{"Cantarell 11", Font({"Cantarell"}, 11)},
        NameCase{"  Cantarell   11  ", Font({"Cantarell"}, 11)},
        NameCase{"Noto Sans 10.5", Font({"Noto Sans"}, 10.5)}, NameCase{"Sans", Font({"Sans"}, 0)},
        NameCase{"Sans 12px",
                 With(Font({"Sans"}, 12), [](DesktopFont& f) { f.SizeInPixels = true; })},
        NameCase{"DejaVu Sans Bold Italic 10", With(Font({"DejaVu Sans"}, 10),
                                                    [](DesktopFont& f) {
                                                        f.Weight = QFont::Bold;
                                                        f.Style = QFont::StyleItalic;
                                                    })},
        NameCase{"Sans semi-bold OBLIQUE 9", With(Font({"Sans"}, 9),
                                                  [](DesktopFont& f) {
                                                      // The hyphen inside the word and the capitals of the
                                                      // next one must not keep either from being read as a
                                                      // style.
                                                      f.Weight = QFont::DemiBold;
                                                      f.Style = QFont::StyleOblique;
                                                  })},
        NameCase{"Cantarell Light 11",
                 With(Font({"Cantarell"}, 11), [](DesktopFont& f) { f.Weight = QFont::Light; })},
        NameCase{"Ubuntu Condensed 11",
                 With(Font({"Ubuntu"}, 11), [](DesktopFont& f) { f.Stretch = QFont::Condensed; })},
        NameCase{"Sans Small-Caps 9",
                 With(Font({"Sans"}, 9), [](DesktopFont& f) { f.SmallCaps = true; })},
        // Words Pango takes that change nothing here.
        NameCase{"Sans Normal Not-Rotated 9", Font({"Sans"}, 9)},
        // A family list, and the comma that ends it: the words before it are the family's.
        NameCase{"Noto Sans, 10", Font({"Noto Sans"}, 10)},
        NameCase{"Noto Sans,DejaVu Sans , 10", Font({"Noto Sans", "DejaVu Sans"}, 10)},
        NameCase{"Sans Bold, 12", Font({"Sans Bold"}, 12)},
        // Font variations are not followed.
        NameCase{"Monospace 10 @wght=200", Font({"Monospace"}, 10)},
        // No family.
        NameCase{"", std::nullopt}, NameCase{"11", std::nullopt},
        NameCase{"Bold Italic 10", std::nullopt}, NameCase{" , 10", std::nullopt}),
    [](const testing::TestParamInfo<NameCase>& info) {
        // GoogleTest takes no empty test name, and the case for the empty string would give one.
        std::string name = *info.param.Name ? info.param.Name : "Empty";
        // Test names may hold only letters, digits and underscores: "Noto Sans 10.5" becomes
        // Noto_Sans_10_5. They must also be unique, so two cases may not differ in punctuation
        // alone. The parameter is unsigned because isalnum is undefined for negative values.
        std::replace_if(
            name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(DesktopFont, AppliedOverABaseFont) {
    QFont base(QStringLiteral("Base Family"), 9);
    base.setUnderline(true);

    const QFont cantarell = Font({"Cantarell"}, 11).Applied(base);
    // The families replace the base's list; "Base Family" does not stay behind as a fallback.
    EXPECT_EQ(cantarell.families(), QStringList{"Cantarell"});
    EXPECT_EQ(cantarell.pointSizeF(), 11);
    EXPECT_EQ(cantarell.weight(), QFont::Normal);
    EXPECT_EQ(cantarell.style(), QFont::StyleNormal);
    EXPECT_TRUE(cantarell.underline()); // not the desktop's to say

    // Here the comma parts two families and the style words follow the last one, so they count as
    // style, unlike in "Sans Bold, 12", where they stand before the closing comma.
    DesktopFont named = *ParseDesktopFontName("Noto Sans, DejaVu Sans Bold Italic Condensed 13px");
    const QFont styled = named.Applied(base);
    EXPECT_EQ(styled.families(), (QStringList{"Noto Sans", "DejaVu Sans"}));
    // A QFont sized in points reports -1 here, so this also shows that the base's 9 points gave
    // way to pixels.
    EXPECT_EQ(styled.pixelSize(), 13);
    EXPECT_EQ(styled.weight(), QFont::Bold);
    EXPECT_EQ(styled.style(), QFont::StyleItalic);
    EXPECT_EQ(styled.stretch(), QFont::Condensed);

    // Without a size, the base's stays.
    EXPECT_EQ(Font({"Sans"}, 0).Applied(base).pointSizeF(), 9);
}

} // namespace
