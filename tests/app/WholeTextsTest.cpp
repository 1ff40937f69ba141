// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Every text of the calendar whole, and Chinese in zh-CN shapes, with the font set, scale and
// language this process runs with, in every locale; the program's own environment and fonts.
#include "app/DesktopSession.h"
#include "app/DisplayCheck.h"
#include "app/QtEnvironment.h"
#include "tests/EncodeDate.h"
#include "tests/ScopedSettings.h"
#include "tests/TextInk.h"
#include "tests/pickdate/DialogTexts.h"

#include "pickdate/DateTexts.h"
#include "pickdate/TRxCalendar.h"
#include "pickdate/TSelectDateDlg.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/TLabel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>
#include <QtMath>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr TDateTime FixedToday = EncodeDate(2024, 5, 15);

// The locales the calendar must read well in: a Chinese one, none at all, and those whose
// weekday names are in scripts the Chinese fonts lack.
const char* const Locales[] = {"zh_CN", "C",     "bo_CN", "bo_IN", "dz_BT", "ks_IN",
                               "my_MM", "pa_PK", "ps_AF", "ur_IN", "ur_PK"};

// Months whose cells hold every kind of text: two-digit days before one, two and three Chinese
// characters, a leap month's name (闰四月) and the longest month names (十一月, 十二月).
const TDateTime Months[] = {EncodeDate(2024, 5, 15), EncodeDate(2020, 5, 23),
                            EncodeDate(2024, 12, 15), EncodeDate(2025, 1, 10)};

qreal ScreenScale() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

QLocale LocaleNamed(const char* name) {
    return std::string(name) == "C" ? QLocale::c() : QLocale(QString::fromLatin1(name));
}

class WholeTexts : public testing::TestWithParam<const char*> {
protected:
    WholeTexts()
        : m_locale(LocaleNamed(GetParam())) {
        SetApplicationTitle("霁岑袖珍万年历");
        dialog = std::make_unique<TSelectDateDlg>();
        dialog->show();
    }

    ScopedDefaultLocale m_locale;
    ScopedToday m_today{FixedToday};
    std::unique_ptr<TSelectDateDlg> dialog;
};

void ExpectWhole(const std::vector<TextInArea>& texts) {
    for (const TextInArea& text : texts) {
        EXPECT_EQ(text.Text.toStdString(), text.Expected.toStdString()) << text;
        EXPECT_TRUE(text.Whole()) << text;
    }
}

