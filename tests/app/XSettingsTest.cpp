// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The XSETTINGS property read in both byte orders, with every type and padding, and refused when
// cut short or not of the protocol's layout.
#include "app/XSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Five settings, laid out by hand as the protocol has them, least significant byte first.
const std::vector<std::uint8_t> LsbFirst{
    0, 0, 0, 0,  // byte order, unused
    42, 0, 0, 0, // serial
    5, 0, 0, 0,  // settings
    // Integer "Net/DoubleClickTime" (19 bytes and one of padding), 700.
    0, 0, 19, 0, 'N', 'e', 't', '/', 'D', 'o', 'u', 'b', 'l', 'e', 'C', 'l', 'i', 'c', 'k', 'T',
    'i', 'm', 'e', 0, 7, 0, 0, 0, 0xBC, 0x02, 0, 0,
    // Integer "Net/DoubleClickDistance" (23 and 1), -3.
    0, 0, 23, 0, 'N', 'e', 't', '/', 'D', 'o', 'u', 'b', 'l', 'e', 'C', 'l', 'i', 'c', 'k', 'D',
    'i', 's', 't', 'a', 'n', 'c', 'e', 0, 0, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF,
    // String "Xft/RGBA" (8), "rgb" (3 and 1).
    1, 0, 8, 0, 'X', 'f', 't', '/', 'R', 'G', 'B', 'A', 0, 0, 0, 0, 3, 0, 0, 0, 'r', 'g', 'b', 0,
    // String "Gtk/FontName" (12), "Cantarell 11" (12).
    1, 0, 12, 0, 'G', 't', 'k', '/', 'F', 'o', 'n', 't', 'N', 'a', 'm', 'e', 1, 0, 0, 0, 12, 0, 0,
    0, 'C', 'a', 'n', 't', 'a', 'r', 'e', 'l', 'l', ' ', '1', '1',
    // Colour "Test/Colour" (11 and 1): red, blue, green, alpha.
    2, 0, 11, 0, 'T', 'e', 's', 't', '/', 'C', 'o', 'l', 'o', 'u', 'r', 0, 0, 0, 0, 0, 0x22, 0x11,
    0x44, 0x33, 0x66, 0x55, 0xFF, 0xFF};

// The same, most significant byte first.
const std::vector<std::uint8_t> MsbFirst{
    1, 0, 0, 0, 0, 0, 0, 42, 0, 0, 0, 5,
    // Net/DoubleClickTime
    0, 0, 0, 19, 'N', 'e', 't', '/', 'D', 'o', 'u', 'b', 'l', 'e', 'C', 'l', 'i', 'c', 'k', 'T',
    'i', 'm', 'e', 0, 0, 0, 0, 7, 0, 0, 0x02, 0xBC,
    // Net/DoubleClickDistance
    0, 0, 0, 23, 'N', 'e', 't', '/', 'D', 'o', 'u', 'b', 'l', 'e', 'C', 'l', 'i', 'c', 'k', 'D',
    'i', 's', 't', 'a', 'n', 'c', 'e', 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFD,
    // Xft/RGBA
    1, 0, 0, 8, 'X', 'f', 't', '/', 'R', 'G', 'B', 'A', 0, 0, 0, 0, 0, 0, 0, 3, 'r', 'g', 'b', 0,
    // Gtk/FontName
    1, 0, 0, 12, 'G', 't', 'k', '/', 'F', 'o', 'n', 't', 'N', 'a', 'm', 'e', 0, 0, 0, 1, 0, 0, 0,
    12, 'C', 'a', 'n', 't', 'a', 'r', 'e', 'l', 'l', ' ', '1', '1',
    // Test/Colour
    2, 0, 0, 11, 'T', 'e', 's', 't', '/', 'C', 'o', 'l', 'o', 'u', 'r', 0, 0, 0, 0, 0, 0x11, 0x22,
    0x33, 0x44, 0x55, 0x66, 0xFF, 0xFF};

const XSettings Expected{
    {"Net/DoubleClickTime", std::int32_t{700}},
    {"Net/DoubleClickDistance", std::int32_t{-3}},
    {"Xft/RGBA", std::string("rgb")},
    {"Gtk/FontName", std::string("Cantarell 11")},
    {"Test/Colour", XSettingColor{0x1122, 0x5566, 0x3344, 0xFFFF}},
};

TEST(XSettings, ReadInEitherByteOrder) {
    for (const auto* data : {&LsbFirst, &MsbFirst}) {
        SCOPED_TRACE(data == &LsbFirst ? "least significant byte first" : "most first");
        const std::optional<XSettings> settings = ParseXSettings(*data);
        ASSERT_TRUE(settings);
        EXPECT_EQ(*settings, Expected);
    }
}

TEST(XSettings, NoneServed) {
    const std::vector<std::uint8_t> empty{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    const std::optional<XSettings> settings = ParseXSettings(empty);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->empty());
}

TEST(XSettings, NothingFromDataCutShort) {
    for (const auto* data : {&LsbFirst, &MsbFirst}) {
        for (std::size_t length = 0; length < data->size(); ++length) {
            EXPECT_FALSE(ParseXSettings(std::span(data->data(), length)))
                << length << " of " << data->size() << " bytes";
        }
    }
}

TEST(XSettings, NothingFromAnotherLayout) {
    struct Case {
        const char* Name;
        std::size_t Offset; // of the byte changed in LsbFirst
        std::uint8_t Value;
    };
    const Case cases[] = {
        {"a byte order of neither kind", 0, 2},      {"a type of no known length", 12, 3},
        {"more settings than there are", 8, 6},      {"a name longer than the data", 14, 0xFF},
        {"a string longer than the data", 96, 0xF0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> data = LsbFirst;
        data[c.Offset] = c.Value;
        EXPECT_FALSE(ParseXSettings(data)) << c.Name;
    }
}

TEST(XSettings, OneSettingOfAType) {
    const XSettings settings = *ParseXSettings(LsbFirst);
    EXPECT_EQ(XSetting<std::int32_t>(settings, "Net/DoubleClickTime"), 700);
    EXPECT_EQ(XSetting<std::string>(settings, "Gtk/FontName"), "Cantarell 11");
    EXPECT_FALSE(XSetting<std::string>(settings, "Net/DoubleClickTime")); // another type
    EXPECT_FALSE(XSetting<std::int32_t>(settings, "Gtk/FontName"));
    EXPECT_FALSE(XSetting<std::int32_t>(settings, "Net/CursorBlinkTime")); // not served
}

TEST(XSettings, ResolutionInWholeDotsPerInch) {
    // Served in 1024ths of a dot per inch; Qt drops the fraction.
    EXPECT_EQ(XSettingsDpi({{"Xft/DPI", std::int32_t{98304}}}), 96);
    EXPECT_EQ(XSettingsDpi({{"Xft/DPI", std::int32_t{197631}}}), 192);
    EXPECT_EQ(XSettingsDpi({{"Xft/DPI", std::int32_t{10240000}}}), 10000);
    EXPECT_FALSE(XSettingsDpi({{"Xft/DPI", std::string("96")}}));
    EXPECT_FALSE(XSettingsDpi(Expected));
}

} // namespace
