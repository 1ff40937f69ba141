// SPDX-License-Identifier: MIT
// Benchmarks of the lunar conversion, next to a plain decode-every-call port, of the solar-term
// lookup and of the captions of one month's cells.
#include "lunar/Lunar.h"
#include "lunar/SolarTerms.h"
#include "pickdate/LunarCaption.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

struct Date {
    int Year, Month, Day;
};

std::vector<Date> DatesBetween(std::chrono::sys_days first, std::chrono::sys_days last) {
    std::vector<Date> dates;
    for (std::chrono::sys_days day = first; day <= last; day += std::chrono::days{1}) {
        const std::chrono::year_month_day ymd{day};
        dates.push_back({static_cast<int>(ymd.year()),
                         static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day()))});
    }
    return dates;
}

// Every convertible date, in calendar order (as a grid asks for them) or shuffled (so that
// neither the branch predictor nor the cache learns the walk).
std::vector<Date> EveryConvertibleDate(bool shuffled) {
    std::vector<Date> dates = DatesBetween(Lunar::FirstLunarDay, Lunar::LastLunarDay);
    if (shuffled) {
        std::shuffle(dates.begin(), dates.end(), std::mt19937(20240515));
    }
    return dates;
}

// The conversion as first written, for comparison: module state, the record of the year (and of
// the year before, for a date before the lunar new year) decoded from its nine digits on every
// call, the day of the year summed from the month lengths, and the walk through the months. Its
// backward walk misses a leap month at the end of the year (January 2034); the times are
// comparable all the same.
namespace PlainPort {

int GregorianMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
int LunarMonthDays[13];
int LeapMonth;
int LeapMonthDays;
int NewYearOffset;

int Digits(Lunar::LunarYearRecord record, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        value = value * 10 + (record[i] - '0');
    }
    return value;
}

void LoadLunarYear(int year) {
    const Lunar::LunarYearRecord record = Lunar::LunarYearTable[year - Lunar::FirstTableYear];
    LeapMonth = Digits(record, 0, 2);
    int mask = Digits(record, 2, 4);
    for (int month = 12; month >= 1; --month) {
        LunarMonthDays[month] = mask % 2 != 0 ? 30 : 29;
        mask /= 2;
    }
    const int leapSize = Digits(record, 6, 1);
    LeapMonthDays = leapSize == 0 ? 0 : 28 + leapSize;
    NewYearOffset = Digits(record, 7, 2);
}

std::optional<Lunar::LunarDate> SolarToLunar(int year, int month, int day) {
    GregorianMonthDays[2] = Lunar::IsLeapYear(year) ? 29 : 28;
    LoadLunarYear(year);
    int dayOfYear = day;
    for (int m = 1; m < month; ++m) {
        dayOfYear += GregorianMonthDays[m];
    }
    int e = dayOfYear - NewYearOffset;
    if (e <= 0) {
        LoadLunarYear(year - 1);
        int k = 12;
        for (; k > 0; --k) {
            e += LunarMonthDays[k];
            if (e > 0) {
                break;
            }
        }
        return Lunar::LunarDate{year - 1, k, e};
    }
    for (int k = 1; k <= 12; ++k) {
        e -= LunarMonthDays[k];
        if (e <= 0) {
            return Lunar::LunarDate{year, k, e + LunarMonthDays[k]};
        }
        if (k == LeapMonth) {
            e -= LeapMonthDays;
            if (e <= 0) {
                return Lunar::LunarDate{year, -k, e + LeapMonthDays};
            }
        }
    }
    return std::nullopt; // not reached: every lunar year ends after 31 December
}

} // namespace PlainPort

// One iteration converts every date of the range; the per-item time is one conversion.
template <typename Convert> void ConvertEveryDate(benchmark::State& state, Convert convert) {
    const std::vector<Date> dates = EveryConvertibleDate(state.range(0) != 0);
    for (auto _ : state) {
        for (const Date& date : dates) {
            benchmark::DoNotOptimize(convert(date.Year, date.Month, date.Day));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}

// Each through a lambda of its own, so that both calls are direct and can be inlined alike.
void BM_SolarToLunar(benchmark::State& state) {
    ConvertEveryDate(state, [](int y, int m, int d) { return Lunar::SolarToLunar(y, m, d); });
}
BENCHMARK(BM_SolarToLunar)->ArgName("shuffled")->Arg(0)->Arg(1);

void BM_PlainPortSolarToLunar(benchmark::State& state) {
    ConvertEveryDate(state, [](int y, int m, int d) { return PlainPort::SolarToLunar(y, m, d); });
}
BENCHMARK(BM_PlainPortSolarToLunar)->ArgName("shuffled")->Arg(0)->Arg(1);

// The solar term of every day of 1900 to 2100; the counter gives the table's size in bytes.
void BM_SolarTermOn(benchmark::State& state) {
    using namespace std::chrono;
    const std::vector<Date> dates = DatesBetween(year{Lunar::FirstSolarTermYear} / 1 / 1,
                                                 year{Lunar::LastSolarTermYear} / 12 / 31);
    for (auto _ : state) {
        for (const Date& date : dates) {
            benchmark::DoNotOptimize(Lunar::SolarTermOn(date.Year, date.Month, date.Day));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
    state.counters["table_bytes"] =
        static_cast<double>(sizeof Lunar::SolarTermOffsets + sizeof Lunar::SolarTermEarliestDay);
}
BENCHMARK(BM_SolarTermOn);

// The captions a month grid paints: 42 day cells of December 2024, of which 31 hold a day.
void BM_LunarCaptionMonthCells(benchmark::State& state) {
    constexpr int MonthOffset = -5; // 1 December 2024 is a Sunday, last column of a Monday week
    for (auto _ : state) {
        for (int cell = 0; cell < 42; ++cell) {
            const int day = cell + MonthOffset;
            if (day >= 1 && day <= 31) {
                benchmark::DoNotOptimize(LunarCaption(2024, 12, day));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 42);
}
BENCHMARK(BM_LunarCaptionMonthCells);

} // namespace

BENCHMARK_MAIN();
