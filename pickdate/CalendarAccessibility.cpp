// SPDX-License-Identifier: MIT
// The spoken date, the grid's accessibility factory and events, and the dialog's accessible
// texts.
#include "CalendarAccessibility.h"

#include "LunarCaption.h"
#include "TRxCalendar.h"
#include "TRxCalendarAccessible.h"
#include "lunar/Lunar.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <array>

namespace {

// Weekday numerals after 星期, Sunday first as DayOfWeek counts.
constexpr std::array<const char*, 7> WeekdayNumerals{"日", "一", "二", "三", "四", "五", "六"};

QAccessibleInterface* CalendarAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TRxCalendar::staticMetaObject.className())) {
        if (auto* calendar = qobject_cast<TRxCalendar*>(object)) {
            return new TRxCalendarAccessible(calendar);
        }
    }
    return nullptr;
}

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(CalendarAccessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

// The current day's cell takes the focus of assistive technology, while the grid has the focus.
void AnnounceCurrentCellFocus(TRxCalendar& calendar) {
    if (!calendar.hasFocus()) {
        return;
    }
    QAccessibleEvent focus(&calendar, QAccessible::Focus);
    focus.setChild(TRxCalendarAccessible::ChildIndexOfDay(calendar.Day()));
    QAccessible::updateAccessibility(&focus);
}

// When the grid gets the focus, Qt announces the grid as a whole, after the focus-in event; the
// current day is announced after that, as a screen reader's user wants to hear it.
class FocusAnnouncer final : public QObject {
public:
    explicit FocusAnnouncer(TRxCalendar& calendar)
        : QObject(&calendar)
        , m_calendar(calendar) {
        calendar.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            QTimer::singleShot(0, this, [this] { AnnounceCurrentCellFocus(m_calendar); });
        }
        return false;
    }

private:
    TRxCalendar& m_calendar;
};

// The dialog's controls by object name: whether the hint names it, and the description.
struct ControlTexts {
    const char* ObjectName;
    bool NamedByHint;
    const char* Description;
};
constexpr std::array<ControlTexts, 8> DateDialogControlTexts{{
    {"PrevYearBtn", true, "快捷键 Ctrl+Page Up"},
    {"PrevMonthBtn", true, "快捷键 Page Up"},
    {"NextMonthBtn", true, "快捷键 Page Down"},
    {"NextYearBtn", true, "快捷键 Ctrl+Page Down"},
    {"TitleLabel", false, "当前年月，双击回到今天"},
    {"Calendar", false,
     "方向键选日，Page Up、Page Down 换月，Ctrl+Page Up、Ctrl+Page Down 换年，T 回到今天"},
    {"OkButton", false, "快捷键 Enter"},
    {"CancelButton", false, "快捷键 Esc"},
}};

} // namespace

QString SpokenDate(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    QString text = QString("%1年%2月%3日 星期%4")
                       .arg(parts.Year)
                       .arg(parts.Month)
                       .arg(parts.Day)
                       .arg(QString::fromUtf8(WeekdayNumerals[DayOfWeek(date)]));
    if (const auto lunar = Lunar::SolarToLunar(parts.Year, parts.Month, parts.Day)) {
        text +=
            QString(" 农历") + QString::fromStdString(LunarMonthDayName(lunar->Month, lunar->Day));
    }
    return QString::fromStdString(
        WithDayNames(text.toStdString(), parts.Year, parts.Month, parts.Day));
}

void AttachCalendarAccessibility(TRxCalendar& calendar) {
    InstallFactory();
    new FocusAnnouncer(calendar);
}

void NotifyCalendarUpdated(TRxCalendar& calendar, bool dayOnly) {
    // Nothing is announced while the grid is being built or is hidden.
    if (!QAccessible::isActive() || !calendar.isVisible()) {
        return;
    }
    if (!dayOnly) {
        QAccessibleTableModelChangeEvent reset(&calendar,
                                               QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    QAccessibleEvent selection(&calendar, QAccessible::Selection);
    selection.setChild(TRxCalendarAccessible::ChildIndexOfDay(calendar.Day()));
    QAccessible::updateAccessibility(&selection);
    AnnounceCurrentCellFocus(calendar);
}

void DescribeDateDialogControls(QWidget& dialog) {
    for (const ControlTexts& texts : DateDialogControlTexts) {
        auto* control = dialog.findChild<QWidget*>(QString::fromUtf8(texts.ObjectName));
        if (control == nullptr) {
            continue;
        }
        if (texts.NamedByHint) {
            control->setAccessibleName(control->toolTip());
        }
        control->setAccessibleDescription(QString::fromUtf8(texts.Description));
    }
}
