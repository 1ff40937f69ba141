// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxSpeedButton: drawing, and the press, hold and repeat of the mouse.
#include "platform/TRxSpeedButton.h"

#include "platform/Edges.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// Pressed, the glyph moves this far right and down, as if pushed into the face.
constexpr QPoint PressedGlyphShift{1, 1};

} // namespace

TRxSpeedButton::TRxSpeedButton(QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(DefaultSize, DefaultSize);
    connect(&m_repeatTimer, &TRepeatTimer::Timeout, this, &TRxSpeedButton::RepeatClick);
}

void TRxSpeedButton::SetStyle(TButtonStyle style) {
    if (style != m_style) {
        m_style = style;
        update();
    }
}

void TRxSpeedButton::SetGlyph(const QBitmap& glyph) {
    m_glyph = glyph;
    update();
}

void TRxSpeedButton::SetAllowTimer(bool allowTimer) {
    m_allowTimer = allowTimer;
    if (!allowTimer) {
        m_repeatTimer.Stop();
    }
}

void TRxSpeedButton::EndHold() {
    if (!m_held) {
        return;
    }
    m_held = false;
    m_repeatTimer.Stop();
    if (isDown()) {
        setDown(false);
        emit released();
    }
}

QSize TRxSpeedButton::sizeHint() const {
    return {DefaultSize, DefaultSize};
}

void TRxSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool sunken = isDown();
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (m_style == bsWin31) {
        PaintWin31Frame(painter, sunken);
    } else {
        PaintFlatFrame(painter, sunken);
    }
    if (m_glyph.isNull()) {
        return;
    }
    // No smoothing: at any whole scale each glyph pixel stays a sharp square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(palette().color(QPalette::WindowText));
    const QPoint centred((width() - m_glyph.width()) / 2, (height() - m_glyph.height()) / 2);
    painter.drawPixmap(sunken ? centred + PressedGlyphShift : centred, m_glyph);
}

// Two rings of edges: raised, light falls on the top and left; sunken, the other way round.
void TRxSpeedButton::PaintWin31Frame(QPainter& painter, bool sunken) const {
    const QPalette& colours = palette();
    const QColor light = colours.color(QPalette::Light);
    const QColor midlight = colours.color(QPalette::Midlight);
    const QColor dark = colours.color(QPalette::Dark);
    const QColor shadow = colours.color(QPalette::Shadow);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    if (sunken) {
        PaintEdges(painter, outer, shadow, light);
        PaintEdges(painter, inner, dark, midlight);
    } else {
        PaintEdges(painter, outer, light, shadow);
        PaintEdges(painter, inner, midlight, dark);
    }
}

// One thin ring of edges.
void TRxSpeedButton::PaintFlatFrame(QPainter& painter, bool sunken) const {
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    PaintEdges(painter, rect(), sunken ? dark : light, sunken ? light : dark);
}

void TRxSpeedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !hitButton(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    m_held = true;
    m_repeated = false;
    setDown(true);
    if (m_allowTimer) {
        m_repeatTimer.Start(RepeatDelay);
    }
    emit pressed();
}

void TRxSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_held || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    // Dragged off, the button pops up and its repeat pauses until the mouse comes back.
    const bool over = hitButton(event->position().toPoint());
    if (over != isDown()) {
        setDown(over);
        if (over) {
            emit pressed();
        } else {
            emit released();
        }
    }
}

void TRxSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_held) {
        event->ignore();
        return;
    }
    event->accept();
    const bool clicks = hitButton(event->position().toPoint()) && !m_repeated;
    QPointer<TRxSpeedButton> guard(this);
    EndHold();
    if (guard && clicks) {
        emit clicked(false);
    }
}

// Outside the tab order, the button leaves keys to its window.
void TRxSpeedButton::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

void TRxSpeedButton::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
}

void TRxSpeedButton::hideEvent(QHideEvent* event) {
    EndHold();
    QAbstractButton::hideEvent(event);
}

void TRxSpeedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        EndHold();
    }
    QAbstractButton::changeEvent(event);
}

bool TRxSpeedButton::event(QEvent* event) {
    // A modal window over ours, or another window made active, takes the mouse away: had the
    // hold gone on, its repeat would click behind that window and again after it closed.
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate) {
        EndHold();
    }
    return QAbstractButton::event(event);
}

void TRxSpeedButton::RepeatClick() {
    if (!m_held) {
        return;
    }
    if (isDown()) {
        m_repeated = true;
        // The timer is idle while the handler runs, so a handler that waits in a modal window
        // is not entered again; that window ends the hold through WindowBlocked.
        QPointer<TRxSpeedButton> guard(this);
        emit clicked(false);
        if (!guard || !m_held) {
            return;
        }
    }
    m_repeatTimer.Start(RepeatInterval);
}
