// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TSelectDateDlg: the date dialog: a title with the year and month, buttons for the previous and
// next year and month, the month grid, and OK and Cancel.
#pragma once

#include "platform/DateTime.h"
#include "platform/TForm.h"

class TButton;
class TLabel;
class TPanel;
class TRxCalendar;
class TRxTimerSpeedButton;

class TSelectDateDlg : public TForm {
    Q_OBJECT

public:
    explicit TSelectDateDlg(QWidget* parent = nullptr);

    // Shows the date; the null date means today, and so does a date the grid cannot show.
    void SetDate(TDateTime date);
    TDateTime GetDate() const;

    TRxCalendar* Calendar = nullptr;
    TLabel* TitleLabel = nullptr;

protected:
    void FormKeyDown(int key, TShiftState shift) override;

private:
    void PrevMonthBtnClick();
    void NextMonthBtnClick();
    void PrevYearBtnClick();
    void NextYearBtnClick();
    void CalendarChange();
    void CalendarDblClick();
    void TopPanelDblClick();
    void FitFont();

    TRxTimerSpeedButton* m_prevYearBtn = nullptr;
    TRxTimerSpeedButton* m_prevMonthBtn = nullptr;
    TRxTimerSpeedButton* m_nextMonthBtn = nullptr;
    TRxTimerSpeedButton* m_nextYearBtn = nullptr;
    TButton* m_okButton = nullptr;
    TButton* m_cancelButton = nullptr;
};

// The dialog's client area at 96 dpi, in pixels, as ClientWidth() and ClientHeight() give it.
inline constexpr int DateDialogClientWidth = 258;
inline constexpr int DateDialogClientHeight = 179;

// The caption the dialog has until a caller gives it another.
inline constexpr const char* DateDialogCaption = "霁岑袖珍万年历共享版(beta2)";
