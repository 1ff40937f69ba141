// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Helpers for tests of forms: running a modal loop with a deadline.
#pragma once

#include "platform/TForm.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// How long a modal loop in a test may run before the test gives up on it.
inline constexpr int ModalDeadlineMs = 5000;

// Runs the form modally; the action runs inside the loop once it is going. A loop that does
// not end by the deadline fails the test and is broken off.
inline TModalResult RunModal(TForm& form, std::function<void()> action) {
    QTimer::singleShot(0, &form, std::move(action));
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        ADD_FAILURE() << "the modal loop did not end";
        QCoreApplication::exit(1);
    });
    deadline.start(ModalDeadlineMs);
    return form.ShowModal();
}
