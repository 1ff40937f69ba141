// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Runs GoogleTest inside a QApplication on Qt's offscreen platform, in a Chinese locale, with the
// tests' own fonts.
#include "ScopedSettings.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) {
        qputenv("FONTCONFIG_FILE", CALENDAR_TEST_FONTS);
    }
    const ScopedRuntimeDirectory runtime;
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    return RUN_ALL_TESTS();
}
