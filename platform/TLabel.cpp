// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TLabel: text placement and the double-click event.
#include "TLabel.h"

#include "InkBounds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QtMath>

#include <algorithm>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    ApplyAlignment();
}

void TLabel::SetAlignment(TAlignment alignment) {
    m_alignment = alignment;
    ApplyAlignment();
}

void TLabel::SetInkCentred(bool centred) {
    m_inkCentred = centred;
    update();
}

void TLabel::SetDrawingArea(const QRect& area) {
    // The room past the box is the label's own, kept out of its contents: QLabel and the paint
    // below lay the text out in the contents, which are the box.
    const QRect box = BoundsRect();
    const QMargins room(std::max(0, box.left() - area.left()), std::max(0, box.top() - area.top()),
                        std::max(0, area.right() - box.right()),
                        std::max(0, area.bottom() - box.bottom()));
    setContentsMargins(room);
    setGeometry(box.marginsAdded(room));
}

void TLabel::ApplyAlignment() {
    setAlignment((m_alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (!contentsRect().contains(event->position().toPoint())) {
        event->ignore(); // past the box the parent has the mouse
        return;
    }
    if (m_doubleClick.Press(*event) && event->button() == Qt::LeftButton) {
        emit OnDblClick();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's double-click stands for the second press; whether it ends one is told here.
    mousePressEvent(event);
}

void TLabel::paintEvent(QPaintEvent* event) {
    // Text that Qt scales to the screen is drawn from glyphs of the unscaled size, and a face
    // without a bold weight is then emboldened by that smaller size's measure: bold barely
    // shows at scale 2. Drawn in device pixels, at the font's size on the screen, it is as bold
    // as at scale 1; and a text placed by its ink is placed on whole device pixels.
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    const bool scaledOnly =
        toDevice.m22() == ratio && toDevice.isAffine() && !toDevice.isRotating();
    if ((ratio == 1 && !m_inkCentred) || !scaledOnly) {
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    painter.scale(1 / ratio, 1 / ratio);
    QFont deviceFont = font();
    if (deviceFont.pixelSize() > 0) {
        deviceFont.setPixelSize(qRound(deviceFont.pixelSize() * ratio));
    } else {
        deviceFont.setPointSizeF(deviceFont.pointSizeF() * ratio);
    }
    painter.setFont(deviceFont);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRectF box = contentsRect();
    const QRectF deviceBox(box.topLeft() * ratio, box.size() * ratio);
    if (m_inkCentred) {
        DrawInkCentred(painter, deviceFont, deviceBox, QRectF(QPointF(0, 0), size() * ratio));
    } else {
        painter.drawText(deviceBox, alignment(), text());
    }
}

// Draws the text where the alignment puts its line across, moved up or down by whole device
// pixels until its ink is centred on the box and lies within the label's whole area (painter's
// coordinates, in device pixels).
void TLabel::DrawInkCentred(QPainter& painter, const QFont& font, const QRectF& box,
                            const QRectF& area) const {
    QStaticText line(text());
    line.setTextFormat(Qt::PlainText);
    line.prepare(QTransform(), font);
    const qreal width = line.size().width();
    const qreal x = m_alignment == taCenter ? box.left() + (box.width() - width) / 2 : box.left();
    const QPointF start(x, box.top());
    const QTransform toDevice = painter.deviceTransform();
    const QRect ink =
        InkBounds(line, font, QTransform::fromTranslate(start.x(), start.y()) * toDevice);
    if (ink.isEmpty()) {
        return;
    }
    int shift = qRound(toDevice.mapRect(box).center().y() - (ink.top() + ink.bottom() + 1) / 2.0);
    const QRectF inside = toDevice.mapRect(area);
    shift += ShiftInside(ink.top() + shift, ink.bottom() + shift, qCeil(inside.top()),
                         qFloor(inside.bottom()) - 1);
    painter.drawStaticText(start + QPointF(0, shift), line);
}
