// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The environment the program starts Qt in: Qt's own scaling on, no bus autolaunched, and fonts
// chosen for Chinese.
#include "QtEnvironment.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char SessionBusAddress[] = "DBUS_SESSION_BUS_ADDRESS";
// An address of no transport libdbus knows: connecting fails at once, and never autolaunches.
constexpr char NoBus[] = "disabled:";

// fontconfig's language, which it otherwise takes from the locale: in C.UTF-8 it is English, and
// Han characters then take the first font of any CJK language, which for Noto Sans CJK is the
// Japanese one, with Japanese shapes.
constexpr char FontLanguage[] = "FC_LANG";
constexpr char SimplifiedChinese[] = "zh-cn";

// The user's bus as libdbus takes it: a socket of ours at $XDG_RUNTIME_DIR/bus.
bool UserBusExists() {
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty()) {
        return false;
    }
    struct stat bus {};
    return stat((runtimeDir + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
           bus.st_uid == getuid();
}

} // namespace

void PrepareQtEnvironment() {
    // The dialog is laid out in device-independent pixels, and only Qt's scaling fits it to the
    // screen: without it the fonts still follow Xft.dpi and outgrow their rows. So the scaling
    // stays on, and the user's QT_ENABLE_HIGHDPI_SCALING=0 is overridden on purpose.
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");

    // With neither a session bus address nor the user's bus, libdbus autolaunches a bus through
    // dbus-launch, which outlives the program and writes under ~/.dbus. The calendar needs no
    // bus, and a screen reader always brings one, so it then starts without.
    if (qEnvironmentVariableIsEmpty(SessionBusAddress) && !UserBusExists()) {
        qputenv(SessionBusAddress, NoBus);
    }

    // The program's texts are Chinese: fonts and glyph shapes are chosen for Simplified Chinese
    // whatever the locale, as a Chinese desktop has them. Qt asks for the locale's scripts (the
    // weekday names) by their own languages, so those still find their fonts.
    qputenv(FontLanguage, SimplifiedChinese);
}
