// SPDX-License-Identifier: MIT
// The names and version Qt gives the program.
#include "app/ApplicationIdentity.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Puts back what the test process's QApplication was called.
class ScopedApplicationIdentity {
public:
    ScopedApplicationIdentity()
        : m_name(QCoreApplication::applicationName())
        , m_version(QCoreApplication::applicationVersion())
        , m_organization(QCoreApplication::organizationName())
        , m_domain(QCoreApplication::organizationDomain())
        , m_desktopFile(QGuiApplication::desktopFileName()) {}
    ~ScopedApplicationIdentity() {
        QCoreApplication::setApplicationName(m_name);
        QCoreApplication::setApplicationVersion(m_version);
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setOrganizationDomain(m_domain);
        QGuiApplication::setDesktopFileName(m_desktopFile);
    }
    ScopedApplicationIdentity(const ScopedApplicationIdentity&) = delete;
    ScopedApplicationIdentity& operator=(const ScopedApplicationIdentity&) = delete;

private:
    QString m_name;
    QString m_version;
    QString m_organization;
    QString m_domain;
    QString m_desktopFile;
};

TEST(ApplicationIdentity, NamesTheExecutableTheProductsVersionAndTheMaker) {
    const ScopedApplicationIdentity restore;
    // Whatever the process was started as.
    QCoreApplication::setApplicationName("renamed-copy");

    SetApplicationIdentity();

    // The class of WM_CLASS, which the desktop entry's StartupWMClass matches.
    EXPECT_EQ(QCoreApplication::applicationName(), QString("jicen-calendar"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString("1.0.0.0"));
    EXPECT_EQ(QCoreApplication::organizationName(), QString("霁岑"));
    EXPECT_EQ(QCoreApplication::organizationDomain(), QString("jicen.cn"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString("cn.jicen.PocketCalendar"));
}

} // namespace
