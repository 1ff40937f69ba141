// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Program entry: a display check, the application, the main form with its calendar, and the end.
#include "ApplicationIdentity.h"
#include "DisplayCheck.h"
#include "QtEnvironment.h"
#include "TFm_Calendar.h"
#include "TerminationSignals.h"
#include "platform/Application.h"
#include "resources/CalendarIcon.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <thread>

int main(int, char** argv) {
    if (!DisplayReachable()) {
        std::fputs("霁岑袖珍万年历：无法连接到图形显示。 Cannot connect to an X11 display.\n",
                   stderr);
        return 1;
    }
    // Qt reads the font configuration when the first control asks for a font; read beside
    // Qt's own start, it is ready by then.
    std::thread fontConfiguration([] { FcInit(); });

    // The calendar places itself on the screen, which only X11 allows (on Wayland, through
    // XWayland). The program reads no arguments: Qt sees the program's name alone.
    qputenv("QT_QPA_PLATFORM", "xcb");
    PrepareQtEnvironment();
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    SetApplicationIdentity();
    QApplication::setWindowIcon(CalendarIcon());
    SetApplicationTitle("霁岑袖珍万年历");
    CloseWindowsOnTerminationSignals();
    fontConfiguration.join();

    const TFm_Calendar mainForm; // runs the calendar from its creation
    return QApplication::exec();
}
