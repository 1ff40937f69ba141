// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The application's title. Kept apart from Qt's application display name, which Qt would add
// to the caption of every window.
#include "Application.h"

namespace {
QString& Title() {
    static QString title;
    return title;
}
} // namespace

void SetApplicationTitle(const QString& title) {
    Title() = title;
}

QString ApplicationTitle() {
    return Title();
}
