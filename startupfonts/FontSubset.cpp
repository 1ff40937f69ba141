// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Narrowing a font configuration to the faces Qt would draw given characters with.
#include "FontSubset.h"

#include <QString>

#include <memory>
#include <unordered_set>

namespace {

// Qt compares family names without case.
std::string Folded(const char* name) {
    return QString::fromUtf8(name).toCaseFolded().toStdString();
}

const char* FamilyOf(const FcPattern* font) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(family);
}

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The languages of one language value of a query: a string, or a set of them.
std::vector<std::string> LanguagesOf(const FcValue& value) {
    std::vector<std::string> languages;
    if (value.type == FcTypeString) {
        languages.emplace_back(reinterpret_cast<const char*>(value.u.s));
    } else if (value.type == FcTypeLangSet) {
        FcStrSet* set = FcLangSetGetLangs(value.u.l);
        FcStrList* list = FcStrListCreate(set);
        while (FcChar8* language = FcStrListNext(list)) {
            languages.emplace_back(reinterpret_cast<const char*>(language));
        }
        FcStrListDone(list);
        FcStrSetDestroy(set);
    }
    return languages;
}

bool SpeaksAny(const FcPattern* font, const std::vector<std::string>& languages) {
    FcLangSet* spoken = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &spoken) != FcResultMatch) {
        return false;
    }
    for (const std::string& language : languages) {
        if (FcLangSetHasLang(spoken, reinterpret_cast<const FcChar8*>(language.c_str())) !=
            FcLangDifferentLang) {
            return true;
        }
    }
    return false;
}

// Whether XML 1.0 can carry a character, as itself or as a reference: not the C0 controls but
// tab, line feed and carriage return, nor the surrogates, U+FFFE and U+FFFF.
bool XmlCarries(FcChar32 character) {
    return character == '\t' || character == '\n' || character == '\r' ||
           (character >= 0x20 && character <= 0xD7FF) ||
           (character >= 0xE000 && character <= 0xFFFD) ||
           (character >= 0x10000 && character <= 0x10FFFF);
}

// Appends UTF-8 text as an element's text; false when XML cannot carry it. Tab, line feed and
// carriage return go as references, which a parser leaves as they are.
bool AppendXmlText(std::string& xml, const char* text) {
    const auto* next = reinterpret_cast<const FcChar8*>(text);
    int left = static_cast<int>(std::char_traits<char>::length(text));
    while (left > 0) {
        FcChar32 character = 0;
        const int length = FcUtf8ToUcs4(next, &character, left);
        if (length <= 0 || !XmlCarries(character)) {
            return false;
        }
        switch (character) {
        case '&':
            xml += "&amp;";
            break;
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;";
            break;
        case '\t':
        case '\n':
        case '\r':
            xml += "&#" + std::to_string(character) + ";";
            break;
        default:
            xml.append(reinterpret_cast<const char*>(next), static_cast<size_t>(length));
        }
        next += length;
        left -= length;
    }
    return true;
}

} // namespace

FontSubset::FontSubset(FcConfig* config)
    : m_config(FcConfigReference(config))
    , m_fonts(FcFontSetCreate()) {
    if (FcFontSet* system = FcConfigGetFonts(m_config, FcSetSystem)) {
        for (int i = 0; i < system->nfont; ++i) {
            FcPatternReference(system->fonts[i]);
            FcFontSetAdd(m_fonts, system->fonts[i]);
        }
    }
    m_kept.assign(static_cast<size_t>(m_fonts->nfont), false);
    for (int i = 0; i < m_fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        for (int k = 0; FcPatternGetString(m_fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch;
             ++k) {
            m_facesOfFamily[Folded(reinterpret_cast<const char*>(name))].push_back(i);
        }
    }
}

FontSubset::~FontSubset() {
    FcFontSetDestroy(m_fonts);
    FcConfigDestroy(m_config);
}

// As Qt's QFontconfigDatabase::fallbacksForFamily asks (Narrowing.h), for an upright font of no
// style hint.
FcPattern* FontSubset::FallbackQuery(const std::string& family, const std::string& language) const {
    FcPattern* query = FcPatternCreate();
    FcValue value;
    value.type = FcTypeString;
    value.u.s = reinterpret_cast<const FcChar8*>(family.c_str());
    FcPatternAdd(query, FC_FAMILY, value, FcTrue);
    FcPatternAddInteger(query, FC_SLANT, FC_SLANT_ROMAN);
    if (!language.empty()) {
        FcLangSet* languages = FcLangSetCreate();
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.c_str()));
        FcPatternAddLangSet(query, FC_LANG, languages);
        FcLangSetDestroy(languages);
    } else if (!family.empty()) {
        // The user's language, as fontconfig has it by default.
        const Pattern defaults(FcPatternCreate());
        FcDefaultSubstitute(defaults.get());
        FcChar8* own = nullptr;
        if (FcPatternGetString(defaults.get(), FC_LANG, 0, &own) == FcResultMatch) {
            FcPatternAddString(query, FC_LANG, own);
        }
    }
    FcConfigSubstitute(m_config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    return query;
}

FcFontSet* FontSubset::Sort(FcPattern* query) const {
    FcFontSet* sets[] = {m_fonts};
    FcResult result = FcResultNoMatch;
    return FcFontSetSort(m_config, sets, 1, query, FcFalse, nullptr, &result);
}

