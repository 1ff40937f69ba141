// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The date dialog: layout, title, keys, held buttons, modal results and its look.
#include "CalendarTestSupport.h"
#include "tests/ImageApproval.h"
#include "tests/ScopedSettings.h"
#include "tests/TextInk.h"

#include "pickdate/DateTexts.h"
#include "pickdate/TRxTimerSpeedButton.h"
#include "pickdate/TSelectDateDlg.h"
#include "platform/Application.h"
#include "platform/BitmapResource.h"
#include "platform/TButton.h"
#include "platform/TLabel.h"
#include "platform/TPanel.h"
#include "platform/TRepeatTimer.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cmath>
#include <functional>
#include <optional>

using namespace std::chrono_literals;

namespace {

// A dialog made under a fixed today, with a fixed font so that its pixels do not depend on the
// machine's font configuration.
class DialogTest : public testing::Test {
protected:
    // The order matters: the today member is already in place when this body runs, and the font
    // and the application title are set before the dialog is built, so that it starts out with
    // them.
    DialogTest()
        : m_previousFont(QApplication::font()) {
        QFont font("DejaVu Sans");
        font.setPointSize(9);
        QApplication::setFont(font);
        SetApplicationTitle("霁岑袖珍万年历");
        dialog = std::make_unique<TSelectDateDlg>();
    }
    // The dialog goes first, while the fixed font and the fixed today still hold, so no live
    // dialog sees the old font come back.
    ~DialogTest() override {
        dialog.reset();
        QApplication::setFont(m_previousFont);
    }

