// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A desktop's font name read as Pango reads it.
#include "DesktopFont.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace {

// Pango's words for what a font name may say besides its family and size (case does not count).
constexpr std::array<std::pair<std::string_view, int>, 18> WeightWords{{
    {"thin", QFont::Thin},
    {"ultra-light", QFont::ExtraLight},
    {"extra-light", QFont::ExtraLight},
    {"light", QFont::Light},
    {"semi-light", 350},
    {"demi-light", 350},
    {"book", 380},
    {"regular", QFont::Normal},
    {"medium", QFont::Medium},
    {"semi-bold", QFont::DemiBold},
    {"demi-bold", QFont::DemiBold},
    {"bold", QFont::Bold},
    {"ultra-bold", QFont::ExtraBold},
    {"extra-bold", QFont::ExtraBold},
    {"heavy", QFont::Black},
    {"black", QFont::Black},
    {"ultra-heavy", 1000},
    {"ultra-black", 1000},
}};
// A word has to match a whole entry, hyphen included. "normal" stands in OtherWords instead, which
// leaves Stretch at its default.
constexpr std::array<std::pair<std::string_view, int>, 8> StretchWords{{
    {"ultra-condensed", QFont::UltraCondensed},
    {"extra-condensed", QFont::ExtraCondensed},
    {"condensed", QFont::Condensed},
    {"semi-condensed", QFont::SemiCondensed},
    {"semi-expanded", QFont::SemiExpanded},
    {"expanded", QFont::Expanded},
    {"extra-expanded", QFont::ExtraExpanded},
    {"ultra-expanded", QFont::UltraExpanded},
}};
// Words Pango takes that change nothing here: the defaults, other variants and gravities.
constexpr std::array<std::string_view, 15> OtherWords{
    "normal",  "roman",        "all-small-caps", "petite-caps",   "all-petite-caps",
    "unicase", "title-caps",   "not-rotated",    "south",         "upside-down",
    "north",   "rotated-left", "east",           "rotated-right", "west"};

// Used only to compare words, so a family keeps the case it was written in. Each byte passes
// through unsigned char because std::tolower is undefined for negative values, which the bytes of
// a UTF-8 name can be.
std::string Lower(std::string_view word) {
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The result is a view into the caller's text, not a copy, and is empty when the text is all
// blanks.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) != 0;
    };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The size a word names ("11", "10.5", "12px"), or nothing.
std::optional<std::pair<double, bool>> SizeWord(std::string_view word) {
    bool pixels = false;
    // The length test keeps a bare "px" from being cut down to an empty number.
    if (word.size() > 2 && Lower(word.substr(word.size() - 2)) == "px") {
        word.remove_suffix(2);
        pixels = true;
    }
    double size = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
    // The number must fill the whole word, so "10pt" is no size. Written as !(size >= 0), the test
    // refuses NaN as well as negatives, since from_chars also reads the word "nan".
    if (error != std::errc() || end != word.data() + word.size() || !(size >= 0)) {
        return std::nullopt;
    }
    return std::pair(size, pixels);
}

template <std::size_t N>
std::optional<int> Lookup(const std::array<std::pair<std::string_view, int>, N>& words,
                          const std::string& word) {
    for (const auto& [name, value] : words) {
        if (name == word) {
            return value;
        }
    }
    return std::nullopt;
}

// Applies a style word to the font; false when it is none, so that it belongs to the family.
bool ApplyStyleWord(DesktopFont& font, std::string_view word) {
    // The parser hands over words from right to left, so of two words for the same property the
    // left one wins: "Sans Light Bold" ends up Light.
    const std::string lower = Lower(word);
    if (const auto weight = Lookup(WeightWords, lower)) {
        font.Weight = *weight;
    } else if (const auto stretch = Lookup(StretchWords, lower)) {
        font.Stretch = *stretch;
    } else if (lower == "italic") {
        font.Style = QFont::StyleItalic;
    } else if (lower == "oblique") {
        font.Style = QFont::StyleOblique;
    } else if (lower == "small-caps") {
        font.SmallCaps = true;
    } else if (std::find(OtherWords.begin(), OtherWords.end(), lower) == OtherWords.end()) {
        return false;
    }
    return true;
}

} // namespace

// "DejaVu Sans Bold Italic 10" gives up 10, then Italic, then Bold; "Sans" is no style word, so
// "DejaVu Sans" is left as the family.
std::optional<DesktopFont> ParseDesktopFontName(std::string_view name) {
    // Font variations ("@wght=200") come last and are not followed.
    name = Trimmed(name.substr(0, name.find('@')));
    DesktopFont font;
    // From the end: the size, then style words, as far as the family list's last comma.
    const std::size_t lastComma = name.rfind(',');
    // Words before the last comma are never tried as style: "Arial Black, 10" keeps the family
    // "Arial Black", while "Arial Black 10" becomes Arial in weight Black. The index stays valid
    // in the loop because name is already trimmed, so rest remains a prefix of it.
    const std::size_t wordsFrom = lastComma == std::string_view::npos ? 0 : lastComma + 1;
    std::string_view rest = name;
    bool sizeSeen = false;
    while (rest.size() > wordsFrom) {
        const std::size_t space = rest.find_last_of(" \t");
        // A blank before the last comma belongs to a family name. In "Noto Sans,10" the only blank
        // is at 4 and wordsFrom is 10, so the word starts at 10.
        const std::size_t start =
            space == std::string_view::npos || space < wordsFrom ? wordsFrom : space + 1;
        const std::string_view word = rest.substr(start);
        // Only the last word can be the size. In "Sans 10 Bold" that chance goes to "Bold", and
        // "10" then stays in the family, "Sans 10".
        if (!sizeSeen) {
            sizeSeen = true;
            if (const auto size = SizeWord(word)) {
                font.Size = size->first;
                font.SizeInPixels = size->second;
                rest = Trimmed(rest.substr(0, start));
                continue;
            }
        }
        // The first word that is no style ends the search, so style words to its left stay in the
        // family: "Bold Sans 10" names the family "Bold Sans".
        if (word.empty() || !ApplyStyleWord(font, word)) {
            break;
        }
        rest = Trimmed(rest.substr(0, start));
    }
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view family = Trimmed(rest.substr(0, comma));
        // Skips the empty piece between doubled commas.
        if (!family.empty()) {
            font.Families.emplace_back(family);
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    // Reached when size and style words use up the whole name, as in "Bold 12".
    if (font.Families.empty()) {
        return std::nullopt;
    }
    return font;
}

// Only the size can be left to base. Weight, style, stretch and capitalization are set even when
// the name is silent on them, so a bold base becomes normal under "Sans 10".
QFont DesktopFont::Applied(const QFont& base) const {
    QFont font = base;
    QStringList families;
    for (const std::string& family : Families) {
        families.append(QString::fromStdString(family));
    }
    font.setFamilies(families);
    if (Size > 0) {
        if (SizeInPixels) {
            // Qt takes pixel sizes as whole numbers, so "12.6px" becomes 13; point sizes keep
            // their fraction.
            font.setPixelSize(qRound(Size));
        } else {
            font.setPointSizeF(Size);
        }
    }
    // The cast also lets through weights without an enumerator, such as 350 for "semi-light".
    font.setWeight(static_cast<QFont::Weight>(Weight));
    font.setStyle(Style);
    font.setStretch(Stretch);
    font.setCapitalization(SmallCaps ? QFont::SmallCaps : QFont::MixedCase);
    return font;
}
