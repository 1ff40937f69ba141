// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Qt's scale settings kept within what the screen can show.
#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>
#include <string_view>

// The environment variables Qt's scaling reads; an empty optional is an unset variable.
struct ScaleSettings {
    std::optional<QByteArray> ScaleFactor;        // QT_SCALE_FACTOR
    std::optional<QByteArray> ScreenScaleFactors; // QT_SCREEN_SCALE_FACTORS
    std::optional<QByteArray> FontDpi;            // QT_FONT_DPI
    std::optional<QByteArray> UsePhysicalDpi;     // QT_USE_PHYSICAL_DPI
};

ScaleSettings ScaleSettingsFromEnvironment();
void SetScaleSettings(const ScaleSettings& settings);

// Qt multiplies QT_SCALE_FACTOR by each screen's factor: QT_SCREEN_SCALE_FACTORS, or else the
// resolution (QT_FONT_DPI, or the desktop's XSETTINGS Xft/DPI, or the X resource Xft.dpi) over
// 96. It takes any number: at 0, NaN or
// 1e9 it makes no window at all, below 1 a window that shows one corner of the dialog, and at
// 100 one of gigabytes. Where every scale Qt would reach shows the whole dialog (of the given
// size at scale 1) on the screen, the settings stay as they are, less a QT_SCALE_FACTOR that is
// no finite number, which Qt would take as 1 or break on. Else the program sets the scale
// itself: the first screen's, within 1 and the largest that still shows the dialog whole.
ScaleSettings BoundedScaleSettings(const ScaleSettings& settings, QSize screen,
                                   std::string_view resources, std::optional<int> desktopDpi,
                                   QSize dialog);
