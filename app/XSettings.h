// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// XSettings: the settings a desktop serves to X clients (the freedesktop XSETTINGS protocol).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>

struct xcb_connection_t;

struct XSettingColor {
    std::uint16_t Red = 0;
    std::uint16_t Green = 0;
    std::uint16_t Blue = 0;
    std::uint16_t Alpha = 0;
    bool operator==(const XSettingColor&) const = default;
};
using XSettingValue = std::variant<std::int32_t, std::string, XSettingColor>;
// The settings by name ("Gtk/FontName", "Net/DoubleClickTime").
using XSettings = std::map<std::string, XSettingValue, std::less<>>;

// The settings in a _XSETTINGS_SETTINGS property as the protocol lays them out; nothing when the
// data is not that layout or is cut short.
std::optional<XSettings> ParseXSettings(std::span<const std::uint8_t> data);

// The settings of a screen, from the owner of its _XSETTINGS_S<screen> selection: nothing when
// no one serves them (no desktop session) or what is served cannot be read.
std::optional<XSettings> ReadXSettings(xcb_connection_t* connection, int screen);

// The resolution the settings give (Xft/DPI), in whole dots per inch as Qt takes it, which Qt
// prefers to the X resource Xft.dpi; nothing when they give none.
std::optional<int> XSettingsDpi(const XSettings& settings);

// A setting of the given type, or nothing when it is missing or of another type.
template <typename T>
std::optional<T> XSetting(const XSettings& settings, const std::string& name) {
    const auto found = settings.find(name);
    if (found == settings.end() || !std::holds_alternative<T>(found->second)) {
        return std::nullopt;
    }
    return std::get<T>(found->second);
}
