// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TButton: passing the button's modal result to its form.
#include "TButton.h"

#include "platform/InkBounds.h"
#include "platform/TForm.h"

#include <QKeyEvent>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTransform>

TButton::TButton(QWidget* parent)
    : QPushButton(parent) {
    // No button is a default one: Qt would make the first button of a dialog its default when
    // shown, with the frame and the spoken "default" that go with it. The form's FormKeyDown
    // answers Enter.
    setAutoDefault(false);
    // Connected first, so the form has its result before any other handler of the click runs.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_modalResult == mrNone) {
            return;
        }
        if (auto* form = qobject_cast<TForm*>(window())) {
            form->SetModalResult(m_modalResult);
        }
    });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // Enter clicks the button that has the focus, as Space does; Qt leaves that to buttons that
    // may become a dialog's default.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                         Qt::MetaModifier)) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

bool TButton::CaptionFits(const QFont& font, qreal scale) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    QStaticText caption(text());
    caption.setTextFormat(Qt::PlainText);
    caption.prepare(QTransform(), font);
    // The style centres the caption's line in the contents.
    const QPointF at =
        QRectF(contents).center() - QPointF(caption.size().width(), caption.size().height()) / 2;
    const QPoint inWindow = mapTo(window(), QPoint(0, 0));
    const QTransform toDevice =
        QTransform::fromTranslate(inWindow.x(), inWindow.y()) * QTransform::fromScale(scale, scale);
    const QRect ink =
        InkBounds(caption, font, QTransform::fromTranslate(at.x(), at.y()) * toDevice);
    return ink.isEmpty() ||
           DeviceInterior(rect().adjusted(frame, frame, -frame, -frame), toDevice).contains(ink);
}
