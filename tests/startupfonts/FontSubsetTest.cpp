// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// FontSubset keeps the faces Qt draws with, and sorted lists keep their order, whatever the
// font files are named; the Chinese font check.
#include "startupfonts/FontSubset.h"
#include "startupfonts/ChineseFontCheck.h"

#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The tests' fonts: DejaVu Sans, Sans Mono and Serif, each regular and bold, and WenQuanYi Micro
// Hei with its Mono, 8 faces.
Config TestFonts() {
    Config config(FcConfigCreate());
    EXPECT_TRUE(FcConfigParseAndLoad(
        config.get(), reinterpret_cast<const FcChar8*>(CALENDAR_TEST_FONTS), FcTrue));
    EXPECT_TRUE(FcConfigBuildFonts(config.get()));
    return config;
}

// DejaVu Sans alone: no font for Chinese.
Config LatinFonts() {
    const std::string xml =
        "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><selectfont><acceptfont>"
        "<glob>*/DejaVuSans.ttf</glob><glob>*/DejaVuSans-Bold.ttf</glob></acceptfont>"
        "<rejectfont><glob>*</glob></rejectfont></selectfont>"
        "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>"
        "<cachedir>" CALENDAR_TEST_FONT_CACHE "</cachedir></fontconfig>";
    Config config(FcConfigCreate());
    EXPECT_TRUE(FcConfigParseAndLoadFromMemory(
        config.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue));
    EXPECT_TRUE(FcConfigBuildFonts(config.get()));
    return config;
}

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

CharSet Characters(const std::string& utf8) {
    CharSet characters(FcCharSetCreate());
    const auto* text = reinterpret_cast<const FcChar8*>(utf8.c_str());
    int left = static_cast<int>(utf8.size());
    while (left > 0) {
        FcChar32 character = 0;
        const int length = FcUtf8ToUcs4(text, &character, left);
        FcCharSetAddChar(characters.get(), character);
        text += length;
        left -= length;
    }
    return characters;
}

std::string FamilyOf(const FcPattern* font) {
    FcChar8* family = nullptr;
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    return reinterpret_cast<const char*>(family);
}

// The families of the configuration's fonts, and those of a sorted list in its order.
std::set<std::string> FamiliesOf(FcConfig* config) {
    std::set<std::string> families;
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; i < fonts->nfont; ++i) {
        families.insert(FamilyOf(fonts->fonts[i]));
    }
    return families;
}

// The families fontconfig sorts for a family in a language, first appearances only: the
// fallback list Qt makes of it.
std::vector<std::string> SortedFamilies(FcConfig* config, const std::string& family,
                                        const std::string& language) {
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcPatternAddLangSet(query, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, query, FcFalse, nullptr, &result);
    FcPatternDestroy(query);
    std::vector<std::string> families;
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        const std::string name = FamilyOf(sorted->fonts[i]);
        if (std::find(families.begin(), families.end(), name) == families.end()) {
            families.push_back(name);
        }
    }
    if (sorted) {
        FcFontSetDestroy(sorted);
    }
    return families;
}

struct KeepCase {
    const char* Name;
    const char* Family;
    const char* Language;
    const char* Characters;
    std::vector<std::string> Kept;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.Name;
}

class FontSubsetKeeps : public testing::TestWithParam<KeepCase> {};

TEST_P(FontSubsetKeeps, TheFamiliesDrawnAndTheOrderOfTheirLists) {
    const KeepCase& c = GetParam();
    const Config config = TestFonts();
    const std::vector<std::string> wholeList = SortedFamilies(config.get(), c.Family, c.Language);
    FontSubset subset(config.get());

    EXPECT_TRUE(subset.Keep(c.Family, c.Language, Characters(c.Characters).get()));
    EXPECT_EQ(subset.KeptFamilies(), c.Kept);

    ASSERT_TRUE(subset.Apply());
    EXPECT_EQ(FamiliesOf(config.get()), std::set<std::string>(c.Kept.begin(), c.Kept.end()));
    // What Qt sorts from the subset is the whole list without the families left out.
    std::vector<std::string> expected;
    std::copy_if(wholeList.begin(), wholeList.end(), std::back_inserter(expected),
                 [&](const std::string& family) {
                     return std::find(c.Kept.begin(), c.Kept.end(), family) != c.Kept.end();
                 });
    EXPECT_EQ(SortedFamilies(config.get(), c.Family, c.Language), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontSubsetKeeps,
    testing::Values(
        // WenQuanYi Micro Hei comes first for Chinese and has the digits too.
        KeepCase{"ChineseInChinese", "Sans Serif", "zh-cn", "15初八", {"WenQuanYi Micro Hei"}},
        // DejaVu Sans comes first for Arabic and has the digits; WenQuanYi the rest.
        KeepCase{"ChineseInArabic",
                 "Sans Serif",
                 "ar",
                 "15初八",
                 {"DejaVu Sans", "WenQuanYi Micro Hei"}},
        KeepCase{"ArabicWeekday", "Sans Serif", "ar", "الأحد", {"DejaVu Sans"}},
        // DejaVu Serif has the digits; DejaVu Sans stays as the first font for Arabic, which
        // orders the list.
        KeepCase{"OwnFamily", "DejaVu Serif", "ar", "15", {"DejaVu Serif", "DejaVu Sans"}}),
    [](const testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.Name); });

