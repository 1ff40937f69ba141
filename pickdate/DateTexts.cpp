// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The texts of a date, from its Gregorian parts and the lunar names.
#include "DateTexts.h"

#include "DayNames.h"
#include "LunarCaption.h"
#include "lunar/Lunar.h"

#include <array>
#include <string>

namespace {

// Weekday numerals after 星期, Sunday first as DayOfWeek counts.
constexpr std::array<const char*, 7> WeekdayNumerals{"日", "一", "二", "三", "四", "五", "六"};

// A number as the ISO form and the title write it, with leading zeros.
QString Padded(int value, int width) {
    return QString("%1").arg(value, width, 10, QChar('0'));
}

// How much of the lunar year a lunar date names.
enum class LunarYearShown { None, Name, NameAndAnimal };

// The lunar date of a Gregorian date: "农历四月初八", "农历甲辰年四月初八" or
// "农历甲辰年（龙年）四月初八"; empty where the lunar calendar has no date for it.
std::string LunarDateText(const TDateParts& parts, LunarYearShown shown) {
    const auto lunar = Lunar::SolarToLunar(parts.Year, parts.Month, parts.Day);
    if (!lunar) {
        return {};
    }
    std::string text = "农历";
    if (shown != LunarYearShown::None) {
        text += LunarYearName(lunar->Year) + "年";
    }
    if (shown == LunarYearShown::NameAndAnimal) {
        text += "（" + LunarZodiacName(lunar->Year) + "年）";
    }
    return text + LunarMonthDayName(lunar->Month, lunar->Day);
}

// A text followed by the date's festivals and solar term.
QString WithNames(const std::string& text, const TDateParts& parts) {
    return QString::fromStdString(WithDayNames(text, parts.Year, parts.Month, parts.Day));
}

} // namespace

QString DayCellText(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    return QString::number(parts.Day) +
           QString::fromStdString(LunarCaption(parts.Year, parts.Month, parts.Day));
}

QString DayHint(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    return WithNames(LunarDateText(parts, LunarYearShown::NameAndAnimal), parts);
}

QString CopyText(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    const QString gregorian =
        Padded(parts.Year, 4) + '-' + Padded(parts.Month, 2) + '-' + Padded(parts.Day, 2);
    const QString lunar = WithNames(LunarDateText(parts, LunarYearShown::Name), parts);
    return lunar.isEmpty() ? gregorian : gregorian + ' ' + lunar;
}

QString SpokenDate(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    std::string text = QString("%1年%2月%3日 星期%4")
                           .arg(parts.Year)
                           .arg(parts.Month)
                           .arg(parts.Day)
                           .arg(QString::fromUtf8(WeekdayNumerals[DayOfWeek(date)]))
                           .toStdString();
    if (const std::string lunar = LunarDateText(parts, LunarYearShown::None); !lunar.empty()) {
        text += ' ' + lunar;
    }
    return WithNames(text, parts);
}

QString MonthTitle(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    return Padded(parts.Year, 4) + "年" + Padded(parts.Month, 2) + "月";
}
