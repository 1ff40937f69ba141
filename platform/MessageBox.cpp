// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The message box.
#include "MessageBox.h"

#include "Application.h"
#include "InkBounds.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStaticText>
#include <QtMath>

#include <algorithm>

namespace {
ScopedMessageRecorder* ActiveRecorder = nullptr;
// The program's texts are Chinese; Qt's own caption would be the one English word on the screen.
constexpr const char* OkCaption = "确定";

// A box centred over its owner's window, frames included. Qt centres a box before it knows the
// box's final size and frame, and so misses by the frame's title bar or more. The owner's frame
// stands in for the box's until the window manager tells that: they are alike.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(icon, title, text, QMessageBox::Ok, owner) {
        if (!owner) {
            return;
        }
        const auto overOwner = [this, owner](const QMargins& frame) {
            const QRect ownerOuter =
                DeviceGeometry(*owner).marginsAdded(FrameExtents(*owner).value_or(QMargins()));
            const qreal ratio = devicePixelRatioF();
            const QSize outer =
                QSize(qRound(width() * ratio), qRound(height() * ratio)).grownBy(frame);
            const QPoint offset((ownerOuter.width() - outer.width()) / 2,
                                (ownerOuter.height() - outer.height()) / 2);
            return FramePlace{ownerOuter.topLeft() + offset, FrameGravity::Static};
        };
        m_placement = new FramePlacement(*this, overOwner);
        m_placement->ExpectFrame(FrameExtents(*owner).value_or(QMargins()));
    }

protected:
    void setVisible(bool visible) override {
        if (visible && m_placement) {
            m_placement->Show([this] { QMessageBox::setVisible(true); });
            return;
        }
        QMessageBox::setVisible(visible);
    }

    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // gives the box its size
        if (!event->spontaneous() && m_placement) {
            m_placement->Place();
        }
    }

private:
    FramePlacement* m_placement = nullptr; // a child of the box
};

// The glyphs of some fonts reach past their line (AR PL UMing's parentheses and dashes, below
// it) or past their advance (Cantarell's dash, before it), and the box's label is as high as its
// lines and as wide as the longest: it keeps room for the ink, in its pixels. The text may wrap
// before any of its characters.
int InkOverhang(const QString& text, const QFont& font, qreal ratio) {
    const auto inkOf = [&](const QString& part, QSizeF& size) {
        QStaticText layout(part);
        layout.setTextFormat(Qt::PlainText);
        layout.prepare(QTransform(), font);
        size = layout.size() * ratio;
        return InkBounds(layout, font, QTransform::fromScale(ratio, ratio));
    };
    QSizeF size;
    const QRect ink = inkOf(text, size);
    int overhang = std::max({0, -ink.top(), ink.bottom() + 1 - qCeil(size.height())});
    for (const QChar character : text) {
        const QRect glyph = inkOf(QString(character), size);
        if (!glyph.isEmpty()) {
            overhang = std::max({overhang, -glyph.left(), glyph.right() + 1 - qCeil(size.width())});
        }
    }
    return qCeil(overhang / ratio);
}
} // namespace

void ShowMessage(const QString& text, QWidget* owner) {
    if (ActiveRecorder) {
        ActiveRecorder->m_messages.append(text);
        return;
    }
    QPointer<QWidget> focus = owner ? owner : QApplication::focusWidget();
    QWidget* window = focus ? focus->window() : QApplication::activeWindow();
    // Transient for the owner's window and centred over it.
    CentredMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, window);
    box.setObjectName("messageBox");
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(OkCaption));
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
        const qreal ratio = window ? window->devicePixelRatioF() : box.devicePixelRatioF();
        label->setMargin(label->margin() + InkOverhang(text, label->font(), ratio));
    }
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
