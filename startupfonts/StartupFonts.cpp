// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The font configuration read and narrowed beside Qt's start.
#include "StartupFonts.h"

#include "ChineseFontCheck.h"
#include "FontSubset.h"
#include "Narrowing.h"
#include "ProgramCharacters.h"
#include "platform/Locale.h"

#include <QApplication>
#include <QFont>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The language of Qt's query for a character's script: empty for the user's own, none for a
// script outside Qt's table.
std::optional<std::string> QueryLanguage(QChar::Script script) {
    if (std::find(OwnLanguageScripts.begin(), OwnLanguageScripts.end(), script) !=
        OwnLanguageScripts.end()) {
        return "";
    }
    for (const auto& [known, language] : ScriptLanguages) {
        if (known == script) {
            return language;
        }
    }
    return std::nullopt;
}

// The languages of Qt's queries for a text: the user's own, and one for each other script; none
// when a script is not in Qt's table.
std::optional<std::vector<std::string>> QueryLanguages(const QString& text) {
    std::vector<std::string> languages{""};
    for (const char32_t character : text.toUcs4()) {
        const std::optional<std::string> language = QueryLanguage(QChar::script(character));
        if (!language) {
            return std::nullopt;
        }
        if (std::find(languages.begin(), languages.end(), *language) == languages.end()) {
            languages.push_back(*language);
        }
    }
    return languages;
}

// What must be drawn as with all fonts: the program's texts, the locale's weekday names, and
// any Simplified Chinese, for texts of ours that the list might miss.
FcCharSet* DrawnCharacters(const QString& more) {
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetMerge(characters, FcLangGetCharSet(reinterpret_cast<const FcChar8*>("zh-cn")),
                   nullptr);
    const QString all = QString::fromUtf8(ProgramCharacters.data(),
                                          static_cast<qsizetype>(ProgramCharacters.size())) +
                        more;
    for (const char32_t character : all.toUcs4()) {
        FcCharSetAddChar(characters, character);
    }
    return characters;
}

// The families of the application's fonts.
std::vector<std::string> ApplicationFamilies() {
    std::vector<std::string> families;
    auto add = [&](const QFont& font) {
        for (const QString& family : font.families()) {
            const std::string name = family.toStdString();
            if (std::find(families.begin(), families.end(), name) == families.end()) {
                families.push_back(name);
            }
        }
    };
    add(QApplication::font());
    for (const char* className : ThemedClasses) {
        add(QApplication::font(className));
    }
    return families;
}

bool SameFamily(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool AmongFamilies(const std::vector<std::string>& families, const std::string& family) {
    return std::any_of(families.begin(), families.end(),
                       [&](const std::string& f) { return SameFamily(f, family); });
}

} // namespace

StartupFonts::StartupFonts(std::string_view verifiedQtVersions, Families families)
    : m_thread(&StartupFonts::Prepare, this, NarrowingVerified(qVersion(), verifiedQtVersions),
               std::move(families), m_weekdayNames.get_future()) {
    // The grid's header shows these; the thread needs them only once it has read the
    // configuration, and the locale is best read here, before Qt starts.
    QString names;
    for (int day = 0; day < 7; ++day) {
        names += ShortDayName(day);
    }
    m_weekdayNames.set_value(names);
}

StartupFonts::~StartupFonts() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void StartupFonts::Prepare(bool narrow, Families families, std::future<QString> weekdayNames) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        m_ready.set_value(); // Qt meets the same trouble itself
        return;
    }
    m_characters = weekdayNames.get();
    if (families) {
        m_assumedFamilies = families();
    }
    if (m_assumedFamilies.empty()) {
        m_assumedFamilies.emplace_back(QtThemeFamily);
    }
    m_subset = std::make_unique<FontSubset>(config);
    const std::optional<std::vector<std::string>> languages = QueryLanguages(m_characters);
    if (narrow && languages) {
        FcCharSet* characters = DrawnCharacters(m_characters);
        for (const std::string& family : m_assumedFamilies) {
            for (const std::string& language : *languages) {
                m_subset->Keep(family, language, characters);
            }
        }
        FcCharSetDestroy(characters);
        m_subset->Apply();
    } else {
        m_subset->KeepAll();
    }
    FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration and the subset hold it
    m_ready.set_value();

    // Off the way to the first paint: a program whose every text is empty boxes says why.
    if (!ChineseFontCoversProgramTexts(config, m_subset->AllFonts())) {
        std::fwrite(NoChineseFontWarning.data(), 1, NoChineseFontWarning.size(), stderr);
    }
}

void StartupFonts::Install() {
    m_ready.get_future().wait();
    if (m_subset && !m_subset->KeepsAll()) {
        const std::vector<std::string> families = ApplicationFamilies();
        const bool assumed = std::all_of(families.begin(), families.end(), [&](const auto& f) {
            return AmongFamilies(m_assumedFamilies, f);
        });
        if (!assumed) {
            Widen();
        }
    }
}

// A platform theme gave other fonts: their faces are added before Qt reads any.
void StartupFonts::Widen() {
    m_widened = true;
    m_thread.join(); // the check is done with the configuration
    FcCharSet* characters = DrawnCharacters(m_characters);
    const std::vector<std::string> languages = *QueryLanguages(m_characters); // as narrowed
    bool covered = true;
    for (const std::string& family : ApplicationFamilies()) {
        if (AmongFamilies(m_assumedFamilies, family)) {
            continue; // kept already
        }
        for (const std::string& language : languages) {
            covered = m_subset->Keep(family, language, characters) && covered;
        }
    }
    FcCharSetDestroy(characters);
    if (!covered || !m_subset->Apply()) {
        // Every face after all: the configuration read afresh, as Qt would read it.
        FcInitReinitialize();
    }
}
