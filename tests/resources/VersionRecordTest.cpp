// SPDX-License-Identifier: MIT
// Tests of the version record the program carries.
#include "resources/VersionRecord.h"

#include <QString>

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Pins the record's versions, language and names to exact values, and checks five other texts only
// for being filled and valid UTF-8, so their wording can change without breaking a test.
TEST(VersionRecord, HoldsTheReleasedVersionsInChinese) {
    EXPECT_STREQ(VersionRecord::FileVersion, "1.0.1.5");
    EXPECT_STREQ(VersionRecord::ProductVersion, "1.0.0.0");
    EXPECT_STREQ(VersionRecord::Language, "zh_CN");
    EXPECT_STREQ(VersionRecord::ProductName, "霁岑袖珍万年历");
    EXPECT_STREQ(VersionRecord::DesktopFileName, "cn.jicen.PocketCalendar");
}

TEST(VersionRecord, FillsEveryTextFieldWithUtf8) {
    const struct {
        const char* field;
        std::string_view text;
    } fields[] = {
        {"CompanyName", VersionRecord::CompanyName},
        {"FileDescription", VersionRecord::FileDescription},
        {"LegalCopyright", VersionRecord::LegalCopyright},
        {"OriginalFilename", VersionRecord::OriginalFilename},
        {"OrganizationDomain", VersionRecord::OrganizationDomain},
    };
    for (const auto& [field, text] : fields) {
        EXPECT_FALSE(text.empty()) << field;
        const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
        // Decoding turns malformed bytes into U+FFFD, so they don't survive the round trip: a lone
        // E9 comes back as EF BF BD.
        EXPECT_EQ(decoded.toUtf8().toStdString(), text) << field;
        // A U+FFFD already stored in the text is valid UTF-8 and passes the comparison above; only
        // this catches it.
        EXPECT_FALSE(decoded.contains(QChar::ReplacementCharacter)) << field;
    }
}

} // namespace
