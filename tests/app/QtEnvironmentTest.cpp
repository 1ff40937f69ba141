// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The environment the program starts Qt in: without a session bus only where libdbus would
// autolaunch one or the bus does not answer, and with no runtime folder for Qt to make.
#include "app/QtEnvironment.h"
#include "app/DisplayCheck.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace {

// Runs PrepareQtEnvironment in made-up sessions and checks which environment variables it leaves
// behind. The SessionBus cases lay out a temporary runtime folder, with real listening sockets
// standing in for the session and accessibility buses, and look at the two bus addresses
// afterwards. The RuntimeFolder cases switch the session bus off beforehand and look at TMPDIR.
// The environment is shared by the whole process, so the tests hold the variables they check in
// ScopedEnvironment objects. Sockets must be listening and variables set before the call.
constexpr char Address[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char AccessibilityAddress[] = "AT_SPI_BUS_ADDRESS";
constexpr char RuntimeDir[] = "XDG_RUNTIME_DIR";
constexpr char TemporaryFolder[] = "TMPDIR";
const DisplayScreen Screen{1024, 768, {}, {}};
// How long a bus of the test waits to be asked.
constexpr int AskedWithinMs = 5000;

// Sets or removes an environment variable, and puts back what was there.
class ScopedEnvironment {
public:
    // A null value removes the variable, while "" sets it to nothing; the old state is an optional
    // so that the same difference survives the restore. The value is copied, so a temporary will
    // do, but only the pointer to the name is kept, so the name must outlive the object.
    ScopedEnvironment(const char* name, const char* value)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        Set(value ? std::optional<QByteArray>(value) : std::nullopt);
    }
    ~ScopedEnvironment() { Set(m_old); }
    // A copy would put the old value back a second time, possibly over a later change.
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

// A listening socket at path, as a bus daemon leaves it, which answers a first client's greeting
// or, as a stopped daemon, never does; closed on the way out.
class BusSocket {
public:
    // Failure is not thrown but left in Bound(), which the test has to check before it relies on
    // the socket.
    BusSocket(const QByteArray& path, bool answers)
        : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure starts zeroed and its last byte is left alone, so the path stays
        // null-terminated. It must be shorter than sun_path: a longer one would be cut and the
        // socket would appear under another name.
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        m_bound = m_fd >= 0 &&
                  bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                  listen(m_fd, 4) == 0;
        // Once listen has succeeded the kernel completes connections by itself, so a silent bus
        // needs no thread: a client gets connected and then waits for a reply that does not come.
        // The thread starts last, when the members it reads are set.
        if (m_bound && answers) {
            m_daemon = std::thread([this] { Answer(); });
        }
    }
    ~BusSocket() {
        // Joined before the descriptor is closed, because Answer still polls and accepts on it. If
        // nobody connects, this waits until the poll times out after AskedWithinMs.
        if (m_daemon.joinable()) {
            m_daemon.join();
        }
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    // The thread holds this object's address, so it can be neither copied nor moved; the test
    // builds it in place with emplace.
    BusSocket(const BusSocket&) = delete;
    BusSocket& operator=(const BusSocket&) = delete;
    bool Bound() const { return m_bound; }

private:
    // Serves one client and then ends. What the client sends is not examined: the first bytes to
    // arrive bring the reply.
    void Answer() {
        pollfd asked{m_fd, POLLIN, 0};
        if (poll(&asked, 1, AskedWithinMs) != 1) {
            return; // nobody asked
        }
        const int peer = accept(m_fd, nullptr, nullptr);
        char greeting[64];
        if (peer >= 0 && read(peer, greeting, sizeof greeting) > 0) {
            // A refusal in the D-Bus authentication protocol is enough to show that the daemon is
            // alive, so no login has to be played out. The terminating null is not sent, which
            // makes 19 bytes.
            constexpr char Reply[] = "REJECTED EXTERNAL\r\n";
            [[maybe_unused]] const ssize_t sent = write(peer, Reply, sizeof Reply - 1);
        }
        if (peer >= 0) {
            close(peer);
        }
    }

    int m_fd;
    bool m_bound = false;
    std::thread m_daemon;
};

// What $XDG_RUNTIME_DIR holds.
enum class Runtime { AnsweringBus, SilentBus, BusPlainFile, Empty, Unset };
// Where the accessibility bus is named, and whether it answers.
enum class Accessibility {
    None,
    AnsweringOnTheRoot, // AT_SPI_BUS, which its launcher sets
    SilentOnTheRoot,
    AnsweringInTheVariable, // AT_SPI_BUS_ADDRESS
    SilentInTheVariable
};

struct BusCase {
    // Also becomes the end of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    const char* Address; // nullptr: unset; @ stands for the runtime folder's bus
    Runtime RuntimeDir;
    const char* Expected; // the address Qt then finds; nullptr: none, libdbus takes the user bus
    Accessibility AccessibilityBus = Accessibility::None;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const BusCase& c, std::ostream* os) {
    *os << c.Name;
}

class SessionBus : public testing::TestWithParam<BusCase> {};

TEST_P(SessionBus, IsLeftOutWhereLibdbusWouldAutolaunchOneOrABusDoesNotAnswer) {
    const BusCase& c = GetParam();
    // Declared first and so destroyed last: the sockets in the folder are closed, and the thread
    // joined, before the folder is deleted.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray busPath = runtime.filePath("bus").toLocal8Bit();
    std::optional<BusSocket> socket;
    if (c.RuntimeDir == Runtime::AnsweringBus || c.RuntimeDir == Runtime::SilentBus) {
        socket.emplace(busPath, c.RuntimeDir == Runtime::AnsweringBus);
        ASSERT_TRUE(socket->Bound()) << busPath.constData();
    } else if (c.RuntimeDir == Runtime::BusPlainFile) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the call under test looks at it.
        std::ofstream(busPath.constData()) << "not a socket";
    }
    const QByteArray accessibilityPath = runtime.filePath("at-spi-bus").toLocal8Bit();
    const QByteArray accessibilityAddress = "unix:path=" + accessibilityPath;
    std::optional<BusSocket> accessibility;
    DisplayScreen screen = Screen;
    if (c.AccessibilityBus != Accessibility::None) {
        accessibility.emplace(accessibilityPath,
                              c.AccessibilityBus == Accessibility::AnsweringOnTheRoot ||
                                  c.AccessibilityBus == Accessibility::AnsweringInTheVariable);
        ASSERT_TRUE(accessibility->Bound()) << accessibilityPath.constData();
    }
    const bool inTheVariable = c.AccessibilityBus == Accessibility::AnsweringInTheVariable ||
                               c.AccessibilityBus == Accessibility::SilentInTheVariable;
    // The same address can be announced in two ways, on the screen's root or in the variable. Each
    // case uses just one, so the result shows which was read.
    if (c.AccessibilityBus != Accessibility::None && !inTheVariable) {
        screen.AccessibilityBus = accessibilityAddress.toStdString();
    }
    // Without an address in the variable this removes it, so that the accessibility bus of the
    // session running the tests cannot decide a case.
    const ScopedEnvironment accessibilityVariable(
        AccessibilityAddress, inTheVariable ? accessibilityAddress.constData() : nullptr);
    // Sets TMPDIR to the value it already has. The point is the restore, since
    // PrepareQtEnvironment may change it, as the RuntimeFolder cases show.
    const ScopedEnvironment temporary(TemporaryFolder, std::getenv(TemporaryFolder));
    const ScopedEnvironment runtimeDir(
        RuntimeDir, c.RuntimeDir == Runtime::Unset ? nullptr : runtime.path().toLocal8Bit());
    // Keeps an address that is not given apart from one given as "", which EmptyAddressNoUserBus
    // needs.
    const std::optional<QByteArray> given =
        c.Address ? std::optional(QByteArray(c.Address).replace("@", busPath)) : std::nullopt;
    const ScopedEnvironment address(Address, given ? given->constData() : nullptr);

    PrepareQtEnvironment(screen);

    if (c.Expected) {
        EXPECT_EQ(qgetenv(Address), QByteArray(c.Expected).replace("@", busPath));
    } else {
        EXPECT_FALSE(qEnvironmentVariableIsSet(Address)) << qgetenv(Address).constData();
    }
    // Qt connects to a bus named there without asking the session bus: it goes with it.
    if (inTheVariable && QByteArray(c.Expected) != "disabled:") {
        EXPECT_EQ(qgetenv(AccessibilityAddress), accessibilityAddress);
    } else {
        EXPECT_FALSE(qEnvironmentVariableIsSet(AccessibilityAddress));
    }
}

