// SPDX-License-Identifier: MIT
// The date dialog to assistive technology: names and roles, the grid as a table of day cells,
// and the events a screen reader hears when the day or the month changes.
#include "CalendarTestSupport.h"

#include "pickdate/TSelectDateDlg.h"
#include "platform/Locale.h"
#include "platform/TButton.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// One event as the update handler saw it.
struct RecordedEvent {
    // The fields are copies taken while the event is delivered, because the cell behind it may be
    // gone by the time a test looks.
    QAccessible::Event Type;
    QAccessible::Role Role;
    QString Name;
    // Tells two objects of the same name apart, and can be looked up later without holding a
    // pointer.
    QAccessible::Id Id;
};

// The update handler is a plain function with no context argument, so it reaches the fixture's
// list through this pointer. It is null while no fixture is alive.
std::vector<RecordedEvent>* g_recorded = nullptr;

// Whether assistive technology listens is the platform's to say; on the offscreen platform only
// this switches it on. Qt sends no accessibility events while it is off.
void SetAssistiveTechnologyListening(bool listening) {
    // The chain is not checked for null, so it needs a running application whose platform plugin
    // offers accessibility.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(listening);
}

void RecordEvent(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    // Events without an interface have no role or name to record, and events outside a fixture
    // have no list to go to.
    if (g_recorded == nullptr || iface == nullptr) {
        return;
    }
    g_recorded->push_back({event->type(), iface->role(), iface->text(QAccessible::Name),
                           QAccessible::uniqueId(iface)});
}

// Whether a recorded event is of a type, on an object of a role and name.
bool Is(const RecordedEvent& e, QAccessible::Event type, QAccessible::Role role,
        const QString& name) {
    // All three must match, so a focus event on the right cell with an outdated name does not
    // count.
    return e.Type == type && e.Role == role && e.Name == name;
}

// Used as a trace for failing checks. Types and roles are printed in hexadecimal, as Qt's headers
// list them.
std::string Describe(const std::vector<RecordedEvent>& events) {
    std::string text;
    for (const RecordedEvent& e : events) {
        text += QString("  event 0x%1 role 0x%2 \"%3\"\n")
                    .arg(static_cast<int>(e.Type), 0, 16)
                    .arg(static_cast<int>(e.Role), 0, 16)
                    .arg(e.Name)
                    .toStdString();
    }
    return text;
}

// The shown date dialog with assistive technology listening, under a fixed today (15 May 2024),
// recording every accessibility event.
class AccessibleDialog : public testing::Test {
protected:
    // The members are initialized before this body runs, so the fixed today is in force and the
    // event list exists when the handler is given its address. The handler and the listening
    // switch come before the dialog, so that events from its creation and showing are recorded
    // too.
    AccessibleDialog()
        : m_previousFont(QApplication::font()) {
        QFont font("DejaVu Sans");
        font.setPointSize(9);
        // The font belongs to the whole application, so it is set before the dialog lays itself
        // out and put back by the destructor.
        QApplication::setFont(font);
        g_recorded = &events;
        m_previousHandler = QAccessible::installUpdateHandler(RecordEvent);
        SetAssistiveTechnologyListening(true);
        dialog = std::make_unique<TSelectDateDlg>();
        dialog->SetDate(FixedToday);
        dialog->show();
        // The focus checks need an active window. This is EXPECT because a fatal assertion returns
        // from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // Lets pending events arrive now. The list is not emptied here, so a test that looks at
        // events clears it first.
        QCoreApplication::processEvents();
    }
    ~AccessibleDialog() override {
        // The dialog goes first, while the handler and the list it writes to are still there; the
        // pointer is cleared before the list itself is destroyed.
        dialog.reset();
        SetAssistiveTechnologyListening(false);
        QAccessible::installUpdateHandler(m_previousHandler);
        g_recorded = nullptr;
        QApplication::setFont(m_previousFont);
    }

