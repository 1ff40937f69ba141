// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Whether a bus keeps the program waiting: bus sockets that answer, hang up, stay silent
// or take no more connections, behind the addresses libdbus reads.
#include "app/BusCheck.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Long enough for a thread of the test to answer on a loaded machine; a silent bus costs it.
constexpr auto Bound = 500ms;
// How long a daemon waits for the check to connect before it gives up.
constexpr auto NoAskAfter = 5s;

// What the daemon behind the socket does.
enum class Daemon {
    Answers,    // replies to the greeting, as a running daemon does
    HangsUp,    // closes the connection, as a daemon that refuses the client
    Silent,     // takes connections and never reads them, as a stopped daemon
    TakesNoMore // its backlog is full
};

// A listening socket with its daemon, at a path or an abstract name.
class BusSocket {
public:
    BusSocket(const sockaddr_un& address, socklen_t length, Daemon daemon)
        : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const int backlog = daemon == Daemon::TakesNoMore ? 0 : 4;
        m_listening = m_fd >= 0 &&
                      bind(m_fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                      listen(m_fd, backlog) == 0;
        if (!m_listening) {
            return;
        }
        if (daemon == Daemon::TakesNoMore) {
            Fill(address, length);
        } else if (daemon != Daemon::Silent) {
            m_daemon = std::thread([this, daemon] { Serve(daemon); });
        }
    }
    ~BusSocket() {
        if (m_daemon.joinable()) {
            m_daemon.join();
        }
        for (const int client : m_clients) {
            close(client);
        }
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    BusSocket(const BusSocket&) = delete;
    BusSocket& operator=(const BusSocket&) = delete;
    bool Listening() const { return m_listening; }

private:
    // One connection, then the thread ends: the test asks once, if it asks at all.
    void Serve(Daemon daemon) {
        pollfd asked{m_fd, POLLIN, 0};
        if (poll(&asked, 1, static_cast<int>(NoAskAfter.count())) != 1) {
            return;
        }
        const int peer = accept(m_fd, nullptr, nullptr);
        if (peer < 0) {
            return;
        }
        if (daemon == Daemon::Answers) {
            char greeting[64];
            if (read(peer, greeting, sizeof greeting) > 0) {
                constexpr char Reply[] = "REJECTED EXTERNAL\r\n";
                [[maybe_unused]] const ssize_t sent = write(peer, Reply, sizeof Reply - 1);
            }
        }
        close(peer);
    }

    // Connections nobody accepts, until the kernel takes no more.
    void Fill(const sockaddr_un& address, socklen_t length) {
        for (int tries = 0; tries < 16; ++tries) {
            const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (connect(client, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
                close(client);
                return;
            }
            m_clients.push_back(client);
        }
        m_listening = false; // the backlog never filled
    }

    int m_fd;
    bool m_listening = false;
    std::thread m_daemon;
    std::vector<int> m_clients;
};

struct BusCase {
    const char* Name;
    // The address, with @ standing for the socket's path (or abstract name).
    const char* Address;
    bool Abstract;
    Daemon Behind;
    bool Stuck;
};

void PrintTo(const BusCase& c, std::ostream* os) {
    *os << c.Name;
}

class BusCheck : public testing::TestWithParam<BusCase> {};

TEST_P(BusCheck, IsStuckOnlyWhenTheConnectedBusDoesNotAnswer) {
    const BusCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A name with a blank and a comma, which the address escapes.
    const std::string name = folder.filePath("the bus,1").toStdString();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t start = c.Abstract ? 1 : 0;
    ASSERT_LT(start + name.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path + start, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start +
                                               name.size() + (c.Abstract ? 0 : 1));
    const BusSocket bus(address, length, c.Behind);
    ASSERT_TRUE(bus.Listening());

    std::string escaped;
    for (const char ch : name) {
        escaped += ch == ' ' ? "%20" : ch == ',' ? "%2c" : std::string(1, ch);
    }
    std::string given = c.Address;
    for (std::size_t at = given.find('@'); at != std::string::npos; at = given.find('@')) {
        given.replace(at, 1, escaped);
    }

    EXPECT_EQ(BusStuck(given, Bound), c.Stuck) << given;
}

INSTANTIATE_TEST_SUITE_P(
    Buses, BusCheck,
    testing::Values(
        BusCase{"Answers", "unix:path=@", false, Daemon::Answers, false},
        BusCase{"AnswersWithAGuid", "unix:path=@,guid=0123456789abcdef0123456789abcdef", false,
                Daemon::Answers, false},
        BusCase{"HangsUp", "unix:path=@", false, Daemon::HangsUp, false},
        BusCase{"Silent", "unix:path=@", false, Daemon::Silent, true},
        BusCase{"SilentAbstract", "unix:abstract=@", true, Daemon::Silent, true},
        BusCase{"AnswersAbstract", "unix:abstract=@", true, Daemon::Answers, false},
        BusCase{"TakesNoMoreConnections", "unix:path=@", false, Daemon::TakesNoMore, true},
        BusCase{"SilentAfterAMissingSocket", "unix:path=/nonexistent/bus;unix:path=@", false,
                Daemon::Silent, true},
        BusCase{"SilentAfterAnAddressWithoutAPath", "unix:tmpdir=/tmp;unix:path=@", false,
                Daemon::Silent, true},
        BusCase{"AnswersBeforeASilentOne", "unix:path=@;unix:path=/nonexistent/bus", false,
                Daemon::Answers, false},
        BusCase{"OtherTransportFirst", "tcp:host=localhost,port=1;unix:path=@", false,
                Daemon::Silent, false},
        BusCase{"BadEscape", "unix:path=%zz;unix:path=@", false, Daemon::Silent, true},
        BusCase{"MissingSocket", "unix:path=/nonexistent/bus", false, Daemon::Silent, false},
        BusCase{"Disabled", "disabled:", false, Daemon::Silent, false},
        BusCase{"NoAddress", "", false, Daemon::Silent, false}),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.Name); });

} // namespace
