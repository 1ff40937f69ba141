// SPDX-License-Identifier: MIT
// The astronomical reference data of tests/data: the lunar months of lunar-month-starts.tsv,
// expanded to every day, and the solar terms of solar-terms.tsv.
#pragma once

#include "lunar/Lunar.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// "2034-01-01".
inline std::string IsoDate(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The data lines of a file of tests/data, split at tabs; comment lines start with '#'.
inline std::vector<std::vector<std::string>> ReadDataLines(const std::string& name) {
    const std::string path = std::string(CALENDAR_TEST_DATA) + "/" + name;
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) {
            fields.push_back(field);
        }
        lines.push_back(fields);
    }
    return lines;
}

// "2034-01-01" as a date; throws for anything else.
inline std::chrono::year_month_day ParseIsoDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &end) != 3) {
        throw std::runtime_error("not a date: " + text);
    }
    const std::chrono::year_month_day date{std::chrono::year{y} / m / d};
    if (!date.ok()) {
        throw std::runtime_error("not a date: " + text);
    }
    return date;
}

struct ReferenceMonth {
    std::chrono::sys_days Start;
    int LunarYear;
    int LunarMonth; // negative: leap month
    int Length;
};

inline std::vector<ReferenceMonth> LoadReferenceMonths() {
    std::vector<ReferenceMonth> months;
    for (const auto& fields : ReadDataLines("lunar-month-starts.tsv")) {
        if (fields.size() != 4) {
            throw std::runtime_error("malformed month start: " + fields.front());
        }
        months.push_back({ParseIsoDate(fields[0]), std::stoi(fields[1]), std::stoi(fields[2]),
                          std::stoi(fields[3])});
    }
    return months;
}

struct ReferenceTerm {
    std::chrono::year_month_day Date;
    std::string Name;
};

// Every solar term of 1900 to 2100 in date order, with its date in Beijing time.
inline std::vector<ReferenceTerm> LoadReferenceTerms() {
    std::vector<ReferenceTerm> terms;
    for (const auto& fields : ReadDataLines("solar-terms.tsv")) {
        if (fields.size() != 3) {
            throw std::runtime_error("malformed solar term: " + fields.front());
        }
        terms.push_back({ParseIsoDate(fields[0]), fields[1]});
    }
    return terms;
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
