// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TShiftState, the modifier keys held with a key or a click.
#pragma once

#include <Qt>

using TShiftState = Qt::KeyboardModifiers;

// The modifiers that count: Shift, Ctrl, Alt and Meta. Qt's keypad and group-switch flags tell
// where a key came from, not what the user held, so they are dropped.
inline TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    return modifiers &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
