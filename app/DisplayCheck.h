// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Whether DISPLAY's X11 server and screen can be reached, asked before Qt, which aborts when not,
// and what Qt will start from there: the screen's size, resources and desktop settings, the
// accessibility bus.
#pragma once

#include "XSettings.h"

#include <optional>
#include <string>

struct DisplayScreen {
    int Width = 0; // in pixels
    int Height = 0;
    std::string Resources; // the X resources (RESOURCE_MANAGER), as xrdb sets them
    // The accessibility bus's address (AT_SPI_BUS), which its launcher puts on the root window.
    std::string AccessibilityBus;
    // The settings a desktop serves (XSETTINGS); none without a desktop session.
    std::optional<XSettings> Settings = std::nullopt;
};

// The screen DISPLAY names, or nothing when it cannot be reached.
std::optional<DisplayScreen> ReachableScreen();