    // A missing child is recorded as a failure, but the test goes on and null is returned. Callers
    // use the result at once, so the name has to be the objectName of a child that really has type
    // T.
    template <typename T> T* Find(const char* name) const {
        T* child = dialog->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Waits for the window to be active, not merely visible, because QApplication::focusWidget()
    // reports a widget only in an active window. A failed ASSERT here leaves this helper, not the
    // test that called it.
    void Show() {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QString Title() const { return dialog->TitleLabel->Caption(); }

    // Declared before the dialog on purpose: members are built in this order and destroyed in
    // reverse, so the fixed today outlives the dialog that asks for it.
    ScopedToday today{FixedToday};
    std::unique_ptr<TSelectDateDlg> dialog;

private:
    QFont m_previousFont;
};

// --- Layout ------------------------------------------------------------------------------------

TEST_F(DialogTest, LaysItsControlsOutAtTheirPlaces) {
    Show();
    EXPECT_EQ(dialog->size(), QSize(258, 179));
    struct Placement {
        const char* Name;
        QRect Geometry; // in the parent's client area
    };
    // The three panels fill the height: 22 + 136 + 21 = 179. Neighbours share an edge by
    // overlapping one pixel: PrevYearBtn covers x 3 to 18 and PrevMonthBtn starts at 18, as
    // CancelButton starts at 129 under an OkButton 130 wide.
    for (const Placement& p : {
             Placement{"TopPanel", {0, 0, 258, 22}},
             Placement{"TitleLabel", {42, 4, 177, 14}},
             // It may draw in the panel inside its bevels, between the month buttons.
             Placement{"TitleLabel.DrawingArea", {34, 2, 190, 18}},
             Placement{"PrevYearBtn", {3, 3, 16, 16}},
             Placement{"PrevMonthBtn", {18, 3, 16, 16}},
             Placement{"NextMonthBtn", {224, 3, 16, 16}},
             Placement{"NextYearBtn", {239, 3, 16, 16}},
             Placement{"BottomPanel", {0, 158, 258, 21}},
             Placement{"OkButton", {0, 0, 130, 21}},
             Placement{"CancelButton", {129, 0, 129, 21}},
             Placement{"ClientPanel", {0, 22, 258, 136}},
             Placement{"Calendar", {2, 2, 254, 132}},
         }) {
        // The label has two rectangles: BoundsRect() is its box, geometry() the larger area it
        // draws in, from x = 34, where PrevMonthBtn ends, up to 224, where NextMonthBtn starts.
        // "TitleLabel.DrawingArea" is a name made up for this table, so it has to be caught before
        // Find looks for such a child.
        const QString name(p.Name);
        const QRect geometry = name == "TitleLabel" ? dialog->TitleLabel->BoundsRect()
                               : name == "TitleLabel.DrawingArea"
                                   ? dialog->TitleLabel->geometry()
                                   : Find<QWidget>(p.Name)->geometry();
        EXPECT_EQ(geometry, p.Geometry) << p.Name;
    }
    // One pixel of frame on each side: 254 x 132 outside leaves 252 x 130 inside. Seven columns of
    // 35 take 245 of those 252 pixels.
    EXPECT_EQ(dialog->Calendar->ClientRect().size(), QSize(252, 130));
    EXPECT_EQ(dialog->Calendar->DefaultColWidth(), 35);
    EXPECT_EQ(dialog->Calendar->DefaultRowHeight(), 17);
}

TEST_F(DialogTest, HasItsCaptionTextsColoursAndHints) {
    EXPECT_EQ(dialog->Caption(), QString("霁岑袖珍万年历共享版(beta2)"));
    EXPECT_EQ(dialog->BorderStyle(), bsSingle);
    EXPECT_EQ(dialog->BorderIcons(), TBorderIcons(biSystemMenu));
    EXPECT_TRUE(dialog->KeyPreview());
    EXPECT_TRUE(dialog->ShowHint());
    EXPECT_EQ(Find<TButton>("OkButton")->Caption(), QString("确定"));
    EXPECT_EQ(Find<TButton>("OkButton")->ModalResult(), mrOk);
    EXPECT_EQ(Find<TButton>("CancelButton")->Caption(), QString("取消"));
    EXPECT_EQ(Find<TButton>("CancelButton")->ModalResult(), mrCancel);
    // Neither button is the dialog's default, not even once it is shown.
    Show();
    // Both flags matter, since Qt lets an autoDefault button become the default when it gets the
    // focus. Return must give mrOk even while CancelButton has the focus, as KeyRows expects, so
    // Cancel may not claim the key for itself.
    for (const char* name : {"OkButton", "CancelButton"}) {
        EXPECT_FALSE(Find<TButton>(name)->isDefault()) << name;
        EXPECT_FALSE(Find<TButton>(name)->autoDefault()) << name;
    }

    const QFont title = dialog->TitleLabel->font();
    EXPECT_EQ(title.pointSize(), 10);
    EXPECT_TRUE(title.bold());
    // Just the family is shared with the dialog; the title's size and weight are its own, which is
    // why the fonts are not compared whole.
    EXPECT_EQ(title.family(), dialog->font().family());
    EXPECT_EQ(dialog->TitleLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(dialog->TitleLabel->Alignment(), taCenter);
    EXPECT_TRUE(dialog->TitleLabel->Transparent());

    EXPECT_EQ(dialog->Calendar->Color(), QColor(Qt::white));
    EXPECT_EQ(dialog->Calendar->font(), dialog->font());
    EXPECT_FALSE(dialog->Calendar->UseCurrentDate());
    // A new dialog already holds today, although UseCurrentDate is off and its title is still
    // empty.
    EXPECT_EQ(dialog->GetDate(), FixedToday);

    struct ExpectedButton {
        const char* Name;
        const char* Glyph;
        const char* Hint;
    };
    for (const ExpectedButton& b : {ExpectedButton{"PrevYearBtn", "PREV2", "前一年份"},
                                    ExpectedButton{"PrevMonthBtn", "PREV1", "前一个月"},
                                    ExpectedButton{"NextMonthBtn", "NEXT1", "后一个月"},
                                    ExpectedButton{"NextYearBtn", "NEXT2", "后一年份"}}) {
        const auto* button = Find<TRxTimerSpeedButton>(b.Name);
        EXPECT_EQ(button->toolTip(), QString(b.Hint)) << b.Name;
        // QPixmap has no equality operator, so the glyphs are compared as images, pixel by pixel.
        EXPECT_EQ(button->Glyph().toImage(), LoadBitmapResource(b.Glyph).toImage()) << b.Name;
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << b.Name;
    }
}

TEST_F(DialogTest, TabsBetweenTheGridOkAndCancelStartingAtTheGrid) {
    Show();
    QWidget* calendar = dialog->Calendar;
    QWidget* ok = Find<QWidget>("OkButton");
    QWidget* cancel = Find<QWidget>("CancelButton");
    // The next control Tab reaches: the next one in the chain that takes the focus by Tab.
    const auto nextByTab = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        // The focus chain also links widgets that are hidden or refuse Tab, such as the month
        // buttons, so these are skipped. The chain is a ring: the search wraps from Cancel to the
        // grid, and it stops at its starting point if nothing else qualifies.
        while (next != from && !(next->focusPolicy() & Qt::TabFocus && next->isVisible())) {
            next = next->nextInFocusChain();
        }
        return next;
    };
    EXPECT_EQ(QApplication::focusWidget(), calendar);
    EXPECT_EQ(nextByTab(calendar), ok);
    EXPECT_EQ(nextByTab(ok), cancel);
    EXPECT_EQ(nextByTab(cancel), calendar);
}

// --- Title and date ----------------------------------------------------------------------------

TEST_F(DialogTest, TitleIsEmptyUntilADateIsSetThenShowsItsYearAndMonth) {
    // The dialog has a date from the start, but the title is written by SetDate and by steps, so
    // it stays empty until the first of them.
    EXPECT_EQ(Title(), QString());
    dialog->SetDate(FixedToday); // the date does not change, the title is written all the same
    EXPECT_EQ(Title(), QString("2024年05月"));
    struct TitleCase {
        TDateTime Date;
        const char* Title;
    };
    // Single-digit months are padded to two digits, as in 09. The null date stands last, after
    // 1970, so that its title of May 2024 can come from nothing but the fallback to today.
    for (const TitleCase& c :
         {TitleCase{Date(2100, 12, 31), "2100年12月"}, TitleCase{Date(1901, 1, 1), "1901年01月"},
          TitleCase{Date(2000, 9, 30), "2000年09月"}, TitleCase{Date(1970, 10, 1), "1970年10月"},
          TitleCase{TDateTime(), "2024年05月"}}) { // the null date: today
        dialog->SetDate(c.Date);
        EXPECT_EQ(Title(), QString(c.Title));
    }
    EXPECT_EQ(dialog->GetDate(), FixedToday);
    // Moves the date away from today first. Without this the fallback below could not be told from
    // a SetDate that did nothing.
    dialog->SetDate(Date(2020, 5, 23));
    EXPECT_EQ(dialog->GetDate(), Date(2020, 5, 23));
    dialog->SetDate(TDateTime(2'000'000'000)); // far beyond any calendar
    EXPECT_EQ(dialog->GetDate(), FixedToday);
}

TEST_F(DialogTest, StepsFromTheGridAndButtonsRewriteTheTitle) {
    Show();
    // The 31st is chosen because the next month lacks it: the step to February lands on its last
    // day, the 29th in the leap year 2024, and the step to 2025 shortens that to the 28th.
    dialog->SetDate(Date(2024, 1, 31));
    QTest::mouseClick(Find<QWidget>("NextMonthBtn"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Title(), QString("2024年02月"));
    EXPECT_EQ(dialog->GetDate(), Date(2024, 2, 29));
    QTest::mouseClick(Find<QWidget>("NextYearBtn"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(dialog->GetDate(), Date(2025, 2, 28));
    // The shortened day is kept, not the one the steps began with: back through 28 February 2024
    // the date comes to 28 January, not to the 31st.
    QTest::mouseClick(Find<QWidget>("PrevYearBtn"), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(Find<QWidget>("PrevMonthBtn"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(dialog->GetDate(), Date(2024, 1, 28));
    EXPECT_EQ(Title(), QString("2024年01月"));
    // Left goes to the 27th and the two Rights to the 29th, so an arrow that was ignored or
    // counted twice would change the final day.
    QTest::keyClick(dialog->Calendar, Qt::Key_Left);
    QTest::keyClick(dialog->Calendar, Qt::Key_Right);
    QTest::keyClick(dialog->Calendar, Qt::Key_Right);
    EXPECT_EQ(dialog->GetDate(), Date(2024, 1, 29));
}

TEST_F(DialogTest, DoubleClickingTheTitleReturnsToToday) {
    Show();
    // Points of the top panel: inside the title's box, and around it where the title may draw
    // but the panel has the mouse.
    struct Point {
        QPoint At;
        bool Today;
    };
    QWidget* panel = Find<QWidget>("TopPanel");
    // The box covers x 42 to 218 and y 4 to 17, so (42, 4) and (218, 17) are its outermost
    // corners, while y = 3 and y = 18 lie one pixel outside. The drawing area starts at x = 34 and
    // ends at 223, so the points at 38 and 221 are in it but beside the box.
    for (const Point& point : {Point{{130, 11}, true}, Point{{42, 4}, true}, Point{{218, 17}, true},
                               Point{{130, 3}, false}, Point{{130, 18}, false},
                               Point{{38, 11}, false}, Point{{221, 11}, false}}) {
        // Set afresh for each point, so that a return to today can come only from the double click
        // that follows.
        dialog->SetDate(Date(2030, 7, 7));
        QWidget* under = panel->childAt(point.At);
        // Qt finds the label under the outer points too, since its widget spans the whole drawing
        // area. The label itself therefore has to tell its box from the margin around it.
        ASSERT_EQ(under, dialog->TitleLabel) << point.At.x() << "," << point.At.y();
        // The event wants the label's own coordinates: with the label at (34, 2), the panel's
        // point (38, 11) becomes (4, 9).
        QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(panel, point.At));
        EXPECT_EQ(dialog->GetDate(), point.Today ? FixedToday : Date(2030, 7, 7))
            << point.At.x() << "," << point.At.y();
        EXPECT_EQ(Title(), QString(point.Today ? "2024年05月" : "2030年07月"));
    }
}

// --- Keys --------------------------------------------------------------------------------------

struct KeyRow {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // The date expected once the key is handled; it stays FixedToday for the keys that close the
    // dialog.
    TDateTime After; // from 15 May 2024
    const char* Title;
    // mrNone means that the dialog stays open. Just for those rows does the test look at where the
    // focus went.
    TModalResult Result;
    int FocusMove; // +1 next in the tab order, -1 previous, 0 stays
};

struct FormKeyCase {
    KeyRow Row;
    const char* Focus;
};

// GoogleTest finds this by its parameter type and prints the case by name in failure messages, in
// place of its raw bytes.
void PrintTo(const FormKeyCase& c, std::ostream* os) {
    *os << c.Row.Name << " on " << c.Focus;
}

// Tab has two effects at once: it steps the month and still moves the focus, so both are checked
// in one row. Ctrl+Shift+Tab steps forward, unlike Shift+Tab, and leaves the focus alone. Ctrl
// turns the Page keys from months to years.
const KeyRow KeyRows[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, Date(2024, 6, 15), "2024年06月", mrNone, +1},
    // X11 gives Shift+Tab as Backtab.
    {"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, Date(2024, 4, 15), "2024年04月", mrNone, -1},
    {"CtrlShiftTab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Date(2024, 6, 15),
     "2024年06月", mrNone, 0},
    {"Enter", Qt::Key_Return, Qt::NoModifier, FixedToday, "2024年05月", mrOk, 0},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, FixedToday, "2024年05月", mrOk, 0},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, FixedToday, "2024年05月", mrCancel, 0},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, Date(2024, 4, 15), "2024年04月", mrNone, 0},
    {"CtrlPageUp", Qt::Key_PageUp, Qt::ControlModifier, Date(2023, 5, 15), "2023年05月", mrNone, 0},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, Date(2024, 6, 15), "2024年06月", mrNone, 0},
    {"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier, Date(2025, 5, 15), "2025年05月", mrNone,
     0},
};

// Crosses the ten rows with the three controls that can hold the focus, which gives 30 cases. The
// dialog has to act on a key the same way whichever control receives it.
std::vector<FormKeyCase> FormKeyCases() {
    std::vector<FormKeyCase> cases;
    for (const char* focus : {"Calendar", "OkButton", "CancelButton"}) {
        for (const KeyRow& row : KeyRows) {
            cases.push_back({row, focus});
        }
    }
    return cases;
}

class FormKeys : public DialogTest, public testing::WithParamInterface<FormKeyCase> {};

TEST_P(FormKeys, StepOrCloseWhateverHasTheFocusAndGoOnToIt) {
    const FormKeyCase& c = GetParam();
    Show();
    dialog->SetDate(FixedToday);
    const std::vector<QWidget*> tabOrder{dialog->Calendar, Find<QWidget>("OkButton"),
                                         Find<QWidget>("CancelButton")};
    // Matches by objectName and does not guard against a miss, so a focus name in FormKeyCases
    // must be one of these three widgets.
    const auto start = std::find_if(tabOrder.begin(), tabOrder.end(),
                                    [&](QWidget* w) { return w->objectName() == c.Focus; });
    (*start)->setFocus();
    // Without the focus in place the expected move would be counted from the wrong control, so the
    // test stops here.
    ASSERT_EQ(QApplication::focusWidget(), *start);

    QTest::keyClick(*start, c.Row.Key, c.Row.Modifiers);

    EXPECT_EQ(dialog->GetDate(), c.Row.After);
    EXPECT_EQ(Title(), QString::fromUtf8(c.Row.Title));
    EXPECT_EQ(dialog->ModalResult(), c.Row.Result);
    if (c.Row.Result == mrNone) {
        // Adding 3 keeps the left side from going below zero, where % would give a negative index.
        // Shift+Tab on the grid: (0 - 1 + 3) % 3 = 2, Cancel; Tab on Cancel: (2 + 1 + 3) % 3 = 0,
        // the grid.
        const long index = (start - tabOrder.begin() + c.Row.FocusMove + 3) % 3;
        EXPECT_EQ(QApplication::focusWidget(), tabOrder[index]);
    }
}

INSTANTIATE_TEST_SUITE_P(KeyPreview, FormKeys, testing::ValuesIn(FormKeyCases()),
                         [](const testing::TestParamInfo<FormKeyCase>& info) {
                             // Test names have to be unique and may hold only letters, digits and
                             // underscores; row and control together give, for example,
                             // ShiftTab_OkButton.
                             return std::string(info.param.Row.Name) + "_" + info.param.Focus;
                         });

// --- Held buttons ------------------------------------------------------------------------------

TEST_F(DialogTest, HeldMonthButtonStepsOnReleaseOrRepeatsWhileHeld) {
    ScopedRepeatClock clock;
    Show();
    dialog->SetDate(FixedToday);
    QWidget* next = Find<QWidget>("NextMonthBtn");

    QTest::mousePress(next, Qt::LeftButton, {}, QPoint(8, 8));
    // 300 ms is below the 500 ms delay, so no repeat has run and the release itself makes the
    // click.
    clock.Advance(300ms);
    QTest::mouseRelease(next, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Title(), QString("2024年06月")); // a short press: one step, on release

    QTest::mousePress(next, Qt::LeftButton, {}, QPoint(8, 8));
    // One millisecond short of the delay: pressing alone has not stepped, and the step comes
    // exactly at 500 ms.
    clock.Advance(499ms);
    EXPECT_EQ(Title(), QString("2024年06月"));
    clock.Advance(1ms);
    EXPECT_EQ(Title(), QString("2024年07月"));
    // The same check for the interval: nothing at 599 ms, the second step at 600 ms.
    clock.Advance(99ms);
    EXPECT_EQ(Title(), QString("2024年07月"));
    clock.Advance(1ms);
    EXPECT_EQ(Title(), QString("2024年08月"));
    // Three more intervals end at 700, 800 and 900 ms, taking August to November.
    clock.Advance(300ms);
    EXPECT_EQ(Title(), QString("2024年11月"));
    // After repeats the release makes no click of its own, and the second that follows shows that
    // the timer has stopped.
    QTest::mouseRelease(next, Qt::LeftButton, {}, QPoint(8, 8));
    clock.Advance(1000ms);
    EXPECT_EQ(Title(), QString("2024年11月"));
    EXPECT_EQ(dialog->GetDate(), Date(2024, 11, 15));
}

TEST_F(DialogTest, HeldNextYearButtonAtTheEndShowsOneMessageAndStops) {
    ScopedRepeatClock clock;
    Show();
    // One year on would be 2101, which the button refuses, so the first repeat already fails.
    dialog->SetDate(Date(2100, 3, 10));
    QWidget* next = Find<QWidget>("NextYearBtn");

    // Closes every message box that opens; while the first is open, time runs on behind it.
    QStringList shown;
    // A real timer, apart from the repeat clock. The message box runs its own event loop and the
    // Advance call that opened it does not return before the box closes, so something driven by
    // that loop has to close it.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer also fires when no box is open; such ticks are passed over.
        if (!box) {
            return;
        }
        shown << box->windowTitle() + "|" + box->text();
        // Time is moved on while the box is still open and the button still down. A repeat that
        // kept running would ask for a second box here. Limiting this to the first box keeps a
        // failing test from feeding itself new ones.
        if (shown.size() == 1) {
            clock.Advance(2000ms);
        }
        // Ends the box's event loop, which lets the waiting clock.Advance(500ms) return.
        box->accept();
    });
    closer.start();

    QTest::mousePress(next, Qt::LeftButton, {}, QPoint(8, 8));
    clock.Advance(500ms); // the first repeat: refused, the box opens
    // The button is still held after the box has closed, and even so it must not start again; the
    // later wait covers the time after the release.
    clock.Advance(2000ms);
    QTest::mouseRelease(next, Qt::LeftButton, {}, QPoint(8, 8));
    clock.Advance(2000ms);
    closer.stop();

    // Comparing the whole list checks the count as well as the wording: exactly one box, titled
    // with the application's title that the fixture set.
    EXPECT_EQ(shown, QStringList{"霁岑袖珍万年历|" + OutOfRangeMessage()});
    EXPECT_EQ(dialog->GetDate(), Date(2100, 3, 10));
    EXPECT_EQ(Title(), QString("2100年03月"));
}

TEST_F(DialogTest, ARefusedStepAsksOverTheDialogInChineseAndGivesTheGridTheFocusBack) {
    // Moved to a known place off the screen's corner, so that a box centred on the dialog can be
    // told from one left at the corner.
    dialog->move(300, 200);
    Show();
    dialog->SetDate(Date(LastSupportedYear, 12, 10));
    QWidget* ok = Find<QWidget>("OkButton");
    // The focus starts on OK, so finding it on the grid at the end shows that it was moved there
    // and not just restored.
    ok->setFocus();
    // The box is gone by the time the checks run, so its properties are noted here while it is
    // open.
    struct {
        QWidget* Parent = nullptr;
        QStringList Buttons;
        QPoint Centre;
    } box;
    // Queued before the key is sent, because keyClick returns only after the box is closed. The
    // callback runs in the box's own event loop, reads it and accepts it, which lets the test go
    // on.
    QTimer::singleShot(0, [&box] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        box.Parent = shown->parentWidget();
        for (QAbstractButton* button : shown->buttons()) {
            box.Buttons << button->text();
        }
        box.Centre = shown->frameGeometry().center();
        shown->accept();
    });
    QTest::keyClick(ok, Qt::Key_PageDown);
    EXPECT_EQ(box.Parent, dialog.get());
    EXPECT_EQ(box.Buttons, QStringList{"确定"});
    // The distance is |dx| + |dy|; the 4 pixels leave room for rounding when the two frames are
    // centred on each other.
    EXPECT_LE((box.Centre - dialog->frameGeometry().center()).manhattanLength(), 4);
    // Activation comes back to the dialog some time after the box closes, and until then
    // focusWidget() would not report the grid.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(QApplication::focusWidget(), dialog->Calendar);
    EXPECT_EQ(dialog->GetDate(), Date(LastSupportedYear, 12, 10));
}

// --- Modal results -----------------------------------------------------------------------------

struct CloseCase {
    const char* Name;
    // Takes the dialog as an argument because the cases are written outside any fixture, before a
    // dialog exists.
    std::function<void(TSelectDateDlg&)> Action;
    TModalResult Result;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.Name;
}

// Stands in for the fixture's Find, which the actions below cannot reach. It returns null for an
// unknown name without recording a failure.
QWidget* Child(TSelectDateDlg& d, const char* name) {
    return d.findChild<QWidget*>(name);
}

class Closing : public DialogTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, EndsTheModalLoopWithItsResult) {
    const CloseCase& c = GetParam();
    dialog->SetDate(Date(2024, 5, 20));
    // ShowModal does not return until the dialog closes, so the action is queued first and runs
    // inside the modal loop. With the dialog as context, the call is dropped if the dialog is
    // destroyed before it is due.
    QTimer::singleShot(0, dialog.get(), [&] {
        // Enter and Esc are sent to the focus widget, which exists only once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        c.Action(*dialog);
    });
    EXPECT_EQ(dialog->ShowModal(), c.Result);
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Results, Closing,
    testing::Values(
        CloseCase{"Ok",
                  [](TSelectDateDlg& d) {
                      // About the middle of a button that is 130 by 21.
                      QTest::mouseClick(Child(d, "OkButton"), Qt::LeftButton, {}, {65, 10});
                  },
                  mrOk},
        CloseCase{"Cancel",
                  [](TSelectDateDlg& d) {
                      QTest::mouseClick(Child(d, "CancelButton"), Qt::LeftButton, {}, {65, 10});
                  },
                  mrCancel},
        CloseCase{
            "Enter",
            [](TSelectDateDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
            mrOk},
        CloseCase{
            "Esc",
            [](TSelectDateDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
            mrCancel},
        CloseCase{"GridDoubleClick",
                  [](TSelectDateDlg& d) {
                      // Counting from Monday as column 0 and the header as row 0, this cell holds
                      // Thursday 16 May 2024. It is a real day other than the selected 20th, so
                      // the double click both selects and accepts.
                      QTest::mouseDClick(d.Calendar, Qt::LeftButton, {},
                                         d.Calendar->CellRect(3, 3).center());
                  },
                  mrOk},
        CloseCase{"WindowClose", [](TSelectDateDlg& d) { d.close(); }, mrCancel}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.Name); });

// --- The full lunar date ----------------------------------------------------------------------

TEST_F(DialogTest, DayCellsHintTheirFullLunarDate) {
    TRxCalendar& calendar = *dialog->Calendar;
    struct HintCase {
        TDateTime Date;
        const char* Hint;
    };
    // The lunar year changes at the Spring Festival, not on 1 January: 9 February 2024 still
    // belongs to 癸卯, the next day to 甲辰. The 2034 row falls in a leap month, marked 闰. Where there
    // is no lunar date, a solar term can still stand alone.
    for (const HintCase& c : {
             HintCase{Date(2024, 5, 15), "农历甲辰年（龙年）四月初八"},
             HintCase{Date(2024, 2, 9), "农历癸卯年（兔年）十二月三十 除夕"}, // before the new year
             HintCase{Date(2024, 2, 10), "农历甲辰年（龙年）正月初一 春节"},
             // A day's festivals and solar term follow its lunar date.
             HintCase{Date(2019, 2, 4), "农历戊戌年（狗年）十二月三十 除夕、立春"},
             HintCase{Date(2034, 1, 1), "农历癸丑年（牛年）闰十一月十一 元旦"},
             HintCase{Date(2024, 5, 5), "农历甲辰年（龙年）三月廿七 立夏"},
             HintCase{Date(1900, 1, 6), "小寒"}, // a solar term before the lunar table
             HintCase{Date(2101, 1, 1), ""},     // beyond the lunar table: no hint
         }) {
        // Setting the date also moves the selected cell to it, so Col() and Row() name the cell
        // whose hint is wanted.
        calendar.SetCalendarDate(c.Date);
        EXPECT_EQ(calendar.CellHint(calendar.Col(), calendar.Row()), QString(c.Hint));
    }
    calendar.SetCalendarDate(Date(2024, 5, 15));
    // May 2024 begins on a Wednesday, column 2, which leaves column 0 of the first week without a
    // day.
    EXPECT_EQ(calendar.CellHint(0, 1), QString()); // before the 1st
    EXPECT_EQ(calendar.CellHint(3, 0), QString()); // the header

    // Hovering a cell shows its hint.
    Show();
    const QRect cell = calendar.CellRect(calendar.Col(), calendar.Row());
    // Sent straight to the grid, with the position in its own and in screen coordinates, so the
    // test need not wait for Qt's hover delay.
    QHelpEvent hover(QEvent::ToolTip, cell.center(), calendar.mapToGlobal(cell.center()));
    QApplication::sendEvent(&calendar, &hover);
    EXPECT_EQ(QToolTip::text(), QString("农历甲辰年（龙年）四月初八"));
    // The tooltip belongs to the whole application, so it is taken down before another test can
    // see it.
    QToolTip::hideText();
}

TEST_F(DialogTest, CtrlCCopiesTheDateWhateverHasTheFocus) {
    Show();
    dialog->SetDate(Date(2024, 5, 15));
    // The copied text is the date in digits, then the lunar date without the animal of the year,
    // then festivals and solar term if there are any. Parts that do not exist are left out
    // together with their space.
    QTest::keyClick(dialog->Calendar, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("2024-05-15 农历甲辰年四月初八"));
    QWidget* ok = Find<QWidget>("OkButton");
    // The date changes along with the focus, so a copy that failed from the button would leave the
    // older text and be noticed.
    ok->setFocus();
    dialog->SetDate(Date(2020, 5, 23));
    QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("2020-05-23 农历庚子年闰四月初一"));
    dialog->SetDate(Date(2019, 2, 4));
    QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString("2019-02-04 农历戊戌年十二月三十 除夕、立春"));
    dialog->SetDate(Date(1900, 1, 6));
    QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("1900-01-06 小寒"));
    // SetDate takes a day in 2101 although the year button refuses to step there. No lunar date,
    // festival or solar term is known for it, so just the digits are copied.
    dialog->SetDate(Date(2101, 1, 1));
    QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("2101-01-01"));
    // Copying from the OK button has not pressed it: the dialog is still open.
    EXPECT_EQ(dialog->ModalResult(), mrNone);
}

