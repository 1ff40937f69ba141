// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Which desktop sessions would have Qt load its GTK theme, what the calendar takes from their
// XSETTINGS instead, and how the application gets it.
#include "app/DesktopSession.h"
#include "platform/DoubleClick.h"

#include <QApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Follows a desktop session's settings from its environment and XSETTINGS into the running
// application. The first two tests put tables of cases through QtPicksGtkTheme and
// DesktopSettingsFrom and compare what comes back. The last hands the result of
// DesktopSettingsFrom to ApplyDesktopSettings and reads the change back from Qt and from
// DoubleClickDistance. Font, interval and distance belong to the whole process, so a
// ScopedDesktopSettings has to exist before the first change, or later tests would run with the
// changed values.
TEST(DesktopSession, QtPicksGtkThemeForAnEntryOfAGtkDesktop) {
    struct Case {
        const char* CurrentDesktop;
        const char* PlatformTheme;
        bool Gtk;
    };
    // Entries between colons are matched whole and without regard to case: "gnome" and
    // "ubuntu:GNOME" count, while "GNOME-Flashback" and "Cinnamon" do not. The empty entries of
    // ":XFCE:" do not hide the one between them.
    const Case cases[] = {
        {"GNOME", "", true},
        {"XFCE", "", true},
        {"MATE", "", true},
        {"X-Cinnamon", "", true},
        {"LXDE", "", true},
        {"Unity", "", true},
        {"gnome", "", true},
        {"ubuntu:GNOME", "", true},
        {"GNOME-Classic:GNOME", "", true},
        {"Budgie:GNOME", "", true},
        {":XFCE:", "", true},
        // Qt's own theme for KDE, and desktops Qt has no GTK for.
        {"KDE", "", false},
        {"LXQt", "", false},
        {"Cinnamon", "", false},
        {"GNOME-Flashback", "", false},
        {"", "", false},
        // The user's choice of theme stands.
        {"GNOME", "gtk3", false},
        {"GNOME", "qt6ct", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QtPicksGtkTheme(c.CurrentDesktop, c.PlatformTheme), c.Gtk)
            << "XDG_CURRENT_DESKTOP=" << c.CurrentDesktop
            << " QT_QPA_PLATFORMTHEME=" << c.PlatformTheme;
    }
}

TEST(DesktopSession, SettingsTakenFromXSettings) {
    struct Case {
        const char* Name;
        XSettings Served;
        DesktopSettings Expected;
    };
    DesktopFont cantarell;
    cantarell.Families = {"Cantarell"};
    cantarell.Size = 11;
    // The expected values are font, double-click time and distance, with {} for one that is not
    // set. Zero is a distance but not a time, so the same number is kept in one case and dropped
    // in another. Xft/DPI is served, in 1024ths of a dot per inch, but nothing in the expected
    // value comes from it.
    const Case cases[] = {
        {"GNOME's",
         {{"Gtk/FontName", std::string("Cantarell 11")},
          {"Net/DoubleClickTime", std::int32_t{400}},
          {"Net/DoubleClickDistance", std::int32_t{5}},
          {"Xft/DPI", std::int32_t{96 * 1024}}},
         {cantarell, 400, 5}},
        {"none", {}, {}},
        {"a distance of nothing", {{"Net/DoubleClickDistance", std::int32_t{0}}}, {{}, {}, 0}},
        {"of other types",
         {{"Gtk/FontName", std::int32_t{11}},
          {"Net/DoubleClickTime", std::string("700")},
          {"Net/DoubleClickDistance", XSettingColor{}}},
         {}},
        {"out of range",
         {{"Net/DoubleClickTime", std::int32_t{0}}, {"Net/DoubleClickDistance", std::int32_t{-1}}},
         {}},
        {"a font name without a family", {{"Gtk/FontName", std::string("Bold 10")}}, {}},
    };
    for (const Case& c : cases) {
        // The comparison happens inside EXPECT_TRUE, so a failure names the case but prints
        // neither of the two values.
        EXPECT_TRUE(DesktopSettingsFrom(c.Served) == c.Expected) << c.Name;
    }
}

// Puts back the application's font and double-click time and distance.
class ScopedDesktopSettings {
public:
    ~ScopedDesktopSettings() {
        QApplication::setFont(m_font);
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_interval);
        SetDoubleClickDistance(m_distance);
    }

private:
    const QFont m_font = QApplication::font();
    const int m_interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int m_distance = DoubleClickDistance();
};

TEST(DesktopSession, SettingsGivenToTheApplication) {
    const ScopedDesktopSettings restore;
    const QFont before = QApplication::font();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = DoubleClickDistance();

    ApplyDesktopSettings({}); // nothing said, nothing changed
    EXPECT_EQ(QApplication::font(), before);
    EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), interval);
    EXPECT_EQ(DoubleClickDistance(), distance);

    // Time and distance are set relative to what was found, so these checks cannot pass merely
    // because the values were already there.
    ApplyDesktopSettings(
        DesktopSettingsFrom({{"Gtk/FontName", std::string("DejaVu Serif 13")},
                             {"Net/DoubleClickTime", std::int32_t{interval + 300}},
                             {"Net/DoubleClickDistance", std::int32_t{distance + 7}}}));
    EXPECT_EQ(QApplication::font().families(), QStringList{"DejaVu Serif"});
    EXPECT_EQ(QApplication::font().pointSizeF(), 13);
    // The message font, which SetDefaultFont gives the dialog, is the application's.
    EXPECT_EQ(QApplication::font("QMessageBox"), QApplication::font());
    EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), interval + 300);
    EXPECT_EQ(DoubleClickDistance(), distance + 7);
}

} // namespace
