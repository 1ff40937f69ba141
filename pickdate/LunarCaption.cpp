// SPDX-License-Identifier: MIT
// Chinese texts of lunar dates, solar terms and festivals.
#include "LunarCaption.h"

#include "lunar/Lunar.h"
#include "lunar/SolarTerms.h"

#include <chrono>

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

int CyclePosition(int lunarYear, int length) {
    const long long offset = (static_cast<long long>(lunarYear) - CycleStartYear) % length;
    return static_cast<int>(offset < 0 ? offset + length : offset);
}
} // namespace

std::string LunarYearName(int lunarYear) {
    std::string name(HeavenlyStems[CyclePosition(lunarYear, 10)]);
    name += EarthlyBranches[CyclePosition(lunarYear, 12)];
    return name;
}

std::string LunarZodiacName(int lunarYear) {
    return std::string(ZodiacAnimals[CyclePosition(lunarYear, 12)]);
}

std::string LunarMonthDayName(int lunarMonth, int lunarDay) {
    std::string name = LunarMonthName(lunarMonth);
    if (name.empty() || lunarDay < 1 || lunarDay > 30) {
        return {};
    }
    name += LunarDayNames[lunarDay];
    return name;
}

namespace {
std::string FullLunarDate(int year, int month, int day, bool withZodiac) {
    const auto lunar = Lunar::SolarToLunar(year, month, day);
    if (!lunar) {
        return {};
    }
    std::string text = "农历" + LunarYearName(lunar->Year) + "年";
    if (withZodiac) {
        text += "（" + LunarZodiacName(lunar->Year) + "年）";
    }
    return text + LunarMonthDayName(lunar->Month, lunar->Day);
}
} // namespace

std::string LunarDateText(int year, int month, int day) {
    return FullLunarDate(year, month, day, false);
}

std::string LunarDateWithZodiac(int year, int month, int day) {
    return FullLunarDate(year, month, day, true);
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