TEST_P(WholeTexts, TitleHeadersCellsAndButtons) {
    // Qt has the locale, not just the C locale's English names for it.
    ASSERT_TRUE(std::string(GetParam()) == "C" || QLocale().language() != QLocale::C);
    for (const TDateTime month : Months) {
        SCOPED_TRACE(MonthTitle(month).toStdString());
        dialog->SetDate(month);
        ExpectWhole(DialogTexts(*dialog, ScreenScale()));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, WholeTexts, testing::ValuesIn(Locales),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

class WholeBoxes : public testing::Test {
protected:
    WholeBoxes() {
        SetApplicationTitle("霁岑袖珍万年历");
        dialog.show();
    }
    ScopedToday m_today{FixedToday};
    TSelectDateDlg dialog;
};

TEST_F(WholeBoxes, TheHintOfADay) {
    // The longest hints: a day with a festival and a solar term, and one in a leap month.
    for (const TDateTime day : {EncodeDate(2019, 2, 4), EncodeDate(2020, 5, 23)}) {
        dialog.SetDate(day);
        ExpectWhole(
            HintTexts(dialog, dialog.Calendar->Col(), dialog.Calendar->Row(), ScreenScale()));
    }
}

TEST_F(WholeBoxes, TheMessageBox) {
    ExpectWhole(MessageBoxTexts(dialog, ScreenScale()));
}

// The ink of a text drawn at full size in a font, measured as TextsDrawnIn measures what a window
// paints.
QRect FullSizeInk(const QString& text, const QFont& font, qreal scale) {
    QLabel label(text);
    label.setFont(font);
    label.adjustSize();
    QRect ink;
    for (const DrawnText& drawn : TextsDrawnIn(label, scale)) {
        ink |= drawn.Ink;
    }
    return ink;
}

// Whether every text of the dialog is whole in a font, and each cell's at the font's full size
// is no taller than the cell: the grid draws a taller one smaller.
bool WholeAtFullSize(TSelectDateDlg& dialog, const QFont& font, qreal scale) {
    dialog.setFont(font);
    for (const TextInArea& text : DialogTexts(dialog, scale)) {
        if (!text.Whole() || (text.Where.starts_with("cell") &&
                              FullSizeInk(text.Text, font, scale).height() > text.Area.height())) {
            return false;
        }
    }
    return true;
}

// The smallest size the dialog takes a desktop's font down to, and the steps it takes.
constexpr qreal LeastPointSize = 9;
constexpr qreal PointSizeStep = 1;

// A font's size in points, a size in pixels taken at Qt's logical 96 dpi.
qreal PointSize(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96;
}

TEST(DesktopFontSize, TheDesktopsWhereEveryTextIsWholeElseTheLargestThatIsNeverBelowNinePoints) {
    const ScopedToday today(FixedToday);
    SetApplicationTitle("霁岑袖珍万年历");
    TSelectDateDlg dialog;
    dialog.show();
    // The message font SetDefaultFont gives, the desktop's where it names one.
    const qreal desktop = PointSize(QApplication::font("QMessageBox"));

    TSelectDateDlg probe;
    probe.show();
    const auto whole = [&](qreal size) {
        QFont font = probe.font();
        font.setPointSizeF(size);
        return WholeAtFullSize(probe, font, ScreenScale());
    };
    qreal expected = desktop;
    if (!whole(expected)) {
        expected = LeastPointSize;
        for (qreal size = LeastPointSize + PointSizeStep; size < desktop; size += PointSizeStep) {
            if (whole(size)) {
                expected = size;
            }
        }
    }
    EXPECT_EQ(PointSize(dialog.font()), expected) << "desktop " << desktop;
    EXPECT_EQ(dialog.font().family().toStdString(),
              QApplication::font("QMessageBox").family().toStdString());
    // Whether this run's font is one the layout has room for.
    if (const char* kept = std::getenv("CALENDAR_DESKTOP_FONT_SIZE_KEPT")) {
        EXPECT_EQ(PointSize(dialog.font()) == desktop, std::string(kept) == "yes")
            << PointSize(dialog.font()) << " of " << desktop;
    }
}

// The family that draws the Han characters of a text in a font.
QString HanFamily(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString families;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        families += (families.isEmpty() ? "" : ", ") + run.rawFont().familyName();
    }
    return families;
}

// The text's glyphs drawn on one baseline, however high the line of the font's first family
// (a desktop's Latin family with Chinese from another) would be.
QImage Drawn(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int em = QFontInfo(font).pixelSize();
    QImage image(QSize(qCeil(line.naturalTextWidth()) + 4, 3 * em), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        painter.drawGlyphRun(QPointF(2, 2 * em - line.ascent()), run);
    }
    return image;
}

// Characters of the calendar's that Japanese and Chinese fonts shape differently.
const char* const ShapedDifferently = "六清芒到确";

TEST(ChineseShapes, WhateverTheLocale) {
    // The family that shows zh-CN shapes in the font set under test.
    const char* wanted = std::getenv("CALENDAR_CHINESE_FAMILY");
    ASSERT_NE(wanted, nullptr) << "CALENDAR_CHINESE_FAMILY names the family";
    const ScopedToday today(FixedToday);
    for (const char* name : Locales) {
        const ScopedDefaultLocale locale(LocaleNamed(name));
        TSelectDateDlg dialog;
        for (const QFont& font : {dialog.Calendar->font(), dialog.TitleLabel->font()}) {
            EXPECT_EQ(HanFamily("六月", font).toStdString(), wanted) << name;
        }
    }
    // Where the set has a Japanese face beside it, the shapes drawn are not its.
    const QString japanese = QString(wanted).replace(" SC", " JP");
    if (japanese != wanted && QFontDatabase::hasFamily(japanese)) {
        TSelectDateDlg dialog;
        const QString text = QString::fromUtf8(ShapedDifferently);
        QFont chinese(wanted);
        chinese.setPointSizeF(dialog.Calendar->font().pointSizeF());
        QFont other(japanese);
        other.setPointSizeF(dialog.Calendar->font().pointSizeF());
        EXPECT_EQ(Drawn(text, dialog.Calendar->font()), Drawn(text, chinese));
        EXPECT_NE(Drawn(text, dialog.Calendar->font()), Drawn(text, other));
    }
}

} // namespace

int main(int argc, char** argv) {
    const ScopedRuntimeDirectory runtime;
    // Qt and fontconfig start as in the program, on a screen that has room for every scale.
    PrepareQtEnvironment(DisplayScreen{1024, 768, {}, {}});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A GTK desktop's font, as the program takes it from the desktop's XSETTINGS.
    if (const char* font = std::getenv("CALENDAR_DESKTOP_FONT")) {
        ApplyDesktopSettings(DesktopSettingsFrom({{"Gtk/FontName", std::string(font)}}));
    }
    return RUN_ALL_TESTS();
}
