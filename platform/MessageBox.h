// SPDX-License-Identifier: MIT
// The message box: modal, one OK button, captioned with the application's title.
#pragma once

#include <QString>
#include <QStringList>

// Shows the text and returns when the user has closed the box.
void ShowMessage(const QString& text);

// Collects the texts of ShowMessage instead of showing boxes, for the lifetime of the object
// (tests only).
class ScopedMessageRecorder {
public:
    ScopedMessageRecorder();
    ~ScopedMessageRecorder();
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

    const QStringList& Messages() const { return m_messages; }

private:
    friend void ShowMessage(const QString& text);
    QStringList m_messages;
    ScopedMessageRecorder* m_previous;
};
