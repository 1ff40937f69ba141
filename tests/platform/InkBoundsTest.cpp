// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// InkBounds: where a text's ink falls, wherever and at whatever size it is drawn; ShiftInside.
#include "platform/InkBounds.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

// The ink of a text drawn straight onto a large white image, far from its edges.
QRect DrawnInk(const QStaticText& text, const QFont& font, const QTransform& transform) {
    const QPoint away(200, 100);
    QImage image(800, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setTransform(transform * QTransform::fromTranslate(away.x(), away.y()));
        painter.setFont(font);
        painter.drawStaticText(QPointF(0, 0), text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink.translated(-away);
}

struct Placement {
    const char* Name;
    qreal Scale;   // the screen's
    qreal Stretch; // across, as a condensed text is drawn
    QPointF At;    // where the top-left lands, in device pixels
};

TEST(InkBounds, IsWhereTheInkOfTheTextFalls) {
    // A descender, an accent above the line, a bearing past the advance and Chinese from the
    // fallback font.
    QStaticText text(QString::fromUtf8("ÅjgƒÇ年月"));
    QFont font("DejaVu Sans");
    font.setPointSize(12);
    for (const Placement& p :
         {Placement{"plain", 1, 1, {0, 0}}, Placement{"between pixels", 1, 1, {10.5, 3.25}},
          Placement{"scaled", 1.25, 1, {7.75, 0.5}}, Placement{"condensed", 2, 0.6, {-3.5, -20.25}},
          Placement{"further", 1.75, 1, {123.5, -56.75}}}) {
        const QTransform transform(p.Scale * p.Stretch, 0, 0, p.Scale, p.At.x(), p.At.y());
        const QRect ink = InkBounds(text, font, transform);
        EXPECT_FALSE(ink.isEmpty()) << p.Name;
        EXPECT_EQ(ink, DrawnInk(text, font, transform)) << p.Name;
    }
    EXPECT_TRUE(InkBounds(QStaticText(" "), font, QTransform()).isEmpty());
}

TEST(InkBounds, ShiftInsideMovesASpanAsLittleAsItNeeds) {
    struct Case {
        int Low, High, Min, Max, Shift;
    };
    for (const Case& c : {Case{3, 8, 0, 10, 0},   // inside
                          Case{0, 10, 0, 10, 0},  // as wide as the room
                          Case{-2, 5, 0, 10, 2},  // past the start
                          Case{6, 12, 0, 10, -2}, // past the end
                          Case{-4, 12, 0, 10, 1}, // longer than the room: centred on it
                          Case{2, 13, 0, 10, -2}}) {
        EXPECT_EQ(ShiftInside(c.Low, c.High, c.Min, c.Max), c.Shift)
            << c.Low << ".." << c.High << " in " << c.Min << ".." << c.Max;
    }
}

} // namespace