// The test opens no socket for unix:abstract=/tmp/dbus-x, yet that address is expected to stay. In
// the last four cases the accessibility bus alone therefore decides: if it is silent, the session
// bus is given up too and becomes "disabled:".
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionBus,
    testing::Values(
        BusCase{"AddressGiven", "unix:path=/run/user/1000/bus", Runtime::Empty,
                "unix:path=/run/user/1000/bus"},
        BusCase{"AddressAndUserBus", "unix:abstract=/tmp/dbus-x", Runtime::SilentBus,
                "unix:abstract=/tmp/dbus-x"},
        BusCase{"AddressThatAnswers", "unix:path=@", Runtime::AnsweringBus, "unix:path=@"},
        BusCase{"AddressThatDoesNotAnswer", "unix:path=@", Runtime::SilentBus, "disabled:"},
        BusCase{"UserBusOnly", nullptr, Runtime::AnsweringBus, nullptr},
        BusCase{"UserBusThatDoesNotAnswer", nullptr, Runtime::SilentBus, "disabled:"},
        BusCase{"NoBusInTheRuntimeDir", nullptr, Runtime::Empty, "disabled:"},
        BusCase{"BusThatIsNoSocket", nullptr, Runtime::BusPlainFile, "disabled:"},
        BusCase{"NoRuntimeDir", nullptr, Runtime::Unset, "disabled:"},
        BusCase{"EmptyAddressNoUserBus", "", Runtime::Empty, "disabled:"},
        BusCase{"AccessibilityBusThatAnswers", "unix:abstract=/tmp/dbus-x", Runtime::Empty,
                "unix:abstract=/tmp/dbus-x", Accessibility::AnsweringOnTheRoot},
        BusCase{"AccessibilityBusThatDoesNotAnswer", "unix:abstract=/tmp/dbus-x", Runtime::Empty,
                "disabled:", Accessibility::SilentOnTheRoot},
        BusCase{"AccessibilityBusNamedThatAnswers", "unix:abstract=/tmp/dbus-x", Runtime::Empty,
                "unix:abstract=/tmp/dbus-x", Accessibility::AnsweringInTheVariable},
        BusCase{"AccessibilityBusNamedThatDoesNotAnswer", "unix:abstract=/tmp/dbus-x",
                Runtime::Empty, "disabled:", Accessibility::SilentInTheVariable}),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.Name); });

