// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The Chinese names of lunar dates.
#include "LunarCaption.h"

#include "lunar/Lunar.h"

// Turns lunar dates into Chinese text by looking names up in fixed tables. Days and months index
// their tables directly, while a year is first reduced to its place in the ten-year and
// twelve-year cycles. The caption alone starts from a Gregorian date, which it converts through
// Lunar::SolarToLunar.
const std::array<std::string_view, 31> LunarDayNames{
    "",     "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十", "廿一",
    "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十",
};

const std::array<std::string_view, 13> LunarMonthNames{
    "",     "正月", "二月", "三月", "四月",   "五月",   "六月",
    "七月", "八月", "九月", "十月", "十一月", "十二月",
};

std::string LunarMonthName(int month) {
    if (month == 0 || month < -12 || month > 12) {
        return {};
    }
    // The sign only marks a leap month: -4 reads entry 4, with 闰 put before it.
    const int regular = month < 0 ? -month : month;
    std::string name = month < 0 ? std::string(LeapPrefix) : std::string();
    name += LunarMonthNames[regular];
    return name;
}

namespace {
constexpr std::array<std::string_view, 10> HeavenlyStems{"甲", "乙", "丙", "丁", "戊",
                                                         "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, 12> EarthlyBranches{"子", "丑", "寅", "卯", "辰", "巳",
                                                           "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<std::string_view, 12> ZodiacAnimals{"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                         "马", "羊", "猴", "鸡", "狗", "猪"};
// 1984 began a sexagenary cycle: 甲子, the year of the rat.
constexpr long long CycleStartYear = 1984;

// The remainder takes the sign of the difference, so years before 1984 need the length added: 1983
// with length 12 gives -1, then 11. Widening first keeps the subtraction from overflowing for
// extreme years.
int CyclePosition(int lunarYear, int length) {
    const long long offset = (static_cast<long long>(lunarYear) - CycleStartYear) % length;
    return static_cast<int>(offset < 0 ? offset + length : offset);
}
} // namespace

std::string LunarYearName(int lunarYear) {
    // 2018 is 34 years on: 34 % 10 = 4 gives 戊, 34 % 12 = 10 gives 戌.
    std::string name(HeavenlyStems[CyclePosition(lunarYear, 10)]);
    name += EarthlyBranches[CyclePosition(lunarYear, 12)];
    return name;
}

std::string LunarZodiacName(int lunarYear) {
    return std::string(ZodiacAnimals[CyclePosition(lunarYear, 12)]);
}

std::string LunarMonthDayName(int lunarMonth, int lunarDay) {
    std::string name = LunarMonthName(lunarMonth);
    // LunarMonthName has already refused a bad month by returning nothing; the day is bounded
    // here, before it indexes the table.
    if (name.empty() || lunarDay < 1 || lunarDay > 30) {
        return {};
    }
    name += LunarDayNames[lunarDay];
    return name;
}

std::string LunarCaption(int year, int month, int day) {
    const auto lunar = Lunar::SolarToLunar(year, month, day);
    if (!lunar) {
        return {};
    }
    if (lunar->Day == 1) {
        return LunarMonthName(lunar->Month);
    }
    return std::string(LunarDayNames[lunar->Day]);
}
