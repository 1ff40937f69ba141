// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The date dialog: its window, navigation and keys.
#include "TSelectDateDlg.h"

#include "DateTexts.h"
#include "DefaultFont.h"
#include "TRxCalendar.h"
#include "TRxCalendarAccessible.h"
#include "TRxTimerSpeedButton.h"
#include "platform/Align.h"
#include "platform/BitmapResource.h"
#include "platform/Clock.h"
#include "platform/LightPalette.h"
#include "platform/TButton.h"
#include "platform/TLabel.h"
#include "platform/TPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtMath>

namespace {

constexpr QRect TitleLabelBounds(42, 4, 177, 14);
constexpr int TitlePointSize = 10;
// A desktop font too large for the layout is taken down to a whole number of points, no
// smaller than this: each size tried costs the glyphs drawn to measure it, before the first paint.
constexpr qreal MinFontPointSize = 9;
constexpr qreal FontSizeStep = 1;
constexpr qreal PointsPerInch = 72;
constexpr qreal LogicalDpi = 96;
const QColor TitleColor(Qt::blue);
constexpr QRect CalendarBounds(2, 2, 254, 138);
const QColor CalendarColor(Qt::white);

// What a screen reader says of a control besides its name: what it shows, or the keys that do
// the same.
constexpr const char* TitleDescription = "当前年月，双击回到今天";
constexpr const char* CalendarDescription =
    "方向键选日，Page Up、Page Down 换月，Ctrl+Page Up、Ctrl+Page Down 换年，T 回到今天";

// The dialog's panels: the title's and the buttons' docked to its top and bottom edges, the
// grid's between them.
struct Panel {
    const char* Name;
    TAlign Align;
    int Height; // kept when docked to an edge; the client panel takes the room the others leave
    TBevelCut Inner;
    TBevelCut Outer;
};
constexpr Panel TopPanel{"TopPanel", alTop, 22, bvLowered, bvRaised};
constexpr Panel BottomPanel{"BottomPanel", alBottom, 21, bvNone, bvNone};
constexpr Panel ClientPanel{"ClientPanel", alClient, 0, bvLowered, bvRaised};

TPanel* MakePanel(TForm* form, const Panel& layout) {
    auto* panel = new TPanel(form);
    panel->setObjectName(layout.Name);
    panel->resize(form->ClientWidth(), layout.Height);
    panel->SetAlign(layout.Align);
    panel->SetBevelInner(layout.Inner);
    panel->SetBevelOuter(layout.Outer);
    return panel;
}

// The buttons that close the dialog, on the bottom panel.
struct ClosingButton {
    const char* Name;
    QRect Bounds;
    const char* Caption;
    TModalResult Result;
    const char* Description;
};
constexpr ClosingButton OkButton{"OkButton", {0, 0, 130, 21}, "确定", mrOk, "快捷键 Enter"};
// One pixel over the OK button.
constexpr ClosingButton CancelButton{
    "CancelButton", {129, 0, 129, 21}, "取消", mrCancel, "快捷键 Esc"};

TButton* MakeClosingButton(QWidget* parent, const ClosingButton& closing) {
    auto* button = new TButton(parent);
    button->setObjectName(closing.Name);
    button->setGeometry(closing.Bounds);
    button->SetCaption(QString::fromUtf8(closing.Caption));
    button->SetModalResult(closing.Result);
    button->setAccessibleDescription(QString::fromUtf8(closing.Description));
    return button;
}

struct NavigationButton {
    const char* Name;
    int Left;
    const char* Glyph;
    const char* Hint; // its accessible name too
    const char* Description;
};
constexpr int NavigationButtonTop = 3;
constexpr NavigationButton PrevYearButton{"PrevYearBtn", 3, "PREV2", "前一年份",
                                          "快捷键 Ctrl+Page Up"};
constexpr NavigationButton PrevMonthButton{"PrevMonthBtn", 18, "PREV1", "前一个月",
                                           "快捷键 Page Up"};
constexpr NavigationButton NextMonthButton{"NextMonthBtn", 224, "NEXT1", "后一个月",
                                           "快捷键 Page Down"};
constexpr NavigationButton NextYearButton{"NextYearBtn", 239, "NEXT2", "后一年份",
                                          "快捷键 Ctrl+Page Down"};

TRxTimerSpeedButton* MakeNavigationButton(QWidget* parent, const NavigationButton& navigation) {
    auto* button = new TRxTimerSpeedButton(parent);
    button->setObjectName(navigation.Name);
    button->setGeometry(navigation.Left, NavigationButtonTop, TRxSpeedButton::DefaultSize,
                        TRxSpeedButton::DefaultSize);
    button->SetGlyph(LoadBitmapResource(navigation.Glyph));
    button->setToolTip(QString::fromUtf8(navigation.Hint));
    button->setAccessibleName(button->toolTip());
    button->setAccessibleDescription(QString::fromUtf8(navigation.Description));
    return button;
}

} // namespace

