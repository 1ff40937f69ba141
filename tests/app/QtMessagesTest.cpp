// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Qt's own messages: off standard error unless a developer asks for them or the build is a debug
// build; one that ends the program always says why.
#include "app/QtMessages.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct MessageCase {
    const char* Name;
    const char* Variable; // a logging setting the developer gives, or nullptr
    bool Fatal;
    bool Shown; // in a build that is no debug build
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.Name;
}

class QtMessages : public testing::TestWithParam<MessageCase> {};

// Run in a child process of its own (a death test), where the handler and the environment
// cannot reach the other tests.
[[noreturn]] void Report(const MessageCase& c) {
    qunsetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_CONF");
    if (c.Variable) {
        qputenv(c.Variable, std::string(c.Variable) == "QT_LOGGING_RULES"
                                ? QByteArray("*.debug=false")
                                : QByteArray("/nonexistent/qtlogging.ini"));
    }
    QuietQtMessages();
    if (c.Fatal) {
        qFatal("the message");
    }
    qWarning("the message");
    std::fputs("the end\n", stderr);
    std::_Exit(0);
}

TEST_P(QtMessages, ReachStandardErrorOnlyWhenAskedForOrFatal) {
    const MessageCase& c = GetParam();
    GTEST_FLAG_SET(death_test_style, "fast");
    const bool shown = c.Shown || QtMessagesKeptByTheBuild;
    const std::string expected = shown ? "the message" : "^the end\n$";
    if (c.Fatal) {
        EXPECT_EXIT(Report(c), testing::KilledBySignal(SIGABRT), expected);
    } else {
        EXPECT_EXIT(Report(c), testing::ExitedWithCode(0), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, QtMessages,
    testing::Values(MessageCase{"Warning", nullptr, false, false},
                    MessageCase{"WarningWithLoggingRules", "QT_LOGGING_RULES", false, true},
                    MessageCase{"WarningWithLoggingFile", "QT_LOGGING_CONF", false, true},
                    MessageCase{"Fatal", nullptr, true, true}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.Name); });

} // namespace