struct RuntimeCase {
    const char* Name;
    const char* RuntimeDir; // nullptr: unset
    const char* Expected;   // TMPDIR then
};

void PrintTo(const RuntimeCase& c, std::ostream* os) {
    *os << c.Name;
}

class RuntimeFolder : public testing::TestWithParam<RuntimeCase> {};

TEST_P(RuntimeFolder, IsNoneQtCouldMakeWithoutXdgRuntimeDir) {
    const RuntimeCase& c = GetParam();
    // A known starting value, so that the Given case can tell an untouched TMPDIR from a replaced
    // one.
    const ScopedEnvironment temporary(TemporaryFolder, "/var/tmp");
    const ScopedEnvironment runtimeDir(RuntimeDir, c.RuntimeDir);
    const ScopedEnvironment address(Address, "disabled:"); // no bus to ask

    PrepareQtEnvironment(Screen);

    EXPECT_EQ(qgetenv(TemporaryFolder), QByteArray(c.Expected));
    // The variable itself must stay as it was. An empty one still counts as set, so Empty expects
    // true here although its TMPDIR changes as in Unset.
    EXPECT_EQ(qEnvironmentVariableIsSet(RuntimeDir), c.RuntimeDir != nullptr);
}

// Without a usable XDG_RUNTIME_DIR, Qt makes a folder of its own under the temporary folder.
// Nothing can be created in /proc/self, so pointing TMPDIR there prevents it.
INSTANTIATE_TEST_SUITE_P(Sessions, RuntimeFolder,
                         testing::Values(RuntimeCase{"Unset", nullptr, "/proc/self"},
                                         RuntimeCase{"Empty", "", "/proc/self"},
                                         RuntimeCase{"Given", "/run/user/1000", "/var/tmp"}),
                         [](const testing::TestParamInfo<RuntimeCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
