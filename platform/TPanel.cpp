// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TPanel: bevel painting and the contents inset the bevels make.
#include "TPanel.h"

#include "Edges.h"

#include <QPainter>

namespace {

// Draws a one-pixel bevel along the edges of the rectangle: the top and left edges catch the
// light on a raised bevel and lie in shadow on a lowered one; the bottom and right edges,
// corners included, the other way round. Not qDrawShadePanel (nor a QFrame, which the style
// draws): it gives the same pixels at scale 1, but at scale 2 it splits the top-right and
// bottom-left corners between light and shadow, and at 1.25 or 1.5 its lines cover other pixels
// than the edges' share.
void DrawBevel(QPainter& painter, const QRect& rect, TBevelCut cut, const QPalette& palette) {
    if (cut == bvNone || rect.isEmpty()) {
        return;
    }
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor topLeft = cut == bvRaised ? light : shadow;
    const QColor bottomRight = cut == bvRaised ? shadow : light;
    PaintEdges(painter, rect, topLeft, bottomRight);
}

} // namespace

TPanel::TPanel(QWidget* parent)
    : QWidget(parent) {
    // The background is the palette's window colour, inherited from the parent.
    setAutoFillBackground(true);
    UpdateInset();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    if (cut != m_bevelInner) {
        m_bevelInner = cut;
        UpdateInset();
        update();
    }
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    if (cut != m_bevelOuter) {
        m_bevelOuter = cut;
        UpdateInset();
        update();
    }
}

void TPanel::UpdateInset() {
    const int inset =
        (m_bevelOuter != bvNone ? BevelWidth : 0) + (m_bevelInner != bvNone ? BevelWidth : 0);
    setContentsMargins(inset, inset, inset, inset);
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect edge = rect();
    DrawBevel(painter, edge, m_bevelOuter, palette());
    if (m_bevelOuter != bvNone) {
        edge.adjust(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    }
    DrawBevel(painter, edge, m_bevelInner, palette());
}
