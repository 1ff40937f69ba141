// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Guards for application-wide settings a test changes: each puts back what it found when it goes
// out of scope, also when a failed assertion ends the test early, so that the next test of the
// same process starts from the same settings.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QPalette>

#include <cstdlib>
#include <filesystem>
#include <string>

class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    const QLocale m_previous; // QLocale() is the default locale
};

class ScopedApplicationPalette {
public:
    explicit ScopedApplicationPalette(const QPalette& palette) {
        QApplication::setPalette(palette);
    }
    ~ScopedApplicationPalette() { QApplication::setPalette(m_previous); }
    ScopedApplicationPalette(const ScopedApplicationPalette&) = delete;
    ScopedApplicationPalette& operator=(const ScopedApplicationPalette&) = delete;

private:
    const QPalette m_previous = QApplication::palette();
};

// Qt wants a private runtime directory: a test run without one gets one of its own, removed again
// at its end.
class ScopedRuntimeDirectory {
public:
    ScopedRuntimeDirectory() {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            return;
        }
        char pattern[] = "/tmp/calendar-test-XXXXXX";
        if (mkdtemp(pattern)) {
            m_made = pattern;
            qputenv("XDG_RUNTIME_DIR", pattern);
        }
    }
    ~ScopedRuntimeDirectory() {
        if (!m_made.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_made, ignored);
        }
    }
    ScopedRuntimeDirectory(const ScopedRuntimeDirectory&) = delete;
    ScopedRuntimeDirectory& operator=(const ScopedRuntimeDirectory&) = delete;

private:
    std::string m_made;
};
