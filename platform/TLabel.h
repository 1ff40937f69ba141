// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TLabel, a line of static text on its parent's background.
#pragma once

#include "DoubleClick.h"

#include <QLabel>

// Horizontal placement of the text within the label.
enum TAlignment { taLeftJustify, taCenter };

// Keeps the size it is given whatever its caption; plain text, never rich text, its line at the
// top of the label.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

    // A transparent label lets its parent show through around the text; an opaque one fills
    // its background with its palette's window colour.
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }

    // The label's box in its parent: where it aligns its text and takes the mouse. It is the
    // label's geometry unless the label may draw past it (SetDrawingArea).
    QRect BoundsRect() const { return geometry().marginsRemoved(contentsMargins()); }
    // Lets the label draw past its box, within an area of its parent around it: a text taller
    // than the box then still shows whole. The box stays where it is.
    void SetDrawingArea(const QRect& area);

    // Places the text vertically by its ink, centred in the box, instead of by its line at the
    // top: a font's line can be much taller than its glyphs, and the glyphs of the font that
    // draws some characters in place of another can sit higher or lower on it.
    bool InkCentred() const { return m_inkCentred; }
    void SetInkCentred(bool centred);

signals:
    // The left mouse button was double-clicked on the label's box, by the desktop's
    // double-click time and distance.
    void OnDblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyAlignment();
    void DrawInkCentred(QPainter& painter, const QFont& font, const QRectF& box,
                        const QRectF& area) const;

    TAlignment m_alignment = taLeftJustify;
    bool m_inkCentred = false;
    DoubleClick m_doubleClick;
};