// Ctrl+C copies under every keyboard layout: where a layout types a letter of another script,
// by the key's place on the US layout.
struct CopyKeyCase {
    // The simulated key: a name for the case, its place on the keyboard, the Qt key, the modifiers
    // and the text it types.
    LayoutKey Key;
    bool Copies;
};

void PrintTo(const CopyKeyCase& c, std::ostream* os) {
    PrintTo(c.Key, os);
}

class CopyKey : public DialogTest, public testing::WithParamInterface<CopyKeyCase> {};

TEST_P(CopyKey, CopiesFromTheKeyThatTypesCOrSitsWhereCIs) {
    const CopyKeyCase& c = GetParam();
    Show();
    dialog->SetDate(Date(2024, 5, 15));
    const QString untouched("剪贴板原有的内容");
    // The copy has to work from the grid and from a button, since each handles keys in its own way
    // before or after the dialog sees them.
    for (const char* focus : {"Calendar", "OkButton"}) {
        Find<QWidget>(focus)->setFocus();
        // Put back for each control. Otherwise the text copied in the first round would hide a
        // failure in the second, and a key that must copy nothing could not be checked.
        QGuiApplication::clipboard()->setText(untouched);
        PressLayoutKey(c.Key);
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  c.Copies ? QString("2024-05-15 农历甲辰年四月初八") : untouched)
            << focus;
    }
    // Whether or not it copied, the key must not have stepped the date.
    EXPECT_EQ(dialog->GetDate(), Date(2024, 5, 15));
}