    QAccessibleInterface* Accessible(QObject* object) const {
        // Qt creates the interface on first request, caches it and owns it, so tests must not
        // delete it.
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* Accessible(const char* objectName) const {
        auto* child = dialog->findChild<QWidget*>(objectName);
        // Reports a missing child by name and goes on; the null returned below is for the caller
        // to check.
        EXPECT_NE(child, nullptr) << objectName;
        return child ? Accessible(child) : nullptr;
    }
    QAccessibleInterface* Grid() const { return Accessible(dialog->Calendar); }
    QAccessibleTableInterface* Table() const { return Grid()->tableInterface(); }
    QAccessibleInterface* CurrentCell() const {
        // Anything but exactly one selected cell gives null, so no selection and a double
        // selection both show up as a failure.
        const QList<QAccessibleInterface*> selected = Table()->selectedCells();
        return selected.size() == 1 ? selected.front() : nullptr;
    }
    QString CurrentCellName() const {
        QAccessibleInterface* cell = CurrentCell();
        // Without a current cell the name is empty, so a comparison fails instead of dereferencing
        // null.
        return cell ? cell->text(QAccessible::Name) : QString();
    }

    // Declared before the dialog and therefore destroyed after it, so the dialog never outlives
    // the fixed today.
    ScopedToday today{FixedToday};
    ScopedMessageRecorder messages;
    std::vector<RecordedEvent> events;
    std::unique_ptr<TSelectDateDlg> dialog;

private:
    QFont m_previousFont;
    QAccessible::UpdateHandler m_previousHandler = nullptr;
};

// --- Names and roles ---------------------------------------------------------------------------

TEST_F(AccessibleDialog, NamesEveryControlByItsHintOrCaption) {
    struct Control {
        const char* ObjectName;
        QAccessible::Role Role;
        const char* Name;
    };
    for (const Control& c : {
             Control{"PrevYearBtn", QAccessible::Button, "前一年份"},
             Control{"PrevMonthBtn", QAccessible::Button, "前一个月"},
             Control{"NextMonthBtn", QAccessible::Button, "后一个月"},
             Control{"NextYearBtn", QAccessible::Button, "后一年份"},
             Control{"OkButton", QAccessible::Button, "确定"},
             Control{"CancelButton", QAccessible::Button, "取消"},
             Control{"TitleLabel", QAccessible::StaticText, "2024年05月"},
             Control{"Calendar", QAccessible::Table, "日历"},
         }) {
        SCOPED_TRACE(c.ObjectName);
        QAccessibleInterface* iface = Accessible(c.ObjectName);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.Role);
        // The expected names are UTF-8 bytes in plain char strings and have to be decoded before
        // comparing.
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.Name));
    }
    QAccessibleInterface* window = Accessible(dialog.get());
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8(DateDialogCaption));
    // A navigation button's name is its hint, whatever the hint says.
    for (const char* name : {"PrevYearBtn", "PrevMonthBtn", "NextMonthBtn", "NextYearBtn"}) {
        auto* button = dialog->findChild<QWidget*>(name);
        EXPECT_EQ(Accessible(button)->text(QAccessible::Name), button->toolTip()) << name;
    }
}

TEST_F(AccessibleDialog, LeavesNoObjectUnnamedButThePanels) {
    // Every object a screen reader can land on has a name; only the panels, mere containers,
    // have none, so that moving between them announces nothing extra.
    std::vector<QAccessibleInterface*> pending{Accessible(dialog.get())};
    int visited = 0;
    while (!pending.empty()) {
        QAccessibleInterface* iface = pending.back();
        pending.pop_back();
        ++visited;
        // Client is the role Qt gives a plain widget, which is how the panels are told from
        // everything else.
        const bool panel = iface->role() == QAccessible::Client;
        // The two flags must differ: for a panel the right side is false, so the name has to be
        // empty; for any other object it is true, so the name must not be empty.
        EXPECT_NE(iface->text(QAccessible::Name).isEmpty(), !panel)
            << "role 0x" << std::hex << iface->role() << " object "
            << (iface->object() ? iface->object()->objectName().toStdString() : "(cell)");
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            // An object must deliver every child it counts; a null here would also break the walk.
            ASSERT_NE(child, nullptr) << i;
            // Screen readers walk upwards as well, so the link has to hold in both directions.
            EXPECT_EQ(child->parent(), iface);
            pending.push_back(child);
        }
    }
    // The dialog, 3 panels, title, 4 + 2 buttons, the grid, 7 headers and 31 days.
    EXPECT_EQ(visited, 1 + 3 + 1 + 6 + 1 + 7 + 31);
}

