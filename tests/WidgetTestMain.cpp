// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Runs GoogleTest inside a QApplication on Qt's offscreen platform, in a Chinese locale, with the
// tests' own fonts.
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) {
        qputenv("FONTCONFIG_FILE", CALENDAR_TEST_FONTS);
    }
    // Qt wants a private runtime directory; each test run gets one of its own.
    std::string runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        char pattern[] = "/tmp/calendar-test-XXXXXX";
        if (mkdtemp(pattern)) {
            runtime = pattern;
            qputenv("XDG_RUNTIME_DIR", pattern);
        }
    }
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        result = RUN_ALL_TESTS();
    }
    if (!runtime.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtime, ignored);
    }
    return result;
}
