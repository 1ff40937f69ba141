// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxSpeedButton: a small glyph button outside the tab order that can repeat its click while held.
#pragma once

#include "platform/TRepeatTimer.h"

#include <QAbstractButton>
#include <QBitmap>

#include <chrono>

// bsWin31 is the older raised three-dimensional look; bsNew and bsAutoDetect draw a flatter one.
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

// A held button clicks first after RepeatDelay, then every RepeatInterval.
inline constexpr std::chrono::milliseconds RepeatDelay{500};
inline constexpr std::chrono::milliseconds RepeatInterval{100};

// The repeat is the button's own, not QAbstractButton::setAutoRepeat, whose rules differ from
// these: a left press over the button starts a hold; the first repeat comes RepeatDelay after it,
// the next ones every RepeatInterval, each a click alone while the button stays down. Qt's
// repeat releases and presses the button again around each click, and clicks once more on the
// release. Here the release clicks only over the button and only if the hold has not repeated,
// so that a short press steps once and a held one does not step once too many. Dragged off, the
// button pops up and its repeat pauses until the mouse comes back. A modal window, another
// active window, hiding or disabling ends the hold without a click (EndHold). The next repeat
// is timed only once a click's handler has returned, so a handler that shows a modal message is
// not entered again; and the timer is a TRepeatTimer, which tests drive by hand.
class TRxSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int DefaultSize = 16;

    explicit TRxSpeedButton(QWidget* parent = nullptr);

    TButtonStyle Style() const { return m_style; }
    void SetStyle(TButtonStyle style);

    // One bit per pixel: set bits are drawn in the window-text colour, the rest is transparent.
    const QBitmap& Glyph() const { return m_glyph; }
    void SetGlyph(const QBitmap& glyph);

    // Whether a held press repeats its click (clicked()).
    bool AllowTimer() const { return m_allowTimer; }
    void SetAllowTimer(bool allowTimer);

    // Lets go of a press as if the mouse had been released outside: no click, no repeat, and the
    // release to come is ignored. Runs by itself when a modal window blocks this one, when the
    // window loses activation, and when the button is hidden or disabled.
    void EndHold();
    bool IsHeld() const { return m_held; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void RepeatClick();
    void PaintWin31Frame(QPainter& painter, bool sunken) const;
    void PaintFlatFrame(QPainter& painter, bool sunken) const;

    TButtonStyle m_style = bsAutoDetect;
    QBitmap m_glyph;
    bool m_allowTimer = false;
    bool m_held = false;     // a left press began over the button and is not yet over
    bool m_repeated = false; // the held press has repeated, so its release adds no click
    TRepeatTimer m_repeatTimer;
};
