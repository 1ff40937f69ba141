// SPDX-License-Identifier: MIT
// Benchmarks of the lunar conversion and of the captions of one month's cells.
#include "lunar/Lunar.h"
#include "pickdate/LunarCaption.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

struct Date {
    int Year, Month, Day;
};

std::vector<Date> EveryConvertibleDate() {
    using namespace std::chrono;
    std::vector<Date> dates;
    const sys_days last = year{2031} / 12 / 31;
    for (sys_days day = year{1912} / 2 / 18; day <= last; day += days{1}) {
        const year_month_day ymd{day};
        dates.push_back({static_cast<int>(ymd.year()),
                         static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day()))});
    }
    return dates;
}

// One iteration converts every date of the range; the per-item time is one conversion.
void BM_SolarToLunarWholeRange(benchmark::State& state) {
    const std::vector<Date> dates = EveryConvertibleDate();
    for (auto _ : state) {
        for (const Date& date : dates) {
            benchmark::DoNotOptimize(Lunar::SolarToLunar(date.Year, date.Month, date.Day));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_SolarToLunarWholeRange);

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
