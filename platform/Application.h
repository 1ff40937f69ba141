// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The application's title: the caption of its message boxes.
#pragma once

#include <QString>

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
