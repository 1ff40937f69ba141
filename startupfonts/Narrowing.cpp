// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The Qt versions the narrowing runs on.
#include "Narrowing.h"

// Compares whole entries, spaces included: for "6.4.3" in "6.4.2,6.4.3" the first pass cuts six
// characters and the second matches. An empty version is refused even where an entry is empty.
bool NarrowingVerified(std::string_view qtVersion, std::string_view verifiedVersions) {
    while (!verifiedVersions.empty()) {
        const std::size_t comma = verifiedVersions.find(',');
        if (verifiedVersions.substr(0, comma) == qtVersion) {
            return !qtVersion.empty();
        }
        verifiedVersions.remove_prefix(comma == std::string_view::npos ? verifiedVersions.size()
                                                                       : comma + 1);
    }
    return false;
}