constexpr auto Ctrl = Qt::ControlModifier;

// The place 54 is where the US layout has C, and 0 means no place. Qt reports a letter of another
// script by its Unicode value, so Cyrillic с arrives as 0x0421 and is judged by place. A Latin
// letter counts as itself: on Dvorak, place 54 types j and copies nothing, while place 31 types c
// and copies.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CopyKey,
    testing::Values(CopyKeyCase{{"us", 54, Qt::Key_C, Ctrl, "\x03"}, true},
                    CopyKeyCase{{"de", 54, Qt::Key_C, Ctrl, "\x03"}, true},
                    CopyKeyCase{{"fr", 54, Qt::Key_C, Ctrl, "\x03"}, true},
                    CopyKeyCase{{"ru", 54, 0x0421, Ctrl, "с"}, true},
                    CopyKeyCase{{"gr", 54, 0x03A8, Ctrl, "ψ"}, true},
                    CopyKeyCase{{"il", 54, 0x05D1, Ctrl, "ב"}, true},
                    CopyKeyCase{{"ara", 54, 0x0624, Ctrl, "ؤ"}, true},
                    CopyKeyCase{{"th", 54, 0x0E41, Ctrl, "แ"}, true},
                    // Dvorak has Latin letters of its own: C is where it types c.
                    CopyKeyCase{{"dvorak", 31, Qt::Key_C, Ctrl, "\x03"}, true},
                    CopyKeyCase{{"dvorak_J", 54, Qt::Key_J, Ctrl, "\x0a"}, false},
                    // The key without Ctrl or with Shift too, another key, and a key from no
                    // place on the keyboard copy nothing.
                    CopyKeyCase{{"ru_WithoutCtrl", 54, 0x0421, Qt::NoModifier, "с"}, false},
                    CopyKeyCase{{"ru_CtrlShift", 54, 0x0421, Ctrl | Qt::ShiftModifier, "С"}, false},
                    CopyKeyCase{{"ru_CtrlM", 55, 0x041C, Ctrl, "м"}, false},
                    CopyKeyCase{{"ru_WithoutPlace", 0, 0x0421, Ctrl, "с"}, false}),
    [](const testing::TestParamInfo<CopyKeyCase>& info) {
        return std::string(info.param.Key.Name);
    });

