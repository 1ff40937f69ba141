// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A bare Qt dialog of the calendar's size: the floor of our toolkit for the start-up benchmark,
// and the plain Qt program the tests check their harness and the calendar against.
#include <QApplication>
#include <QDialog>
#include <QLabel>

namespace {

// The calendar dialog's client size at 96 dpi.
constexpr int DialogWidth = 258;
constexpr int DialogHeight = 179;
// Where the calendar drops down on a 1024 x 768 screen (right edge at x 513, top at y 163).
constexpr int DialogLeft = 256;
constexpr int DialogTop = 163;
// Enough margin to keep the label clear of the window's edge.
constexpr int LabelMargin = 8;

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QDialog dialog;
    dialog.setObjectName("BareDialog");
    dialog.setWindowTitle(QString::fromUtf8("Qt 空对话框"));
    dialog.setFixedSize(DialogWidth, DialogHeight);
    dialog.move(DialogLeft, DialogTop);

    // One line of Chinese text, so that font loading costs what it costs the calendar.
    QLabel label(QString::fromUtf8("霁岑袖珍万年历"), &dialog);
    label.setObjectName("Label");
    label.move(LabelMargin, LabelMargin);

    dialog.exec();
    return 0;
}
