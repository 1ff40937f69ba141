// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The program's main icon, loaded from the executable's resources.
#include "resources/CalendarIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace {

// Read as PNG, Qt's own format: left to recognise the data, Qt would load every image plugin
// it has to ask them first, which costs the program's start.
QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "PNG");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

// Each size is drawn for itself, so the small one stays legible instead of being scaled down.
QIcon CalendarIcon() {
    QIcon icon;
    icon.addPixmap(ReadPng(QStringLiteral(":/icons/16x16/cn.jicen.PocketCalendar.png")));
    icon.addPixmap(ReadPng(QStringLiteral(":/icons/32x32/cn.jicen.PocketCalendar.png")));
    return icon;
}
