// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A GTK desktop's session without Qt's GTK theme: the font and the double-clicks from XSETTINGS.
#pragma once

#include "DesktopFont.h"
#include "XSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the calendar takes from a desktop where Qt's platform theme would have given it.
struct DesktopSettings {
    std::optional<DesktopFont> Font;        // Gtk/FontName
    std::optional<int> DoubleClickTime;     // Net/DoubleClickTime, in milliseconds
    std::optional<int> DoubleClickDistance; // Net/DoubleClickDistance, in pixels

    // The families of the font the controls get, empty when the desktop names none.
    std::vector<std::string> FontFamilies() const;

    bool operator==(const DesktopSettings&) const = default;
};

DesktopSettings DesktopSettingsFrom(const XSettings& settings);

// Gives the application the font and the double-click time and distance that are set.
void ApplyDesktopSettings(const DesktopSettings& settings);

// Whether Qt picks its GTK 3 platform theme itself in the desktop session that
// XDG_CURRENT_DESKTOP names ("GNOME", "ubuntu:GNOME", "X-Cinnamon"): for any entry of a GTK
// desktop, as Qt's generic Unix theme lists them. Not when QT_QPA_PLATFORMTHEME names a theme:
// that is the user's choice, and it stands.
bool QtPicksGtkTheme(std::string_view currentDesktop, std::string_view platformTheme);

// The desktop's session as the calendar starts in it. Loading GTK takes longer than the rest of
// the calendar's start, so in a session where Qt would load its GTK theme, Qt's desktop
// settings are switched off, which leaves GTK alone, and the settings are taken from the
// desktop's XSETTINGS instead. Elsewhere nothing changes: Qt's own theme gives them (KDE's, for
// one, reads kdeglobals).
class DesktopSession {
public:
    // Call before the QApplication is made, with the XSETTINGS the desktop serves, if any.
    explicit DesktopSession(const std::optional<XSettings>& served);

    // The families of the desktop's font; empty where Qt's theme gives the fonts or the desktop
    // names none. Any thread may ask.
    std::vector<std::string> FontFamilies() const;
    // Call once the QApplication is made, before the first control: the application's font and
    // its double-click time and distance, where the desktop gives them.
    void Apply() const;

private:
    std::optional<DesktopSettings> m_settings; // none where Qt's theme gives them
};
