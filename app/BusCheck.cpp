// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A bus asked for its authentication mechanisms, the first exchange of every client.
#include "BusCheck.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The nul byte every client starts with, then a request for the mechanisms, which a daemon
// answers with a REJECTED line without authenticating anyone.
constexpr char Greeting[] = "\0AUTH\r\n";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A value of a D-Bus address, whose bytes may be escaped as %xx.
std::optional<std::string> Unescape(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            text += value[i];
            continue;
        }
        const int high = i + 1 < value.size() ? HexDigit(value[i + 1]) : -1;
        const int low = i + 2 < value.size() ? HexDigit(value[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return text;
}

// The socket address of a unix: address's path= or abstract= key, if it has one.
std::optional<sockaddr_un> UnixSocket(std::string_view keys, socklen_t& length) {
    while (!keys.empty()) {
        const std::size_t comma = keys.find(',');
        const std::string_view pair = keys.substr(0, comma);
        keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = pair.substr(0, equals);
        const bool abstract = key == "abstract";
        if (key != "path" && !abstract) {
            continue;
        }
        const std::optional<std::string> name = Unescape(pair.substr(equals + 1));
        sockaddr_un socket{};
        // An abstract name starts with a nul byte in place of a path's first character.
        const std::size_t start = abstract ? 1 : 0;
        if (!name || name->empty() || start + name->size() >= sizeof socket.sun_path) {
            return std::nullopt;
        }
        socket.sun_family = AF_UNIX;
        std::memcpy(socket.sun_path + start, name->data(), name->size());
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + name->size() +
                                        (abstract ? 0 : 1));
        return socket;
    }
    return std::nullopt;
}

enum class Answer { Answers, Silent, NoConnection };

Answer Greet(const sockaddr_un& address, socklen_t length, std::chrono::milliseconds bound) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return Answer::NoConnection;
    }
    Answer answer = Answer::NoConnection;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        if (send(fd, Greeting, sizeof Greeting - 1, MSG_NOSIGNAL) < 0) {
            answer = Answer::Answers; // it hung up: libdbus hears that at once too
        } else {
            pollfd reply{fd, POLLIN, 0};
            answer = poll(&reply, 1, static_cast<int>(bound.count())) > 0 ? Answer::Answers
                                                                          : Answer::Silent;
        }
    } else if (errno == EAGAIN) {
        // A backlog that is full: the daemon has stopped taking connections.
        answer = Answer::Silent;
    }
    close(fd);
    return answer;
}

} // namespace

bool BusStuck(std::string_view address, std::chrono::milliseconds bound) {
    // libdbus tries the addresses in turn, up to the first it connects to.
    while (!address.empty()) {
        const std::size_t semicolon = address.find(';');
        const std::string_view entry = address.substr(0, semicolon);
        address = semicolon == std::string_view::npos ? std::string_view()
                                                      : address.substr(semicolon + 1);
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            continue; // libdbus refuses it and goes on
        }
        if (entry.substr(0, colon) != "unix") {
            return false;
        }
        socklen_t length = 0;
        const std::optional<sockaddr_un> socket = UnixSocket(entry.substr(colon + 1), length);
        if (!socket) {
            continue;
        }
        switch (Greet(*socket, length, bound)) {
        case Answer::Answers:
            return false;
        case Answer::Silent:
            return true;
        case Answer::NoConnection:
            break;
        }
    }
    return false;
}
