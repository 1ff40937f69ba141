// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TCanvas: the height of a text.
#include "platform/TCanvas.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(Canvas, TextHeightCountsTheTextsLines) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.Font = QFont("DejaVu Sans", 10);
    const int line = QFontMetrics(canvas.Font).height();
    EXPECT_EQ(canvas.TextHeight("15"), line);
    EXPECT_EQ(canvas.TextHeight(QString()), line);
    const int two = canvas.TextHeight("15\n16");
    const int three = canvas.TextHeight("15\n16\n17");
    EXPECT_GE(two, 2 * line);
    EXPECT_GT(three, two);
    EXPECT_LT(three, 4 * line);

    canvas.Font.setPointSize(20);
    EXPECT_GT(canvas.TextHeight("15"), line);
}

} // namespace
