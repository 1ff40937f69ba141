// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// ProgramCharacters holds every character of the texts the calendar shows or reads out.
#include "startupfonts/ProgramCharacters.h"
#include "pickdate/DateTexts.h"
#include "pickdate/TRxCalendar.h"
#include "pickdate/TSelectDateDlg.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "tests/EncodeDate.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class ProgramText {
public:
    ProgramText()
        : m_allowed(QString::fromUtf8(ProgramCharacters.data(),
                                      static_cast<qsizetype>(ProgramCharacters.size()))) {}

    // Notes the characters of the text that ProgramCharacters lacks, with where they came from.
    void Check(const QString& text, const QString& where) {
        m_seen.insert(text);
        for (const QChar c : text) {
            if (!m_allowed.contains(c) && !m_missing.contains(c)) {
                m_missing.insert(c);
                m_report += QString("'%1' (U+%2) in %3: %4\n")
                                .arg(c)
                                .arg(c.unicode(), 4, 16, QChar('0'))
                                .arg(where, text);
            }
        }
    }
    // Notes what an accessible object and everything under it give a screen reader.
    void CheckAccessible(QAccessibleInterface* object, const QString& where) {
        ASSERT_NE(object, nullptr) << where.toStdString();
        for (const QAccessible::Text text :
             {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
            Check(object->text(text), where);
        }
        for (int i = 0; i < object->childCount(); ++i) {
            CheckAccessible(object->child(i), where + " > " + object->text(QAccessible::Name));
        }
    }
    bool Saw(const QString& text) const { return m_seen.contains(text); }
    QString Report() const { return m_report; }

private:
    QSet<QString> m_seen;
    QString m_allowed;
    QSet<QChar> m_missing;
    QString m_report;
};

TEST(ProgramCharacters, HoldEveryTextOfTheCalendar) {
    ProgramText texts;

    // Every day cell, hint and date text of every month the calendar browses; the header's
    // weekday names are the locale's.
    TRxCalendar calendar;
    for (int year = FirstSupportedYear; year <= LastSupportedYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            calendar.SetCalendarDate(EncodeDate(year, month, 1));
            texts.Check(calendar.DateText(), "the date text");
            for (int row = 1; row < TRxCalendar::GridRows; ++row) {
                for (int col = 0; col < TRxCalendar::GridColumns; ++col) {
                    texts.Check(calendar.CellText(col, row), "a cell");
                    texts.Check(calendar.CellHint(col, row), "a hint");
                }
            }
        }
    }
    for (TDateTime day = EncodeDate(FirstSupportedYear, 1, 1);
         day <= EncodeDate(LastSupportedYear, 12, 31); day = day + 1) {
        texts.Check(SpokenDate(day), "a spoken date");
    }
    texts.Check(OutOfRangeMessage(), "the out-of-range message");

    // The dialog's caption, title, buttons, hints and what screen readers read.
    TSelectDateDlg dialog;
    texts.Check(DateDialogCaption, "the caption");
    QList<QWidget*> widgets = dialog.findChildren<QWidget*>();
    widgets.prepend(&dialog);
    for (const QWidget* widget : widgets) {
        const QString name = widget->objectName();
        texts.Check(widget->toolTip(), name + "'s hint");
        texts.Check(widget->accessibleName(), name + "'s accessible name");
        texts.Check(widget->accessibleDescription(), name + "'s accessible description");
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts.Check(label->text(), name);
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts.Check(button->text(), name);
        }
    }

    // What a screen reader reads of the dialog, and of a grid on its own, which names and
    // describes itself, down to its day cells and today's.
    const ScopedToday today(EncodeDate(2024, 5, 15));
    texts.CheckAccessible(QAccessible::queryAccessibleInterface(&dialog), "the dialog");
    TRxCalendar alone;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&alone);
    ASSERT_NE(grid, nullptr);
    texts.CheckAccessible(grid, "a grid");
    EXPECT_TRUE(texts.Saw("日历"));
    EXPECT_TRUE(texts.Saw("今天"));
    EXPECT_FALSE(grid->text(QAccessible::Description).isEmpty());
    EXPECT_TRUE(texts.Saw(grid->text(QAccessible::Description)));

    EXPECT_EQ(texts.Report(), QString()) << "add these to ProgramCharacters:\n"
                                         << texts.Report().toStdString();
}

} // namespace
