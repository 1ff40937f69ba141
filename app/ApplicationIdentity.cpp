// SPDX-License-Identifier: MIT
// The names and version Qt gives the program, from its version record.
#include "ApplicationIdentity.h"

#include "resources/VersionRecord.h"

#include <QGuiApplication>

void SetApplicationIdentity() {
    // The executable's name, whatever it was started as: Qt names every window's WM_CLASS after
    // it, which the desktop entry's StartupWMClass matches. The product's name is the title.
    QCoreApplication::setApplicationName(VersionRecord::OriginalFilename);
    QCoreApplication::setApplicationVersion(VersionRecord::ProductVersion);
    QCoreApplication::setOrganizationName(VersionRecord::CompanyName);
    QCoreApplication::setOrganizationDomain(VersionRecord::OrganizationDomain);
    QGuiApplication::setDesktopFileName(VersionRecord::DesktopFileName);
}
