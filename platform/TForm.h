// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TForm, a top-level window that runs modally until a modal result closes it.
#pragma once

#include "platform/ModalResult.h"
#include "platform/ShiftState.h"
#include "platform/WindowFrame.h"

#include <QColor>
#include <QDialog>
#include <QFlags>
#include <QPointer>
#include <QSet>

class TForm : public QDialog {
    Q_OBJECT

public:
    // The window's frame: none at all; a fixed single frame, a window of its own on the taskbar;
    // a fixed frame with the small caption of a tool window (on X11 the utility window type),
    // which belongs to the application's other windows and has no taskbar entry.
    enum TFormBorderStyle { bsNone, bsSingle, bsToolWindow };
    Q_ENUM(TFormBorderStyle)

    // The buttons of the caption bar. Without biSystemMenu there is a caption but no close button,
    // and no minimize or maximize buttons either.
    enum TBorderIcon {
        biSystemMenu = 0x1,
        biMinimize = 0x2,
        biMaximize = 0x4,
    };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)

    // Where the form appears when shown: where the code put it (its position is never left to the
    // window system), centred on its screen, or centred on the whole desktop.
    enum TPosition { poDesigned, poScreenCenter, poDesktopCenter };
    Q_ENUM(TPosition)

    // What a form description (a Designer .ui file) sets.
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)

    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Shows the form modally (QDialog::exec) and returns once a modal result has closed it; a
    // form closed any other way is cancelled.
    TModalResult ShowModal();
    // A result other than mrNone closes the form as QDialog::done does: mrOk accepts it, mrCancel
    // rejects it. The first result of a showing wins: once the form has one, later ones (and
    // later calls of done) are ignored until it is shown again.
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result);
    void done(int result) override;

    // With key preview, FormKeyDown sees every key pressed in the form's own widgets before the
    // focused one does.
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool preview) { m_keyPreview = preview; }

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons);

    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }

    // Places the form by the frame the window manager gives it, each time it is shown: where
    // wanted says for that frame (see FramePlacement). This takes the place of the form's own
    // position.
    void SetFramePlacement(FramePlacement::Wanted wanted);

    // The client area, the window without its frame. All border styles are of fixed size.
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height);

    // The position of the window's frame on the screen.
    int Left() const { return x(); }
    void SetLeft(int left) { move(left, y()); }
    int Top() const { return y(); }
    void SetTop(int top) { move(x(), top); }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // The background colour of the form and of the controls that take their parent's colour.
    QColor Color() const { return palette().color(QPalette::Window); }
    void SetColor(const QColor& color);

    // Whether the controls' hints (tool tips) are shown, even while the form is not active.
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool show);

protected:
    // Called, with key preview on, for each key press meant for any control of the form, before
    // that control sees it; the key then goes on to the control as usual. The key is its
    // ShortcutKeyOf, so a letter key of a layout without Latin letters comes as the US layout's
    // letter; Shift+Tab, which Qt reports as Backtab, comes as Tab with Shift held. Enter and Esc
    // do only what this makes of them: QDialog's default button and its Esc are not used. The
    // default does nothing.
    virtual void FormKeyDown(int key, TShiftState shift);

    void setVisible(bool visible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyWindowFlags();
    void NoteKeysHeldBefore();
    void PlaceOnScreen();
    // Watches the widget and the widgets it holds, now and later, for their keys and hints.
    void Watch(QObject* object);

    TModalResult m_modalResult = mrNone;
    bool m_inShowModal = false;
    bool m_keyPreview = false;
    bool m_showHint = false;
    TFormBorderStyle m_borderStyle = bsSingle;
    TBorderIcons m_borderIcons = TBorderIcons(biSystemMenu) | biMinimize | biMaximize;
    TPosition m_position = poDesigned;
    QPointer<FramePlacement> m_framePlacement; // a child of the form
    // Native codes of the keys that were down when the form last became active.
    QSet<quint32> m_keysHeldBefore;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::TBorderIcons)

// The form's enumerations under their short names, as the rest of the program uses them.
using TFormBorderStyle = TForm::TFormBorderStyle;
using TBorderIcon = TForm::TBorderIcon;
using TBorderIcons = TForm::TBorderIcons;
using TPosition = TForm::TPosition;
inline constexpr TFormBorderStyle bsNone = TForm::bsNone, bsSingle = TForm::bsSingle,
                                  bsToolWindow = TForm::bsToolWindow;
inline constexpr TBorderIcon biSystemMenu = TForm::biSystemMenu, biMinimize = TForm::biMinimize,
                             biMaximize = TForm::biMaximize;
inline constexpr TPosition poDesigned = TForm::poDesigned, poScreenCenter = TForm::poScreenCenter,
                           poDesktopCenter = TForm::poDesktopCenter;