TSelectDateDlg::TSelectDateDlg(QWidget* parent)
    : TForm(parent) {
    setObjectName("SelectDateDlg");
    SetCaption(QString::fromUtf8(DateDialogCaption));
    // A window of its own, so that the taskbar lists it and a minimised or buried calendar can be
    // found again; its title bar keeps the caption and lets it be moved.
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetClientWidth(DateDialogClientWidth);
    SetClientHeight(DateDialogClientHeight);
    // The grid is white, weekends red and the title blue whatever the desktop's theme, so the
    // rest of the dialog is drawn in light colours too: on a dark palette its text would be light
    // grey on white.
    setPalette(FixedLightPalette());
    SetDefaultFont(*this);
    SetColor(palette().color(QPalette::Button));
    SetShowHint(true);
    SetKeyPreview(true);
    SetPosition(poScreenCenter);

    TPanel* topPanel = MakePanel(this, TopPanel);

    TitleLabel = new TLabel(topPanel);
    TitleLabel->setObjectName("TitleLabel");
    TitleLabel->setGeometry(TitleLabelBounds);
    TitleLabel->SetAlignment(taCenter);
    TitleLabel->SetCaption(QString());
    QFont titleFont = topPanel->font();
    titleFont.setPointSize(TitlePointSize);
    titleFont.setBold(true);
    TitleLabel->setFont(titleFont);
    QPalette titlePalette = TitleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, TitleColor);
    TitleLabel->setPalette(titlePalette);
    TitleLabel->SetTransparent(true);
    TitleLabel->setAccessibleDescription(QString::fromUtf8(TitleDescription));
    connect(TitleLabel, &TLabel::OnDblClick, this, &TSelectDateDlg::TopPanelDblClick);

    m_prevYearBtn = MakeNavigationButton(topPanel, PrevYearButton);
    connect(m_prevYearBtn, &QAbstractButton::clicked, this, &TSelectDateDlg::PrevYearBtnClick);
    m_prevMonthBtn = MakeNavigationButton(topPanel, PrevMonthButton);
    connect(m_prevMonthBtn, &QAbstractButton::clicked, this, &TSelectDateDlg::PrevMonthBtnClick);
    m_nextMonthBtn = MakeNavigationButton(topPanel, NextMonthButton);
    connect(m_nextMonthBtn, &QAbstractButton::clicked, this, &TSelectDateDlg::NextMonthBtnClick);
    m_nextYearBtn = MakeNavigationButton(topPanel, NextYearButton);
    connect(m_nextYearBtn, &QAbstractButton::clicked, this, &TSelectDateDlg::NextYearBtnClick);
    // The line of many Chinese fonts at the title's size is taller than the label, and their
    // glyphs sit low on it: the title is centred by its ink and may use the panel's height
    // inside its bevels, between the month buttons.
    const QRect insideBevels = topPanel->contentsRect();
    TitleLabel->SetDrawingArea(
        QRect(QPoint(m_prevMonthBtn->geometry().right() + 1, insideBevels.top()),
              QPoint(m_nextMonthBtn->geometry().left() - 1, insideBevels.bottom())));
    TitleLabel->SetInkCentred(true);

    TPanel* bottomPanel = MakePanel(this, BottomPanel);
    m_okButton = MakeClosingButton(bottomPanel, OkButton);
    m_cancelButton = MakeClosingButton(bottomPanel, CancelButton);

    TPanel* clientPanel = MakePanel(this, ClientPanel);

    InstallCalendarAccessibility();
    Calendar = new TRxCalendar(clientPanel);
    Calendar->setObjectName("Calendar");
    Calendar->setAccessibleDescription(QString::fromUtf8(CalendarDescription));
    Calendar->setGeometry(CalendarBounds);
    SetAlign(Calendar, alClient);
    Calendar->SetColor(CalendarColor);
    Calendar->SetUseCurrentDate(false);
    connect(Calendar, &TRxCalendar::OnChange, this, &TSelectDateDlg::CalendarChange);
    connect(Calendar, &TRxCalendar::OnDblClick, this, &TSelectDateDlg::CalendarDblClick);

    setTabOrder(Calendar, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    FitFont();
    Calendar->SetCalendarDate(Today());
    Calendar->setFocus();
}

