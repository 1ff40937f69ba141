// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Double-clicks by the desktop's time and distance.
#include "DoubleClick.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <cmath>
#include <optional>

namespace {

// Empty until SetDoubleClickDistance is called; from then on it replaces Qt's distance for every
// DoubleClick object.
std::optional<int> desktopDistance;

} // namespace

int DoubleClickDistance() {
    return desktopDistance.value_or(QGuiApplication::styleHints()->mouseDoubleClickDistance());
}

void SetDoubleClickDistance(int distance) {
    desktopDistance = distance;
}

bool DoubleClick::Press(const QMouseEvent& event) {
    const QPointF position = event.globalPosition();
    const quint64 time = event.timestamp();
    const auto interval =
        static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // The interval itself is already too long: at 400 ms, a gap of 399 counts and one of 400 does
    // not.
    const bool soon =
        m_pending && event.button() == m_button && time >= m_time && time - m_time < interval;
    const int distance = DoubleClickDistance();
    // Each axis is tested alone and the limit still counts as near: with distance 5, 5 across and
    // 5 down pass, 6 across does not.
    const bool far = std::abs(position.x() - m_position.x()) > distance ||
                     std::abs(position.y() - m_position.y()) > distance;
    const bool ends = event.type() == QEvent::MouseButtonDblClick ? !(soon && far) : soon && !far;
    // A press that ends nothing becomes the possible first one of the next pair, so three quick
    // presses in place give one double-click, not two.
    m_pending = !ends;
    m_button = event.button();
    m_time = time;
    m_position = position;
    return ends;
}
