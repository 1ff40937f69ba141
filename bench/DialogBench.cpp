// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Benchmarks of the date dialog: building it and painting it once, and one step of a held
// navigation button.
#include "pickdate/TRxCalendar.h"
#include "pickdate/TSelectDateDlg.h"
#include "platform/Clock.h"
#include "tests/EncodeDate.h"

#include <QAbstractButton>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void Paint(QWidget& dialog, QImage& image) {
    dialog.render(&image);
}

// What the program does before its first paint: build the dialog, lay it out, paint it.
void BM_DialogBuildAndPaint(benchmark::State& state) {
    const ScopedToday today(EncodeDate(2024, 12, 15));
    QImage image(DateDialogClientWidth, DateDialogClientHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        TSelectDateDlg dialog;
        dialog.SetDate(TDateTime());
        dialog.ensurePolished();
        Paint(dialog, image);
    }
}
BENCHMARK(BM_DialogBuildAndPaint)->Unit(benchmark::kMicrosecond);

// What a held month button does every 100 ms: its click steps the month, the title follows,
// and the dialog repaints. Alternates between the two month buttons so as to stay in range.
void BM_DialogHeldButtonStep(benchmark::State& state) {
    const ScopedToday today(EncodeDate(2024, 12, 15));
    TSelectDateDlg dialog;
    dialog.SetDate(TDateTime());
    dialog.ensurePolished();
    QImage image(DateDialogClientWidth, DateDialogClientHeight, QImage::Format_RGB32);
    auto* next = dialog.findChild<QAbstractButton*>("NextMonthBtn");
    auto* prev = dialog.findChild<QAbstractButton*>("PrevMonthBtn");
    bool forward = true;
    for (auto _ : state) {
        emit(forward ? next : prev)->clicked();
        forward = !forward;
        Paint(dialog, image);
    }
}
BENCHMARK(BM_DialogHeldButtonStep)->Unit(benchmark::kMicrosecond);

} // namespace
