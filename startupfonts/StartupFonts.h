// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// StartupFonts: fontconfig's configuration read beside Qt's start, with only the faces the
// calendar draws with, and the warning when no font shows Chinese.
#pragma once

#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class FontSubset;

// Qt reads fontconfig's configuration when the first control asks for a font and then puts every
// installed face into its font database. Here the configuration is read on a thread while Qt
// starts and, on a Qt the narrowing is verified on, narrowed to the faces that draw the
// calendar's texts exactly as all of them would (Narrowing.h).
class StartupFonts {
public:
    // Starts reading the configuration: narrowed when the Qt that runs is among the verified
    // versions (comma-separated, "6.4.2"; see NarrowingVerified), else whole, as Qt reads it.
    // Narrowed for the families the controls will have: those the program gives them itself
    // (the desktop's), which families tells on the thread once the configuration is read, or
    // where it tells none, the one of Qt's own themes. Construct it before QApplication, once
    // the environment is set: the thread reads it.
    using Families = std::function<std::vector<std::string>()>;
    explicit StartupFonts(std::string_view verifiedQtVersions, Families families = {});
    ~StartupFonts();
    StartupFonts(const StartupFonts&) = delete;
    StartupFonts& operator=(const StartupFonts&) = delete;

    // Waits until the configuration is fontconfig's current one, for the application's fonts.
    // Call it once QApplication exists, before the first text is laid out.
    void Install();
    // Whether Install found fonts of other families than those the configuration was narrowed
    // for and added their faces, which costs another narrowing on the way to the first paint
    // (for tests and diagnostics).
    bool Widened() const { return m_widened; }

private:
    void Prepare(bool narrow, Families families, std::future<QString> weekdayNames);
    void Widen();

    std::promise<QString> m_weekdayNames;
    std::promise<void> m_ready;
    // Written by the thread before it is ready.
    std::unique_ptr<FontSubset> m_subset;
    QString m_characters; // drawn besides the program's own: the weekday names
    std::vector<std::string> m_assumedFamilies; // those the configuration is narrowed for
    bool m_widened = false;
    std::thread m_thread; // last: it starts once the rest is there
};
