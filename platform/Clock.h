// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Today's date: the date part of the local time, or a date fixed by a test.
#pragma once

#include "DateTime.h"

#include <QDate>

#include <functional>
#include <optional>

TDateTime Today();

// The day of a date of Qt's calendar, if a TDateTime can hold it. Qt has no year 0: its year -1
// (1 BC) is the year 0 of the proleptic Gregorian calendar that TDateTime counts in.
std::optional<TDateTime> TryDateOf(QDate date);

// Replaces the system clock for the lifetime of the object (tests only).
class ScopedToday {
public:
    explicit ScopedToday(TDateTime today);
    explicit ScopedToday(std::function<TDateTime()> source);
    ~ScopedToday();
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;

private:
    std::function<TDateTime()> m_previous;
};
