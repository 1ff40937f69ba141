// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// EncodeDate for the tests and benchmarks: a date they name, which must exist, as a TDateTime.
#pragma once

#include "platform/DateTime.h"

#include <stdexcept>

// Raised by EncodeDate for a date that does not exist.
class EConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The date of year, month and day; EConvertError if there is no such date.
constexpr TDateTime EncodeDate(int year, int month, int day) {
    if (const auto date = TryEncodeDate(year, month, day)) {
        return *date;
    }
    throw EConvertError("no such date");
}
