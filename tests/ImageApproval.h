// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Comparing a rendered image with an approved one kept in tests/data/approved.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// Two pixels differ when a channel differs by more than this (antialiasing may shift a little).
inline constexpr int ApprovalChannelTolerance = 48;
// The share of pixels that may differ.
inline constexpr double ApprovalPixelTolerance = 0.002;

// Compares the image with tests/data/approved/<name>.png. On a mismatch the new image and a
// picture of the differences (differing pixels in red over a faded copy of the approved image)
// are written next to the test log. With CALENDAR_APPROVE=1 in the environment the image becomes
// the approved one instead.
inline void ExpectMatchesApproved(const QImage& rendered, const QString& name) {
    const QString approvedPath = QString(CALENDAR_TEST_DATA) + "/approved/" + name + ".png";
    const QImage actual = rendered.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIntValue("CALENDAR_APPROVE") == 1) {
        QDir().mkpath(QString(CALENDAR_TEST_DATA) + "/approved");
        ASSERT_TRUE(actual.save(approvedPath)) << approvedPath.toStdString();
        GTEST_SKIP() << "approved " << approvedPath.toStdString();
    }
    const QImage approved = QImage(approvedPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(approved.isNull()) << "no approved image " << approvedPath.toStdString();

    int differing = 0;
    QImage diff = approved.size() == actual.size() ? approved : QImage();
    if (!diff.isNull()) {
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                const QColor a = actual.pixelColor(x, y);
                const QColor b = approved.pixelColor(x, y);
                const int delta =
                    std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
                if (delta > ApprovalChannelTolerance) {
                    ++differing;
                    diff.setPixelColor(x, y, Qt::red);
                } else {
                    const int grey = 160 + qGray(b.rgb()) * 95 / 255;
                    diff.setPixelColor(x, y, QColor(grey, grey, grey));
                }
            }
        }
    }
    const bool sameSize = approved.size() == actual.size();
    const double share = sameSize ? double(differing) / (actual.width() * actual.height()) : 1.0;
    if (!sameSize || share > ApprovalPixelTolerance) {
        const QString outputDir = QString(CALENDAR_TEST_OUTPUT);
        QDir().mkpath(outputDir);
        const QString actualPath = outputDir + "/" + name + ".actual.png";
        const QString diffPath = outputDir + "/" + name + ".diff.png";
        actual.save(actualPath);
        if (!diff.isNull()) {
            diff.save(diffPath);
        }
        ADD_FAILURE() << name.toStdString() << ": " << differing << " pixels differ"
                      << (sameSize ? "" : " (sizes differ)") << "; rendered "
                      << actualPath.toStdString() << ", differences " << diffPath.toStdString();
    }
}
