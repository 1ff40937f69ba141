// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The solar terms and festivals of a day.
#include "DayNames.h"

#include "lunar/Lunar.h"
#include "lunar/SolarTerms.h"

#include <chrono>

const std::array<std::string_view, 24> SolarTermNames{
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

std::string SolarTermName(int year, int month, int day) {
    const auto term = Lunar::SolarTermOn(year, month, day);
    return term ? std::string(SolarTermNames[*term]) : std::string();
}

namespace {

struct Festival {
    int Month, Day;
    std::string_view Name;
    int FirstYear = 0; // observed from this Gregorian year on
};

// Of regular months only: a leap month's days have no festivals.
constexpr std::array<Festival, 8> LunarFestivals{{
    {1, 1, "春节"},
    {1, 15, "元宵节"},
    {5, 5, "端午节"},
    {7, 7, "七夕节"},
    {7, 15, "中元节"},
    {8, 15, "中秋节"},
    {9, 9, "重阳节"},
    {12, 8, "腊八节"},
}};

// 元旦 from the Republic's adoption of the Gregorian calendar; 劳动节 and 国庆节 as the
// People's Republic's holidays.
constexpr std::array<Festival, 3> GregorianFestivals{{
    {1, 1, "元旦", 1912},
    {5, 1, "劳动节", 1950},
    {10, 1, "国庆节", 1950},
}};

constexpr std::string_view NameSeparator = "、";

void AppendName(std::string& names, std::string_view name) {
    if (name.empty()) {
        return;
    }
    if (!names.empty()) {
        names += NameSeparator;
    }
    names += name;
}

// 除夕 is the day before 正月初一, the last day of the twelfth month or of a leap twelfth month.
bool IsLunarNewYearsEve(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day next{sys_days{std::chrono::year{year} / month / day} + days{1}};
    const auto lunar = Lunar::SolarToLunar(static_cast<int>(next.year()),
                                           static_cast<int>(static_cast<unsigned>(next.month())),
                                           static_cast<int>(static_cast<unsigned>(next.day())));
    return lunar && lunar->Month == 1 && lunar->Day == 1;
}

} // namespace

std::string FestivalNames(int year, int month, int day) {
    const auto lunar = Lunar::SolarToLunar(year, month, day);
    if (!lunar) {
        return {};
    }
    std::string names;
    for (const Festival& festival : LunarFestivals) {
        if (lunar->Month == festival.Month && lunar->Day == festival.Day) {
            AppendName(names, festival.Name);
        }
    }
    if (IsLunarNewYearsEve(year, month, day)) {
        AppendName(names, "除夕");
    }
    for (const Festival& festival : GregorianFestivals) {
        if (month == festival.Month && day == festival.Day && year >= festival.FirstYear) {
            AppendName(names, festival.Name);
        }
    }
    return names;
}

std::string WithDayNames(std::string text, int year, int month, int day) {
    std::string names = FestivalNames(year, month, day);
    AppendName(names, SolarTermName(year, month, day));
    if (names.empty()) {
        return text;
    }
    if (!text.empty()) {
        text += ' ';
    }
    return text + names;
}
