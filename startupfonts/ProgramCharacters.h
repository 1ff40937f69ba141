// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// ProgramCharacters: every character of the program's own texts, which the fonts must cover.
#pragma once

#include <string_view>

// The characters of every text the program writes itself (UTF-8): the dialog's title, captions
// and hints, the lunar names, the solar terms and festivals, the message box and what screen
// readers read. The locale's weekday names come on top.
extern const std::string_view ProgramCharacters;
