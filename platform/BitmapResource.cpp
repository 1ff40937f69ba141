// SPDX-License-Identifier: MIT
// Bitmaps built into the program, found by name.
#include "platform/BitmapResource.h"

#include <QFileInfo>
#include <QImage>

QBitmap LoadBitmapResource(const QString& name) {
    // A bare name: nothing outside the bitmaps' folder can be reached through it.
    if (name.isEmpty() || name.contains(u'/')) {
        return {};
    }
    const QString path = QString::fromLatin1(BitmapResourcePrefix) + name;
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    const QImage image(path);
    if (image.isNull()) {
        return {};
    }
    return QBitmap::fromImage(image, Qt::MonoOnly | Qt::ThresholdDither);
}
