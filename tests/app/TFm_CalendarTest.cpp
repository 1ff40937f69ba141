// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The hidden main form: its description, the drop-down under Edit1, and the end of the program.
#include "app/TFm_Calendar.h"
#include "pickdate/TRxCalendar.h"
#include "pickdate/TSelectDateDlg.h"
#include "platform/Clock.h"
#include "platform/TLabel.h"
#include "tests/EncodeDate.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(TFm_Calendar, RunsTheCalendarUnderEdit1ThenEndsTheProgram) {
    const ScopedToday today(EncodeDate(2024, 5, 15));
    struct {
        QRect Dialog;
        QString Title;
        bool FormVisible = true;
    } seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TSelectDateDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        seen.Dialog = dialog->geometry();
        seen.Title = dialog->TitleLabel->Caption();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<TFm_Calendar*>(window)) {
                seen.FormVisible = window->isVisible();
            }
        }
        QTest::keyClick(dialog->Calendar, Qt::Key_Escape);
    });

    TFm_Calendar form; // the calendar runs, and ends, in here

    EXPECT_EQ(seen.Title, QString("2024年05月"));
    EXPECT_FALSE(seen.FormVisible);
    // Edit1 covers the screen's 497..513 x 157..163: the dialog's right edge is its last column,
    // the dialog's top its last row.
    EXPECT_EQ(form.pos(), QPoint(401, 161));
    EXPECT_EQ(form.Edit1()->geometry(), QRect(96, -4, 17, 7));
    EXPECT_EQ(QRect(form.Edit1()->mapToGlobal(QPoint(0, 0)), form.Edit1()->size()),
              QRect(497, 157, 17, 7));
    EXPECT_FALSE(form.Edit1()->isVisibleTo(&form));
    EXPECT_EQ(seen.Dialog.right(), 513);
    EXPECT_EQ(seen.Dialog.top(), 163);
    EXPECT_EQ(form.size(), QSize(0, 0));
    EXPECT_EQ(form.BorderStyle(), bsNone);
    EXPECT_EQ(form.BorderIcons(), TBorderIcons());
    EXPECT_FALSE(form.isVisible());

    // The end was asked for before the application's loop runs; the loop still ends at once.
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    hang.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
