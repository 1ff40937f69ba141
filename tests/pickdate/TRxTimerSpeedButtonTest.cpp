// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxTimerSpeedButton: raised, repeating while held, outside the tab order.
#include "pickdate/TRxTimerSpeedButton.h"
#include "platform/TRepeatTimer.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TRxTimerSpeedButton, IsARaisedRepeatingButtonOutsideTheTabOrder) {
    TRxSpeedButton plain;
    EXPECT_EQ(plain.Style(), bsAutoDetect);
    EXPECT_FALSE(plain.AllowTimer());

    // The clock is in place before the press, so the held button repeats on time that the test
    // moves forward by hand.
    ScopedRepeatClock clock;
    QWidget window;
    auto* button = new TRxTimerSpeedButton(&window);
    button->setObjectName("nextMonthButton");
    EXPECT_EQ(button->Style(), bsWin31);
    EXPECT_TRUE(button->AllowTimer());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->size(), QSize(16, 16));

    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, 8));
    // The first repeat comes after RepeatDelay and one more after each of the two RepeatInterval
    // spans: 1 + 2 = 3 clicks. The release that follows must add none, or the count would be 4.
    clock.Advance(RepeatDelay + 2 * RepeatInterval);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(clicks, 3);
}

} // namespace
