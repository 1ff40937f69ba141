// SPDX-License-Identifier: MIT
// The program's main icon, loaded from the executable's resources.
#include "resources/CalendarIcon.h"

#include <QSize>

namespace {

// Each size is drawn for itself, so the small one stays legible instead of being scaled down.
constexpr int SmallIconSize = 16;
constexpr int LargeIconSize = 32;

} // namespace

QIcon CalendarIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/16x16/cn.jicen.PocketCalendar.png"),
                 QSize(SmallIconSize, SmallIconSize));
    icon.addFile(QStringLiteral(":/icons/32x32/cn.jicen.PocketCalendar.png"),
                 QSize(LargeIconSize, LargeIconSize));
    return icon;
}