// The key a description names after "快捷键 ", e.g. "Ctrl+Page Up".
bool ParseShortcut(const QString& description, Qt::Key& key, Qt::KeyboardModifiers& modifiers) {
    // The space belongs to the prefix, so what remains is the bare key text.
    const QString prefix = "快捷键 ";
    if (!description.startsWith(prefix)) {
        return false;
    }
    QString text = description.mid(prefix.size());
    // Cleared first, so a description without Ctrl gives no modifiers whatever the caller passed
    // in.
    modifiers = {};
    if (text.startsWith("Ctrl+")) {
        modifiers = Qt::ControlModifier;
        // Drops the five characters of "Ctrl+", so "Ctrl+Page Up" leaves "Page Up", which the map
        // below turns into the Page Up key.
        text = text.mid(5);
    }
    // The text must match a whole entry. "Enter" stands for the main Return key, not the one on
    // the keypad, which Qt codes separately.
    const std::map<QString, Qt::Key> keys{{"Page Up", Qt::Key_PageUp},
                                          {"Page Down", Qt::Key_PageDown},
                                          {"Enter", Qt::Key_Return},
                                          {"Esc", Qt::Key_Escape}};
    const auto found = keys.find(text);
    // An unknown key fails the parse and leaves the key argument untouched, so the callers stop
    // before pressing anything.
    if (found == keys.end()) {
        return false;
    }
    key = found->second;
    return true;
}

// Clicks the button and presses the described key from the same date, then compares the two
// results, so no expected date has to be written down.
TEST_F(AccessibleDialog, ANavigationButtonDescribesTheKeyThatDoesTheSame) {
    for (const char* name : {"PrevYearBtn", "PrevMonthBtn", "NextMonthBtn", "NextYearBtn"}) {
        SCOPED_TRACE(name);
        auto* button = dialog->findChild<QWidget*>(name);
        Qt::Key key{};
        Qt::KeyboardModifiers modifiers;
        ASSERT_TRUE(
            ParseShortcut(Accessible(button)->text(QAccessible::Description), key, modifiers));
        dialog->SetDate(FixedToday);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 8));
        const TDateTime clicked = dialog->GetDate();
        // Goes back to the start, otherwise the key would take a second step from the clicked
        // date.
        dialog->SetDate(FixedToday);
        QTest::keyClick(dialog->Calendar, key, modifiers);
        // Without this, a button and a key that both did nothing would agree and pass.
        EXPECT_NE(clicked, FixedToday);
        EXPECT_EQ(dialog->GetDate(), clicked);
    }
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ClosingButton : public AccessibleDialog, public testing::WithParamInterface<const char*> {};

TEST_P(ClosingButton, DescribesTheKeyThatGivesItsResult) {
    auto* button = dialog->findChild<TButton*>(GetParam());
    ASSERT_NE(button, nullptr);
    Qt::Key key{};
    Qt::KeyboardModifiers modifiers;
    ASSERT_TRUE(ParseShortcut(Accessible(button)->text(QAccessible::Description), key, modifiers));
    // The key goes to the grid, not the button, so the dialog has to act on it while the grid has
    // the focus.
    QTest::keyClick(dialog->Calendar, key, modifiers);
    // The expected result is read from the button itself, which ties the described key to that
    // very button.
    EXPECT_EQ(dialog->ModalResult(), button->ModalResult());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClosingButton, testing::Values("OkButton", "CancelButton"));

TEST_F(AccessibleDialog, TheGridDescribesItsKeys) {
    const QString keys = Accessible("Calendar")->text(QAccessible::Description);
    // The space after T keeps a T inside some other word from passing for the key.
    for (const char* key : {"方向键", "Page Up", "Page Down", "Ctrl+Page Up", "T "}) {
        EXPECT_TRUE(keys.contains(QString::fromUtf8(key))) << key;
    }
}

// --- The grid as a table -----------------------------------------------------------------------

struct MonthShape {
    // Becomes part of the test's name, so it is limited to letters, digits and underscores.
    const char* Name;
    // Any day of the month will do, since the expectations use only its year and month.
    TDateTime Date;
    int Days;
    int FirstColumn; // of day 1, the week starting on Monday
    // Equals (FirstColumn + Days + 6) / 7 + 1; for May 2024, (2 + 31 + 6) / 7 + 1 = 6.
    int Rows;        // the header row and the weeks
};