// A hint shown over a day cell follows the month: the cell under the pointer shows another day.
struct HintFollowsCase {
    const char* Name;
    TDateTime From;
    // Has to lie in the month of From, since its cell is looked up after that month is shown. It
    // may differ from the selected day, as in the Up case.
    TDateTime Hinted; // the day under the resting pointer
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Empty when the new month has no day in that cell; the hint then has to disappear.
    std::optional<TDateTime> Then; // the day that cell shows after the key, if any
};

void PrintTo(const HintFollowsCase& c, std::ostream* os) {
    *os << c.Name;
}

class HintFollows : public DialogTest, public testing::WithParamInterface<HintFollowsCase> {};

TEST_P(HintFollows, TheDayUnderThePointer) {
    const HintFollowsCase& c = GetParam();
    Show();
    dialog->SetDate(c.From);
    TRxCalendar& calendar = *dialog->Calendar;
    // The pointer's cell is fixed here, before the key. Afterwards the same place on the grid is
    // meant, whatever day it has come to show.
    const int day = DecodeDate(c.Hinted).Day;
    const QPoint at = calendar.CellRect(calendar.ColOfDay(day), calendar.RowOfDay(day)).center();
    QHelpEvent rest(QEvent::ToolTip, at, calendar.mapToGlobal(at));
    QApplication::sendEvent(&calendar, &rest);
    // A hint must be up before the key is pressed, or the test would have nothing to follow.
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_EQ(QToolTip::text(), DayHint(c.Hinted));

    QTest::keyClick(&calendar, c.Key, c.Modifiers);
    ASSERT_EQ(Title(), MonthTitle(dialog->GetDate()));
    if (c.Then) {
        // Checked without waiting: the hint's text is replaced in the same call that handles the
        // key.
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), DayHint(*c.Then));
    } else {
        // QToolTip hides after a short delay, so this waits for it to go and, if it stays, prints
        // the text left behind.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            << QToolTip::text().toStdString();
    }
    QToolTip::hideText();
}

