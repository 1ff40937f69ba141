// SPDX-License-Identifier: MIT
// The message box.
#include "MessageBox.h"

#include "Application.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace {
ScopedMessageRecorder* ActiveRecorder = nullptr;
// The program's texts are Chinese; Qt's own caption would be the one English word on the screen.
constexpr const char* OkCaption = "确定";

// A box centred over its owner's window, frames included. Qt centres a box before it knows the
// box's final size and frame, and so misses by the frame's title bar or more.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // gives the box its size
        QWidget* owner = parentWidget();
        if (event->spontaneous() || !owner) {
            return;
        }
        const QRect ownerOuter = DeviceGeometry(*owner).marginsAdded(RequestFrameExtents(*owner));
        const QMargins frame = RequestFrameExtents(*this);
        const qreal ratio = devicePixelRatioF();
        const QSize outer = QSize(qRound(width() * ratio), qRound(height() * ratio)).grownBy(frame);
        const QPoint offset((ownerOuter.width() - outer.width()) / 2,
                            (ownerOuter.height() - outer.height()) / 2);
        MoveFrameTo(*this, ownerOuter.topLeft() + offset, frame);
    }
};
} // namespace

void ShowMessage(const QString& text, QWidget* owner) {
    if (ActiveRecorder) {
        ActiveRecorder->m_messages.append(text);
        return;
    }
    QPointer<QWidget> focus = owner ? owner : QApplication::focusWidget();
    QWidget* window = focus ? focus->window() : QApplication::activeWindow();
    // Transient for the owner's window and centred over it.
    CentredMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::Ok, window);
    box.setObjectName("messageBox");
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(OkCaption));
    box.exec();
    // Without a window manager nothing gives the focus back once the box is gone: X gives it to
    // the root window, and the keys would reach no window.
    if (focus) {
        focus->window()->activateWindow();
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

ScopedMessageRecorder::ScopedMessageRecorder()
    : m_previous(ActiveRecorder) {
    ActiveRecorder = this;
}

ScopedMessageRecorder::~ScopedMessageRecorder() {
    ActiveRecorder = m_previous;
}
