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
#include <optional>
#include <string>

// How two images of the same size differ: the pixels with a channel that differs by more than
// the tolerance, and a picture of them (those pixels in red over a faded copy of the approved
// image).
struct ImageDifference {
    bool SameSize = false;
    int Differing = 0;
    QImage Picture; // null when the sizes differ
};

inline ImageDifference CompareImages(const QImage& rendered, const QImage& approved,
                                     int channelTolerance) {
    const QImage actual = rendered.convertToFormat(QImage::Format_RGB32);
    const QImage expected = approved.convertToFormat(QImage::Format_RGB32);
    ImageDifference difference;
    difference.SameSize = actual.size() == expected.size();
    if (!difference.SameSize) {
        return difference;
    }
    difference.Picture = expected;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QColor a = actual.pixelColor(x, y);
            const QColor b = expected.pixelColor(x, y);
            const int delta =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue())});
            if (delta > channelTolerance) {
                ++difference.Differing;
                difference.Picture.setPixelColor(x, y, Qt::red);
            } else {
                const int grey = 160 + qGray(b.rgb()) * 95 / 255;
                difference.Picture.setPixelColor(x, y, QColor(grey, grey, grey));
            }
        }
    }
    return difference;
}

// The drawing is deterministic with the tests' fonts, so an image matches only when every pixel
// is the same. CALENDAR_APPROVAL_TOLERANCE=<0..255> lets each channel differ by that much, for a
// look at how far a new rendering is off; nothing sets it by default. No value when it is not a
// number of that range.
inline std::optional<int> ApprovalChannelTolerance() {
    if (!qEnvironmentVariableIsSet("CALENDAR_APPROVAL_TOLERANCE")) {
        return 0;
    }
    bool ok = false;
    const int tolerance = qEnvironmentVariableIntValue("CALENDAR_APPROVAL_TOLERANCE", &ok);
    if (!ok || tolerance < 0 || tolerance > 255) {
        return std::nullopt;
    }
    return tolerance;
}

// Compares the image with tests/data/approved/<name>.png. On a mismatch the new image and the
// picture of the differences are written next to the test log. With CALENDAR_APPROVE=1 in the
// environment the image becomes the approved one instead.
inline void ExpectMatchesApproved(const QImage& rendered, const QString& name) {
    const QString approvedPath = QString(CALENDAR_TEST_DATA) + "/approved/" + name + ".png";
    const QImage actual = rendered.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIntValue("CALENDAR_APPROVE") == 1) {
        QDir().mkpath(QString(CALENDAR_TEST_DATA) + "/approved");
        ASSERT_TRUE(actual.save(approvedPath)) << approvedPath.toStdString();
        GTEST_SKIP() << "approved " << approvedPath.toStdString();
    }
    const QImage approved(approvedPath);
    ASSERT_FALSE(approved.isNull()) << "no approved image " << approvedPath.toStdString();
    const std::optional<int> tolerance = ApprovalChannelTolerance();
    ASSERT_TRUE(tolerance.has_value()) << "CALENDAR_APPROVAL_TOLERANCE is not a number 0..255";

    const ImageDifference difference = CompareImages(actual, approved, *tolerance);
    if (difference.SameSize && difference.Differing == 0) {
        return;
    }
    const QString outputDir = QString(CALENDAR_TEST_OUTPUT);
    QDir().mkpath(outputDir);
    const QString actualPath = outputDir + "/" + name + ".actual.png";
    const QString diffPath = outputDir + "/" + name + ".diff.png";
    actual.save(actualPath);
    if (!difference.Picture.isNull()) {
        difference.Picture.save(diffPath);
    }
    ADD_FAILURE() << name.toStdString() << ": "
                  << (difference.SameSize ? std::to_string(difference.Differing) + " pixels differ"
                                          : std::string("sizes differ"))
                  << (*tolerance == 0 ? std::string()
                                      : " by more than " + std::to_string(*tolerance))
                  << "; rendered " << actualPath.toStdString() << ", differences "
                  << diffPath.toStdString();
}
