// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Tests of the main icon: each hand-drawn size is built in and shown as drawn.
#include "resources/CalendarIcon.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The icon is a 16-colour picture, as a window icon of the classic desktop.
constexpr qsizetype MaxIconColours = 16;

// Both %1 take the size, so 16 reads from the folder 16x16. A file that cannot be loaded gives a
// null image of size 0 by 0, which fails the caller's size check.
QImage DrawnBitmap(int size) {
    const QString file =
        QStringLiteral(CALENDAR_ICON_DIR "/%1x%1/cn.jicen.PocketCalendar.png").arg(size);
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

QImage ShownIcon(int size) {
    // The same format as in DrawnBitmap(), so that comparing the two images compares pixel values
    // and not ways of storing them.
    return CalendarIcon()
        .pixmap(QSize(size, size))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

class CalendarIconSize : public testing::TestWithParam<int> {};

TEST_P(CalendarIconSize, ShowsTheBitmapDrawnForThatSize) {
    const int size = GetParam();
    const QImage drawn = DrawnBitmap(size);
    ASSERT_EQ(drawn.size(), QSize(size, size));
    const QImage shown = ShownIcon(size);
    ASSERT_EQ(shown.size(), QSize(size, size));
    EXPECT_TRUE(shown == drawn) << "the built-in icon differs from the drawn " << size << " px one";
}

TEST_P(CalendarIconSize, KeepsToSixteenColoursOnATransparentGround) {
    const int size = GetParam();
    const QImage shown = ShownIcon(size);
    ASSERT_EQ(shown.size(), QSize(size, size));
    // The values include alpha, so the transparent ground counts as one of the sixteen.
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            colours.insert(shown.pixel(x, y));
        }
    }
    EXPECT_LE(colours.size(), MaxIconColours);
    const int last = size - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
        EXPECT_EQ(qAlpha(shown.pixel(corner)), 0) << "corner " << corner.x() << ", " << corner.y();
    }
}

// A newly drawn size has to be added here and to the exact list below.
INSTANTIATE_TEST_SUITE_P(DrawnSizes, CalendarIconSize, testing::Values(16, 32));

TEST(CalendarIcon, OffersExactlyTheDrawnSizes) {
    // Comparing the lists whole checks their order too, and fails on an extra size as well as on a
    // lost one.
    EXPECT_EQ(CalendarIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

} // namespace
