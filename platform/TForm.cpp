// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TForm: modal results, key preview, frame and placement.
#include "TForm.h"

#include "platform/Align.h"
#include "platform/Application.h"
#include "platform/HeldKeys.h"
#include "platform/IconName.h"
#include "platform/Keys.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include <utility>

TForm::TForm(QWidget* parent)
    : QDialog(parent) {
    // Sees the key presses of the form's own widgets before they do, and their tool tips.
    Watch(this);
    ApplyWindowFlags();
    // Its position counts from the start: Qt leaves a window that was never moved to the
    // window system to place, or centres it over its parent.
    move(0, 0);
}

TForm::~TForm() = default;

TModalResult TForm::ShowModal() {
    if (m_inShowModal) {
        return mrNone;
    }
    m_inShowModal = true;
    if (isVisible()) {
        hide();
    }
    const Qt::WindowModality previousModality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    const QPointer<TForm> alive(this);
    // Shown first, so that a result chosen while it is being shown ends it at once: QDialog::exec
    // would wait for another. Shown already, exec does not show it again.
    show();
    if (alive && isVisible() && m_modalResult == mrNone) {
        // A modal form takes the keyboard at once.
        activateWindow();
        exec();
    }
    if (!alive) {
        return mrCancel;
    }
    m_inShowModal = false;
    setWindowModality(previousModality);
    // A modal loop ended from outside, by the application quitting, counts as cancelled.
    SetModalResult(mrCancel);
    return m_modalResult;
}

void TForm::SetModalResult(TModalResult result) {
    if (result != mrNone) {
        done(result == mrOk ? QDialog::Accepted : QDialog::Rejected);
    }
}

void TForm::done(int result) {
    if (m_modalResult != mrNone) {
        return;
    }
    m_modalResult = result == QDialog::Accepted ? mrOk : mrCancel;
    QDialog::done(result);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    m_borderStyle = style;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    m_borderIcons = icons;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    // A single frame is a window of its own, with its taskbar entry: Qt makes tool windows
    // transient for its hidden leader window, which taskbars leave out.
    Qt::WindowFlags flags = m_borderStyle == bsToolWindow ? Qt::Tool : Qt::Window;
    if (m_borderStyle == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // Only the hints named here: a caption, and the buttons the icons ask for.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_borderIcons.testFlag(biSystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (m_borderStyle == bsSingle) {
                if (m_borderIcons.testFlag(biMinimize)) {
                    flags |= Qt::WindowMinimizeButtonHint;
                }
                if (m_borderIcons.testFlag(biMaximize)) {
                    flags |= Qt::WindowMaximizeButtonHint;
                }
            }
        }
    }
    if (flags == windowFlags()) {
        return;
    }
    // Qt hides a window whose flags change.
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible) {
        show();
    }
}

void TForm::SetClientWidth(int width) {
    setFixedWidth(width);
    Realign(this);
}

void TForm::SetClientHeight(int height) {
    setFixedHeight(height);
    Realign(this);
}

void TForm::SetColor(const QColor& color) {
    QPalette colored = palette();
    colored.setColor(QPalette::Window, color);
    colored.setColor(QPalette::Button, color);
    setPalette(colored);
}

void TForm::SetShowHint(bool show) {
    m_showHint = show;
    // Qt shows tool tips only over the active window unless told otherwise; a tool window
    // may well not be active while the mouse rests over it.
    setAttribute(Qt::WA_AlwaysShowToolTips, show);
}

void TForm::FormKeyDown(int, TShiftState) {}

void TForm::Watch(QObject* object) {
    if (!object->isWidgetType()) {
        return;
    }
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        Watch(child);
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ChildAdded) {
        Watch(static_cast<QChildEvent*>(event)->child());
        return QDialog::eventFilter(watched, event);
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ToolTip) ||
        !watched->isWidgetType()) {
        return QDialog::eventFilter(watched, event);
    }
    // A widget of the form may be a window of its own, with keys and hints of its own.
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this) {
        return QDialog::eventFilter(watched, event);
    }
    if (type == QEvent::ToolTip) {
        return !m_showHint;
    }
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A key already down when the form was shown or became active was pressed for another
    // window, such as Enter in the terminal that started the program: its repeats are not meant
    // for the form. It counts again once let go. X11 repeats a key as a release and a press; a
    // release that Qt cannot yet tell from a repeat's is checked against the keys held now.
    const quint32 code = keyEvent->nativeScanCode();
    if (m_keysHeldBefore.contains(code)) {
        if (type == QEvent::KeyRelease && !keyEvent->isAutoRepeat() &&
            !KeysHeldNow().contains(code)) {
            m_keysHeldBefore.remove(code);
        }
        return true;
    }
    // A key press goes first to the focused control (the form itself when none has the focus),
    // then up through its parents while they ignore it; the preview takes the first delivery.
    QWidget* focused = focusWidget();
    if (type == QEvent::KeyPress && m_keyPreview && widget == (focused ? focused : this)) {
        int key = ShortcutKeyOf(*keyEvent);
        TShiftState shift = ShiftStateOf(keyEvent->modifiers());
        if (key == Qt::Key_Backtab) {
            key = Qt::Key_Tab;
            shift |= Qt::ShiftModifier;
        }
        FormKeyDown(key, shift);
    }
    return false;
}

void TForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // FormKeyDown has answered them; QDialog would click its default button or reject the
        // form, and so choose a result the form did not.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        m_modalResult = mrNone;
        // Noted again when the form becomes active: a window manager may deliver the first
        // repeats of a held key before that.
        NoteKeysHeldBefore();
        PlaceOnScreen();
        // Taskbars name a window's entry by its icon text: the application's title, as for the
        // program's message boxes.
        if (windowIconText().isEmpty()) {
            setWindowIconText(ApplicationTitle());
        }
        // Qt names it only for the taskbars that read the newer property.
        SetIconName(*this, windowIconText());
    }
    // Not QDialog's: it would centre the form over its parent.
    QWidget::showEvent(event);
}

void TForm::SetFramePlacement(FramePlacement::Wanted wanted) {
    delete m_framePlacement;
    m_framePlacement = new FramePlacement(*this, std::move(wanted));
}

void TForm::setVisible(bool visible) {
    if (visible && m_framePlacement) {
        m_framePlacement->Show([this] { QDialog::setVisible(true); });
        return;
    }
    QDialog::setVisible(visible);
}

void TForm::PlaceOnScreen() {
    if (m_framePlacement) {
        m_framePlacement->Place();
        return;
    }
    if (m_position == poScreenCenter || m_position == poDesktopCenter) {
        const QRect screenRect =
            m_position == poScreenCenter ? screen()->geometry() : screen()->virtualGeometry();
        const QSize outer = frameGeometry().size();
        move(screenRect.x() + (screenRect.width() - outer.width()) / 2,
             screenRect.y() + (screenRect.height() - outer.height()) / 2);
    }
}

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        NoteKeysHeldBefore();
    }
    if (event->type() == QEvent::IconTextChange && isVisible()) {
        SetIconName(*this, windowIconText());
    }
    QDialog::changeEvent(event);
}

void TForm::NoteKeysHeldBefore() {
    m_keysHeldBefore = KeysHeldNow();
}
