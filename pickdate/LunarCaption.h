// SPDX-License-Identifier: MIT
// Chinese texts of lunar dates: the caption after the day number in a calendar cell, the full
// lunar date, and the names of the solar terms and festivals.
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

// The full lunar date of a Gregorian date, with the year's stem-branch name: "农历甲辰年四月初八";
// with its zodiac animal too: "农历甲辰年（龙年）四月初八". Empty where the lunar calendar has no
// date for it.
std::string LunarDateText(int year, int month, int day);
std::string LunarDateWithZodiac(int year, int month, int day);

// The caption of a Gregorian date: the lunar day's name ("初八"), or on a lunar first day the
// month's name ("正月", "闰四月"). Empty where the lunar calendar has no date for it.
std::string LunarCaption(int year, int month, int day);

// Names of the 24 solar terms in order from 小寒 (term 0), UTF-8.
extern const std::array<std::string_view, 24> SolarTermNames;

// The solar term that falls on a Gregorian date ("立春"), from 1900-01-01 to 2100-12-31; empty for
// any other day or an invalid date.
std::string SolarTermName(int year, int month, int day);

// The festivals of a Gregorian date joined by "、": the lunar festival, then 除夕, then the
// Gregorian one ("中秋节、国庆节"). Empty for a day without, and where the lunar calendar has no
// date for it.
std::string FestivalNames(int year, int month, int day);

// A text followed by the date's festivals and solar term, joined by "、" and after a space:
// "农历戊戌年十二月三十 除夕、立春". The text alone for a day without names; the names alone for
// an empty text.
std::string WithDayNames(std::string text, int year, int month, int day);
