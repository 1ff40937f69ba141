// SPDX-License-Identifier: MIT
// The astronomical reference data of tests/data/lunar-month-starts.tsv, expanded to every day.
#pragma once

#include "lunar/Lunar.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct ReferenceMonth {
    std::chrono::sys_days Start;
    int LunarYear;
    int LunarMonth; // negative: leap month
    int Length;
};

inline std::vector<ReferenceMonth> LoadReferenceMonths() {
    const std::string path = std::string(CALENDAR_TEST_DATA) + "/lunar-month-starts.tsv";
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    std::vector<ReferenceMonth> months;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int y = 0, m = 0, d = 0;
        char dash1 = 0, dash2 = 0;
        ReferenceMonth month{};
        fields >> y >> dash1 >> m >> dash2 >> d >> month.LunarYear >> month.LunarMonth >>
            month.Length;
        if (!fields || dash1 != '-' || dash2 != '-') {
            throw std::runtime_error("malformed line in " + path + ": " + line);
        }
        month.Start = std::chrono::year{y} / m / d;
        months.push_back(month);
    }
    return months;
}

// A test name for a case of a Gregorian date: "d2020_01_25" ("dm2147483648_01_01" below zero).
template <typename Case> std::string DateName(const Case& c) {
    std::string name = "d";
    for (long long part : {c.Year, c.Month, c.Day}) {
        if (name.size() > 1) {
            name.append(1, '_');
        }
        if (part < 0) {
            name.append(1, 'm');
            part = -part;
        }
        if (part < 10) {
            name.append(1, '0');
        }
        name.append(std::to_string(part));
    }
    return name;
}

// The reference's lunar date of every day from its first month start to the end of its data.
struct ReferenceDay {
    std::chrono::year_month_day Gregorian;
    Lunar::LunarDate Lunar;
};

inline std::vector<ReferenceDay> ExpandReferenceDays(const std::vector<ReferenceMonth>& months,
                                                     std::chrono::sys_days last) {
    std::vector<ReferenceDay> days;
    for (const ReferenceMonth& month : months) {
        for (int i = 0; i < month.Length; ++i) {
            const std::chrono::sys_days day = month.Start + std::chrono::days{i};
            if (day > last) {
                return days;
            }
            days.push_back(
                {std::chrono::year_month_day{day}, {month.LunarYear, month.LunarMonth, i + 1}});
        }
    }
    return days;
}
