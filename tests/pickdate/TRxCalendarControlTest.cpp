// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The month grid as a control: sizing, painting, keys, clicks and read-only mode.
#include "CalendarTestSupport.h"
#include "tests/DoubleClicks.h"
#include "tests/TextInk.h"

#include <QImage>
#include <QPalette>
#include <QTest>

namespace {

// Colours that tell the parts of a rendered grid apart.
const QColor ButtonFace(0xD4, 0xD0, 0xC8);
// The active and the inactive palette group get different highlight colours, so one pixel tells
// which group the grid painted with.
const QColor Highlight(0x0A, 0x24, 0x6A);
const QColor InactiveHighlight(0x80, 0x80, 0x80); // never to be seen
const QColor HighlightText(Qt::white);

// A shown grid with the dialog's size (client 252 x 130), font and colours, and the focus.
class ShownCalendar : public CalendarFixture {
protected:
    // Builds the state the painting, key and mouse tests start from. EXPECT_TRUE stands at the end
    // because googletest's fatal assertions cannot be used in a constructor, so a window that
    // fails to become active is reported and the test body still runs.
    ShownCalendar() {
        QFont font("DejaVu Sans");
        font.setPointSize(9);
        calendar.setFont(font);
        QPalette palette = calendar.palette();
        palette.setColor(QPalette::Button, ButtonFace);
        palette.setColor(QPalette::ButtonText, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::black);
        // With a single colour for both groups, a grid that turned to the inactive one on losing
        // the focus would still pass the highlight tests.
        palette.setColor(QPalette::Active, QPalette::Highlight, Highlight);
        palette.setColor(QPalette::Inactive, QPalette::Highlight, InactiveHighlight);
        palette.setColor(QPalette::HighlightedText, HighlightText);
        calendar.setPalette(palette);
        calendar.SetColor(Qt::white);
        // The frame takes one pixel on each side, so 254 x 132 leaves the client 252 x 130. Seven
        // columns of 35 + 1 pixels fill 252; seven rows of 17 + 1 take 126 of the 130.
        calendar.resize(254, 132);
        calendar.show();
        calendar.activateWindow();
        calendar.setFocus();
        // Activation is asynchronous on a window system. Without the wait a test could render with
        // the inactive palette group or send keys before the grid has the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&calendar));
    }

