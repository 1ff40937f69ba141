// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TLabel, a line of static text on its parent's background.
#pragma once

#include "DoubleClick.h"

#include <QLabel>

// Horizontal placement of the text within the label.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// Vertical placement of the text within the label.
enum TTextLayout { tlTop, tlCenter, tlBottom };

// Keeps the size it is given whatever its caption; plain text, never rich text.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);

    // A transparent label lets its parent show through around the text; an opaque one fills
    // its background with its palette's window colour.
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }

signals:
    // The left mouse button was double-clicked on the label, by the desktop's double-click time
    // and distance.
    void OnDblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyAlignment();

    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    DoubleClick m_doubleClick;
};