void PrintTo(const MonthShape& m, std::ostream* os) {
    *os << m.Name;
}

class TableShape : public AccessibleDialog, public testing::WithParamInterface<MonthShape> {};

// Checks that four ways to reach a cell agree: by row and column, by child index, by screen
// position and through the cell's own account of its place.
TEST_P(TableShape, HasSevenWeekdayColumnsAndOneCellPerDay) {
    const MonthShape& m = GetParam();
    dialog->SetDate(m.Date);
    const TDateParts month = DecodeDate(m.Date);
    QAccessibleTableInterface* table = Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 7);
    EXPECT_EQ(table->rowCount(), m.Rows);
    // The seven headers come first among the children and the days follow, with no entries for
    // empty slots.
    EXPECT_EQ(Grid()->childCount(), 7 + m.Days);

    // Row 0 holds the headers: the locale's weekday names, the week starting on Monday.
    for (int column = 0; column < 7; ++column) {
        QAccessibleInterface* header = table->cellAt(0, column);
        ASSERT_NE(header, nullptr) << column;
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        // The remainder keeps the weekday index within 0 to 6 when counting on from Monday runs
        // past the end.
        EXPECT_EQ(header->text(QAccessible::Name), ShortDayName((Mon + column) % 7));
        // Compares pointers: both routes must hand out the same object, not merely an equal one.
        EXPECT_EQ(header, Grid()->child(column));
        EXPECT_EQ(table->columnDescription(column), ShortDayName((Mon + column) % 7));
        // Both the rectangle and childAt work in screen coordinates.
        EXPECT_EQ(Grid()->childAt(header->rect().center().x(), header->rect().center().y()),
                  header);
    }

    // Every day has a cell where the grid shows it, named by its date, under its weekday.
    for (int day = 1; day <= m.Days; ++day) {
        SCOPED_TRACE(day);
        // The added 1 skips the header row. For 15 May 2024, 2 + 15 - 1 = 16, which gives row 16 /
        // 7 + 1 = 3 and column 16 % 7 = 2, a Wednesday.
        const int row = (m.FirstColumn + day - 1) / 7 + 1;
        const int column = (m.FirstColumn + day - 1) % 7;
        QAccessibleInterface* cell = table->cellAt(row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        // Only the start is compared here; the weekday, the lunar date and the festivals have
        // their own test below.
        EXPECT_TRUE(
            cell->text(QAccessible::Name)
                .startsWith(
                    QString("%1年%2月%3日 星期").arg(month.Year).arg(month.Month).arg(day)));
        // Days follow the seven headers, so day 1 is child 7 and day 15 is child 21.
        const int index = 7 + day - 1;
        EXPECT_EQ(Grid()->child(index), cell);
        EXPECT_EQ(Grid()->indexOfChild(cell), index);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), row);
        EXPECT_EQ(place->columnIndex(), column);
        EXPECT_EQ(place->table(), Grid());
        ASSERT_EQ(place->columnHeaderCells().size(), 1);
        EXPECT_EQ(place->columnHeaderCells().front(), table->cellAt(0, column));
        // CellRect takes the column first, whereas cellAt takes the row first. Its rectangle is
        // relative to the widget, so the corner is mapped to the screen and the size kept.
        const QRect drawn = dialog->Calendar->CellRect(column, row);
        EXPECT_EQ(cell->rect(),
                  QRect(dialog->Calendar->mapToGlobal(drawn.topLeft()), drawn.size()));
        EXPECT_EQ(Grid()->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }

    // The grid's empty cells do not exist for a screen reader.
    for (int slot = 0; slot < 7 * (m.Rows - 1); ++slot) {
        // The reverse of the mapping above, with slots counted from the first week row. In May
        // 2024 slot 0 gives -1, an empty cell, and slot 2 gives day 1.
        const int day = slot - m.FirstColumn + 1;
        if (day < 1 || day > m.Days) {
            EXPECT_EQ(table->cellAt(slot / 7 + 1, slot % 7), nullptr) << "slot " << slot;
        }
    }
    // One past the last row and one past the last child must answer null.
    EXPECT_EQ(table->cellAt(m.Rows, 0), nullptr);
    EXPECT_EQ(Grid()->child(7 + m.Days), nullptr);
    // The last cell of the grid never holds a day.
    const QPoint empty = dialog->Calendar->mapToGlobal(dialog->Calendar->CellRect(6, 6).center());
    // This is slot 41. Even in a month that starts in the last column it would be day 41 - 6 + 1 =
    // 36, so a point inside the widget has to answer null.
    EXPECT_EQ(Grid()->childAt(empty.x(), empty.y()), nullptr);
}

