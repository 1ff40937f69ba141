// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// FontSubset: narrows a font configuration to the faces Qt would draw given characters with.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>
#include <unordered_map>
#include <vector>

// A subset of a configuration's faces that draws given characters exactly as all of them do:
// the faces that Narrowing.h says are kept, found with fontconfig's sorts as Qt asks for them.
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

    // Rebuilds the configuration's fonts from the faces kept. False when it is left as it is:
    // every face kept, or a kept face's file that a configuration cannot name (a file name with
    // a control character, which XML cannot carry), from then on every face kept.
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
