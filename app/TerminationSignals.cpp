// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Termination signals turned into a close of every window, through a pipe the event loop reads,
// and a watch that ends the program when the loop does not read it.
#include "TerminationSignals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// How long the event loop has to take a signal. It takes one at once when it runs; any longer
// means it is not running, or is stuck.
constexpr std::chrono::seconds LoopGrace{1};

int LoopPipe[2] = {-1, -1};  // read by the event loop
int WatchPipe[2] = {-1, -1}; // read by the watch
// Lock-free, so that the handler may touch them: signals received, and received when the loop
// last took them.
std::atomic<unsigned> Received{0};
std::atomic<unsigned> Taken{0};
std::atomic<int> LastSignal{0};

void OnSignal(int signal) {
    LastSignal.store(signal);
    Received.fetch_add(1);
    const char byte = 0;
    // A full pipe needs nothing more: a close, or the watch, is on its way already.
    [[maybe_unused]] ssize_t written = write(LoopPipe[1], &byte, 1);
    written = write(WatchPipe[1], &byte, 1);
}

[[noreturn]] void EndAsByDefault(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
    _exit(128 + signal); // only if the signal is blocked here
}

void Watch() {
    for (;;) {
        char byte = 0;
        const ssize_t got = read(WatchPipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        const unsigned received = Received.load();
        std::this_thread::sleep_for(LoopGrace);
        if (Taken.load() < received) {
            EndAsByDefault(LastSignal.load());
        }
    }
}

} // namespace

void CloseWindowsOnTerminationSignals() {
    if (pipe2(LoopPipe, O_CLOEXEC | O_NONBLOCK) != 0 || pipe2(WatchPipe, O_CLOEXEC) != 0) {
        return; // the signals keep their default: the program simply ends
    }
    fcntl(WatchPipe[1], F_SETFL, O_NONBLOCK); // the handler must never wait
    auto* notifier = new QSocketNotifier(LoopPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        Taken.store(Received.load());
        char bytes[16];
        while (read(LoopPipe[0], bytes, sizeof bytes) > 0) {
        }
        QApplication::closeAllWindows();
    });
    std::thread(Watch).detach();

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(signal, &action, nullptr);
    }
}
