// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The one-shot repeat timer and the hand-driven clock of tests.
#include "platform/TRepeatTimer.h"

#include <algorithm>

namespace {
// The innermost living clock, or null while timers run on the event loop. Start reads it once, so
// a timer stays with the clock it was started on.
ScopedRepeatClock* ActiveClock = nullptr;
}

TRepeatTimer::TRepeatTimer(QObject* parent)
    : QObject(parent) {
    m_eventLoopTimer.setSingleShot(true);
    m_eventLoopTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_eventLoopTimer, &QTimer::timeout, this, &TRepeatTimer::Timeout);
}

TRepeatTimer::~TRepeatTimer() {
    Stop();
}

void TRepeatTimer::Start(std::chrono::milliseconds delay) {
    // Drops a timeout pending on either side, so that a timer never has two.
    Stop();
    if (ActiveClock) {
        m_clock = ActiveClock;
        m_clock->Schedule(this, delay);
    } else {
        m_eventLoopTimer.start(delay);
    }
}

void TRepeatTimer::Stop() {
    m_eventLoopTimer.stop();
    if (m_clock) {
        m_clock->Cancel(this);
        m_clock = nullptr;
    }
}

bool TRepeatTimer::IsActive() const {
    return m_eventLoopTimer.isActive() || (m_clock && m_clock->IsPending(this));
}

ScopedRepeatClock::ScopedRepeatClock()
    : m_previous(ActiveClock) {
    ActiveClock = this;
}

ScopedRepeatClock::~ScopedRepeatClock() {
    // Timers still pending here never fire.
    for (const Pending& pending : m_pending) {
        // Keeps a later Stop, or the timer's destructor, from calling a clock that is gone.
        pending.Timer->m_clock = nullptr;
    }
    // Nested clocks must end in reverse order of creation.
    ActiveClock = m_previous;
}

void ScopedRepeatClock::Advance(std::chrono::milliseconds span) {
    const std::chrono::milliseconds end = m_now + span;
    for (;;) {
        // Searched afresh each round, since a handler may change the list. Of equal due times, the
        // one scheduled first wins.
        const auto next =
            std::min_element(m_pending.begin(), m_pending.end(),
                             [](const Pending& a, const Pending& b) { return a.Due < b.Due; });
        if (next == m_pending.end() || next->Due > end) {
            break;
        }
        TRepeatTimer* timer = next->Timer;
        // A restart in the handler counts from this moment: from 0, Advance(250) fires a timer
        // restarting itself every 100 ms at 100 and 200.
        m_now = next->Due;
        m_pending.erase(next);
        timer->m_clock = nullptr;
        // The handler may restart, stop or delete the timer, or advance this clock itself.
        emit timer->Timeout();
    }
    // A handler's own Advance may have passed end already; time must not run back.
    m_now = std::max(m_now, end);
}

void ScopedRepeatClock::Schedule(TRepeatTimer* timer, std::chrono::milliseconds delay) {
    m_pending.push_back({timer, m_now + delay});
}

void ScopedRepeatClock::Cancel(TRepeatTimer* timer) {
    std::erase_if(m_pending, [timer](const Pending& pending) { return pending.Timer == timer; });
}

bool ScopedRepeatClock::IsPending(const TRepeatTimer* timer) const {
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [timer](const Pending& pending) { return pending.Timer == timer; });
}
