// SPDX-License-Identifier: MIT
// The built-in lunar year records, 1912 to 2031, one nine-digit record per lunar year.
#pragma once

#include <array>
#include <string_view>

namespace Lunar {

inline constexpr int FirstTableYear = 1912;
inline constexpr int LastTableYear = 2031;
inline constexpr int TableYearCount = LastTableYear - FirstTableYear + 1;

// Nine decimal digits: leap month (2; 13 = none), month-size mask (4; bit 12 - m set = month m
// has 30 days), leap-month size (1; 0 none, 1 = 29 days, 2 = 30 days) and new-year offset (2;
// the lunar new year is day offset + 1 of the Gregorian year).
using LunarYearRecord = std::string_view;

// Record of year Y at index Y - FirstTableYear.
//
// Fourteen records (1916, 1930, 1932, 1933, 1943, 1953, 1989, 2012, 2013, 2019, 2023, 2027, 2029
// and 2030) differ from the table this calendar was first published with, whose month sizes or
// new-year days disagreed with the astronomical calendar on 1,207 days. They were rebuilt from the
// new moons and solar terms of two independent astronomical references, which agree on every
// date; the test suite checks every day of the range against that data (tests/data).
inline constexpr std::array<LunarYearRecord, TableYearCount> LunarYearTable{
    // 1912-1919
    "132637048",
    "133365036",
    "053365225",
    "132900044",
    "133434033",
    "022778122",
    "132395041",
    "071175231",
    // 1920-1929
    "131175050",
    "132635038",
    "052891127",
    "131701046",
    "131748035",
    "042741223",
    "130694043",
    "132391032",
    "021327122",
    "131175040",
    // 1930-1939
    "061622129",
    "133402047",
    "133749036",
    "051705225",
    "131453044",
    "130694034",
    "032158223",
    "132350041",
    "073213230",
    "133221049",
    // 1940-1949
    "133402038",
    "063466226",
    "132901045",
    "131386035",
    "042651224",
    "130605043",
    "132349032",
    "023371121",
    "132709040",
    "072901128",
    // 1950-1959
    "131738047",
    "132901036",
    "051333226",
    "131242044",
    "132651033",
    "031111223",
    "131323042",
    "082714130",
    "133733048",
    "131706038",
    // 1960-1969
    "062794127",
    "132741045",
    "131206035",
    "042734124",
    "132647043",
    "131318032",
    "033878120",
    "133477039",
    "071461129",
    "131386047",
    // 1970-1979
    "132413036",
    "051245126",
    "131197045",
    "132637033",
    "043405122",
    "133365041",
    "083413130",
    "132900048",
    "132922037",
    "062394227",
    // 1980-1989
    "132395046",
    "131179035",
    "042711124",
    "132635043",
    "102855132",
    "131701050",
    "131748039",
    "062804128",
    "132742047",
    "132391036",
    // 1990-1999
    "051199126",
    "131175045",
    "131611034",
    "031866122",
    "133749040",
    "081717130",
    "131452049",
    "132742037",
    "052413127",
    "132350046",
    // 2000-2009
    "133222035",
    "043477123",
    "133402042",
    "133493031",
    "021877121",
    "131386039",
    "072747128",
    "130605048",
    "132349037",
    "053243125",
    // 2010-2019
    "132709044",
    "132890033",
    "042986122",
    "132773040",
    "091373130",
    "131210049",
    "132651038",
    "061303227",
    "131323046",
    "132707035",
    // 2020-2029
    "041941124",
    "131706042",
    "132773031",
    "021461121",
    "131206040",
    "062670128",
    "132638047",
    "133366036",
    "053750125",
    "133411043",
    // 2030-2031
    "131450033",
    "031898122",
};

} // namespace Lunar
