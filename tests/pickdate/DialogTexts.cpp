// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The date dialog's texts, its hint's and its message box's, each with its area.
#include "DialogTexts.h"

#include "tests/EncodeDate.h"
#include "tests/TextInk.h"

#include "pickdate/TRxCalendar.h"
#include "pickdate/TSelectDateDlg.h"
#include "platform/TLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolTip>

namespace {

// An area of a window that one control paints a text in, in the window's logical pixels.
struct Area {
    std::string Where;
    const QWidget* Painter;
    QRect Rect;
    QString Expected;
};

QRect InWindow(const QWidget& widget, const QRect& rect) {
    return rect.translated(widget.mapTo(widget.window(), QPoint(0, 0)));
}

// A push button's text lies inside the frame the style draws around it.
Area ButtonArea(const std::string& where, const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    return {where, &button, InWindow(button, button.rect().adjusted(frame, frame, -frame, -frame)),
            button.text()};
}

// A label's text lies inside its frame (a label without a frame: inside the label).
Area LabelArea(const std::string& where, const QLabel& label) {
    return {where, &label, InWindow(label, label.contentsRect()), label.text()};
}

// Each text goes to the area of its painter that holds the centre of its ink; one that no area
// holds is a text of its own, outside every area.
std::vector<TextInArea> Collect(QWidget& window, qreal scale, const std::vector<Area>& areas) {
    std::vector<TextInArea> placed;
    for (const Area& area : areas) {
        placed.push_back({area.Where, area.Expected, {}, {}, DeviceInterior(area.Rect, scale)});
    }
    for (const DrawnText& text : TextsDrawnIn(window, scale)) {
        // A space has no ink: it goes with its painter's first area.
        TextInArea* home = nullptr;
        for (size_t i = 0; i < areas.size(); ++i) {
            if (areas[i].Painter == text.Widget &&
                (text.Ink.isEmpty() || placed[i].Area.contains(text.Ink.center()))) {
                home = &placed[i];
                break;
            }
        }
        if (!home) {
            const QString painter = text.Widget ? text.Widget->objectName() : QString("?");
            placed.push_back({"outside every area (painted by " + painter.toStdString() + ")",
                              QString(),
                              {},
                              {},
                              {}});
            home = &placed.back();
        }
        home->Text += text.Text;
        home->Ink |= text.Ink;
    }
    return placed;
}

const QWidget& Child(const QWidget& parent, const char* name) {
    const auto* child = parent.findChild<const QWidget*>(name);
    if (!child) {
        qFatal("no control %s", name);
    }
    return *child;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const TextInArea& text) {
    const auto rect = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height());
    };
    return out << text.Where << ": \"" << text.Text.toStdString() << "\" (to show \""
               << text.Expected.toStdString() << "\"), ink " << rect(text.Ink) << " in "
               << rect(text.Area);
}

std::vector<TextInArea> DialogTexts(TSelectDateDlg& dialog, qreal scale) {
    std::vector<Area> areas;
    // The title may use the top panel inside its bevels, between the month buttons.
    const QWidget& panel = *dialog.TitleLabel->parentWidget();
    const QRect inside = panel.contentsRect();
    const QRect prevMonth = Child(panel, "PrevMonthBtn").geometry();
    const QRect nextMonth = Child(panel, "NextMonthBtn").geometry();
    const QRect title(QPoint(prevMonth.right() + 1, inside.top()),
                      QPoint(nextMonth.left() - 1, inside.bottom()));
    areas.push_back(
        {"title", dialog.TitleLabel, InWindow(panel, title), dialog.TitleLabel->Caption()});

    const TRxCalendar& grid = *dialog.Calendar;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            QRect cell = grid.CellRect(col, row);
            if (row == TRxCalendar::HeaderRow) {
                cell.adjust(1, 1, -1, -1); // inside its raised edge
            }
            areas.push_back({"cell " + std::to_string(col) + "," + std::to_string(row), &grid,
                             InWindow(grid, cell), grid.CellText(col, row)});
        }
    }
    for (const char* name : {"OkButton", "CancelButton"}) {
        areas.push_back(ButtonArea(name, *dialog.findChild<QAbstractButton*>(name)));
    }
    return Collect(dialog, scale, areas);
}

std::vector<TextInArea> HintTexts(TSelectDateDlg& dialog, int col, int row, qreal scale) {
    TRxCalendar& grid = *dialog.Calendar;
    const QPoint at = grid.CellRect(col, row).center();
    QHelpEvent help(QEvent::ToolTip, at, grid.mapToGlobal(at));
    QApplication::sendEvent(&grid, &help);
    std::vector<TextInArea> texts;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* hint = qobject_cast<QLabel*>(window);
        if (hint && hint->objectName() == "qtooltip_label" && hint->isVisible()) {
            texts = Collect(*hint, scale, {LabelArea("hint", *hint)});
        }
    }
    QToolTip::hideText();
    if (texts.empty()) {
        texts.push_back({"hint", grid.CellHint(col, row), {}, {}, {}});
    }
    return texts;
}

std::vector<TextInArea> MessageBoxTexts(TSelectDateDlg& dialog, qreal scale) {
    std::vector<TextInArea> texts;
    QTimer::singleShot(0, &dialog, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        if (const auto* message = box->findChild<QLabel*>("qt_msgbox_label")) {
            std::vector<Area> areas{LabelArea("message", *message)};
            for (QAbstractButton* button : box->buttons()) {
                areas.push_back(ButtonArea("message box button", *button));
            }
            texts = Collect(*box, scale, areas);
        }
        box->done(QMessageBox::Ok);
    });
    // The step after the last supported month is refused with the box.
    dialog.Calendar->SetCalendarDate(EncodeDate(LastSupportedYear, 12, 15));
    dialog.Calendar->NextMonth();
    if (texts.empty()) {
        texts.push_back({"message box", "(shown)", {}, {}, {}});
    }
    return texts;
}
