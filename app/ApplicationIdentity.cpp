// SPDX-License-Identifier: MIT
// The names and version Qt gives the program, from its version record.
#include "ApplicationIdentity.h"

#include "resources/VersionRecord.h"

#include <QGuiApplication>

void SetApplicationIdentity() {
    // The executable's name, whatever its file is called: Qt makes it the class in every window's
    // WM_CLASS, which the desktop entry's StartupWMClass matches. The product's name is the title.
    QCoreApplication::setApplicationName(VersionRecord::OriginalFilename);
    QCoreApplication::setApplicationVersion(VersionRecord::ProductVersion);
    QCoreApplication::setOrganizationName(VersionRecord::CompanyName);
    QCoreApplication::setOrganizationDomain(VersionRecord::OrganizationDomain);
    QGuiApplication::setDesktopFileName(VersionRecord::DesktopFileName);
}
