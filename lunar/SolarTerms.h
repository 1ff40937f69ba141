// SPDX-License-Identifier: MIT
// The 24 solar terms of the Gregorian years 1900 to 2100: on which day each falls.
#pragma once

#include "SolarTermTable.h"

#include <optional>

namespace Lunar {

// The day of the month of solar term `term` (0 = 小寒 … 23 = 冬至) in `year`; the term falls in
// month term / 2 + 1. No value outside FirstSolarTermYear..LastSolarTermYear or for a term
// outside 0..23.
std::optional<int> SolarTermDay(int year, int term);

// The solar term (0..23) that falls on a Gregorian date; no value for a day without one, an
// invalid date or one outside the table's years.
std::optional<int> SolarTermOn(int year, int month, int day);

} // namespace Lunar
