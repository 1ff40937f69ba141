// SPDX-License-Identifier: MIT
// The built-in days of the 24 solar terms of the Gregorian years 1900 to 2100.
#pragma once

#include <array>
#include <cstdint>

namespace Lunar {

// Stores the day of every solar term as a small offset from the earliest day that term has in
// these years, which packs a whole year into one integer. SolarTermDay picks the year's integer,
// shifts the term's bits down, masks them and adds the earliest day. For 2024 the integer ends in
// hex 6, binary 0110: term 0 has offset 2 and falls on January 4 + 2 = 6, term 1 has offset 1 and
// falls on January 19 + 1 = 20. This first year is index 0, so moving it shifts the meaning of
// every row.
inline constexpr int FirstSolarTermYear = 1900;
// Inclusive. This range is separate from FirstTableYear to LastTableYear of the lunar records and
// is wider: for 1905 SolarTermDay has an answer while LoadLunarYear returns no value.
inline constexpr int LastSolarTermYear = 2100;
// Both ends count: 2100 - 1900 + 1 = 201, with 2100 at index 200. It sizes SolarTermOffsets, where
// surplus rows fail to compile but missing ones would silently become zero, making every term of
// those years fall on its earliest day.
inline constexpr int SolarTermYearCount = LastSolarTermYear - FirstSolarTermYear + 1;
// Two terms per Gregorian month, so SolarTermOn can compute the index from the date: December 21
// gives 2 * 11 + 1 = 23, the highest. Its split after the 15th relies on the earliest days below:
// the first term of a month comes no later than 7 + 3 = 10, the second no earlier than 18.
inline constexpr int SolarTermCount = 24;
// Two bits hold offsets 0 to 3, and 24 terms take 48 of the 64 bits; term 23 sits in bits 46 and
// 47. Three bits would need 72 and no longer fit. SolarTermDay derives both its shift and its mask
// from this width, so a change also requires repacking every row of SolarTermOffsets.
inline constexpr int SolarTermOffsetBits = 2;

// Term k (0 = 小寒, 1 = 大寒, … 23 = 冬至) falls in Gregorian month k / 2 + 1, on its earliest
// day of these years plus an offset of up to three days.
inline constexpr std::array<std::uint8_t, SolarTermCount> SolarTermEarliestDay{
    4, 19, 3, 18, 4, 19, 4, 19, 4, 20, 4, 20, 6, 22, 6, 22, 6, 22, 7, 22, 6, 21, 6, 21};

// The offsets of year Y at index Y - FirstSolarTermYear, term k's in bits 2k and 2k + 1.
//
// Written by scripts/generate-lunar-tables from tests/data/solar-terms.tsv, the dates in Beijing
// time of two independent references that agree on every term; the tests check every term
// against that file.
inline constexpr std::array<std::uint64_t, SolarTermYearCount> SolarTermOffsets{
    // 1900-1909
    0x5aa665a65a56,
    0x6aaaa6aa9a5a,
    0xaaaaaabaaa6a,
    0xaaabbabbafaa,
    0x5aa665a65aab,
    0x6aaaa6aa9a5a,
    0xaaaaaaaaaa6a,
    0xaaabbabbafaa,
    0x5aa665a65aab,
    0x6aaaa6aa9a5a,
    // 1910-1919
    0xaaaaaaaaaa6a,
    0xaaabbabbafaa,
    0x56a665a65aab,
    0x6aa6a6aa9a56,
    0xaaaaaaaa9a5a,
    0xaaabaabaaeaa,
    0x569665a65aaa,
    0x6aa6a6a69a56,
    0x6aaaaaaa9a5a,
    0xaaabaabaaeaa,
    // 1920-1929
    0x569665a65aaa,
    0x5aa6a6a65a56,
    0x6aaaaaaa9a5a,
    0xaaabaabaaa6a,
    0x569665a65aaa,
    0x5aa6a6a65a56,
    0x6aaaa6aa9a5a,
    0xaaabaabaaa6a,
    0x555665a65aaa,
    0x5aa665a65a56,
    // 1930-1939
    0x6aaaa6aa9a5a,
    0xaaaaaabaaa6a,
    0x555665665aaa,
    0x5aa665a65a56,
    0x6aaaa6aa9a5a,
    0xaaaaaaaaaa6a,
    0x555665665aaa,
    0x5aa665a65a56,
    0x6aaaa6aa9a5a,
    0xaaaaaaaaaa6a,
    // 1940-1949
    0x555665665aaa,
    0x5aa665a65a56,
    0x6aaaa6aa9a5a,
    0xaaaaaaaaaa6a,
    0x555665655aaa,
    0x569665a65a56,
    0x6aa6a6aa9a56,
    0xaaaaaaaa9a5a,
    0x5556556559aa,
    0x569665a65a55,
    // 1950-1959
    0x6aa6a6a65a56,
    0xaaaaaaaa9a5a,
    0x5556556559aa,
    0x569665a65a55,
    0x5aa6a6a65a56,
    0x6aaaa6aa9a5a,
    0x5556556555aa,
    0x569665a65a55,
    0x5aa665a65a56,
    0x6aaaa6aa9a5a,
    // 1960-1969
    0x55555565556a,
    0x555665665a55,
    0x5aa665a65a56,
    0x6aaaa6aa9a5a,
    0x55555565556a,
    0x555665665a55,
    0x5aa665a65a56,
    0x6aaaa6aa9a5a,
    0x55555555556a,
    0x555665665a55,
    // 1970-1979
    0x5aa665a65a56,
    0x6aaaa6aa9a5a,
    0x55555555556a,
    0x555665655a55,
    0x5aa665a65a56,
    0x6aa6a6aa9a5a,
    0x55555555456a,
    0x555655655a55,
    0x5a9665a65a56,
    0x6aa6a6a69a56,
    // 1980-1989
    0x55555555456a,
    0x555655655a55,
    0x569665a65a56,
    0x6aa6a6a65a56,
    0x55555155455a,
    0x555655655955,
    0x569665a65a55,
    0x5aa6a5a65a56,
    0x15555155455a,
    0x555555655555,
    // 1990-1999
    0x569665665a55,
    0x5aa665a65a56,
    0x15555155455a,
    0x555555655515,
    0x555665665a55,
    0x5aa665a65a56,
    0x15555155455a,
    0x555555555515,
    0x555665665a55,
    0x5aa665a65a56,
    // 2000-2009
    0x15555155455a,
    0x555555555515,
    0x555665665a55,
    0x5aa665a65a56,
    0x15555155455a,
    0x555555555515,
    0x555655655a55,
    0x5aa665a65a56,
    0x15515155455a,
    0x555555554515,
    // 2010-2019
    0x555655655a55,
    0x5a9665a65a56,
    0x15515151455a,
    0x555551554515,
    0x555655655a55,
    0x569665a65a56,
    0x155151510556,
    0x555551554505,
    0x555655655955,
    0x569665665a55,
    // 2020-2029
    0x155110510556,
    0x155551554505,
    0x555555655555,
    0x569665665a55,
    0x055110510556,
    0x155551554505,
    0x555555555515,
    0x555665665a55,
    0x055110510556,
    0x155551554505,
    // 2030-2039
    0x555555555515,
    0x555665665a55,
    0x055110510556,
    0x155551554505,
    0x555555555515,
    0x555655655a55,
    0x055110510556,
    0x155551554505,
    0x555555555515,
    0x555655655a55,
    // 2040-2049
    0x055110510556,
    0x155151514505,
    0x555555554515,
    0x555655655a55,
    0x054110510556,
    0x155151510505,
    0x555551554515,
    0x555655655a55,
    0x014110110556,
    0x155110510501,
    // 2050-2059
    0x555551554505,
    0x555555655555,
    0x014110110555,
    0x155110510501,
    0x555551554505,
    0x555555555555,
    0x014110110555,
    0x055110510501,
    0x155551554505,
    0x555555555555,
    // 2060-2069
    0x000110110555,
    0x055110510501,
    0x155551554505,
    0x555555555515,
    0x000110110555,
    0x055110510501,
    0x155551554505,
    0x555555555515,
    0x000100100555,
    0x055110510501,
    // 2070-2079
    0x155151514505,
    0x555555555515,
    0x000100100555,
    0x054110510501,
    0x155151514505,
    0x555551554515,
    0x000100100555,
    0x054110510501,
    0x155150510505,
    0x555551554515,
    // 2080-2089
    0x000100100555,
    0x014110110501,
    0x155110510505,
    0x555551554505,
    0x000000100055,
    0x014110110500,
    0x155110510501,
    0x555551554505,
    0x000000000055,
    0x014110110500,
    // 2090-2099
    0x055110510501,
    0x155551554505,
    0x000000000055,
    0x000110110500,
    0x055110510501,
    0x155551554505,
    0x000000000015,
    0x000100110500,
    0x055110510501,
    0x155551554505,
    // 2100
    0x555555555515,
};

} // namespace Lunar
