// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// DesktopFont: a desktop's font as GTK desktops name it ("Cantarell 11").
#pragma once

#include <QFont>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A font named as Pango names fonts, GTK's Gtk/FontName: the families, comma-separated, then
// words of style, weight, stretch and variant, then the size in points or, ending in "px", in
// pixels ("DejaVu Sans Bold Italic 10", "Noto Sans, 10", "Sans 12px").
struct DesktopFont {
    std::vector<std::string> Families;
    double Size = 0; // 0: not named
    bool SizeInPixels = false;
    int Weight = QFont::Normal; // OpenType's scale, as Pango's and Qt's
    QFont::Style Style = QFont::StyleNormal;
    int Stretch = QFont::Unstretched;
    bool SmallCaps = false;

    // A font with what the name says, the rest as in base.
    QFont Applied(const QFont& base) const;

    bool operator==(const DesktopFont&) const = default;
};

// Nothing when the name names no family.
std::optional<DesktopFont> ParseDesktopFontName(std::string_view name);
