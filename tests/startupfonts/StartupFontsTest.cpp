// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The start-up fonts narrowed for the families the controls get, on a verified Qt: told in time,
// nothing is added once Qt runs. On another Qt, every font.
#include "startupfonts/StartupFonts.h"

#include <QApplication>
#include <QFont>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Puts back fontconfig's configuration, which StartupFonts replaces, and the application's font.
class StartupFontsTest : public testing::Test {
protected:
    ~StartupFontsTest() override {
        FcConfigSetCurrent(m_config);
        FcConfigDestroy(m_config);
        QApplication::setFont(m_font);
    }

    // The families of fontconfig's current fonts.
    static std::set<std::string> CurrentFamilies() {
        std::set<std::string> families;
        const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
                families.insert(reinterpret_cast<const char*>(family));
            }
        }
        return families;
    }

private:
    FcConfig* m_config = FcConfigReference(nullptr); // the current one
    const QFont m_font = QApplication::font();
};

TEST_F(StartupFontsTest, NarrowedForTheFamiliesTold) {
    struct Case {
        const char* Name;
        const char* ApplicationFamily;
        std::vector<std::string> Told; // none: not told
        const char* DrawnWith;
        bool Widened;
    };
    // The tests' fonts: DejaVu Sans, Sans Mono and Serif, and WenQuanYi Micro Hei.
    const Case cases[] = {
        {"the desktop's family, told", "DejaVu Serif", {"DejaVu Serif"}, "DejaVu Serif", false},
        {"the desktop's family, not told", "DejaVu Serif", {}, "DejaVu Serif", true},
        {"the family of Qt's own themes", "Sans Serif", {}, "DejaVu Sans", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QApplication::setFont(QFont(QString::fromUtf8(c.ApplicationFamily), 9));
        StartupFonts::Families told;
        if (!c.Told.empty()) {
            told = [&c] {
                return c.Told;
            };
        }
        StartupFonts fonts(qVersion(), told); // on the Qt that runs the tests
        fonts.Install();
        EXPECT_EQ(fonts.Widened(), c.Widened);
        const std::set<std::string> families = CurrentFamilies();
        EXPECT_EQ(families.count(c.DrawnWith), 1U);
        EXPECT_EQ(families.count("DejaVu Sans Mono"), 0U) << "narrowed";
        EXPECT_EQ(families.count("WenQuanYi Micro Hei"), 1U);
    }
}

// On a Qt the narrowing is not verified on, Qt reads every font, for any family.
TEST_F(StartupFontsTest, WholeOnAnotherQt) {
    const std::set<std::string> every{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif",
                                      "WenQuanYi Micro Hei", "WenQuanYi Micro Hei Mono"};
    // None, and versions near the running one.
    const std::string running = qVersion();
    const std::string others[] = {"", running + "0", running.substr(0, running.rfind('.'))};
    for (const std::string& verified : others) {
        for (const char* family : {"Sans Serif", "DejaVu Serif"}) {
            SCOPED_TRACE("verified on \"" + verified + "\", " + family);
            QApplication::setFont(QFont(QString::fromUtf8(family), 9));
            StartupFonts fonts(verified, [family] { return std::vector<std::string>{family}; });
            fonts.Install();
            EXPECT_FALSE(fonts.Widened());
            EXPECT_EQ(CurrentFamilies(), every);
        }
    }
}

} // namespace
