// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Creating the date dialog, placing it under its anchor and running it as a drop-down.
#include "CalendarTestSupport.h"

#include "pickdate/PopupDate.h"
#include "platform/TLabel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// --- Placement ---------------------------------------------------------------------------------

struct PlacementCase {
    const char* Name;
    QRect Screen;
    QRect Anchor;
    QPoint TopLeft;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.Name;
}

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, FollowsTheDropDownRules) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PopupPosition(c.Anchor, QSize(258, 179), c.Screen), c.TopLeft);
}

const QRect Screen1024(0, 0, 1024, 768);

INSTANTIATE_TEST_SUITE_P(
    Rules, Placement,
    testing::Values(
        // Room below: right edges aligned, the anchor's last row overlapped.
        PlacementCase{"RoomBelow", Screen1024, {497, 157, 17, 7}, {256, 163}},
        // The dialog just fits: its last row is the screen's.
        PlacementCase{"JustFitsBelow", Screen1024, {497, 583, 17, 7}, {256, 589}},
        PlacementCase{"TooLowSoAbove", Screen1024, {497, 584, 17, 7}, {256, 406}},
        PlacementCase{"NearTheBottom", Screen1024, {497, 760, 17, 7}, {256, 582}},
        // Neither below nor above: below again.
        PlacementCase{"NoRoomEitherWay", {0, 0, 1024, 300}, {497, 150, 17, 7}, {256, 156}},
        // At the left edge, narrower than the dialog: left edges aligned.
        PlacementCase{"LeftEdge", Screen1024, {0, 100, 17, 7}, {0, 106}},
        PlacementCase{"RightAlignedJustFits", Screen1024, {241, 100, 17, 7}, {0, 106}},
        // A second screen to the right, and one below the first.
        PlacementCase{
            "SecondScreenLeftEdge", {1024, 0, 1280, 1024}, {1030, 500, 17, 7}, {1030, 506}},
        PlacementCase{"LowerScreenBottom", {0, 768, 1024, 768}, {497, 1500, 17, 7}, {256, 1322}},
        PlacementCase{"LowerScreenNoRoom", {0, 768, 1024, 300}, {497, 900, 17, 7}, {256, 906}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

// In device pixels at scale 2 the anchor's rows are two pixels high: the dialog overlaps both.
TEST(Placement, OverlapsAWholeRowOfTheAnchorAtScale2) {
    const QRect anchor(994, 314, 34, 14);
    EXPECT_EQ(PopupPosition(anchor, QSize(518, 378), QRect(0, 0, 2048, 1536), 2), QPoint(510, 326));
    EXPECT_EQ(PopupPosition(anchor, QSize(518, 378), QRect(0, 0, 2048, 600), 2), QPoint(510, 326));
    EXPECT_EQ(
        PopupPosition(anchor.translated(0, 1000), QSize(518, 378), QRect(0, 0, 2048, 1536), 2),
        QPoint(510, 938));
}

struct OnScreenCase {
    const char* Name;
    QRect Window;
    QRect Available;
    QPoint TopLeft;
};

void PrintTo(const OnScreenCase& c, std::ostream* os) {
    *os << c.Name;
}

class OnScreen : public testing::TestWithParam<OnScreenCase> {};

TEST_P(OnScreen, MovesTheWindowTheLeastThatKeepsItWhole) {
    const OnScreenCase& c = GetParam();
    EXPECT_EQ(KeepOnScreen(c.Window, c.Available), c.TopLeft);
}

// An 800 x 600 screen with a taskbar of 30 pixels along its top.
const QRect BelowTaskbar(0, 30, 800, 570);

INSTANTIATE_TEST_SUITE_P(
    Rules, OnScreen,
    testing::Values(
        OnScreenCase{"Inside", {254, 163, 260, 200}, Screen1024, {254, 163}},
        OnScreenCase{"JustInside", {540, 400, 260, 200}, BelowTaskbar, {540, 400}},
        OnScreenCase{"PastTheRightEdge", {600, 100, 260, 200}, BelowTaskbar, {540, 100}},
        OnScreenCase{"PastTheBottom", {100, 500, 260, 200}, BelowTaskbar, {100, 400}},
        OnScreenCase{"PastBothEdges", {700, 500, 260, 200}, BelowTaskbar, {540, 400}},
        OnScreenCase{"UnderTheTaskbar", {100, 10, 260, 200}, BelowTaskbar, {100, 30}},
        OnScreenCase{"PastTheLeftEdge", {-20, 100, 260, 200}, BelowTaskbar, {0, 100}},
        // Larger than the area: its top-left corner, with the title bar, stays in the area.
        OnScreenCase{"Wider", {254, 100, 900, 200}, BelowTaskbar, {0, 100}},
        OnScreenCase{"Taller", {254, 100, 260, 700}, BelowTaskbar, {254, 30}},
        OnScreenCase{"LargerBothWays", {60, 40, 518, 378}, {0, 0, 320, 240}, {0, 0}},
        OnScreenCase{"OnASecondScreen", {1900, 100, 260, 200}, {1024, 0, 1000, 700}, {1764, 100}}),
    [](const testing::TestParamInfo<OnScreenCase>& info) { return std::string(info.param.Name); });

// Where the window goes by both rules, and the corner of its frame the window manager is to keep
// there: the one the rules put it by.
struct PlaceCase {
    const char* Name;
    QRect Screen;
    QRect Available;
    QRect Anchor;
    QSize Dialog;
    QPoint TopLeft;
    FrameGravity Gravity;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.Name;
}

class DropDown : public testing::TestWithParam<PlaceCase> {};

TEST_P(DropDown, KeepsTheCornerTheRulesPlaceItBy) {
    const PlaceCase& c = GetParam();
    const FramePlace place = DropDownPlace(c.Anchor, c.Dialog, c.Screen, c.Available);
    EXPECT_EQ(place.TopLeft, c.TopLeft);
    EXPECT_EQ(place.Gravity, c.Gravity);
    // The same place as the two rules give one after the other.
    EXPECT_EQ(
        place.TopLeft,
        KeepOnScreen(QRect(PopupPosition(c.Anchor, c.Dialog, c.Screen), c.Dialog), c.Available));
}

const QRect Screen320(0, 0, 320, 240);
const QSize Framed(260, 200); // the dialog with openbox's frame

INSTANTIATE_TEST_SUITE_P(
    Rules, DropDown,
    testing::Values(
        PlaceCase{"RoomBelow",
                  Screen1024,
                  Screen1024,
                  {497, 157, 17, 7},
                  Framed,
                  {254, 163},
                  FrameGravity::NorthEast},
        PlaceCase{"Above",
                  Screen1024,
                  Screen1024,
                  {497, 700, 17, 7},
                  Framed,
                  {254, 501},
                  FrameGravity::SouthEast},
        PlaceCase{"LeftAligned",
                  Screen1024,
                  Screen1024,
                  {0, 100, 17, 7},
                  Framed,
                  {0, 106},
                  FrameGravity::NorthWest},
        PlaceCase{"LeftAlignedAbove",
                  Screen1024,
                  Screen1024,
                  {0, 700, 17, 7},
                  Framed,
                  {0, 501},
                  FrameGravity::SouthWest},
        // Pushed back into the area: the edge it was pushed from holds it.
        PlaceCase{"PushedLeft",
                  {0, 0, 800, 600},
                  {0, 0, 800, 600},
                  {869, 274, 30, 12},
                  Framed,
                  {540, 285},
                  FrameGravity::NorthEast},
        PlaceCase{"PushedUpAndLeft",
                  Screen320,
                  Screen320,
                  {497, 157, 17, 7},
                  Framed,
                  {60, 40},
                  FrameGravity::SouthEast},
        PlaceCase{"PushedUpFromATaskbar",
                  Screen320,
                  {0, 0, 320, 220},
                  {497, 157, 17, 7},
                  Framed,
                  {60, 20},
                  FrameGravity::SouthEast},
        PlaceCase{"PushedRightFromAPanel",
                  Screen1024,
                  {30, 0, 994, 768},
                  {10, 100, 17, 7},
                  Framed,
                  {30, 106},
                  FrameGravity::NorthWest},
        PlaceCase{"PushedDownFromAPanel",
                  Screen1024,
                  {0, 30, 1024, 738},
                  {497, 0, 17, 7},
                  Framed,
                  {254, 30},
                  FrameGravity::NorthEast},
        // Opened above, left-aligned, then pushed down from a panel: its top edge holds it.
        PlaceCase{"AboveThenPushedDown",
                  Screen320,
                  {0, 30, 320, 210},
                  {60, 200, 17, 7},
                  Framed,
                  {60, 30},
                  FrameGravity::NorthWest},
        // Larger than the area: the top-left corner, with the title bar, in the area's.
        PlaceCase{"LargerBothWays",
                  Screen320,
                  Screen320,
                  {994, 314, 34, 14},
                  {518, 379},
                  {0, 0},
                  FrameGravity::NorthWest},
        PlaceCase{"TallerOnly",
                  {0, 0, 1024, 150},
                  {0, 0, 1024, 150},
                  {497, 57, 17, 7},
                  Framed,
                  {254, 0},
                  FrameGravity::NorthEast}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.Name); });

// --- Creation ----------------------------------------------------------------------------------

TEST(CreateDateDialog, KeepsItsCaptionUnlessGivenOne) {
    const ScopedToday today(FixedToday);
    EXPECT_EQ(CreateDateDialog(QString())->Caption(), QString("霁岑袖珍万年历共享版(beta2)"));
    EXPECT_EQ(CreateDateDialog("选择日期")->Caption(), QString("选择日期"));
    EXPECT_EQ(CreateDateDialog(QString())->Position(), poScreenCenter);
}

// --- The drop-down -----------------------------------------------------------------------------

// An anchor like the program's: an invisible edit box of 17 x 7 at 96, -4 in a hidden window at
// 401, 161, so that it covers the screen's 497..513 x 157..163.
class Popup : public testing::Test {
protected:
    Popup() {
        m_host.move(401, 161);
        m_host.resize(0, 0);
        m_anchor = new QLineEdit(&m_host);
        m_anchor->setGeometry(96, -4, 17, 7);
        m_anchor->setVisible(false);
    }

    // Runs PopupDate; once the dialog is up, looks at it and acts on it.
    bool Run(TDateTime& date, const std::function<void(TSelectDateDlg&)>& act) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TSelectDateDlg*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog up";
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            seen.Caption = dialog->Caption();
            seen.Flags = dialog->windowFlags();
            seen.Position = dialog->Position();
            seen.Geometry = dialog->geometry();
            seen.Date = dialog->GetDate();
            seen.Title = dialog->TitleLabel->Caption();
            act(*dialog);
        });
        return PopupDate(date, *m_anchor);
    }

    struct Seen {
        QString Caption;
        Qt::WindowFlags Flags;
        TPosition Position = poScreenCenter;
        QRect Geometry;
        TDateTime Date;
        QString Title;
    } seen;

    ScopedToday today{FixedToday};

