// SPDX-License-Identifier: MIT
// The days of the solar terms, unpacked from their offsets.
#include "SolarTerms.h"

#include "Lunar.h"

namespace Lunar {

std::optional<int> SolarTermDay(int year, int term) {
    if (year < FirstSolarTermYear || year > LastSolarTermYear || term < 0 ||
        term >= SolarTermCount) {
        return std::nullopt;
    }
    constexpr std::uint64_t OffsetMask = (1u << SolarTermOffsetBits) - 1;
    const std::uint64_t offsets = SolarTermOffsets[year - FirstSolarTermYear];
    return SolarTermEarliestDay[term] +
           static_cast<int>((offsets >> (SolarTermOffsetBits * term)) & OffsetMask);
}

std::optional<int> SolarTermOn(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > DaysInGregorianMonth(year, month)) {
        return std::nullopt;
    }
    // Every month holds two terms, the first before its 16th, the second after.
    const int term = 2 * (month - 1) + (day > 15 ? 1 : 0);
    if (SolarTermDay(year, term) == day) {
        return term;
    }
    return std::nullopt;
}

} // namespace Lunar