// A character no font has, from the last private use plane.
TEST(FontSubset, KeepsEveryFaceWhenACharacterIsInNone) {
    const Config config = TestFonts();
    FontSubset subset(config.get());

    EXPECT_FALSE(subset.Keep("Sans Serif", "ar", Characters("15\U0010FFFD").get()));
    EXPECT_TRUE(subset.KeepsAll());
    EXPECT_FALSE(subset.Apply());
    EXPECT_EQ(FcConfigGetFonts(config.get(), FcSetSystem)->nfont, 8);
}

TEST(FontSubset, WidensForAnotherFamilyOnceNarrowed) {
    const Config config = TestFonts();
    FontSubset subset(config.get());
    ASSERT_TRUE(subset.Keep("Sans Serif", "zh-cn", Characters("15初八").get()));
    ASSERT_TRUE(subset.Apply());
    ASSERT_EQ(FamiliesOf(config.get()), (std::set<std::string>{"WenQuanYi Micro Hei"}));

    EXPECT_TRUE(subset.Keep("DejaVu Serif", "zh-cn", Characters("15初八").get()));
    ASSERT_TRUE(subset.Apply());
    EXPECT_EQ(FamiliesOf(config.get()),
              (std::set<std::string>{"DejaVu Serif", "WenQuanYi Micro Hei"}));
    EXPECT_EQ(FcConfigGetFonts(config.get(), FcSetSystem)->nfont, 3);
}

// The files of a configuration's fonts, with the number of faces of each.
std::map<std::string, int> FilesOf(FcConfig* config) {
    std::map<std::string, int> files;
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
        ++files[reinterpret_cast<const char*>(file)];
    }
    return files;
}

// The subset names the faces it keeps by their files in a configuration of its own, which
// carries any name that XML can carry; the others cannot be named, and every face stays.
TEST(FontSubset, NamesTheFilesKeptWhateverTheirNames) {
    struct Case {
        const char* Name;
        std::string File; // DejaVu Sans, the face kept
        bool Narrowed;
    };
    const Case cases[] = {
        {"XML's markup", "amp&lt<gt>apos'quot\"]]>.ttf", true},
        {"white space", "tab\tline\nreturn\r  two spaces .ttf", true},
        {"beyond ASCII", "宋体\u00e9\x7f\U0001F600.ttf", true},
        {"a control character", "sans\x01ctl.ttf", false},
        {"escape", "sans\x1b.ttf", false},
        {"U+FFFE", "sans\uFFFE.ttf", false},
        {"not UTF-8", "caf\xe9.ttf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A font folder of the test's own: DejaVu Sans under the name, and DejaVu Serif.
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const std::string path = folder.path().toStdString();
        const std::string sans = path + "/" + c.File;
        const std::string serif = path + "/serif.ttf";
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", sans);
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", serif);
        const std::string xml = "<fontconfig><dir>" + path + "</dir><cachedir>" + path +
                                "/cache</cachedir></fontconfig>";
        const Config config(FcConfigCreate());
        ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
            config.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue));
        ASSERT_TRUE(FcConfigBuildFonts(config.get()));
        const std::map<std::string, int> every{{sans, 1}, {serif, 1}};
        ASSERT_EQ(FilesOf(config.get()), every);

        FontSubset subset(config.get());
        ASSERT_TRUE(subset.Keep("DejaVu Sans", "", Characters("15").get()));
        EXPECT_EQ(subset.Apply(), c.Narrowed);
        EXPECT_EQ(subset.KeepsAll(), !c.Narrowed);
        const std::map<std::string, int> kept{{sans, 1}};
        EXPECT_EQ(FilesOf(config.get()), c.Narrowed ? kept : every);
    }
}

TEST(ChineseFontCheck, FindsTheProgramsTextsInWenQuanYiAndNotInDejaVuSans) {
    const Config chinese = TestFonts();
    EXPECT_TRUE(
        ChineseFontCoversProgramTexts(chinese.get(), FcConfigGetFonts(chinese.get(), FcSetSystem)));
    const Config latin = LatinFonts();
    EXPECT_FALSE(
        ChineseFontCoversProgramTexts(latin.get(), FcConfigGetFonts(latin.get(), FcSetSystem)));
}

} // namespace
