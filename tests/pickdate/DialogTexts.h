// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// DialogTexts: every text of the date dialog, of a day's hint and of the message box, beside the
// area it must lie in whole.
#pragma once

#include <QRect>
#include <QString>

#include <ostream>
#include <string>
#include <vector>

class TSelectDateDlg;

// The texts painted in one area, and what the area should show.
//
// A text is whole when its ink, drawn without a clip, lies inside the area it is drawn in: a
// cell inside its grid lines (a header cell inside its raised edge too), a button inside its
// frame, the title inside the top panel between its bevels and the arrow buttons, the hint
// inside its frame, the message inside its label.
struct TextInArea {
    std::string Where;
    QString Expected; // what the area shows
    QString Text;     // what was painted there, in the order painted
    QRect Ink;        // device pixels of its window's picture; empty without ink
    QRect Area;       // the same pixels; empty for a text painted outside every area

    bool Whole() const { return Ink.isEmpty() || (!Area.isEmpty() && Area.contains(Ink)); }
};

std::ostream& operator<<(std::ostream& out, const TextInArea& text);

// The title, the weekday headers, every cell of the grid and the buttons, painted at the scale.
std::vector<TextInArea> DialogTexts(TSelectDateDlg& dialog, qreal scale);
// The hint of the grid's cell as the grid shows it when the mouse rests on the cell.
std::vector<TextInArea> HintTexts(TSelectDateDlg& dialog, int col, int row, qreal scale);
// The box that tells of a refused step, as it opens over the dialog.
std::vector<TextInArea> MessageBoxTexts(TSelectDateDlg& dialog, qreal scale);
