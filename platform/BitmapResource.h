// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Bitmaps built into the program, found by name.
#pragma once

#include <QBitmap>
#include <QString>

// Where the program's named bitmaps live among its Qt resources: ":/bitmaps/NAME".
inline constexpr char BitmapResourcePrefix[] = ":/bitmaps/";

// The one-bit bitmap of the program's resources called name (black = set bits); a null bitmap
// if there is none.
QBitmap LoadBitmapResource(const QString& name);
