// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The fixed light palette.
#include "LightPalette.h"

namespace {
// Builds the palette in two layers: a base derived from the face colour, then exact colours for
// the roles that matter, written group by group. The active and inactive groups share texts and
// fields and part only at the selection, while the disabled group is adjusted last and by itself.
const QColor Face(0xEF, 0xEF, 0xEF);
const QColor Selection(0x30, 0x8C, 0xC6);
const QColor InactiveSelection(0xD4, 0xD4, 0xD4);
const QColor DisabledText(0x9E, 0x9E, 0x9E);
const QColor HintBackground(0xFF, 0xFF, 0xDC);
} // namespace

QPalette FixedLightPalette() {
    // Derives the bevel shades (light, midlight, mid, dark, shadow) from the face.
    QPalette palette(Face, Face);
    // Disabled stays out of this loop, since black text and a white field there would look usable.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, HintBackground);
        palette.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    palette.setColor(QPalette::Active, QPalette::Highlight, Selection);
    palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, InactiveSelection);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, DisabledText);
    }
    // A disabled field takes the face colour and so blends into the panel around it.
    palette.setColor(QPalette::Disabled, QPalette::Base, Face);
    return palette;
}
