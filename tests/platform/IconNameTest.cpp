// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// COMPOUND_TEXT for the old icon name: ASCII, Latin-1 and GB 2312 in their segments, the rest in
// UTF-8 ones.
#include "platform/IconName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CompoundTextCase {
    const char* Name;
    const char* Text; // UTF-8
    QByteArray Expected;
};

void PrintTo(const CompoundTextCase& c, std::ostream* os) {
    *os << c.Name;
}

class CompoundTextEncoding : public testing::TestWithParam<CompoundTextCase> {};

TEST_P(CompoundTextEncoding, GivesEachCharacterItsSegment) {
    const CompoundTextCase& c = GetParam();
    EXPECT_EQ(CompoundText(QString::fromUtf8(c.Text)).toHex(' '), c.Expected.toHex(' '));
}

// The bytes of GB 2312 as EUC-CN (and so the right half of compound text) has them.
INSTANTIATE_TEST_SUITE_P(
    Segments, CompoundTextEncoding,
    testing::Values(
        CompoundTextCase{"Empty", "", ""},
        CompoundTextCase{"Ascii", "Calendar 1.0", "Calendar 1.0"},
        // Latin-1's upper half is in the right half from the start.
        CompoundTextCase{"Latin1", "café", "caf\xe9"},
        CompoundTextCase{"Chinese", "霁岑袖珍万年历",
                         "\x1b$)A\xf6\xab\xe1\xaf\xd0\xe4\xd5\xe4\xcd\xf2\xc4\xea\xc0\xfa"},
        // ASCII stays in the left half beside GB 2312 in the right one.
        CompoundTextCase{"ChineseAndAscii", "霁岑(beta2)", "\x1b$)A\xf6\xab\xe1\xaf(beta2)"},
        // é is in GB 2312 too, but Latin-1 has it first; the right half is switched back.
        CompoundTextCase{"LatinAroundChinese", "é霁é", "\xe9\x1b$)A\xf6\xab\x1b-A\xe9"},
        CompoundTextCase{"GbThenLatinThenGb", "霁é岑", "\x1b$)A\xf6\xab\x1b-A\xe9\x1b$)A\xe1\xaf"},
        // Neither has the euro sign or 曆 (GB 2312 is simplified Chinese).
        CompoundTextCase{"OutsideBoth", "€曆", "\x1b%G\xe2\x82\xac\xe6\x9b\x86\x1b%@"},
        CompoundTextCase{"Utf8BetweenGb", "霁€岑",
                         "\x1b$)A\xf6\xab\x1b%G\xe2\x82\xac\x1b%@\xe1\xaf"},
        CompoundTextCase{"Astral", "a😀", "a\x1b%G\xf0\x9f\x98\x80\x1b%@"},
        // Tab and newline are the only controls compound text allows.
        CompoundTextCase{"Controls", "a\tb\nc\x01\x7f\xc2\x85" "d", "a\tb\ncd"}),
    [](const testing::TestParamInfo<CompoundTextCase>& info) {
        return std::string(info.param.Name);
    });

} // namespace
