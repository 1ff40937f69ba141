// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TPanel, a plain container with a three-dimensional bevelled edge.
#pragma once

#include "platform/Align.h"

#include <QWidget>

// A bevel's look: sunk into the surface, standing out of it, or absent.
enum TBevelCut { bvNone, bvLowered, bvRaised };

// Paints itself in its parent's colour (and takes its parent's font) with an outer and an inner
// bevel, one pixel each, the inner one drawn inside the outer. Its children are docked (Align)
// inside the bevels.
class TPanel : public QWidget {
    Q_OBJECT
public:
    // Width of one bevel.
    static constexpr int BevelWidth = 1;

    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut cut);

    // The panel's own docking within its parent (see SetAlign).
    TAlign Align() const { return ::Align(this); }
    void SetAlign(TAlign align) { ::SetAlign(this, align); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateInset();

    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
};
