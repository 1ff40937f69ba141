// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The environment the program starts Qt in: Qt's own scaling on and bounded, no bus that
// autolaunches or keeps the program waiting, no runtime folder made, and fonts chosen for Chinese.
#include "QtEnvironment.h"

#include "BusCheck.h"
#include "DisplayCheck.h"
#include "ScaleSettings.h"
#include "pickdate/TSelectDateDlg.h"

#include <QByteArray>
#include <QtGlobal>

#include <cctype>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr char SessionBusAddress[] = "DBUS_SESSION_BUS_ADDRESS";
// An address of no transport libdbus knows: connecting fails at once, and never autolaunches.
constexpr char NoBus[] = "disabled:";
// The accessibility bus a developer may name, which Qt then takes over the session bus's answer.
constexpr char AccessibilityBusAddress[] = "AT_SPI_BUS_ADDRESS";
// How long the session bus has to answer before the program starts without it. A bus that
// runs answers within milliseconds, also on a loaded machine.
constexpr std::chrono::seconds BusAnswerBound{2};

constexpr char RuntimeDir[] = "XDG_RUNTIME_DIR";
// A folder in which nothing can be made, whoever the user.
constexpr char NoTemporaryFolder[] = "/proc/self";

// fontconfig's language, which it otherwise takes from the locale: in C.UTF-8 it is English, and
// Han characters then take the first font of any CJK language, which for Noto Sans CJK is the
// Japanese one, with Japanese shapes.
constexpr char FontLanguage[] = "FC_LANG";
constexpr char SimplifiedChinese[] = "zh-cn";

// The user's bus as libdbus takes it: a socket of ours at $XDG_RUNTIME_DIR/bus.
std::optional<std::string> UserBusAddress() {
    const QByteArray runtimeDir = qgetenv(RuntimeDir);
    if (runtimeDir.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray path = runtimeDir + "/bus";
    struct stat bus {};
    if (stat(path.constData(), &bus) != 0 || !S_ISSOCK(bus.st_mode) || bus.st_uid != getuid()) {
        return std::nullopt;
    }
    // A D-Bus address escapes every byte but a few as %xx.
    std::string address = "unix:path=";
    for (const char c : path) {
        if (std::isalnum(static_cast<unsigned char>(c)) ||
            std::string_view("-_/.\\*").find(c) != std::string_view::npos) {
            address += c;
        } else {
            address += '%' + QByteArray(1, c).toHex().toStdString();
        }
    }
    return address;
}

bool OnProcfs(const char* path) {
    struct statfs filesystem {};
    return statfs(path, &filesystem) == 0 && filesystem.f_type == PROC_SUPER_MAGIC;
}

} // namespace

void PrepareQtEnvironment(const DisplayScreen& screen) {
    // The dialog is laid out in device-independent pixels, and only Qt's scaling fits it to the
    // screen: without it the fonts still follow Xft.dpi and outgrow their rows. So the scaling
    // stays on, and the user's QT_ENABLE_HIGHDPI_SCALING=0 is overridden on purpose.
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    SetScaleSettings(BoundedScaleSettings(
        ScaleSettingsFromEnvironment(), QSize(screen.Width, screen.Height), screen.Resources,
        screen.Settings ? XSettingsDpi(*screen.Settings) : std::nullopt,
        QSize(DateDialogClientWidth, DateDialogClientHeight)));

    // With neither a session bus address nor the user's bus, libdbus autolaunches a bus through
    // dbus-launch, which outlives the program and writes under ~/.dbus. The calendar needs no
    // bus, and a screen reader always brings one, so it then starts without. It does so too
    // when the session bus or the accessibility bus does not answer: a screen reader could not
    // read the calendar through them.
    const QByteArray address = qgetenv(SessionBusAddress);
    const std::optional<std::string> bus =
        address.isEmpty() ? UserBusAddress() : std::optional(address.toStdString());
    const QByteArray givenAccessibilityBus = qgetenv(AccessibilityBusAddress);
    const std::string accessibilityBus = givenAccessibilityBus.isEmpty()
                                             ? screen.AccessibilityBus
                                             : givenAccessibilityBus.toStdString();
    if (!bus || BusStuck(*bus, BusAnswerBound) ||
        (!accessibilityBus.empty() && BusStuck(accessibilityBus, BusAnswerBound))) {
        qputenv(SessionBusAddress, NoBus);
        qunsetenv(AccessibilityBusAddress); // Qt would connect to it without the session bus
    }

    // Qt looks into the runtime folder as it starts, for a Flatpak's flatpak-info. Without
    // XDG_RUNTIME_DIR it makes $TMPDIR/runtime-<user> for that, and keeps it. Outside a Flatpak,
    // which always sets the variable, there is nothing to find: with the temporary folder in
    // /proc, Qt finds no runtime folder and makes none. The program makes no temporary files.
    if (qEnvironmentVariableIsEmpty(RuntimeDir) && OnProcfs(NoTemporaryFolder)) {
        qputenv("TMPDIR", NoTemporaryFolder);
    }

    // The program's texts are Chinese: fonts and glyph shapes are chosen for Simplified Chinese
    // whatever the locale, as a Chinese desktop has them. Qt asks for the locale's scripts (the
    // weekday names) by their own languages, so those still find their fonts.
    qputenv(FontLanguage, SimplifiedChinese);
}
