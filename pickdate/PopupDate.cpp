// SPDX-License-Identifier: MIT
// Creating the date dialog and dropping it down from an anchor.
#include "PopupDate.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

std::unique_ptr<TSelectDateDlg> CreateDateDialog(const QString& caption) {
    // Qt lays the dialog out in device-independent pixels and scales it, text and glyphs included,
    // to the screen's resolution itself, so the 96-dpi layout serves every screen.
    auto dialog = std::make_unique<TSelectDateDlg>();
    if (!caption.isEmpty()) {
        dialog->SetCaption(caption);
    }
    return dialog;
}

QPoint PopupPosition(const QRect& anchor, QSize dialog, const QRect& screen) {
    int top = anchor.top() + anchor.height() - 1;
    if (screen.top() + screen.height() < top + dialog.height()) {
        top = anchor.top() - dialog.height() + 1;
        if (top < screen.top()) {
            top = anchor.top() + anchor.height() - 1;
        }
    }
    int left = anchor.left() + anchor.width() - dialog.width();
    if (left < screen.left()) {
        left = anchor.left();
    }
    return {left, top};
}

bool PopupDate(TDateTime& date, QWidget& anchor) {
    const std::unique_ptr<TSelectDateDlg> dialog = CreateDateDialog(QString());
    dialog->SetBorderIcons({});
    // The native window exists now, so its size is final; the dialog stays where it is put.
    dialog->winId();
    dialog->SetPosition(poDesigned);

    const QPoint anchorTopLeft = anchor.mapToGlobal(QPoint(0, 0));
    const QRect anchorRect(anchorTopLeft, anchor.size());
    QScreen* screen = QGuiApplication::screenAt(anchorTopLeft);
    if (!screen) {
        screen = anchor.screen();
    }
    dialog->move(PopupPosition(anchorRect, dialog->frameGeometry().size(), screen->geometry()));

    dialog->SetDate(date);
    if (dialog->ShowModal() != mrOk) {
        return false;
    }
    date = dialog->GetDate();
    return true;
}
