// SPDX-License-Identifier: MIT
// TLabel: text placement and the double-click event.
#include "TLabel.h"

#include <QMouseEvent>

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

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit OnDblClick();
        event->accept();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}