// A cell's index is the column of the 1st plus the day minus one. 16 May 2024: 2 + 16 - 1 = 17.
// June begins in column 5, so index 17 is day 17 - 5 + 1 = 13; May 2025 begins in column 3, giving
// day 15. 31 May has index 32, which in April, starting in column 0, would be day 33, so the cell
// is empty.
INSTANTIATE_TEST_SUITE_P(
    Months, HintFollows,
    testing::Values(
        // Thursday 16 May 2024 (四月初九), the third week: in June that cell is 13 June.
        HintFollowsCase{"PageDown", Date(2024, 5, 16), Date(2024, 5, 16), Qt::Key_PageDown,
                        Qt::NoModifier, Date(2024, 6, 13)},
        HintFollowsCase{"CtrlPageDown", Date(2024, 5, 16), Date(2024, 5, 16), Qt::Key_PageDown,
                        Qt::ControlModifier, Date(2025, 5, 15)},
        HintFollowsCase{"T", Date(2024, 6, 13), Date(2024, 6, 13), Qt::Key_T, Qt::NoModifier,
                        Date(2024, 5, 16)},
        // Left on the 1st: the day step into April.
        HintFollowsCase{"LeftIntoTheMonthBefore", Date(2024, 5, 1), Date(2024, 5, 1), Qt::Key_Left,
                        Qt::NoModifier, Date(2024, 4, 3)},
        // Friday 31 May: April has no day in that cell.
        HintFollowsCase{"PageUpToAnEmptyCell", Date(2024, 5, 31), Date(2024, 5, 31), Qt::Key_PageUp,
                        Qt::NoModifier, std::nullopt},
        // Within the month every cell keeps its day.
        HintFollowsCase{"Right", Date(2024, 5, 16), Date(2024, 5, 16), Qt::Key_Right,
                        Qt::NoModifier, Date(2024, 5, 16)},
        HintFollowsCase{"Up", Date(2024, 5, 16), Date(2024, 5, 20), Qt::Key_Up, Qt::NoModifier,
                        Date(2024, 5, 20)}),
    [](const testing::TestParamInfo<HintFollowsCase>& info) {
        return std::string(info.param.Name);
    });

