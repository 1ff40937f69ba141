// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The check for a font that shows the program's Chinese texts.
#include "ChineseFontCheck.h"

#include "ProgramCharacters.h"

// Asks fontconfig for the best Simplified Chinese match among the given fonts, then looks up the
// program's characters in that one font, stopping at the first it lacks.
const std::string_view NoChineseFontWarning =
    "霁岑袖珍万年历：没有能显示中文的字体，请安装 fonts-noto-cjk 或 fonts-wqy-microhei。 "
    "No font for Chinese: install fonts-noto-cjk or fonts-wqy-microhei.\n";

bool ChineseFontCoversProgramTexts(FcConfig* config, FcFontSet* fonts) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* best = FcFontSetMatch(config, &fonts, 1, query, &result);
    FcPatternDestroy(query);

    // Borrowed from the matched pattern, so best is destroyed only after the loop. Without a match
    // or a character set the answer is false.
    FcCharSet* covered = nullptr;
    bool coversAll = best && FcPatternGetCharSet(best, FC_CHARSET, 0, &covered) == FcResultMatch;
    // Every font has ASCII; a font without Chinese lacks the rest.
    const auto* text = reinterpret_cast<const FcChar8*>(ProgramCharacters.data());
    int left = static_cast<int>(ProgramCharacters.size());
    while (coversAll && left > 0) {
        FcChar32 character = 0;
        const int length = FcUtf8ToUcs4(text, &character, left);
        if (length <= 0) {
            break;
        }
        // ASCII passes without a lookup; 年 (U+5E74) is looked up, and its three bytes of UTF-8
        // take 3 off left.
        coversAll = character < 0x80 || FcCharSetHasChar(covered, character);
        text += length;
        left -= length;
    }
    if (best) {
        FcPatternDestroy(best);
    }
    return coversAll;
}
