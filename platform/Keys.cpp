// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Letter keys by their place on the keyboard, for layouts without Latin letters.
#include "Keys.h"

#include <string_view>

namespace {

// The letters of the US layout by the key codes of their places: the native scan codes of X11
// and Wayland, XKB's key codes (the evdev codes plus 8; the older xfree86 codes agree on these).
struct LetterRow {
    quint32 FirstCode;
    std::string_view Letters;
};
constexpr LetterRow UsLetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

// Qt::Key_A to Qt::Key_Z for the US letter at a key's place, 0 for any other place.
int UsLetterAt(quint32 code) {
    for (const LetterRow& row : UsLetterRows) {
        if (code >= row.FirstCode && code - row.FirstCode < row.Letters.size()) {
            return Qt::Key_A + (row.Letters[code - row.FirstCode] - 'A');
        }
    }
    return 0;
}

// What a letter key of a layout without Latin letters gives: a letter or mark of another
// script. Qt's keys for letters are their characters (upper case where there is one); its
// other keys lie beyond Unicode.
bool IsNonLatinLetter(int key) {
    if (key <= 0 || key > 0x10FFFF) {
        return false;
    }
    const auto c = static_cast<char32_t>(key);
    return (QChar::isLetter(c) || QChar::isMark(c)) && QChar::script(c) != QChar::Script_Latin;
}

} // namespace

int ShortcutKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (IsNonLatinLetter(key)) {
        if (const int letter = UsLetterAt(event.nativeScanCode())) {
            return letter;
        }
    }
    return key;
}

QChar ShortcutCharOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return QChar();
    }
    const QChar typed = text.at(0);
    const int key = ShortcutKeyOf(event);
    if (key == event.key()) {
        return typed;
    }
    const QChar letter(static_cast<char16_t>(key));
    return typed.isUpper() ? letter : letter.toLower();
}
