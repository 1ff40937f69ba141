// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TButton: Enter on the focused button, and the modal result a click gives its form.
#include "platform/TButton.h"
#include "platform/TForm.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown form with a focusable control and two buttons that only count their clicks.
struct ButtonForm {
    TForm Form;
    QWidget* Control;
    TButton* First;
    TButton* Second;
    int FirstClicks = 0;
    int SecondClicks = 0;

    ButtonForm() {
        Form.SetClientWidth(200);
        Form.SetClientHeight(60);
        Control = new QWidget(&Form);
        Control->setObjectName("control");
        Control->setFocusPolicy(Qt::StrongFocus);
        Control->setGeometry(0, 0, 200, 30);
        First = new TButton(&Form);
        First->setObjectName("firstButton");
        First->SetCaption("确定");
        First->setGeometry(0, 30, 100, 30);
        Second = new TButton(&Form);
        Second->setObjectName("secondButton");
        Second->SetCaption("取消");
        Second->setGeometry(100, 30, 100, 30);
        QObject::connect(First, &QPushButton::clicked, [this] { ++FirstClicks; });
        QObject::connect(Second, &QPushButton::clicked, [this] { ++SecondClicks; });
        Form.show();
        Form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }
};

TEST(Button, EnterClicksTheFocusedButtonOnly) {
    ButtonForm w;
    w.Control->setFocus();
    QTest::keyClick(w.Control, Qt::Key_Return);
    EXPECT_EQ(w.FirstClicks, 0);
    EXPECT_EQ(w.SecondClicks, 0);
    w.Second->setFocus();
    QTest::keyClick(w.Second, Qt::Key_Return);
    QTest::keyClick(w.Second, Qt::Key_Enter, Qt::KeypadModifier);
    // With a modifier held, Enter is not a click.
    QTest::keyClick(w.Second, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w.FirstClicks, 0);
    EXPECT_EQ(w.SecondClicks, 2);
    EXPECT_TRUE(w.Form.isVisible());
}

TEST(Button, ClickGivesTheFormItsResultBeforeOtherHandlersRun) {
    ButtonForm w;
    w.First->SetModalResult(mrOk);
    TModalResult seenByHandler = mrNone;
    QObject::connect(w.First, &QPushButton::clicked,
                     [&w, &seenByHandler] { seenByHandler = w.Form.ModalResult(); });
    QTest::mouseClick(w.First, Qt::LeftButton);
    EXPECT_EQ(seenByHandler, mrOk);
    EXPECT_FALSE(w.Form.isVisible());
}

} // namespace
