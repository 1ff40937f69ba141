// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Program entry: a display check, the application, the main form with its calendar, and the end.
#include "ApplicationIdentity.h"
#include "DesktopSession.h"
#include "DisplayCheck.h"
#include "QtEnvironment.h"
#include "QtMessages.h"
#include "StandardDescriptors.h"
#include "TFm_Calendar.h"
#include "TerminationSignals.h"
#include "platform/Application.h"
#include "resources/CalendarIcon.h"
#include "startupfonts/StartupFonts.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string_view>

// The Qt versions the narrowing of the fonts is verified on, as the build lists them: none when
// the Qt it builds with is not among them, and none in the build whose pictures the tests compare
// with the program's, in which Qt reads every font.
constexpr std::string_view NarrowingQtVersions = CALENDAR_NARROWING_QT_VERSIONS;

int main(int, char** argv) {
    OpenClosedStandardDescriptors();
    const std::optional<DisplayScreen> screen = ReachableScreen();
    if (!screen) {
        std::fputs("霁岑袖珍万年历：无法连接到图形显示。 Cannot connect to an X11 display.\n",
                   stderr);
        return 1;
    }
    // The calendar places itself on the screen, which only X11 allows (on Wayland, through
    // XWayland). The program reads no arguments: Qt sees the program's name alone.
    qputenv("QT_QPA_PLATFORM", "xcb");
    PrepareQtEnvironment(*screen);
    QuietQtMessages();
    const DesktopSession desktop(screen->Settings);
    // The font configuration, read beside Qt's own start, is ready when the first control asks
    // for a font.
    StartupFonts fonts(NarrowingQtVersions, [&desktop] { return desktop.FontFamilies(); });
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    SetApplicationIdentity();
    QApplication::setWindowIcon(CalendarIcon());
    SetApplicationTitle("霁岑袖珍万年历");
    desktop.Apply();
    fonts.Install();
    CloseWindowsOnTerminationSignals();

    const TFm_Calendar mainForm; // runs the calendar from its creation
    return QApplication::exec();
}
