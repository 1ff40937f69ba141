// SPDX-License-Identifier: MIT
// The keys held down at this moment, by their native key codes.
#pragma once

#include <QSet>

// The native key codes (QKeyEvent::nativeScanCode) of the keys held down now; empty where the
// window system cannot tell (off X11).
QSet<quint32> KeysHeldNow();
