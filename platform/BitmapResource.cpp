// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Bitmaps built into the program, found by name.
#include "platform/BitmapResource.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

QBitmap LoadBitmapResource(const QString& name) {
    // A bare name: nothing outside the bitmaps' folder can be reached through it.
    if (name.isEmpty() || name.contains(u'/')) {
        return {};
    }
    const QString path = QString::fromLatin1(BitmapResourcePrefix) + name;
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    // Read as XBM, one of Qt's own formats: left to recognise the data, Qt would load every image
    // plugin it has to ask them first.
    QImageReader reader(path, "XBM");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    return QBitmap::fromImage(image, Qt::MonoOnly | Qt::ThresholdDither);
}