void FontSubset::KeepFamily(const std::string& family) {
    const auto faces = m_facesOfFamily.find(Folded(family.c_str()));
    if (faces == m_facesOfFamily.end()) {
        return;
    }
    bool added = false;
    for (const int face : faces->second) {
        if (!m_kept[static_cast<size_t>(face)]) {
            m_kept[static_cast<size_t>(face)] = true;
            added = true;
        }
    }
    if (added) {
        m_keptFamilies.push_back(family);
    }
}

// fontconfig's sort lets only the first font of each of the query's languages rank by language
// (the others rank as if they had none), so that font must stay for the order to stay.
void FontSubset::KeepLanguageWinner(FcPattern* query, const FcFontSet* sorted) {
    FcValue value;
    for (int i = 0; FcPatternGet(query, FC_LANG, i, &value) == FcResultMatch; ++i) {
        const std::vector<std::string> languages = LanguagesOf(value);
        for (int f = 0; f < sorted->nfont; ++f) {
            if (SpeaksAny(sorted->fonts[f], languages)) {
                if (const char* family = FamilyOf(sorted->fonts[f])) {
                    KeepFamily(family);
                }
                break;
            }
        }
    }
}

// Walks the families in sorted order as Qt's font merging does, keeping every family that has
// any character still missing, until each character is in all faces of a family kept.
bool FontSubset::CoverCharacters(const FcFontSet* sorted, const FcCharSet* characters) {
    const CharSet none(FcCharSetCreate());
    CharSet missing(FcCharSetUnion(characters, none.get()));
    std::unordered_set<std::string> seen;
    for (int f = 0; f < sorted->nfont && FcCharSetCount(missing.get()) > 0; ++f) {
        const char* family = FamilyOf(sorted->fonts[f]);
        if (!family || !seen.insert(Folded(family)).second) {
            continue;
        }
        const std::vector<int>& faces = m_facesOfFamily[Folded(family)];
        std::vector<FcCharSet*> coverage;
        bool hasAny = false;
        for (const int face : faces) {
            FcCharSet* covered = nullptr;
            FcPatternGetCharSet(m_fonts->fonts[face], FC_CHARSET, 0, &covered);
            coverage.push_back(covered);
            hasAny = hasAny || (covered && FcCharSetIntersectCount(missing.get(), covered) > 0);
        }
        if (!hasAny) {
            continue;
        }
        KeepFamily(family);
        CharSet inEveryFace(FcCharSetUnion(missing.get(), none.get()));
        for (FcCharSet* covered : coverage) {
            inEveryFace.reset(covered ? FcCharSetIntersect(inEveryFace.get(), covered)
                                      : FcCharSetCreate());
        }
        missing.reset(FcCharSetSubtract(missing.get(), inEveryFace.get()));
    }
    return FcCharSetCount(missing.get()) == 0;
}

bool FontSubset::Keep(const std::string& family, const std::string& language,
                      const FcCharSet* characters) {
    if (m_keepAll) {
        return false;
    }
    // The family Qt draws with: the first of the list sorted for the family asked for.
    const Pattern asked(FallbackQuery(family, language));
    const FontSet forAsked(Sort(asked.get()));
    const char* drawn = forAsked && forAsked->nfont > 0 ? FamilyOf(forAsked->fonts[0]) : nullptr;
    if (!drawn) {
        m_keepAll = true;
        return false;
    }
    const std::string drawnFamily(drawn);
    KeepFamily(drawnFamily);
    KeepLanguageWinner(asked.get(), forAsked.get());

    // Its fallbacks, for the characters it lacks.
    const Pattern fallback(FallbackQuery(drawnFamily, language));
    const FontSet forFallback(Sort(fallback.get()));
    if (!forFallback) {
        m_keepAll = true;
        return false;
    }
    KeepLanguageWinner(fallback.get(), forFallback.get());
    if (!CoverCharacters(forFallback.get(), characters)) {
        m_keepAll = true;
        return false;
    }
    return true;
}

bool FontSubset::Apply() {
    if (m_keepAll) {
        return false;
    }
    // Each face kept is accepted by file and index; everything else is refused. The faces come
    // from the configuration's own fonts, so nothing it refuses itself comes back.
    std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig><selectfont><acceptfont>";
    for (int i = 0; i < m_fonts->nfont; ++i) {
        if (!m_kept[static_cast<size_t>(i)]) {
            continue;
        }
        FcChar8* file = nullptr;
        int index = 0;
        xml += "<pattern><patelt name=\"file\"><string>";
        if (FcPatternGetString(m_fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            !AppendXmlText(xml, reinterpret_cast<const char*>(file))) {
            // A face the configuration cannot name: Qt reads every face, as it would itself.
            m_keepAll = true;
            return false;
        }
        FcPatternGetInteger(m_fonts->fonts[i], FC_INDEX, 0, &index);
        xml += "</string></patelt><patelt name=\"index\"><int>" + std::to_string(index) +
               "</int></patelt></pattern>";
    }
    xml += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>\n";
    // fontconfig applies its selection while it builds the font set, so the set is built again;
    // the directories' caches are mapped already.
    return FcConfigParseAndLoadFromMemory(m_config, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                          FcTrue) &&
           FcConfigBuildFonts(m_config);
}
