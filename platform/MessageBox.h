// SPDX-License-Identifier: MIT
// The message box: modal, one OK button (确定), captioned with the application's title.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Shows the text and returns when the user has closed the box. The box stands over the owner's
// window (by default the one with the focus), which is active again afterwards, with the focus
// on the owner.
void ShowMessage(const QString& text, QWidget* owner = nullptr);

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
    friend void ShowMessage(const QString& text, QWidget* owner);
    QStringList m_messages;
    ScopedMessageRecorder* m_previous;
};
