// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A GTK desktop's settings taken from XSETTINGS, with Qt's GTK theme left unloaded.
#include "DesktopSession.h"

#include "platform/DoubleClick.h"

#include <QApplication>
#include <QByteArray>
#include <QStyleHints>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The entries of XDG_CURRENT_DESKTOP for which Qt's generic Unix theme asks for the GTK 3 theme,
// upper-case.
constexpr std::array<std::string_view, 6> GtkDesktops{"GNOME", "X-CINNAMON", "UNITY",
                                                      "MATE",  "XFCE",       "LXDE"};

// Lets desktop names be compared whatever their case: "X-Cinnamon" becomes "X-CINNAMON", as
// GtkDesktops spells it.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace

std::vector<std::string> DesktopSettings::FontFamilies() const {
    return Font ? Font->Families : std::vector<std::string>();
}

// A setting that is absent or out of range leaves its field empty, and ApplyDesktopSettings then
// keeps what Qt already has.
DesktopSettings DesktopSettingsFrom(const XSettings& settings) {
    DesktopSettings desktop;
    if (const auto name = XSetting<std::string>(settings, "Gtk/FontName")) {
        desktop.Font = ParseDesktopFontName(*name);
    }
    const auto time = XSetting<std::int32_t>(settings, "Net/DoubleClickTime");
    if (time && *time > 0) {
        desktop.DoubleClickTime = *time;
    }
    const auto distance = XSetting<std::int32_t>(settings, "Net/DoubleClickDistance");
    // Unlike the time, a distance of 0 is accepted.
    if (distance && *distance >= 0) {
        desktop.DoubleClickDistance = *distance;
    }
    return desktop;
}

bool QtPicksGtkTheme(std::string_view currentDesktop, std::string_view platformTheme) {
    if (!platformTheme.empty()) {
        return false; // the user's choice, which Qt tries first
    }
    // Kept in a named string because rest and entry are views into it for the whole loop.
    const std::string desktops = Upper(currentDesktop);
    std::string_view rest = desktops;
    // Entries are compared whole: "ubuntu:GNOME" fails on "UBUNTU" and matches on "GNOME". An
    // empty variable is one empty entry, which matches nothing.
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (std::find(GtkDesktops.begin(), GtkDesktops.end(), entry) != GtkDesktops.end()) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(colon + 1);
    }
}

DesktopSession::DesktopSession(const std::optional<XSettings>& served) {
    const QByteArray currentDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    const QByteArray platformTheme = qgetenv("QT_QPA_PLATFORMTHEME");
    // The views point into the two byte arrays above, which therefore have to outlive the call. An
    // unset variable reads as empty.
    if (!QtPicksGtkTheme(std::string_view(currentDesktop.constData(), currentDesktop.size()),
                         std::string_view(platformTheme.constData(), platformTheme.size()))) {
        // m_settings stays empty, which makes FontFamilies return nothing and Apply do nothing.
        return;
    }
    // Has to precede the QApplication, which consults this flag while it is being constructed.
    QGuiApplication::setDesktopSettingsAware(false);
    // With no XSETTINGS served, m_settings is still set but its fields are empty, so Qt's built-in
    // defaults stand.
    m_settings = DesktopSettingsFrom(served.value_or(XSettings()));
}

// m_settings is written only in the constructor, so later reads need no lock.
std::vector<std::string> DesktopSession::FontFamilies() const {
    return m_settings ? m_settings->FontFamilies() : std::vector<std::string>();
}

void DesktopSession::Apply() const {
    if (m_settings) {
        ApplyDesktopSettings(*m_settings);
    }
}

void ApplyDesktopSettings(const DesktopSettings& settings) {
    if (settings.Font) {
        // Builds on the application's current font, so a name without a size, such as "Cantarell",
        // keeps the current size.
        QApplication::setFont(settings.Font->Applied(QApplication::font()));
    }
    if (settings.DoubleClickTime) {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(*settings.DoubleClickTime);
    }
    if (settings.DoubleClickDistance) {
        SetDoubleClickDistance(*settings.DoubleClickDistance);
    }
}
