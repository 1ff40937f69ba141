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
