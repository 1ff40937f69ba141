// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Benchmarks of the month grid: a full repaint, and a month step with its repaint.
#include "pickdate/TRxCalendar.h"
#include "platform/Clock.h"
#include "tests/EncodeDate.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The grid as the dialog shows it: client 252 x 130, the dialog's font size.
class BenchCalendar {
public:
    BenchCalendar()
        : m_image(254, 132, QImage::Format_RGB32) {
        QFont font = m_calendar.font();
        font.setPointSize(9);
        m_calendar.setFont(font);
        m_calendar.SetColor(Qt::white);
        m_calendar.resize(254, 132);
        m_calendar.ensurePolished();
    }

    TRxCalendar& Calendar() { return m_calendar; }

    // Paints all 49 cells into an offscreen image.
    void Repaint() {
        QPainter painter(&m_image);
        m_calendar.render(&painter);
    }

private:
    ScopedToday m_today{EncodeDate(2024, 12, 15)};
    TRxCalendar m_calendar;
    QImage m_image;
};

void BM_GridFullRepaint(benchmark::State& state) {
    BenchCalendar bench;
    for (auto _ : state) {
        bench.Repaint();
    }
}
BENCHMARK(BM_GridFullRepaint)->Unit(benchmark::kMicrosecond);

// What a held month button does every 100 ms: step, then repaint. Alternates back and forth so
// that it never reaches the end of the supported years.
void BM_GridNextMonthWithRepaint(benchmark::State& state) {
    BenchCalendar bench;
    bool forward = true;
    for (auto _ : state) {
        if (forward) {
            bench.Calendar().NextMonth();
        } else {
            bench.Calendar().PrevMonth();
        }
        forward = !forward;
        bench.Repaint();
    }
}
BENCHMARK(BM_GridNextMonthWithRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