// The shapes cover tables of four, five and six weeks, and a leap February.
INSTANTIATE_TEST_SUITE_P(Months, TableShape,
                         testing::Values(
                             // February 2021 starts on a Monday and fills four weeks exactly.
                             MonthShape{"February2021", Date(2021, 2, 10), 28, 0, 5},
                             MonthShape{"May2024", Date(2024, 5, 15), 31, 2, 6},
                             // September 2024 starts on a Sunday and touches six weeks.
                             MonthShape{"September2024", Date(2024, 9, 30), 30, 6, 7},
                             MonthShape{"February2024", Date(2024, 2, 29), 29, 3, 6}),
                         [](const testing::TestParamInfo<MonthShape>& info) {
                             return std::string(info.param.Name);
                         });

struct SpokenDay {
    TDateTime Date;
    // The whole expected name, compared exactly, including the separators between its parts.
    const char* Name;
};

void PrintTo(const SpokenDay& d, std::ostream* os) {
    *os << d.Name;
}

class DayCellName : public AccessibleDialog, public testing::WithParamInterface<SpokenDay> {};

TEST_P(DayCellName, IsTheWholeGregorianAndLunarDate) {
    // Setting the date makes that day the selected cell, whose name is then read back.
    dialog->SetDate(GetParam().Date);
    EXPECT_EQ(CurrentCellName(), QString::fromUtf8(GetParam().Name));
}

// Outside the lunar table the lunar part is left out, but a solar term still appears, as on 6
// January 1900. Two occasions on one day are joined by "、", and a leap month carries "闰".
INSTANTIATE_TEST_SUITE_P(
    Dates, DayCellName,
    testing::Values(SpokenDay{Date(2024, 5, 15), "2024年5月15日 星期三 农历四月初八"},
                    SpokenDay{Date(2020, 5, 23), "2020年5月23日 星期六 农历闰四月初一"},
                    SpokenDay{Date(2020, 1, 24), "2020年1月24日 星期五 农历十二月三十 除夕"},
                    SpokenDay{Date(2024, 2, 10), "2024年2月10日 星期六 农历正月初一 春节"},
                    SpokenDay{Date(2024, 11, 1), "2024年11月1日 星期五 农历十月初一"},
                    // Festivals and solar terms after the lunar date.
                    SpokenDay{Date(2019, 2, 4), "2019年2月4日 星期一 农历十二月三十 除夕、立春"},
                    SpokenDay{Date(2024, 5, 1), "2024年5月1日 星期三 农历三月廿三 劳动节"},
                    SpokenDay{Date(2024, 5, 5), "2024年5月5日 星期日 农历三月廿七 立夏"},
                    SpokenDay{Date(2024, 5, 20), "2024年5月20日 星期一 农历四月十三 小满"},
                    SpokenDay{Date(2034, 1, 1), "2034年1月1日 星期日 农历闰十一月十一 元旦"},
                    // The first and the last day of the lunar table, and the days beyond it.
                    SpokenDay{Date(1900, 1, 31), "1900年1月31日 星期三 农历正月初一 春节"},
                    SpokenDay{Date(1900, 1, 30), "1900年1月30日 星期二"},
                    SpokenDay{Date(1900, 1, 6), "1900年1月6日 星期六 小寒"},
                    SpokenDay{Date(2100, 12, 31), "2100年12月31日 星期五 农历十二月初一"},
                    SpokenDay{Date(2101, 1, 1), "2101年1月1日 星期六"}));

