// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The narrowing runs only on the Qt versions listed as verified.
#include "startupfonts/Narrowing.h"

#include <gtest/gtest.h>

namespace {

TEST(Narrowing, VerifiedOnlyOnAListedVersion) {
    struct Case {
        const char* Qt;
        const char* Verified;
        bool Narrows;
    };
    const Case cases[] = {
        {"6.4.2", "6.4.2", true},   {"6.4.2", "6.4.1,6.4.2", true},  {"6.4.3", "6.4.2,6.4.3", true},
        {"6.4.2", "", false},       {"6.4.3", "6.4.2", false},       {"6.5.0", "6.4.2", false},
        {"6.4.20", "6.4.2", false}, {"6.4", "6.4.2", false},         {"6.4.2", "6.4.20", false},
        {"6.4.2", "16.4.2", false}, {"6.4.2", "6.4.1,6.4.3", false}, {"", "", false},
        {"", "6.4.2,", false}, // an empty entry names no version
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NarrowingVerified(c.Qt, c.Verified), c.Narrows)
            << "Qt " << c.Qt << ", verified on \"" << c.Verified << "\"";
    }
}

} // namespace
