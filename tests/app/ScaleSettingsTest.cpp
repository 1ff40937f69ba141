// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Qt's scale settings as the program passes them on: as they are where every screen shows the
// whole dialog, else one scale within 1 and the largest that shows it.
#include "app/ScaleSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// A dialog that takes at most nine tenths of a 1000 x 1000 screen from scale 9 on.
constexpr QSize Dialog(100, 50);
// Nine tenths are 900 pixels: at scale 9 the dialog takes 900 x 450 and just fits, while at 9.5 it
// would be 950 wide. That is why the table's upper bound is 9.
constexpr QSize Screen(1000, 1000);
// Nine tenths are 90 x 45, less than the dialog needs even at scale 1. The bound still does not
// drop below 1.
constexpr QSize Tiny(100, 50); // no room above scale 1

// QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI, QT_USE_PHYSICAL_DPI; nullptr: unset.
struct Variables {
    const char* ScaleFactor = nullptr;
    // Either a list of factors or name=factor pairs, separated by semicolons. When the program
    // takes over from "DP-1=2;HDMI-1=100", the first factor, 2, becomes the scale for all.
    const char* ScreenScaleFactors = nullptr;
    // A number here goes before both the desktop's and the X resources' resolution. Hexadecimal is
    // read as well: 0x2710 is 10000. Text that is no number is passed over and the next source
    // counts.
    const char* FontDpi = nullptr;
    const char* UsePhysicalDpi = nullptr;
};

struct ScaleCase {
    const char* Name;
    Variables Given;
    // Xft.dpi counts only with a tab after the colon, and its last line wins: 10000 followed by 96
    // leaves everything as it was.
    const char* Resources; // the X resources
    Variables Expected;
    QSize ScreenSize = Screen;
    // The desktop's XSETTINGS Xft/DPI, in whole dots per inch.
    std::optional<int> DesktopDpi = std::nullopt;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.Name;
}

// Keeps an unset variable apart from an empty one.
std::optional<QByteArray> Value(const char* text) {
    return text ? std::optional(QByteArray(text)) : std::nullopt;
}

// Filled by position. The four values are alike in type, so a swapped pair would still compile;
// the order must follow the members of ScaleSettings.
ScaleSettings Settings(const Variables& v) {
    return {Value(v.ScaleFactor), Value(v.ScreenScaleFactors), Value(v.FontDpi),
            Value(v.UsePhysicalDpi)};
}

// Both sides are compared as text, so a failure shows all four settings at once. Quotes mark a
// value that is set, which keeps "" distinct from unset and makes blanks visible.
std::string Describe(const ScaleSettings& s) {
    auto show = [](const std::optional<QByteArray>& v) {
        return v ? '"' + v->toStdString() + '"' : std::string("unset");
    };
    return "QT_SCALE_FACTOR " + show(s.ScaleFactor) + ", QT_SCREEN_SCALE_FACTORS " +
           show(s.ScreenScaleFactors) + ", QT_FONT_DPI " + show(s.FontDpi) +
           ", QT_USE_PHYSICAL_DPI " + show(s.UsePhysicalDpi);
}

class BoundedScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(BoundedScale, KeepsTheDialogWholeOnTheScreen) {
    const ScaleCase& c = GetParam();
    const ScaleSettings bounded =
        BoundedScaleSettings(Settings(c.Given), c.ScreenSize, c.Resources, c.DesktopDpi, Dialog);
    EXPECT_EQ(Describe(bounded), Describe(Settings(c.Expected)));
}

// What the program sets when it takes over: the scale, and factor 1 from the resolution.
Variables Scale(const char* factor) {
    // With QT_FONT_DPI at 96 the resolution contributes factor 1. Otherwise an Xft.dpi of 10000
    // would multiply the chosen scale by about 104 again. The other two are unset for the same
    // reason: the scale alone is to decide.
    return {factor, nullptr, "96", nullptr};
}

