// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Keys and shift states as the controls see them.
#pragma once

#include "platform/ShiftState.h"

#include <QKeyEvent>

inline TShiftState ShiftStateOf(const QKeyEvent& event) {
    return ShiftStateOf(event.modifiers());
}

inline bool IsKeypadKey(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::KeypadModifier);
}

// Key codes of the numeric keypad's operator and digit keys: Qt reports them with the codes of
// the main keyboard and a keypad flag, and the two must not be mistaken for each other.
inline constexpr int KeypadFlag = static_cast<int>(Qt::KeypadModifier);
inline constexpr int KeypadAdd = Qt::Key_Plus | KeypadFlag;
inline constexpr int KeypadSubtract = Qt::Key_Minus | KeypadFlag;

// The key of an event as shortcuts match it: its Qt::Key, but for a letter key of a layout
// without Latin letters (Russian, Greek, Hebrew, Arabic, Thai) the Latin letter at the key's
// place on the US layout, Qt::Key_A to Qt::Key_Z, as desktop programs match their shortcuts
// there. A layout with Latin letters (German, French, Dvorak) keeps its own letters.
int ShortcutKeyOf(const QKeyEvent& event);

// The character a key types, as single-key commands match it: where ShortcutKeyOf takes the key
// for a US letter, that letter in the typed letter's case; a null character for a key that types
// none.
QChar ShortcutCharOf(const QKeyEvent& event);

// The key of an event as the controls handle it: a keypad operator or digit keeps the keypad flag
// (KeypadSubtract), any other key (arrows and Home on the keypad too) is its ShortcutKeyOf.
inline int KeyCodeOf(const QKeyEvent& event) {
    const int key = ShortcutKeyOf(event);
    const bool keypadSymbol = (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Plus ||
                              key == Qt::Key_Minus || key == Qt::Key_Asterisk ||
                              key == Qt::Key_Slash || key == Qt::Key_Period || key == Qt::Key_Comma;
    return IsKeypadKey(event) && keypadSymbol ? key | KeypadFlag : key;
}