// --- Sizes and themes --------------------------------------------------------------------------

// The dialog rendered as a screen of the given scale shows it.
QImage RenderAtScale(QWidget& widget, qreal scale) {
    // The image is measured in device pixels and rounded: at 1.25, 258 x 179 becomes 322.5 x
    // 223.75 and so 323 x 224.
    QImage image((QSizeF(widget.size()) * scale).toSize(), QImage::Format_RGB32);
    // With the ratio set, the widget paints in its usual coordinates and Qt scales the drawing,
    // text included, to the device pixels.
    image.setDevicePixelRatio(scale);
    // A colour the dialog does not use, so that whatever render() leaves untouched can be counted
    // afterwards.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// How much of the text's colour an image holds: the red channel it takes away from the light
// background (the title is blue).
double InkOf(const QImage& image) {
    // The top left pixel has to be free of text, for it sets the level the others are measured
    // from. On a background with red 200, a fully blue pixel adds 200 and a half-covered one about
    // 100, so smooth edges count in proportion.
    const int background = qRed(image.pixel(0, 0));
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += std::abs(background - qRed(image.pixel(x, y)));
        }
    }
    return ink;
}
// Bold text has half as much ink again as regular text; text that looks regular, a quarter.
constexpr double MinBoldInkRatio = 1.45;

class Scales : public DialogTest, public testing::WithParamInterface<qreal> {};

TEST_P(Scales, LayOutProportionallyAndFitEveryText) {
    const qreal scale = GetParam();
    Show();
    TRxCalendar& calendar = *dialog->Calendar;
    struct MonthCase {
        TDateTime Date;
        int FirstColumn, Days; // the column of its first day, from Monday
    };
    // December 2024 starts on a Sunday and runs into a sixth week: 6 + 31 = 37 cells. May 2020
    // fills exactly five: 4 + 31 = 35. Between them they bring a two-digit lunar month and a leap
    // month, whose names are the longer ones.
    for (const MonthCase& month : {MonthCase{Date(2024, 12, 15), 6, 31},   // 十一月
                                   MonthCase{Date(2020, 5, 10), 4, 31}}) { // 闰四月
        dialog->SetDate(month.Date);
        const QImage image = RenderAtScale(*dialog, scale);
        // The pixel positions used below are derived from this size, so a wrong one ends the test.
        ASSERT_EQ(image.size(), (QSizeF(258, 179) * scale).toSize());
        // Every pixel is painted: none keeps the colour the image was filled with.
        int unpainted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                unpainted += image.pixelColor(x, y) == QColor(Qt::magenta) ? 1 : 0;
            }
        }
        EXPECT_EQ(unpainted, 0) << "at " << scale;
        // The grid's frame sits where the 96-dpi layout puts it, scaled.
        const QPoint frame = calendar.mapTo(dialog.get(), QPoint(0, 0));
        // The client panel starts at y = 22 and the grid 2 pixels inside it. These are logical
        // coordinates, the same at each scale.
        EXPECT_EQ(frame, QPoint(2, 24));
        // A point on the left frame line, well below its corner. At 1.25 the position (2, 60)
        // becomes (3, 75), as 2.5 is rounded up.
        EXPECT_EQ(image.pixelColor(qRound(2 * scale), qRound(60 * scale)), QColor(Qt::black));

        for (int day = 1; day <= month.Days; ++day) {
            // The running cell number, from 0 at the first Monday. 31 December 2024: 6 + 31 - 1 =
            // 36, so column 36 % 7 = 1 and row 36 / 7 + 1 = 6; the 1 steps over the header row.
            const int index = month.FirstColumn + day - 1;
            const QRect cell = calendar.CellRect(index % 7, index / 7 + 1).translated(frame);
            // The cell moves from the grid's coordinates to the dialog's, and from there to pixels
            // of the scaled image.
            const QRect device = DeviceInterior(cell, scale);
            // The ink of the text: whatever is neither the cell's background nor its neighbour's.
            const QColor background = image.pixelColor(device.topLeft() + QPoint(1, 1));
            // The bounds start crossed over and close in on the text. A cell without text leaves
            // left greater than right, which the ASSERT_LE below reports.
            int left = device.right(), right = device.left();
            for (int y = device.top(); y <= device.bottom(); ++y) {
                for (int x = device.left(); x <= device.right(); ++x) {
                    if (image.pixelColor(x, y) != background) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            const QString text = calendar.CellText(index % 7, index / 7 + 1);
            ASSERT_LE(left, right) << "no text in " << text.toStdString();
            // Inside the cell, and clear of its right edge, where a clipped text would end.
            EXPECT_GE(left, device.left()) << text.toStdString() << " at " << scale;
            // Strict, unlike the left side: the last pixel column must stay empty, for text cut
            // off at the edge would reach into it.
            EXPECT_LT(right, device.right()) << text.toStdString() << " at " << scale;
        }
    }
    // The texts that are not condensed fit their controls with the dialog's real fonts.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDevicePixelRatio(scale);
    // Measures for a device of this scale, since glyph widths need not scale evenly. The result is
    // in logical pixels like width(), and must leave more than 4 of them over. For the title,
    // width() is the 190-pixel drawing area, not its box.
    const auto fits = [&](QWidget* control, const QString& text) {
        return QFontMetricsF(control->font(), &device).horizontalAdvance(text) <
               control->width() - 4;
    };
    // The loop above ended on May 2020, so the title is put back to a month with two different
    // digits before it is measured.
    dialog->SetDate(Date(2024, 12, 15));
    EXPECT_TRUE(fits(dialog->TitleLabel, Title()));
    EXPECT_TRUE(fits(Find<QWidget>("OkButton"), "确定"));
    EXPECT_TRUE(fits(Find<QWidget>("CancelButton"), "取消"));
    for (int col = 0; col < 7; ++col) {
        const QString name = calendar.CellText(col, 0);
        // Weekday names have to stay under 35 - 2 = 33 pixels.
        EXPECT_LT(QFontMetricsF(calendar.font(), &device).horizontalAdvance(name),
                  calendar.DefaultColWidth() - 2)
            << name.toStdString();
    }

    // The title is bold at every scale, its Chinese characters too, though their face has no
    // bold weight: they carry half as much ink again as when drawn regular.
    const QString chinese("年月年月");
    // Writes over the month in the title, so this has to come after the check that reads Title().
    dialog->TitleLabel->SetCaption(chinese);
    // A second label that differs from the title in weight alone: same parent, area, alignment,
    // text and colours. Being a local object, it is destroyed before the dialog and takes itself
    // out of its parent, so it is not deleted twice.
    TLabel regular(dialog->TitleLabel->parentWidget());
    regular.setGeometry(dialog->TitleLabel->geometry());
    regular.SetAlignment(taCenter);
    regular.SetCaption(chinese);
    regular.setPalette(dialog->TitleLabel->palette());
    QFont regularFont = dialog->TitleLabel->font();
    // The font is a copy; changing it leaves the title bold.
    regularFont.setBold(false);
    regular.setFont(regularFont);
    const double bold = InkOf(RenderAtScale(*dialog->TitleLabel, scale));
    const double light = InkOf(RenderAtScale(regular, scale));
    // Both sums grow alike with the scale, so one ratio serves for the four screens. With light at
    // 1000, the title needs more than 1450.
    EXPECT_GT(bold, MinBoldInkRatio * light) << "at " << scale << ": " << bold / light;
}