TEST_F(AccessibleDialog, TheCurrentDayIsTheFocusedAndSelectedCell) {
    QAccessibleInterface* current = CurrentCell();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), "2024年5月15日 星期三 农历四月初八");
    EXPECT_TRUE(current->state().selected);
    EXPECT_TRUE(current->state().focused);
    EXPECT_TRUE(current->state().focusable);
    EXPECT_EQ(Grid()->focusChild(), current);
    EXPECT_EQ(Table()->selectedCellCount(), 1);
    EXPECT_TRUE(current->tableCellInterface()->isSelected());
    // Today says so.
    EXPECT_EQ(current->text(QAccessible::Description), "今天");

    // Child 7 + 16 - 1 = 22 is 16 May, a day that is neither current nor today.
    QAccessibleInterface* other = Grid()->child(7 + 16 - 1);
    EXPECT_FALSE(other->state().selected);
    EXPECT_FALSE(other->state().focused);
    EXPECT_TRUE(other->state().selectable);
    EXPECT_TRUE(other->text(QAccessible::Description).isEmpty());

    // With the focus elsewhere the day stays selected, but is no longer focused.
    dialog->findChild<QWidget*>("OkButton")->setFocus();
    // The month has not changed, so the cell fetched at the start is still the live object and
    // reports its new state.
    EXPECT_TRUE(current->state().selected);
    EXPECT_FALSE(current->state().focused);
    EXPECT_EQ(Grid()->focusChild(), nullptr);
}

// --- Events ------------------------------------------------------------------------------------

struct Step {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // The full name of the day the key leads to from 15 May 2024.
    const char* Announced;
    // Whether the key leaves the month, and so whether the cells are expected to be replaced.
    bool NewMonth;
};

void PrintTo(const Step& s, std::ostream* os) {
    *os << s.Name;
}

class Announcement : public AccessibleDialog, public testing::WithParamInterface<Step> {};

// Presses one key and checks the recorded events, their order and the identity of the cells
// involved.
TEST_P(Announcement, NamesTheNewDayAsTheFocusedCell) {
    const Step& step = GetParam();
    // An id is kept instead of the pointer because a new month destroys the cell; looking up the
    // id then gives null.
    const QAccessible::Id before = QAccessible::uniqueId(CurrentCell());
    // Drops what showing the dialog recorded, so that only the key's events remain.
    events.clear();
    QTest::keyClick(dialog->Calendar, step.Key, step.Modifiers);
    QCoreApplication::processEvents();

    const QString announced = QString::fromUtf8(step.Announced);
    // Has one entry per event in the same order, so positions in the two vectors can be compared.
    std::vector<QAccessible::Event> seen;
    for (const RecordedEvent& e : events) {
        seen.push_back(e.Type);
    }
    SCOPED_TRACE(Describe(events));
    // A new month renews the table before its day is announced; a day step does not.
    const auto reset = std::find(seen.begin(), seen.end(), QAccessible::TableModelChanged);
    const auto focus = std::find_if(events.begin(), events.end(), [&](const RecordedEvent& e) {
        return Is(e, QAccessible::Focus, QAccessible::Cell, announced);
    });
    // Fatal, because the iterator is dereferenced further down.
    ASSERT_NE(focus, events.end());
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const RecordedEvent& e) {
        return Is(e, QAccessible::Selection, QAccessible::Cell, announced);
    }));
    if (step.NewMonth) {
        ASSERT_NE(reset, seen.end());
        // The table must be renewed first, or a screen reader would look up the announced cell in
        // the old month.
        EXPECT_LT(reset - seen.begin(), focus - events.begin());
        // The cells of the old month are gone: the new day is a new object to a screen reader.
        EXPECT_EQ(QAccessible::accessibleInterface(before), nullptr);
    } else {
        EXPECT_EQ(reset, seen.end());
        // Within a month the old cell must survive, so that its object can still be asked about.
        EXPECT_NE(QAccessible::accessibleInterface(before), nullptr);
    }
    // The last focus a screen reader hears is the new day, which the table agrees is current.
    const auto lastFocus = std::find_if(events.rbegin(), events.rend(), [](const RecordedEvent& e) {
        // Searching from the back always finds something, since a focus event was already asserted
        // above.
        return e.Type == QAccessible::Focus;
    });
    EXPECT_EQ(lastFocus->Name, announced);
    // The same name is not enough: the last focus must be on the very object found first.
    EXPECT_EQ(lastFocus->Id, focus->Id);
    EXPECT_EQ(CurrentCellName(), announced);
    EXPECT_TRUE(CurrentCell()->state().focused);
    EXPECT_NE(QAccessible::uniqueId(CurrentCell()), before);
}

