// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// FontSubset: narrows a font configuration to the faces Qt would draw given characters with.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>
#include <unordered_map>
#include <vector>

// Qt reads every face of the configuration into its font database before the first text, so the
// calendar's start grows with the fonts installed. A subset with the faces the calendar draws
// with, and those Qt looks at on the way, draws every text exactly as the whole set does.
//
// The faces are chosen as Qt's fontconfig database chooses them (Qt 6's fallbacksForFamily and
// its font merging): for a font of a family, Qt draws with the first family of fontconfig's
// sorted list for that family, and takes each character that family lacks from the first family
// in the sorted list for the family it drew with whose face has it. Kept for each query are the
// first family, the family that wins the query's language, and every family that has any of the
// characters, up to where one family has each character in all its faces. The lists sorted from
// the subset are then the whole lists with only families left out that Qt would pass over. When a
// character is in no face at all, nothing is left out, so that its fallback stays as it is.
class FontSubset {
public:
    // Works on the configuration's fonts as they are now; holds a reference to the configuration.
    explicit FontSubset(FcConfig* config);
    ~FontSubset();
    FontSubset(const FontSubset&) = delete;
    FontSubset& operator=(const FontSubset&) = delete;

    // Keeps the faces for the characters in a font of the family, for text in the user's own
    // language (language empty: Latin, Han and common characters) or in a script's language
    // ("ar"). False when a character is in no face; from then on every face is kept.
    bool Keep(const std::string& family, const std::string& language, const FcCharSet* characters);
    // Keeps every face.
    void KeepAll() { m_keepAll = true; }

    // Rebuilds the configuration's fonts from the faces kept. False when it is left as it is
    // (every face kept) or cannot be narrowed.
    bool Apply();

    // The configuration's fonts before narrowing.
    FcFontSet* AllFonts() const { return m_fonts; }
    // The families kept, in the order they were first kept (for tests and diagnostics).
    const std::vector<std::string>& KeptFamilies() const { return m_keptFamilies; }
    bool KeepsAll() const { return m_keepAll; }

private:
    void KeepFamily(const std::string& family);
    void KeepLanguageWinner(FcPattern* query, const FcFontSet* sorted);
    bool CoverCharacters(const FcFontSet* sorted, const FcCharSet* characters);
    FcFontSet* Sort(FcPattern* query) const;
    FcPattern* FallbackQuery(const std::string& family, const std::string& language) const;

    FcConfig* m_config;
    FcFontSet* m_fonts;
    // The faces of each family name (case-folded), by index in m_fonts.
    std::unordered_map<std::string, std::vector<int>> m_facesOfFamily;
    std::vector<bool> m_kept;
    std::vector<std::string> m_keptFamilies;
    bool m_keepAll = false;
};
