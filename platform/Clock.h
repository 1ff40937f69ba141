// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Today's date: the date part of the local time, or a date fixed by a test.
#pragma once

#include "DateTime.h"

#include <functional>

TDateTime Today();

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
