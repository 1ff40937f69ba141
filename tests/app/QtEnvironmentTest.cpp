// SPDX-License-Identifier: MIT
// When the program starts Qt without a session bus: only when neither an address nor the user's
// bus is there, as libdbus would then autolaunch one.
#include "app/QtEnvironment.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr char Address[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char RuntimeDir[] = "XDG_RUNTIME_DIR";

// Sets or removes an environment variable, and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        Set(value ? std::optional<QByteArray>(value) : std::nullopt);
    }
    ~ScopedEnvironment() { Set(m_old); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(m_name, *value);
        } else {
            qunsetenv(m_name);
        }
    }
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// A listening socket at path, as a bus daemon leaves it; closed on the way out.
class ListeningSocket {
public:
    explicit ListeningSocket(const QByteArray& path)
        : m_fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        m_bound = m_fd >= 0 &&
                  bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                  listen(m_fd, 1) == 0;
    }
    ~ListeningSocket() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool Bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

// What $XDG_RUNTIME_DIR holds.
enum class Runtime { BusSocket, BusPlainFile, Empty, Unset };

struct BusCase {
    const char* Name;
    const char* Address; // nullptr: unset
    Runtime RuntimeDir;
    const char* Expected; // the address Qt then finds; nullptr: none, libdbus takes the user bus
};

void PrintTo(const BusCase& c, std::ostream* os) {
    *os << c.Name;
}

class SessionBus : public testing::TestWithParam<BusCase> {};

TEST_P(SessionBus, IsLeftOutOnlyWhereLibdbusWouldAutolaunchOne) {
    const BusCase& c = GetParam();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray busPath = runtime.filePath("bus").toLocal8Bit();
    std::optional<ListeningSocket> socket;
    if (c.RuntimeDir == Runtime::BusSocket) {
        socket.emplace(busPath);
        ASSERT_TRUE(socket->Bound()) << busPath.constData();
    } else if (c.RuntimeDir == Runtime::BusPlainFile) {
        std::ofstream(busPath.constData()) << "not a socket";
    }
    const ScopedEnvironment runtimeDir(
        RuntimeDir, c.RuntimeDir == Runtime::Unset ? nullptr : runtime.path().toLocal8Bit());
    const ScopedEnvironment address(Address, c.Address);

    PrepareQtEnvironment();

    if (c.Expected) {
        EXPECT_EQ(qgetenv(Address), QByteArray(c.Expected));
    } else {
        EXPECT_FALSE(qEnvironmentVariableIsSet(Address)) << qgetenv(Address).constData();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionBus,
    testing::Values(BusCase{"AddressGiven", "unix:path=/run/user/1000/bus", Runtime::Empty,
                            "unix:path=/run/user/1000/bus"},
                    BusCase{"AddressAndUserBus", "unix:abstract=/tmp/dbus-x", Runtime::BusSocket,
                            "unix:abstract=/tmp/dbus-x"},
                    BusCase{"UserBusOnly", nullptr, Runtime::BusSocket, nullptr},
                    BusCase{"NoBusInTheRuntimeDir", nullptr, Runtime::Empty, "disabled:"},
                    BusCase{"BusThatIsNoSocket", nullptr, Runtime::BusPlainFile, "disabled:"},
                    BusCase{"NoRuntimeDir", nullptr, Runtime::Unset, "disabled:"},
                    BusCase{"EmptyAddressNoUserBus", "", Runtime::Empty, "disabled:"}),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.Name); });

} // namespace
