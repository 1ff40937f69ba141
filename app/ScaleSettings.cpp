// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Qt's scale settings read, judged as Qt reads them, and bounded.
#include "ScaleSettings.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr char ScaleFactorVariable[] = "QT_SCALE_FACTOR";
constexpr char ScreenScaleFactorsVariable[] = "QT_SCREEN_SCALE_FACTORS";
constexpr char FontDpiVariable[] = "QT_FONT_DPI";
constexpr char UsePhysicalDpiVariable[] = "QT_USE_PHYSICAL_DPI";

// The resolution Qt's scale 1 stands for.
constexpr double BaseDpi = 96;
// The share of the screen the dialog may take at most: the rest leaves room for a window
// manager's frame and a panel.
constexpr double MaxScreenShare = 0.9;
// The X resource line Qt reads the resolution from (the tab is part of what it matches).
constexpr std::string_view XftDpiResource = "Xft.dpi:\t";
// The resolution the program gives Qt when it sets the scale itself: factor 1 on every screen.
constexpr char PlainDpi[] = "96";

std::optional<QByteArray> Variable(const char* name) {
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

void SetVariable(const char* name, const std::optional<QByteArray>& value) {
    if (value) {
        qputenv(name, *value);
    } else {
        qunsetenv(name);
    }
}

// A number as Qt reads these settings (QString::toDouble: the C locale, blanks around it).
std::optional<double> Number(const QByteArray& text) {
    bool ok = false;
    const double value = QString::fromLocal8Bit(text).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Xft.dpi as Qt takes it: the last such line, a number.
std::optional<double> XftDpi(std::string_view resources) {
    std::optional<double> dpi;
    while (!resources.empty()) {
        const std::size_t end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        if (line.starts_with(XftDpiResource)) {
            const std::string_view value = line.substr(XftDpiResource.size());
            if (const std::optional<double> number =
                    Number(QByteArray(value.data(), static_cast<qsizetype>(value.size())))) {
                dpi = number;
            }
        }
    }
    return dpi;
}

// The factors Qt may give the screens: those QT_SCREEN_SCALE_FACTORS lists (by name or in
// order; Qt leaves out any but positive numbers), then the one from the resolution, which Qt
// never takes below 1.
std::vector<double> ScreenFactors(const ScaleSettings& settings, std::string_view resources,
                                  std::optional<int> desktopDpi) {
    std::vector<double> factors;
    if (settings.ScreenScaleFactors) {
        for (const QByteArray& entry : settings.ScreenScaleFactors->split(';')) {
            const qsizetype equals = entry.lastIndexOf('=');
            const std::optional<double> factor = Number(equals > 0 ? entry.mid(equals + 1) : entry);
            if (factor && *factor > 0) {
                factors.push_back(*factor);
            }
        }
    }
    double dpi = BaseDpi;
    bool forced = false;
    const int fontDpi = settings.FontDpi ? settings.FontDpi->toInt(&forced, 0) : 0;
    if (forced && fontDpi > 0) {
        dpi = fontDpi;
    } else if (desktopDpi && *desktopDpi > 0) {
        dpi = *desktopDpi;
    } else if (const std::optional<double> xft = XftDpi(resources); xft && *xft > 0) {
        dpi = *xft;
    }
    factors.push_back(std::max(1.0, dpi / BaseDpi));
    return factors;
}

} // namespace

ScaleSettings ScaleSettingsFromEnvironment() {
    return {Variable(ScaleFactorVariable), Variable(ScreenScaleFactorsVariable),
            Variable(FontDpiVariable), Variable(UsePhysicalDpiVariable)};
}

void SetScaleSettings(const ScaleSettings& settings) {
    SetVariable(ScaleFactorVariable, settings.ScaleFactor);
    SetVariable(ScreenScaleFactorsVariable, settings.ScreenScaleFactors);
    SetVariable(FontDpiVariable, settings.FontDpi);
    SetVariable(UsePhysicalDpiVariable, settings.UsePhysicalDpi);
}

ScaleSettings BoundedScaleSettings(const ScaleSettings& settings, QSize screen,
                                   std::string_view resources, std::optional<int> desktopDpi,
                                   QSize dialog) {
    ScaleSettings bounded = settings;
    double global = 1;
    if (settings.ScaleFactor) {
        const std::optional<double> factor = Number(*settings.ScaleFactor);
        if (factor && std::isfinite(*factor)) {
            global = *factor;
        } else {
            bounded.ScaleFactor.reset();
        }
    }
    const double largest =
        std::max(1.0, MaxScreenShare * std::min(double(screen.width()) / dialog.width(),
                                                double(screen.height()) / dialog.height()));
    const std::vector<double> factors = ScreenFactors(settings, resources, desktopDpi);
    const auto shown = [&](double factor) {
        const double scale = global * factor;
        return scale >= 1 && scale <= largest; // false for NaN too
    };
    if (std::all_of(factors.begin(), factors.end(), shown)) {
        return bounded;
    }
    double scale = global * factors.front();
    if (!(scale >= 1)) {
        scale = 1;
    }
    scale = std::min(scale, largest);
    return {QByteArray::number(scale), std::nullopt, QByteArray(PlainDpi), std::nullopt};
}
