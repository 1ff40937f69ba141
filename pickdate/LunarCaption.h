// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The Chinese names of lunar dates: the caption after the day number in a calendar cell, and the
// names of lunar days, months and years and of the years' animals.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Names of lunar days 1..30 and of lunar months 1..12 (index 0 empty), UTF-8.
extern const std::array<std::string_view, 31> LunarDayNames;
extern const std::array<std::string_view, 13> LunarMonthNames;
inline constexpr std::string_view LeapPrefix = "闰";

// Name of a lunar month as SolarToLunar gives it (negative = leap month): "四月", "闰四月".
std::string LunarMonthName(int month);

// The stem-branch name of a lunar year in the sexagenary cycle (1984 is "甲子"), and its zodiac
// animal ("鼠"). Any year, before the common era too.
std::string LunarYearName(int lunarYear);
std::string LunarZodiacName(int lunarYear);

// A lunar date's month and day: "四月初八", "闰四月初一", "十二月三十". Empty for a date that
// does not exist.
std::string LunarMonthDayName(int lunarMonth, int lunarDay);

// The caption of a Gregorian date: the lunar day's name ("初八"), or on a lunar first day the
// month's name ("正月", "闰四月"). Empty where the lunar calendar has no date for it.
std::string LunarCaption(int year, int month, int day);
