// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The start-up fonts narrowed for the families the controls get: told in time, nothing is added
// once Qt runs.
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
        StartupFonts fonts(true, told);
        fonts.Install();
        EXPECT_EQ(fonts.Widened(), c.Widened);
        const std::set<std::string> families = CurrentFamilies();
        EXPECT_EQ(families.count(c.DrawnWith), 1U);
        EXPECT_EQ(families.count("DejaVu Sans Mono"), 0U) << "narrowed";
        EXPECT_EQ(families.count("WenQuanYi Micro Hei"), 1U);
    }
}

} // namespace
