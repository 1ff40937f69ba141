// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TLabel: text placement and the double-click event.
#include "TLabel.h"

#include <QMouseEvent>
#include <QPainter>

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

void TLabel::SetLayout(TTextLayout layout) {
    m_layout = layout;
    ApplyAlignment();
}

void TLabel::ApplyAlignment() {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (m_alignment == taRightJustify) {
        horizontal = Qt::AlignRight;
    } else if (m_alignment == taCenter) {
        horizontal = Qt::AlignHCenter;
    }
    Qt::Alignment vertical = Qt::AlignTop;
    if (m_layout == tlCenter) {
        vertical = Qt::AlignVCenter;
    } else if (m_layout == tlBottom) {
        vertical = Qt::AlignBottom;
    }
    setAlignment(horizontal | vertical);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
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
    // as at scale 1.
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    if (ratio == 1 || toDevice.m22() != ratio || !toDevice.isAffine() || toDevice.isRotating()) {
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
    const QRectF area = contentsRect();
    painter.drawText(QRectF(area.topLeft() * ratio, area.size() * ratio), alignment(), text());
}
