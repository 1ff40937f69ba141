// SPDX-License-Identifier: MIT
// TButton: the Cancel and Default buttons a form clicks for Esc and Enter.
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

TEST(Button, CancelAnswersEscWithItsOwnResultEvenNone) {
    ButtonForm w;
    w.Second->SetCancel(true);
    w.Control->setFocus();
    QTest::keyClick(w.Control, Qt::Key_Escape);
    EXPECT_EQ(w.SecondClicks, 1);
    EXPECT_EQ(w.FirstClicks, 0);
    // The button has no modal result: the form stays open.
    EXPECT_TRUE(w.Form.isVisible());
    EXPECT_EQ(w.Form.ModalResult(), mrNone);

    // A disabled Cancel button answers nothing, so Esc cancels the form itself.
    w.Second->setEnabled(false);
    QTest::keyClick(w.Control, Qt::Key_Escape);
    EXPECT_EQ(w.SecondClicks, 1);
    EXPECT_EQ(w.Form.ModalResult(), mrCancel);
}

TEST(Button, DefaultAnswersEnterUnlessTheFocusIsOnAnotherButton) {
    ButtonForm w;
    w.First->SetDefault(true);
    w.Control->setFocus();
    QTest::keyClick(w.Control, Qt::Key_Return);
    EXPECT_EQ(w.FirstClicks, 1);
    w.Second->setFocus();
    QTest::keyClick(w.Second, Qt::Key_Return);
    EXPECT_EQ(w.FirstClicks, 1);
    EXPECT_EQ(w.SecondClicks, 1);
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
