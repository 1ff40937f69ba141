// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Whether the fonts can show the program's Chinese texts, and the warning when they cannot.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string_view>

// Whether fontconfig's best match for Chinese (":lang=zh-cn") among the fonts has every
// character of the program's own texts beyond ASCII.
bool ChineseFontCoversProgramTexts(FcConfig* config, FcFontSet* fonts);

// The line written to standard error when it has not.
extern const std::string_view NoChineseFontWarning;