private:
    QWidget m_host;
    QLineEdit* m_anchor;
};

TEST_F(Popup, DropsDownUnderTheAnchorAsAWindowOfItsOwnOnToday) {
    TDateTime date; // the null date
    EXPECT_FALSE(Run(date, [](TSelectDateDlg& d) { d.SetModalResult(mrCancel); }));
    // No window manager tells the frame here, so the window's inside is what is placed: right
    // edges aligned at the anchor's last column 513, the top on its last row 163.
    EXPECT_EQ(seen.Geometry, QRect(256, 163, 258, 179));
    EXPECT_EQ(seen.Caption, QString("霁岑袖珍万年历共享版(beta2)"));
    // A window of its own with a title bar and a close button, but no minimise or maximise.
    EXPECT_EQ(seen.Flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(seen.Flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(seen.Flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(seen.Flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(seen.Flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(seen.Position, poDesigned);
    EXPECT_EQ(seen.Date, FixedToday);
    EXPECT_EQ(seen.Title, QString("2024年05月"));
    EXPECT_TRUE(date.IsNull());
    // The dialog is gone with the popup.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<TSelectDateDlg*>(window), nullptr);
    }
}

struct OutcomeCase {
    const char* Name;
    std::function<void(TSelectDateDlg&)> Act;
    bool Confirmed;
    TDateTime Result; // the date afterwards, from 1 March 2024
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.Name;
}

class PopupOutcome : public Popup, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(PopupOutcome, GivesTheChosenDateOnlyWhenConfirmed) {
    const OutcomeCase& c = GetParam();
    TDateTime date = Date(2024, 3, 1);
    EXPECT_EQ(Run(date, c.Act), c.Confirmed);
    EXPECT_EQ(seen.Date, Date(2024, 3, 1));
    EXPECT_EQ(date, c.Result);
}

void Key(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

INSTANTIATE_TEST_SUITE_P(
    Closing, PopupOutcome,
    testing::Values(
        OutcomeCase{"Esc",
                    [](TSelectDateDlg&) {
                        Key(Qt::Key_Right);
                        Key(Qt::Key_Escape);
                    },
                    false, Date(2024, 3, 1)},
        OutcomeCase{"CancelButton",
                    [](TSelectDateDlg& d) {
                        Key(Qt::Key_PageDown);
                        QTest::mouseClick(d.findChild<QWidget*>("CancelButton"), Qt::LeftButton, {},
                                          {60, 10});
                    },
                    false, Date(2024, 3, 1)},
        OutcomeCase{"Enter",
                    [](TSelectDateDlg&) {
                        Key(Qt::Key_Right);
                        Key(Qt::Key_Return);
                    },
                    true, Date(2024, 3, 2)},
        OutcomeCase{
            "OkButton",
            [](TSelectDateDlg& d) {
                Key(Qt::Key_PageDown);
                QTest::mouseClick(d.findChild<QWidget*>("OkButton"), Qt::LeftButton, {}, {60, 10});
            },
            true, Date(2024, 4, 1)},
        OutcomeCase{"GridDoubleClick",
                    [](TSelectDateDlg& d) {
                        // 1 March 2024 is a Friday: the 13th lies in row 3, Wednesday's column.
                        const QPoint cell = d.Calendar->CellRect(2, 3).center();
                        QTest::mouseClick(d.Calendar, Qt::LeftButton, {}, cell);
                        QTest::mouseDClick(d.Calendar, Qt::LeftButton, {}, cell);
                    },
                    true, Date(2024, 3, 13)}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.Name); });

} // namespace
