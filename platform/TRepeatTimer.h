// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The one-shot timer behind held buttons, and a hand-driven clock that replaces it in tests.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <vector>

class ScopedRepeatClock;

// A one-shot timer: Timeout() once, Delay after Start(). It runs on Qt's event loop, or on the
// active ScopedRepeatClock if one was in place when it was started.
class TRepeatTimer : public QObject {
    Q_OBJECT
public:
    explicit TRepeatTimer(QObject* parent = nullptr);
    ~TRepeatTimer() override;

    // Starts afresh; a pending timeout is dropped.
    void Start(std::chrono::milliseconds delay);
    void Stop();
    bool IsActive() const;

signals:
    void Timeout();

private:
    friend class ScopedRepeatClock;
    QTimer m_eventLoopTimer;
    ScopedRepeatClock* m_clock = nullptr; // set while pending on a hand-driven clock
};

// For the lifetime of the object, timers started run on this clock instead of the event loop,
// and time moves only by Advance (tests only).
class ScopedRepeatClock {
public:
    ScopedRepeatClock();
    ~ScopedRepeatClock();
    ScopedRepeatClock(const ScopedRepeatClock&) = delete;
    ScopedRepeatClock& operator=(const ScopedRepeatClock&) = delete;

    std::chrono::milliseconds Now() const { return m_now; }

    // Moves time on, firing each timeout due on the way at its own moment, earliest first,
    // including those of timers restarted by an earlier timeout.
    void Advance(std::chrono::milliseconds span);

private:
    friend class TRepeatTimer;
    struct Pending {
        TRepeatTimer* Timer;
        std::chrono::milliseconds Due;
    };
    void Schedule(TRepeatTimer* timer, std::chrono::milliseconds delay);
    void Cancel(TRepeatTimer* timer);
    bool IsPending(const TRepeatTimer* timer) const;

    std::chrono::milliseconds m_now{0};
    std::vector<Pending> m_pending;
    ScopedRepeatClock* m_previous;
};
