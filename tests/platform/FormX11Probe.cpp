// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Shows forms of several kinds on a real X server for form_x11_test.py: reports where each is
// meant to be, then runs a modal window, framed as the date dialog is, that reports its previewed
// keys, its focus moves and, when it closes, its modal result.
#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void Report(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Where the form's client area is to be on the screen, and the client size it was given.
void ReportPlace(const TForm& form, QPoint at, QSize client) {
    Report(QString("window %1 %2 %3 %4 %5")
               .arg(form.Caption())
               .arg(at.x())
               .arg(at.y())
               .arg(client.width())
               .arg(client.height()));
}

std::unique_ptr<TForm> NewForm(const QString& caption, int width, int height,
                               QWidget* parent = nullptr) {
    auto form = std::make_unique<TForm>(parent);
    form->setObjectName(caption);
    form->SetCaption(caption);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    return form;
}

class ModalProbe : public TForm {
public:
    ModalProbe() {
        setObjectName("modal");
        SetCaption("modal");
        SetBorderStyle(bsSingle);
        SetBorderIcons(biSystemMenu);
        SetKeyPreview(true);
        SetClientWidth(200);
        SetClientHeight(100);
        auto* grid = new QWidget(this);
        grid->setObjectName("grid");
        grid->setFocusPolicy(Qt::StrongFocus);
        grid->setGeometry(0, 0, 200, 70);
        auto* ok = new TButton(this);
        ok->setObjectName("okButton");
        ok->setGeometry(0, 70, 100, 30);
        auto* cancel = new TButton(this);
        cancel->setObjectName("cancelButton");
        cancel->setGeometry(100, 70, 100, 30);
        grid->setFocus();
    }

protected:
    void FormKeyDown(int key, TShiftState shift) override {
        Report(QString("key %1 %2").arg(key, 0, 16).arg(shift.toInt(), 0, 16));
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Outlives the forms, one of which is its child.
    QWidget owner;
    std::vector<std::unique_ptr<TForm>> forms;

    // Frameless, placed before its window exists.
    auto frameless = NewForm("frameless", 120, 80);
    frameless->SetBorderStyle(bsNone);
    frameless->move(100, 50);
    ReportPlace(*frameless, {100, 50}, {120, 80});
    forms.push_back(std::move(frameless));

    // A centred window of its own with a close box made into a drop-down, as the date dialog is:
    // its window created, its placement switched off, then placed by its frame, which is none
    // without a window manager.
    auto dropDown = NewForm("dropdown", 258, 179);
    dropDown->SetBorderStyle(bsSingle);
    dropDown->SetBorderIcons(biSystemMenu);
    dropDown->SetPosition(poScreenCenter);
    dropDown->winId();
    dropDown->SetPosition(poDesigned);
    dropDown->SetFramePlacement([](const QMargins& frame) {
        // Its right edge at x 513 and its top at y 163, as the calendar's on this screen.
        return FramePlace{{514 - (258 + frame.left() + frame.right()), 163},
                          FrameGravity::NorthEast};
    });
    ReportPlace(*dropDown, {256, 163}, {258, 179});
    forms.push_back(std::move(dropDown));

    auto centred = NewForm("centred", 258, 179);
    centred->SetBorderStyle(bsToolWindow);
    centred->SetBorderIcons(biSystemMenu);
    centred->SetPosition(poScreenCenter);
    const QRect screen = centred->screen()->geometry();
    ReportPlace(*centred, {(screen.width() - 258) / 2, (screen.height() - 179) / 2}, {258, 179});
    forms.push_back(std::move(centred));

    // Never moved, over a parent window that Qt would otherwise centre it on.
    owner.setObjectName("owner");
    owner.setWindowTitle("owner");
    owner.setGeometry(500, 300, 300, 200);
    owner.show();
    auto transient = NewForm("transient", 100, 60, &owner);
    ReportPlace(*transient, {0, 0}, {100, 60});
    forms.push_back(std::move(transient));

    for (const auto& form : forms) {
        form->show();
    }

    ModalProbe modal;
    modal.move(600, 520);
    ReportPlace(modal, {600, 520}, {200, 100});
    QObject::connect(&app, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
        if (now) {
            Report("focus " + now->objectName());
        }
    });
    Report("ready");
    const TModalResult result = modal.ShowModal();
    Report(QString("result %1").arg(result));
    return 0;
}