    // The fixed RGB32 format has no transparency, so pixels compare equal to the opaque colours
    // above. The tests index the image with widget coordinates, which holds while one widget pixel
    // is one image pixel.
    QImage Render() { return calendar.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Column first, then row, with row 0 the header. Cell (2, 3) starts at (1 + 2 * 36, 1 + 3 *
    // 18) = (73, 55) and measures 35 x 17, so its centre is (90, 63).
    QPoint CellCentre(int col, int row) const { return calendar.CellRect(col, row).center(); }
};

// Both loops include their upper bound because QRect's bottom() and right() are the last row and
// column inside the rectangle. An empty rectangle counts 0; one reaching outside the image would
// read invalid colours.
int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& test) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            count += test(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Antialiased edges of red text are blends with the background. On white, green and blue fall
// below 110 once red covers about 57 per cent of a pixel, so fainter edge pixels are not counted.
bool IsReddish(QColor c) {
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}
// Red text on white keeps its red at 255 and so is not dark. Neither is the bare highlight, whose
// blue is 0x6A = 106, just over the limit.
bool IsDark(QColor c) {
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// The bounding box of the pixels of a cell that differ from its background.
QRect InkOf(const QImage& image, const QRect& cell) {
    // The top left pixel stands for the whole background, so the cell's corner must be free of
    // text. Grid lines lie outside CellRect and do not count as ink.
    const QColor background = image.pixelColor(cell.topLeft());
    QRect ink;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (image.pixelColor(x, y) != background) {
                // Uniting a null rectangle with a pixel gives that pixel, so the first hit needs
                // no special case, and a blank cell returns QRect(), which the painting test
                // compares against.
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// --- Sizing ------------------------------------------------------------------------------------

TEST(TRxCalendarSizing, SharesTheClientAreaAmongSevenColumnsAndRows) {
    // The expected sizes are the largest whole ones at which seven cells and the one-pixel lines
    // between them fit. For a client width of 298, 7 * 41 + 6 = 293 fits and 7 * 42 + 6 = 300 does
    // not. A client of 8 pixels has no room for cells, and the result is 0 rather than a negative
    // size.
    struct SizeCase {
        QSize Widget, Client;
        int ColWidth, RowHeight;
    };
    for (const SizeCase& c :
         {SizeCase{{254, 132}, {252, 130}, 35, 17}, SizeCase{{300, 200}, {298, 198}, 41, 27},
          SizeCase{{10, 10}, {8, 8}, 0, 0}}) {
        TRxCalendar calendar;
        calendar.resize(c.Widget);
        // Qt may hold back the resize event of a hidden widget until it is shown, so the sizes are
        // read after show().
        calendar.show();
        EXPECT_EQ(calendar.ClientRect().size(), c.Client);
        EXPECT_EQ(calendar.DefaultColWidth(), c.ColWidth) << c.Widget.width();
        EXPECT_EQ(calendar.DefaultRowHeight(), c.RowHeight) << c.Widget.height();
    }
}

TEST_F(ShownCalendar, HasAPlainOnePixelFrame) {
    const QImage image = Render();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    // The bottom right pixel of a 254 x 132 widget: coordinates count from 0.
    EXPECT_EQ(image.pixelColor(253, 131), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(1, 1), QColor(Qt::black)); // inside the frame: the header
    EXPECT_EQ(calendar.ClientRect(), QRect(1, 1, 252, 130));
    // Seven cells of 35 pixels and their lines fill the client width exactly.
    EXPECT_EQ(calendar.CellRect(6, 6), QRect(1 + 6 * 36, 1 + 6 * 18, 35, 17));
}

// --- Painting ----------------------------------------------------------------------------------

TEST_F(ShownCalendar, PaintsWeekendsRedHeaderOnButtonFaceAndTheCurrentDayHighlighted) {
    // A weekend day is chosen as the current one to see which colour wins, the weekend's red or
    // the highlighted text's white.
    calendar.SetCalendarDate(Date(2024, 5, 18)); // a Saturday: current cell in a weekend column
    const QImage image = Render();
    for (int col = 0; col < 7; ++col) {
        const QRect header = calendar.CellRect(col, 0);
        // The header's background is the button face (its edge aside).
        EXPECT_EQ(image.pixelColor(header.right() - 2, header.center().y()), ButtonFace) << col;
        const bool weekend = col >= 5;
        // More than five pixels must match before a text counts as having a colour, so a few odd
        // blended pixels at glyph edges do not decide the result.
        EXPECT_EQ(CountPixels(image, header, IsReddish) > 5, weekend) << "header " << col;
        const QRect day = calendar.CellRect(col, 2); // 6 to 12 May, none current
        EXPECT_EQ(CountPixels(image, day, IsReddish) > 5, weekend) << "day " << col;
        // Together with the line above this makes the colours exclusive: a weekday has dark text
        // and no red, a weekend day red text and no dark.
        EXPECT_EQ(CountPixels(image, day, IsDark) > 5, !weekend) << "day " << col;
        // The point one pixel in from the top right corner is expected to be clear of text, so it
        // shows the cell's background. The current cell is probed at the same spot below.
        EXPECT_EQ(image.pixelColor(day.right() - 1, day.top() + 1), QColor(Qt::white)) << col;
    }
    const QRect current = calendar.CellRect(5, 3); // Saturday 18 May, the third week
    EXPECT_EQ(image.pixelColor(current.right() - 1, current.top() + 1), Highlight);
    // The highlight replaces the weekend colour completely: not one reddish pixel may remain in
    // the current cell.
    EXPECT_EQ(CountPixels(image, current, IsReddish), 0);
    // White text is what exceeds a lightness of 200 here. The highlight itself has (106 + 10) / 2
    // = 58, so the background cannot satisfy the check.
    EXPECT_GT(CountPixels(image, current, [](QColor c) { return c.lightness() > 200; }), 5);
    // Cells outside the month show their background only.
    EXPECT_EQ(InkOf(image, calendar.CellRect(0, 1)), QRect());
}

TEST_F(ShownCalendar, KeepsTheCurrentDayHighlightedWithoutTheFocusOrAnActiveWindow) {
    const QRect current = calendar.CellRect(2, 3); // Wednesday 15 May
    // Two separate steps: first the grid loses the focus while its window stays active, then the
    // window itself becomes inactive, which is when Qt switches to the inactive palette group.
    calendar.clearFocus();
    EXPECT_EQ(Render().pixelColor(current.right() - 1, current.top() + 1), Highlight);

    QWidget other;
    other.show();
    other.activateWindow();
    // These are assertions because the rest proves nothing while the grid's window is still
    // active: the highlight would have the expected colour anyway.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(calendar.isActiveWindow());
    const QImage image = Render();
    EXPECT_EQ(image.pixelColor(current.right() - 1, current.top() + 1), Highlight);
    EXPECT_GT(CountPixels(image, current, [](QColor c) { return c.lightness() > 200; }), 5);
}

TEST_F(ShownCalendar, CondensesCaptionsWiderThanTheirCellAndPlacesTheOthersLeftOfCentre) {
    // The 15th is a Sunday in row 3, so none of the cells measured below is the current one.
    calendar.SetCalendarDate(Date(2024, 12, 15));
    const QImage image = Render();
    const QFontMetrics metrics(calendar.font());
    for (const auto& [col, row] : {std::pair{6, 1}, std::pair{1, 6}}) { // "1十一月", "31十二月"
        const QRect cell = calendar.CellRect(col, row);
        const QString text = calendar.CellText(col, row);
        // Makes sure the case is the intended one: the text at its natural width must exceed the
        // 35 - 2 = 33 pixels left between one-pixel margins. With a narrower font the checks below
        // would not test condensing.
        ASSERT_GT(metrics.horizontalAdvance(text), cell.width() - 2) << text.toStdString();
        const QRect ink = InkOf(image, cell);
        EXPECT_GE(ink.left(), cell.left() + 1) << text.toStdString();
        EXPECT_LE(ink.right(), cell.right() - 1) << text.toStdString();
        // The lower bound on the right edge keeps the text from being condensed more than needed:
        // its ink has to end within the last two pixels before the cell's last column.
        EXPECT_GE(ink.right(), cell.right() - 2) << text.toStdString();
    }
    const QRect cell = calendar.CellRect(0, 2); // "2初二", Monday 2 December, fits
    const int width = metrics.horizontalAdvance(calendar.CellText(0, 2));
    ASSERT_LE(width, cell.width() - 2);
    const QRect ink = InkOf(image, cell);
    // A quarter of the spare width goes to the left, not half. A text 25 pixels wide in a cell of
    // 35 starts (35 - 25) / 4 = 2 pixels in, where centring would give 5.
    const int x = cell.left() + (cell.width() - width) / 4;
    EXPECT_GE(ink.left(), x);
    // A glyph's ink may begin a little right of its origin, hence the two pixels of leeway; the
    // width below has three for the same kind of difference.
    EXPECT_LE(ink.left(), x + 2);
    EXPECT_NEAR(ink.width(), width, 3);
}

TEST_F(ShownCalendar, FitsTheWidestCaptionInsideItsCell) {
    // December 2033 starts on a Thursday, so the 22nd falls in column 3 of row 4. The current day
    // is the 15th, one row above, which leaves the measured cell without highlight.
    calendar.SetCalendarDate(Date(2033, 12, 15));
    const QImage image = Render();
    const QRect cell = calendar.CellRect(3, 4);                // Thursday 22 December 2033
    ASSERT_EQ(calendar.CellText(3, 4), QString("22闰十一月")); // the leap eleventh month
    ASSERT_GT(QFontMetrics(calendar.font()).horizontalAdvance(calendar.CellText(3, 4)),
              cell.width() - 2);
    const QRect ink = InkOf(image, cell);
    EXPECT_GE(ink.left(), cell.left() + 1);
    EXPECT_LE(ink.left(), cell.left() + 2);
    EXPECT_LE(ink.right(), cell.right() - 1);
    EXPECT_GE(ink.right(), cell.right() - 2);
}

TEST_F(ShownCalendar, DrawsTextsTallerThanTheirCellSmallerToShowThemWhole) {
    // At 16 points a Chinese character's ink is taller than a 17-pixel row.
    QFont large = calendar.font();
    large.setPointSize(16);
    calendar.setFont(large);
    calendar.SetCalendarDate(Date(2024, 12, 15));
    // Fractional and doubled scales are included because rounding to device pixels can push ink
    // over a cell's edge that holds at scale 1.
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        int texts = 0;
        for (const DrawnText& text : TextsDrawnIn(calendar, scale)) {
            ++texts;
            int col = 0;
            int row = 0;
            // The drawn text carries no cell of its own, so the cell is found from the centre of
            // its ink. The ink is in device pixels and is divided by the scale to get the widget
            // coordinates that MouseToCell takes.
            ASSERT_TRUE(
                calendar.MouseToCell((QPointF(text.Ink.center()) / scale).toPoint(), col, row))
                << text.Text.toStdString() << " at " << scale;
            // Header cells have a drawn edge inside their rectangle, which the text must not
            // touch; day cells may use their whole area.
            const int edge = row == TRxCalendar::HeaderRow ? TCustomGrid::FixedEdgeWidth : 0;
            const QRect cell = calendar.CellRect(col, row).adjusted(edge, edge, -edge, -edge);
            EXPECT_TRUE(DeviceInterior(cell, scale).contains(text.Ink))
                << text.Text.toStdString() << " at " << scale;
        }
        // Seven weekday names and the 31 days of December must turn up at least, or the loop above
        // could pass without having checked anything.
        EXPECT_GE(texts, 7 + 31) << "at " << scale;
    }
}

// --- Keys --------------------------------------------------------------------------------------

struct KeyCase {
    // Also the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* Name;
    TDateTime From;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    TDateTime To; // equal to From: nothing changes and nothing is notified
    // Checked even when the date stays, because a key could move the cell without changing the
    // date.
    int Col, Row; // the cell of To
};

// googletest finds this overload by the argument's namespace and prints the name on failure;
// otherwise it would print the structure's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.Name;
}

class Keys : public ShownCalendar, public testing::WithParamInterface<KeyCase> {};

// Start comes before the key, and the count expected afterwards covers the key alone: one
// notification for a changed date, even across a month boundary, and none otherwise.
TEST_P(Keys, StepTheDayOrMoveTheCell) {
    const KeyCase& c = GetParam();
    Start(c.From);
    QTest::keyClick(&calendar, static_cast<Qt::Key>(c.Key), c.Modifiers);
    EXPECT_EQ(calendar.CalendarDate(), c.To);
    EXPECT_EQ(notified.size(), c.To == c.From ? 0u : 1u);
    EXPECT_EQ(calendar.Col(), c.Col);
    EXPECT_EQ(calendar.Row(), c.Row);
}

constexpr auto None = Qt::NoModifier;
// Plus and minus step the day with this flag and do nothing without it, while an arrow key from
// the keypad acts like a plain arrow.
constexpr auto Keypad = Qt::KeypadModifier;

// Plain arrows step the date and cross weeks and months: Left on 1 May gives Tuesday 30 April, and
// as April 2024 starts on a Monday that is column 1, row 29 / 7 + 1 = 5. Grid keys move the cell
// and stop where no day is: Shift+Left on Monday the 13th stays in column 0, where plain Left goes
// to Sunday the 12th, and Home on 2 May stays because column 0 of row 1 is empty.
INSTANTIATE_TEST_SUITE_P(
    Grid, Keys,
    testing::Values(
        KeyCase{"Left", Date(2024, 5, 15), Qt::Key_Left, None, Date(2024, 5, 14), 1, 3},
        KeyCase{"Right", Date(2024, 5, 15), Qt::Key_Right, None, Date(2024, 5, 16), 3, 3},
        KeyCase{"LeftOnTheFirst", Date(2024, 5, 1), Qt::Key_Left, None, Date(2024, 4, 30), 1, 5},
        KeyCase{"RightOnTheLast", Date(2024, 5, 31), Qt::Key_Right, None, Date(2024, 6, 1), 5, 1},
        KeyCase{"LeftFromAMonday", Date(2024, 5, 13), Qt::Key_Left, None, Date(2024, 5, 12), 6, 2},
        KeyCase{"KeypadMinus", Date(2024, 5, 15), Qt::Key_Minus, Keypad, Date(2024, 5, 14), 1, 3},
        KeyCase{"KeypadPlus", Date(2024, 5, 31), Qt::Key_Plus, Keypad, Date(2024, 6, 1), 5, 1},
        KeyCase{"KeypadArrow", Date(2024, 5, 15), Qt::Key_Left, Keypad, Date(2024, 5, 14), 1, 3},
        KeyCase{"MainKeyboardMinus", Date(2024, 5, 15), Qt::Key_Minus, None, Date(2024, 5, 15), 2,
                3},
        KeyCase{"MainKeyboardPlus", Date(2024, 5, 15), Qt::Key_Plus, None, Date(2024, 5, 15), 2, 3},
        // With a modifier the arrows are the grid's: one cell, within the row.
        KeyCase{"ShiftLeft", Date(2024, 5, 15), Qt::Key_Left, Qt::ShiftModifier, Date(2024, 5, 14),
                1, 3},
        KeyCase{"ShiftLeftFromAMonday", Date(2024, 5, 13), Qt::Key_Left, Qt::ShiftModifier,
                Date(2024, 5, 13), 0, 3},
        KeyCase{"CtrlLeft", Date(2024, 5, 15), Qt::Key_Left, Qt::ControlModifier, Date(2024, 5, 15),
                2, 3},
        KeyCase{"AltRight", Date(2024, 5, 15), Qt::Key_Right, Qt::AltModifier, Date(2024, 5, 15), 2,
                3},
        KeyCase{"ShiftKeypadPlus", Date(2024, 5, 15), Qt::Key_Plus, Qt::ShiftModifier | Keypad,
                Date(2024, 5, 15), 2, 3},
        KeyCase{"Up", Date(2024, 5, 15), Qt::Key_Up, None, Date(2024, 5, 8), 2, 2},
        KeyCase{"Down", Date(2024, 5, 15), Qt::Key_Down, None, Date(2024, 5, 22), 2, 4},
        KeyCase{"UpStopsAtTheHeader", Date(2024, 5, 1), Qt::Key_Up, None, Date(2024, 5, 1), 2, 1},
        KeyCase{"DownStopsAtTheMonthEnd", Date(2024, 5, 29), Qt::Key_Down, None, Date(2024, 5, 29),
                2, 5},
        KeyCase{"Home", Date(2024, 5, 15), Qt::Key_Home, None, Date(2024, 5, 13), 0, 3},
        KeyCase{"End", Date(2024, 5, 15), Qt::Key_End, None, Date(2024, 5, 19), 6, 3},
        KeyCase{"HomeStopsBeforeTheMonth", Date(2024, 5, 2), Qt::Key_Home, None, Date(2024, 5, 2),
                3, 1},
        KeyCase{"PageDownIsNoGridKey", Date(2024, 5, 15), Qt::Key_PageDown, None, Date(2024, 5, 15),
                2, 3},
        KeyCase{"T", Date(2030, 1, 1), Qt::Key_T, Qt::ShiftModifier, FixedToday, 2, 3},
        KeyCase{"t", Date(2030, 1, 1), Qt::Key_T, None, FixedToday, 2, 3},
        KeyCase{"CtrlT", Date(2030, 1, 1), Qt::Key_T, Qt::ControlModifier, Date(2030, 1, 1), 1, 1},
        KeyCase{"AltT", Date(2030, 1, 1), Qt::Key_T, Qt::AltModifier, Date(2030, 1, 1), 1, 1}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

// The key T goes to today under every keyboard layout: where a layout types a letter of another
// script, by the key's place on the US layout.
struct TodayKeyCase {
    // Holds, in order, the name, the key's place, the key code Qt reports, the modifiers and the
    // typed text, so a case can let place and letter disagree.
    LayoutKey Key;
    bool Today;
};

void PrintTo(const TodayKeyCase& c, std::ostream* os) {
    PrintTo(c.Key, os);
}

class TodayKey : public ShownCalendar, public testing::WithParamInterface<TodayKeyCase> {};

TEST_P(TodayKey, GoesToTodayFromTheKeyThatTypesTOrSitsWhereTIs) {
    const TodayKeyCase& c = GetParam();
    // Far from today, so that a key that is ignored and one that goes to today give different
    // dates.
    Start(Date(2030, 1, 1));
    PressLayoutKey(c.Key);
    EXPECT_EQ(calendar.CalendarDate(), c.Today ? FixedToday : Date(2030, 1, 1));
}

constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// The place counts only where the key gives no Latin letter. Place 28 typing Cyrillic 0x0415 goes
// to today, but the same place typing Latin y on Dvorak does not, and there place 45 works because
// it types t. With place 0 there is nothing to fall back on, so the Cyrillic letter does nothing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TodayKey,
    testing::Values(TodayKeyCase{{"us", 28, Qt::Key_T, None, "t"}, true},
                    TodayKeyCase{{"us_Shift", 28, Qt::Key_T, Shift, "T"}, true},
                    TodayKeyCase{{"de", 28, Qt::Key_T, None, "t"}, true},
                    TodayKeyCase{{"fr", 28, Qt::Key_T, None, "t"}, true},
                    TodayKeyCase{{"ru", 28, 0x0415, None, "е"}, true},
                    TodayKeyCase{{"ru_Shift", 28, 0x0415, Shift, "Е"}, true},
                    TodayKeyCase{{"gr", 28, 0x03A4, None, "τ"}, true},
                    TodayKeyCase{{"il", 28, 0x05D0, None, "א"}, true},
                    TodayKeyCase{{"il_Shift", 28, Qt::Key_T, Shift, "T"}, true},
                    TodayKeyCase{{"ara", 28, 0x0641, None, "ف"}, true},
                    TodayKeyCase{{"th", 28, 0x0E30, None, "ะ"}, true},
                    // Dvorak has Latin letters of its own: T is where it types t.
                    TodayKeyCase{{"dvorak", 45, Qt::Key_T, None, "t"}, true},
                    TodayKeyCase{{"dvorak_Y", 28, Qt::Key_Y, None, "y"}, false},
                    // Other keys, T with Ctrl, and a key from no place on the keyboard stay what
                    // they are.
                    TodayKeyCase{{"ru_Ctrl", 28, 0x0415, Ctrl, "е"}, false},
                    TodayKeyCase{{"ru_K", 27, 0x041A, None, "к"}, false},
                    TodayKeyCase{{"ru_WithoutPlace", 0, 0x0415, None, "е"}, false}),
    [](const testing::TestParamInfo<TodayKeyCase>& info) {
        return std::string(info.param.Key.Name);
    });

// --- Mouse -------------------------------------------------------------------------------------

TEST_F(ShownCalendar, ClickingADayChoosesItAndNothingElseChangesTheDate) {
    QSignalSpy clicks(&calendar, &TRxCalendar::OnClick);
    // Monday's column in row 1 lies before Wednesday 1 May, so the cell is empty. The click leaves
    // the date alone but still counts as a click below.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, CellCentre(0, 1)); // empty
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, CellCentre(3, 0)); // header
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, CellCentre(2, 3)); // current, 15 May
    EXPECT_EQ(calendar.CalendarDate(), FixedToday);
    EXPECT_TRUE(notified.empty());

    QTest::mouseClick(&calendar, Qt::LeftButton, {}, CellCentre(4, 5)); // 31 May
    // "8四月", 8 May: one digit, then Chinese
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, CellCentre(2, 2));
    // Comparing the whole list checks the order and also that a click on another day notifies
    // once, not for the press and the release separately.
    EXPECT_EQ(notified, (std::vector{Date(2024, 5, 31), Date(2024, 5, 8)}));
    EXPECT_EQ(clicks.count(), 4); // every click on a day cell; the header is no cell to focus
}

TEST_F(ShownCalendar, DoubleClickIsReported) {
    QSignalSpy doubleClicks(&calendar, &TRxCalendar::OnDblClick);
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, CellCentre(3, 3));
    EXPECT_EQ(doubleClicks.count(), 1);
}

TEST_F(ShownCalendar, DoubleClickByTheDesktopsTimeAndDistance) {
    struct Case {
        const char* Name;
        int Interval;
        int Distance;
        int Apart; // pixels down, within the cell
        int Gap;   // milliseconds
        bool DoubleClick;
    };
    // The cases come in pairs around the settings. A gap of 550 ms is a double click at an
    // interval of 700 and not at 400; 6 pixels apart is one at a distance of 10, and 4 pixels is
    // not at a distance of 3.
    const Case cases[] = {
        {"within a time longer than Qt's", 700, 5, 0, 550, true},
        {"after a shorter time", 400, 5, 0, 550, false},
        {"within a distance wider than Qt's", 400, 10, 6, 100, true},
        {"beyond a distance narrower than Qt's", 400, 3, 4, 100, false},
    };
    // Starting 3 pixels below the cell's top keeps the second click inside the 17-pixel row: the
    // largest step of 6 ends at 9.
    const QPoint cell = calendar.CellRect(3, 3).topLeft() + QPoint(10, 3);
    for (const Case& c : cases) {
        QSignalSpy doubleClicks(&calendar, &TRxCalendar::OnDblClick);
        // A named object, so that the settings stay in force through ClickTwice and last until the
        // end of this round.
        const ScopedDoubleClickSettings settings(c.Interval, c.Distance);
        ClickTwice(&calendar, cell, cell + QPoint(0, c.Apart), c.Gap);
        EXPECT_EQ(doubleClicks.count(), c.DoubleClick ? 1 : 0) << c.Name;
        EXPECT_EQ(calendar.Col(), 3); // the second press chose the cell too
        EXPECT_EQ(calendar.Row(), 3);
    }
}

TEST_F(ShownCalendar, ReadOnlyKeepsTheCellFromTheMouseAndGridKeysButNotFromDateChanges) {
    calendar.SetReadOnly(true);
    // The click, Down, End and Shift+Left all work by moving the grid's cell, which read-only mode
    // blocks, so the date and the notifications stay untouched.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, CellCentre(4, 5)); // 31 May
    QTest::keyClick(&calendar, Qt::Key_Down);
    QTest::keyClick(&calendar, Qt::Key_End);
    QTest::keyClick(&calendar, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(calendar.CalendarDate(), FixedToday);
    EXPECT_TRUE(notified.empty());

    // Plain Left and the month step change the date itself, and the cell follows: 15 May, 14 May,
    // 14 June.
    QTest::keyClick(&calendar, Qt::Key_Left);
    calendar.NextMonth();
    EXPECT_EQ(calendar.CalendarDate(), Date(2024, 6, 14));
    EXPECT_EQ(calendar.Col(), 4); // Friday 14 June, the third week
    EXPECT_EQ(calendar.Row(), 3);
    QTest::keyClick(&calendar, Qt::Key_T);
    EXPECT_EQ(calendar.CalendarDate(), FixedToday);
    // One for Left, one for NextMonth and one for T; the blocked inputs above added none.
    EXPECT_EQ(notified.size(), 3u);
}

} // namespace