// The dialog's layout is fixed, and a desktop's font may be too large for its cells and
// buttons: then the largest size at which every text fits them is taken, down to a floor.
void TSelectDateDlg::FitFont() {
    // Measured as the dialog will show: its controls polished (the grid framed), laid out and
    // the cells sized.
    ensurePolished();
    Realign(this);
    Calendar->SizeCells();
    const qreal scale = devicePixelRatioF();
    QFont font = this->font();
    // A size in pixels is taken in points, as Qt's logical resolution makes them.
    const qreal own =
        font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * PointsPerInch / LogicalDpi;
    const auto fits = [&](qreal pointSize) {
        font.setPointSizeF(pointSize);
        return Calendar->TextsFitCells(font, scale) && m_okButton->CaptionFits(font, scale) &&
               m_cancelButton->CaptionFits(font, scale);
    };
    if (own <= MinFontPointSize || fits(own)) {
        return;
    }
    // The sizes below its own, a step apart from the floor up: the largest that fits, found by
    // halving, or the floor where none does.
    int fitting = 0;
    int tooLarge = qCeil((own - MinFontPointSize) / FontSizeStep);
    while (tooLarge - fitting > 1) {
        const int middle = (fitting + tooLarge) / 2;
        if (fits(MinFontPointSize + middle * FontSizeStep)) {
            fitting = middle;
        } else {
            tooLarge = middle;
        }
    }
    font.setPointSizeF(MinFontPointSize + fitting * FontSizeStep);
    setFont(font);
}

void TSelectDateDlg::SetDate(TDateTime date) {
    if (date.IsNull()) {
        date = Today();
    }
    // A day count too far out to be a calendar date falls back to today.
    const TDateParts parts = DecodeDate(date);
    if (TryEncodeDate(parts.Year, parts.Month, parts.Day) != date) {
        date = Today();
    }
    Calendar->SetCalendarDate(date);
    CalendarChange();
}

TDateTime TSelectDateDlg::GetDate() const {
    return Calendar->CalendarDate();
}

void TSelectDateDlg::PrevMonthBtnClick() {
    Calendar->PrevMonth();
}
void TSelectDateDlg::NextMonthBtnClick() {
    Calendar->NextMonth();
}
void TSelectDateDlg::PrevYearBtnClick() {
    Calendar->PrevYear();
}
void TSelectDateDlg::NextYearBtnClick() {
    Calendar->NextYear();
}

void TSelectDateDlg::CalendarChange() {
    TitleLabel->SetCaption(MonthTitle(Calendar->CalendarDate()));
}

void TSelectDateDlg::CalendarDblClick() {
    SetModalResult(mrOk);
}

void TSelectDateDlg::TopPanelDblClick() {
    SetDate(Today());
}

void TSelectDateDlg::FormKeyDown(int key, TShiftState shift) {
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Tab:
        if (shift == Qt::ShiftModifier) {
            Calendar->PrevMonth();
        } else {
            Calendar->NextMonth();
        }
        TitleLabel->repaint();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SetModalResult(mrOk);
        break;
    case Qt::Key_Escape:
        SetModalResult(mrCancel);
        break;
    case Qt::Key_PageUp:
        if (ctrl) {
            Calendar->PrevYear();
        } else {
            Calendar->PrevMonth();
        }
        TitleLabel->repaint();
        break;
    case Qt::Key_PageDown:
        if (ctrl) {
            Calendar->NextYear();
        } else {
            Calendar->NextMonth();
        }
        TitleLabel->repaint();
        break;
    case Qt::Key_C:
        if (shift == Qt::ControlModifier) {
            QGuiApplication::clipboard()->setText(Calendar->DateText());
        }
        break;
    default:
        break;
    }
}
