// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The narrowing of the start-up fonts: which faces it keeps, why, and the Qt it mirrors.
#pragma once

#include <QChar>

#include <array>
#include <string_view>
#include <utility>

// Why. Qt reads every face of fontconfig's configuration into its font database before it lays
// out the first text: on a desktop with hundreds of faces that is most of the time to the first
// paint. So the configuration is narrowed before Qt reads it, to the faces that draw the
// calendar's texts exactly as all of them would.
//
// What it keeps. The texts are the program's own (ProgramCharacters), the locale's weekday names
// and any Simplified Chinese. For each family a control may get and each language Qt asks in for
// those texts, the faces kept are those of
// - the family Qt draws with: the first of fontconfig's list sorted for the family asked for;
// - in the list sorted for that family, every family that has a character still missing, up to
//   where one family has each character in all its faces: Qt takes a character its font lacks
//   from the first family of that list that has it;
// - in either list, the first family that speaks each language of the query, the only one that
//   fontconfig's sort ranks by language (the others rank as if they spoke none).
// The lists sorted from the faces kept are then the whole lists without the families that Qt
// passes over. Every face is kept, as if nothing were narrowed, when a character is in no face,
// when a text is in a script Qt's table below does not name, or when a kept face's file cannot be
// named in a fontconfig configuration.
//
// Whose behaviour. Which face Qt draws with is Qt's private business, and what is kept mirrors
// Qt 6.4.2's, in three places:
// - QFontconfigDatabase::fallbacksForFamily's queries, in their order: the family asked for,
//   upright, in the language of the text's script or else the user's, with fontconfig's
//   substitutions and defaults; then the same for the family drawn with (FontSubset);
// - the classes QApplication keeps fonts of their own for, which a platform theme may set
//   (ThemedClasses), and the family Qt's own themes give every control (QtThemeFamily);
// - Qt's table of the language it asks for text in each script (OwnLanguageScripts,
//   ScriptLanguages).
// Another Qt may choose otherwise and then draw with a face left out. So the narrowing runs only
// on a Qt verified against, 6.4.2 unless the build lists others (CALENDAR_NARROWING_QT_VERSIONS,
// emptied when the Qt built with is not listed); on any other Qt, Qt reads every font.

// Whether a Qt ("6.4.2", as qVersion() says) is among the verified versions, comma-separated
// ("6.4.2,6.4.3"; empty: none).
bool NarrowingVerified(std::string_view qtVersion, std::string_view verifiedVersions);

// The family Qt's own platform themes give every control (the generic and the GNOME theme).
inline constexpr const char* QtThemeFamily = "Sans Serif";

// The classes a platform theme may give fonts of their own (QApplication's font hash).
inline constexpr std::array ThemedClasses{
    "QMenu",       "QMenuBar",    "QMenuItem",    "QMessageBox",           "QLabel",
    "QTipLabel",   "QTitleBar",   "QStatusBar",   "QMdiSubWindowTitleBar", "QDockWidgetTitle",
    "QPushButton", "QCheckBox",   "QRadioButton", "QToolButton",           "QAbstractItemView",
    "QListView",   "QHeaderView", "QListBox",     "QComboMenuItem",        "QComboLineEdit",
    "QSmallFont",  "QMiniFont"};

// The language Qt's fontconfig database asks for text in a script: the user's own for Latin, Han
// and common characters, else the script's. The scripts not listed are those Qt checks fonts
// for OpenType tables for, and those it has no language for: then no face is left out.
inline constexpr std::array OwnLanguageScripts{QChar::Script_Unknown, QChar::Script_Inherited,
                                               QChar::Script_Common, QChar::Script_Latin,
                                               QChar::Script_Han};
inline constexpr std::pair<QChar::Script, const char*> ScriptLanguages[] = {
    {QChar::Script_Greek, "el"},       {QChar::Script_Cyrillic, "ru"},
    {QChar::Script_Armenian, "hy"},    {QChar::Script_Hebrew, "he"},
    {QChar::Script_Arabic, "ar"},      {QChar::Script_Thai, "th"},
    {QChar::Script_Lao, "lo"},         {QChar::Script_Tibetan, "bo"},
    {QChar::Script_Myanmar, "my"},     {QChar::Script_Georgian, "ka"},
    {QChar::Script_Hangul, "ko"},      {QChar::Script_Ethiopic, "am"},
    {QChar::Script_Cherokee, "chr"},   {QChar::Script_Mongolian, "mn"},
    {QChar::Script_Hiragana, "ja"},    {QChar::Script_Katakana, "ja"},
    {QChar::Script_Bopomofo, "zh-TW"}, {QChar::Script_Yi, "ii"},
};