// The arrow keys move by one day or by seven, so Up leads from the 15th to the 8th. Page Down
// moves a month, and with Ctrl a year, each keeping the day of the month.
INSTANTIATE_TEST_SUITE_P(
    Keys, Announcement,
    testing::Values(
        Step{"Left", Qt::Key_Left, {}, "2024年5月14日 星期二 农历四月初七", false},
        Step{"Right", Qt::Key_Right, {}, "2024年5月16日 星期四 农历四月初九", false},
        Step{"Up", Qt::Key_Up, {}, "2024年5月8日 星期三 农历四月初一", false},
        Step{"Down", Qt::Key_Down, {}, "2024年5月22日 星期三 农历四月十五", false},
        Step{"PageDown", Qt::Key_PageDown, {}, "2024年6月15日 星期六 农历五月初十", true},
        Step{"PageUp", Qt::Key_PageUp, {}, "2024年4月15日 星期一 农历三月初七", true},
        Step{"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier,
             "2025年5月15日 星期四 农历四月十八", true}),
    [](const testing::TestParamInfo<Step>& info) { return std::string(info.param.Name); });

TEST_F(AccessibleDialog, AMonthStepAnnouncesTheNewTitle) {
    events.clear();
    QTest::keyClick(dialog->Calendar, Qt::Key_PageDown);
    SCOPED_TRACE(Describe(events));
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const RecordedEvent& e) {
        return Is(e, QAccessible::NameChanged, QAccessible::StaticText, "2024年06月");
    }));
    // June has 30 days, so the table has already been rebuilt along with the title.
    EXPECT_EQ(Grid()->childCount(), 7 + 30);
    EXPECT_EQ(Accessible("TitleLabel")->text(QAccessible::Name), "2024年06月");
}

TEST_F(AccessibleDialog, ClickingADayAnnouncesIt) {
    // Column 4 is Friday, and row 4 the fourth week: (4 - 1) * 7 + 4 - 2 + 1 = 24, with day 1 in
    // column 2.
    const QRect cell = dialog->Calendar->CellRect(4, 4); // Friday 24 May
    events.clear();
    QTest::mouseClick(dialog->Calendar, Qt::LeftButton, {}, cell.center());
    SCOPED_TRACE(Describe(events));
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    // The day's focus has to be the final event, so nothing is announced after it.
    EXPECT_TRUE(Is(events.back(), QAccessible::Focus, QAccessible::Cell,
                   "2024年5月24日 星期五 农历四月十七"));
}

TEST_F(AccessibleDialog, GettingTheFocusAnnouncesTheCurrentDayAfterTheGrid) {
    // The grid has the focus at the start, and focusing it again would send no event, so the focus
    // is moved away first.
    dialog->findChild<QWidget*>("OkButton")->setFocus();
    events.clear();
    dialog->Calendar->setFocus();
    QCoreApplication::processEvents();
    SCOPED_TRACE(Describe(events));
    std::vector<RecordedEvent> focus;
    std::copy_if(events.begin(), events.end(), std::back_inserter(focus),
                 [](const RecordedEvent& e) { return e.Type == QAccessible::Focus; });
    // Exactly two: an extra one would have the screen reader speak twice.
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_TRUE(Is(focus[0], QAccessible::Focus, QAccessible::Table, "日历"));
    EXPECT_TRUE(
        Is(focus[1], QAccessible::Focus, QAccessible::Cell, "2024年5月15日 星期三 农历四月初八"));
}

TEST_F(AccessibleDialog, AHiddenGridAnnouncesNothing) {
    dialog->hide();
    // Cleared after hiding, so events caused by the hiding itself do not count.
    events.clear();
    dialog->Calendar->NextMonth();
    dialog->Calendar->NextDay();
    // Looks at the grid and its cells alone; events from other controls, such as the title, are
    // allowed.
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const RecordedEvent& e) {
        return e.Role == QAccessible::Table || e.Role == QAccessible::Cell;
    })) << Describe(events);
    // Its table still describes the date it holds.
    EXPECT_EQ(CurrentCellName(), "2024年6月16日 星期日 农历五月十一");
}

} // namespace