INSTANTIATE_TEST_SUITE_P(Screens, Scales, testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const testing::TestParamInfo<qreal>& info) {
                             // A test name may not contain a dot, so 1.25 becomes x125.
                             std::string name = "x";
                             name += std::to_string(qRound(info.param * 100));
                             return name;
                         });

TEST(DialogTheme, KeepsItsColoursReadableOnADarkDesktop) {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xDD, 0xDD, 0xDD));
    dark.setColor(QPalette::Text, QColor(0xDD, 0xDD, 0xDD));
    dark.setColor(QPalette::ButtonText, QColor(0xDD, 0xDD, 0xDD));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    // In force before the dialog is built, so the dialog meets the dark colours from its first
    // moment. The inner block ends the dialog's life before the palette is put back.
    const ScopedApplicationPalette darkDesktop(dark);
    {
        const ScopedToday today(FixedToday);
        TSelectDateDlg dialog;
        dialog.SetDate(Date(2024, 5, 15));
        dialog.show();
        const QImage image = dialog.grab().toImage();
        TRxCalendar& calendar = *dialog.Calendar;
        const QPoint origin = calendar.mapTo(&dialog, QPoint(0, 0));
        // The lowest lightness in the rectangle, as a sign of dark text in it. It starts at 255,
        // so an empty rectangle counts as light and fails the checks that expect text.
        const auto darkest = [&](const QRect& rect) {
            int lightness = 255;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    lightness = std::min(lightness, image.pixelColor(x, y).lightness());
                }
            }
            return lightness;
        };
        // A weekday: black text on the white grid.
        const QRect day = calendar.CellRect(0, 2).translated(origin); // 6 May
        // Sampled near the top right corner, clear of the text, to get the plain background. The
        // text itself is allowed a lightness up to 59, since smoothed strokes need not reach pure
        // black.
        EXPECT_EQ(image.pixelColor(day.right() - 1, day.top() + 1), QColor(Qt::white));
        EXPECT_LT(darkest(day), 60);
        // The header: black text on a light button face.
        const QRect header = calendar.CellRect(0, 0).translated(origin);
        EXPECT_GT(image.pixelColor(header.right() - 2, header.center().y()).lightness(), 200);
        EXPECT_LT(darkest(header), 60);
        // The panels and the buttons are light, their captions dark.
        EXPECT_GT(image.pixelColor(1, 170).lightness(), 200);
        const QWidget* ok = dialog.findChild<QWidget*>("OkButton");
        const QRect okRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size());
        EXPECT_GT(image.pixelColor(okRect.left() + 8, okRect.center().y()).lightness(), 200);
        // Leaves out 40 pixels at the sides and 4 above and below, so that the 50 by 13 pixels in
        // the middle hold the caption and not the button's dark edges.
        EXPECT_LT(darkest(okRect.adjusted(40, 4, -40, -4)), 80);
        // The fixed colours stay: the blue title, the red weekend.
        EXPECT_EQ(dialog.TitleLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_EQ(calendar.WeekendColor(), QColor(Qt::red));
    }
}

// --- Look --------------------------------------------------------------------------------------

TEST_F(DialogTest, LooksAsApproved) {
    Show();
    dialog->SetDate(Date(2024, 5, 15));
    // Depends on the fixture's fixed today and font as well as on the date set here; changing one
    // of them changes the picture. The test below reads the approved image of the same name.
    ExpectMatchesApproved(dialog->grab().toImage(), "dialog-2024-05");
}

// The approval sees a change of one level in one channel of one pixel, and only a tolerance
// asked for lets it pass.
TEST(ImageApproval, SeesTheSmallestChange) {
    const QImage approved(QString(CALENDAR_TEST_DATA) + "/approved/dialog-2024-05.png");
    // A null image has no pixels to change, so a missing or unreadable file stops the test.
    ASSERT_FALSE(approved.isNull());
    // A direct colour format without alpha: a pixel can be set to the exact colour wanted, which
    // an image with a colour table does not allow.
    QImage changed = approved.convertToFormat(QImage::Format_RGB32);
    const QPoint where(changed.width() / 2, changed.height() / 2);
    QColor colour = changed.pixelColor(where);
    // Moves blue by exactly one level and stays in range: 200 becomes 199, while 0 cannot go down
    // and becomes 1.
    colour.setBlue(colour.blue() > 0 ? colour.blue() - 1 : 1);
    changed.setPixelColor(where, colour);

    // The base case: without a change nothing differs, so the single difference found next comes
    // from the altered pixel.
    EXPECT_EQ(CompareImages(approved, approved, 0).Differing, 0);
    const ImageDifference difference = CompareImages(changed, approved, 0);
    EXPECT_TRUE(difference.SameSize);
    EXPECT_EQ(difference.Differing, 1);
    // The difference picture marks the spot in red, so a failed approval shows where to look.
    EXPECT_EQ(difference.Picture.pixelColor(where), QColor(Qt::red));
    // The tolerance is inclusive: a difference of one level passes at 1.
    EXPECT_EQ(CompareImages(changed, approved, 1).Differing, 0);
    // One pixel column narrower. Even 255, the widest tolerance a channel can have, must not make
    // up for a different size.
    EXPECT_FALSE(
        CompareImages(changed.copy(0, 0, changed.width() - 1, changed.height()), approved, 255)
            .SameSize);
}

} // namespace
