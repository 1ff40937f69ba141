// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TCanvas: the height of a line of text.
#include "platform/TCanvas.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(Canvas, TextHeightIsTheLineOfItsOwnFont) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // The painter's font is not the canvas's: the grid sets the cell's font on the canvas.
    painter.setFont(QFont("DejaVu Sans", 30));
    TCanvas canvas(painter);
    int previous = 0;
    for (const int pointSize : {8, 10, 20}) {
        canvas.Font = QFont("DejaVu Sans", pointSize);
        const int line = QFontMetrics(canvas.Font).height();
        EXPECT_EQ(canvas.TextHeight(), line) << pointSize << " pt";
        EXPECT_GT(line, previous) << pointSize << " pt";
        previous = line;
    }
}

} // namespace