// The scale that counts is QT_SCALE_FACTOR times the screen factor times the resolution over 96.
// So 0.5 at 192 dpi gives 1 and stays, 0.5 at 96 dpi is raised to 1, 3 times 2 stays at 6, and 3
// times 4 is cut from 12 to 9. A low resolution alone does not shrink anything: 20 dpi is left as
// it is. A QT_SCALE_FACTOR that is no finite number is removed, yet an infinite screen factor
// counts as too large and gives 9. A DesktopDpi of 0 counts as not given.
INSTANTIATE_TEST_SUITE_P(
    Settings, BoundedScale,
    testing::Values(
        ScaleCase{"NothingSet", {}, "", {}}, ScaleCase{"ScaleTwo", {"2"}, "", {"2"}},
        ScaleCase{"ScaleAtTheLargest", {"9"}, "", {"9"}},
        ScaleCase{"ScaleWithBlanks", {" 2 "}, "", {" 2 "}},
        ScaleCase{"ScaleNoNumber", {"abc"}, "", {}},
        ScaleCase{"ScaleNumberAndMore", {"2x"}, "", {}}, ScaleCase{"ScaleNaN", {"nan"}, "", {}},
        ScaleCase{"ScaleInfinite", {"inf"}, "", {}}, ScaleCase{"ScaleZero", {"0"}, "", Scale("1")},
        ScaleCase{"ScaleNegative", {"-1"}, "", Scale("1")},
        ScaleCase{"ScaleBelowOne", {"0.3"}, "", Scale("1")},
        ScaleCase{"ScaleAboveTheLargest", {"9.5"}, "", Scale("9")},
        ScaleCase{"ScaleHundred", {"100"}, "", Scale("9")},
        ScaleCase{"ScaleHuge", {"1e9"}, "", Scale("9")},
        ScaleCase{"XftDpi192", {}, "Xft.dpi:\t192\n", {}},
        ScaleCase{"XftDpi10000", {}, "Xft.dpi:\t10000\n", Scale("9")},
        ScaleCase{"XftDpiAmongOtherResources",
                  {},
                  "Xft.antialias:\t1\nXft.dpi:\t10000\nXft.hinting:\t1\n",
                  Scale("9")},
        ScaleCase{"XftDpiWithoutTheTabQtReadsNot", {}, "Xft.dpi: 10000\n", {}},
        ScaleCase{"XftDpiTheLastLineCounts", {}, "Xft.dpi:\t10000\nXft.dpi:\t96\n", {}},
        ScaleCase{"XftDpiNoNumber", {}, "Xft.dpi:\tmany\n", {}},
        ScaleCase{"XftDpiLowNeverBelowOne", {}, "Xft.dpi:\t20\n", {}},
        ScaleCase{"HalfScaleAt192Dpi", {"0.5"}, "Xft.dpi:\t192\n", {"0.5"}},
        ScaleCase{"HalfScaleAt96Dpi", {"0.5"}, "", Scale("1")},
        ScaleCase{"HalfScaleAt10000Dpi", {"0.5"}, "Xft.dpi:\t10000\n", Scale("9")},
        ScaleCase{"ScaleNaNAt10000Dpi", {"nan"}, "Xft.dpi:\t10000\n", Scale("9")},
        ScaleCase{"FontDpiBeforeXftDpi",
                  {nullptr, nullptr, "96"},
                  "Xft.dpi:\t10000\n",
                  {nullptr, nullptr, "96"}},
        ScaleCase{"FontDpi10000", {nullptr, nullptr, "10000"}, "", Scale("9")},
        ScaleCase{"FontDpiInHex", {nullptr, nullptr, "0x2710"}, "", Scale("9")},
        ScaleCase{"FontDpiNoNumberLeavesXftDpi",
                  {nullptr, nullptr, "abc"},
                  "Xft.dpi:\t10000\n",
                  Scale("9")},
        ScaleCase{"DesktopDpi192", {}, "", {}, Screen, 192},
        ScaleCase{"DesktopDpi10000", {}, "", Scale("9"), Screen, 10000},
        ScaleCase{"DesktopDpiBeforeXftDpi", {}, "Xft.dpi:\t96\n", Scale("9"), Screen, 10000},
        ScaleCase{"DesktopDpiPlainBeforeXftDpi", {}, "Xft.dpi:\t10000\n", {}, Screen, 96},
        ScaleCase{"DesktopDpiUnsetLeavesXftDpi", {}, "Xft.dpi:\t10000\n", Scale("9"), Screen, 0},
        ScaleCase{"FontDpiBeforeDesktopDpi",
                  {nullptr, nullptr, "96"},
                  "",
                  {nullptr, nullptr, "96"},
                  Screen,
                  10000},
        ScaleCase{"ScreenFactorTwo", {nullptr, "2"}, "", {nullptr, "2"}},
        ScaleCase{"ScreenFactorHundred", {nullptr, "100"}, "", Scale("9")},
        ScaleCase{"ScreenFactorHalf", {nullptr, "0.5"}, "", Scale("1")},
        ScaleCase{"ScreenFactorInfinite", {nullptr, "inf"}, "", Scale("9")},
        ScaleCase{
            "ScreenFactorsQtLeavesOut", {nullptr, "0;-1;nan;abc"}, "", {nullptr, "0;-1;nan;abc"}},
        ScaleCase{
            "ScreenFactorsByNameTheFirstKept", {nullptr, "DP-1=2;HDMI-1=100"}, "", Scale("2")},
        ScaleCase{"ScaleTimesScreenFactor", {"3", "2"}, "", {"3", "2"}},
        ScaleCase{"ScaleTimesScreenFactorTooLarge", {"3", "4"}, "", Scale("9")},
        ScaleCase{
            "PhysicalDpiKept", {"2", nullptr, nullptr, "1"}, "", {"2", nullptr, nullptr, "1"}},
        ScaleCase{
            "PhysicalDpiSetAsideWhenTakenOver", {"100", nullptr, nullptr, "1"}, "", Scale("9")},
        ScaleCase{"ScreenSmallerThanTheDialog", {}, "", {}, Tiny},
        ScaleCase{"ScreenSmallerThanTheDialogAtScaleTwo", {"2"}, "", Scale("1"), Tiny}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.Name); });

} // namespace
