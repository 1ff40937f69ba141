// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A message handler that passes on only the messages that end the program.
#include "QtMessages.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler QtsOwn = nullptr;

void PassOnlyFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && QtsOwn) {
        QtsOwn(type, context, message);
    }
}

} // namespace

void QuietQtMessages() {
    if (QtMessagesKeptByTheBuild || qEnvironmentVariableIsSet("QT_LOGGING_RULES") ||
        qEnvironmentVariableIsSet("QT_LOGGING_CONF")) {
        return;
    }
    QtsOwn = qInstallMessageHandler(PassOnlyFatal);
}
