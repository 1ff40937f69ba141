// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The names a day carries besides its date: its solar term and its festivals.
#pragma once

#include <array>
#include <string>
#include <string_view>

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
