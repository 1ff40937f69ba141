// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Docking of panels and controls: the date dialog's layout, built in either order, and its
// behaviour when sizes and visibility change.
#include "platform/Align.h"
#include "platform/TForm.h"
#include "platform/TPanel.h"

#include <QCoreApplication>
#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The date dialog's window: a form of client 258 x 179 with a bevelled top panel of height 22,
// a plain bottom panel of height 21 and a bevelled client panel holding one control.
constexpr int FormWidth = 258;
constexpr int FormHeight = 179;
constexpr int TopHeight = 22;
constexpr int BottomHeight = 21;

// The form owns the three panels as its children, and the client panel owns the content, so the
// raw pointers need no deleting and are valid only as long as the form and the child itself live.
struct DialogWindow {
    TForm Form;
    TPanel* Top = nullptr;
    TPanel* Bottom = nullptr;
    TPanel* Client = nullptr;
    QWidget* Content = nullptr;

    // Sizes the form before docking (as the dialog is built) or after.
    explicit DialogWindow(bool sizeFormFirst) {
        // With the size set first, each docking works against the final 258 x 179 client area.
        // With it set last, the controls are docked in a form of some other size and must all
        // follow when it changes.
        if (sizeFormFirst) {
            SizeForm();
        }
        Top = new TPanel(&Form);
        Top->setObjectName("topPanel");
        // Only the height counts in the end: docking to an edge keeps it and stretches the width
        // to the parent's.
        Top->resize(FormWidth, TopHeight);
        Top->SetAlign(alTop);
        Top->SetBevelInner(bvLowered);
        Top->SetBevelOuter(bvRaised);

        Bottom = new TPanel(&Form);
        Bottom->setObjectName("bottomPanel");
        Bottom->resize(FormWidth, BottomHeight);
        Bottom->SetAlign(alBottom);
        Bottom->SetBevelInner(bvNone);
        Bottom->SetBevelOuter(bvNone);

        Client = new TPanel(&Form);
        Client->setObjectName("clientPanel");
        // No size is given, since a client-aligned panel takes whatever the edges leave.
        Client->SetAlign(alClient);
        Client->SetBevelInner(bvLowered);
        Client->SetBevelOuter(bvRaised);

        Content = new QWidget(Client);
        Content->setObjectName("content");
        // The content is a plain QWidget, so it is docked through the free function rather than a
        // panel's own method.
        SetAlign(Content, alClient);
        if (!sizeFormFirst) {
            SizeForm();
        }
    }

    void SizeForm() {
        Form.SetClientWidth(FormWidth);
        Form.SetClientHeight(FormHeight);
    }
};

// Qt lays a widget out again once the events it posted on a change have come.
void LaidOut() {
    // The null receiver means the layout requests of all widgets. They are delivered before this
    // returns, with no event loop running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The bottom panel starts at 179 - 21 = 158 and the client panel gets 179 - 22 - 21 = 136 of
// height. Its two bevels take 2 pixels on each side, leaving the content 258 - 4 = 254 by 136 - 4
// = 132.
void ExpectDialogGeometry(const DialogWindow& w) {
    EXPECT_EQ(w.Form.ClientWidth(), 258);
    EXPECT_EQ(w.Form.ClientHeight(), 179);
    EXPECT_EQ(w.Top->geometry(), QRect(0, 0, 258, 22));
    EXPECT_EQ(w.Bottom->geometry(), QRect(0, 158, 258, 21));
    EXPECT_EQ(w.Client->geometry(), QRect(0, 22, 258, 136));
    EXPECT_EQ(w.Content->geometry(), QRect(2, 2, 254, 132));
}

class DialogLayout : public testing::TestWithParam<bool> {};

TEST_P(DialogLayout, DocksPanelsAndContentAsTheDateDialogNeeds) {
    DialogWindow w(GetParam());
    {
        // No events are processed before this check, so the geometry must already be right when
        // the constructor returns.
        SCOPED_TRACE("before the form is shown");
        ExpectDialogGeometry(w);
    }
    w.Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Form));
    {
        SCOPED_TRACE("once the form is shown");
        ExpectDialogGeometry(w);
    }
}

INSTANTIATE_TEST_SUITE_P(BuildOrders, DialogLayout, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // testing::Bool() runs the suite with false and true; the names
                             // replace the bare parameter in the test's name.
                             return info.param ? "FormSizedFirst" : "FormSizedLast";
                         });

TEST(Align, FollowsChangesOfSizesBevelsAndVisibility) {
    DialogWindow w(true);
    w.Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Form));

    // Resizing the form moves the panels at once, without LaidOut(). The 21 extra pixels all go to
    // the client panel: 200 - 22 - 21 = 157.
    w.Form.SetClientHeight(200);
    EXPECT_EQ(w.Bottom->geometry(), QRect(0, 179, 258, 21));
    EXPECT_EQ(w.Client->geometry(), QRect(0, 22, 258, 157));
    EXPECT_EQ(w.Content->geometry(), QRect(2, 2, 254, 153));

    // A change in a child reaches the layout only through a posted request, hence LaidOut() here
    // and after each later step. The client panel shrinks to 200 - 30 - 21 = 149.
    w.Top->setFixedHeight(30);
    LaidOut();
    EXPECT_EQ(w.Top->geometry(), QRect(0, 0, 258, 30));
    EXPECT_EQ(w.Client->geometry(), QRect(0, 30, 258, 149));

    // Only the outer bevel is left, 1 pixel on each side: 258 - 2 = 256 by 149 - 2 = 147.
    w.Client->SetBevelInner(bvNone);
    LaidOut();
    EXPECT_EQ(w.Content->geometry(), QRect(1, 1, 256, 147));

    // A hidden panel gives up its room but keeps its alignment and height, so showing it again
    // restores the same client area.
    w.Top->hide();
    LaidOut();
    EXPECT_EQ(w.Client->geometry(), QRect(0, 0, 258, 179));
    w.Top->show();
    LaidOut();
    EXPECT_EQ(w.Client->geometry(), QRect(0, 30, 258, 149));

    delete w.Bottom;
    // The pointer would dangle otherwise; ExpectDialogGeometry() reads it and can't be used from
    // here on.
    w.Bottom = nullptr;
    LaidOut();
    EXPECT_EQ(w.Client->geometry(), QRect(0, 30, 258, 170));
}

TEST(Align, StacksEdgesInDockingOrderAndLeavesUndockedControlsAlone) {
    QWidget parent;
    parent.resize(100, 80);
    auto dock = [&parent](const char* name, int height, TAlign align) {
        auto* control = new QWidget(&parent);
        control->setObjectName(name);
        control->resize(1, height);
        SetAlign(control, align);
        return control;
    };
    QWidget* free = new QWidget(&parent);
    free->setGeometry(5, 6, 7, 8);
    QWidget* top1 = dock("top1", 10, alTop);
    // The client control is docked before three of the edges, yet it must get only what remains
    // after all of them.
    QWidget* client = dock("client", 1, alClient);
    QWidget* bottom1 = dock("bottom1", 15, alBottom);
    QWidget* top2 = dock("top2", 5, alTop);
    QWidget* bottom2 = dock("bottom2", 4, alBottom);

    EXPECT_EQ(top1->geometry(), QRect(0, 0, 100, 10));
    EXPECT_EQ(top2->geometry(), QRect(0, 10, 100, 5));
    // The control docked first lies outermost: bottom1 starts at 80 - 15 = 65 and bottom2 above it
    // at 65 - 4 = 61. The client spans from 10 + 5 = 15 to 61, a height of 46.
    EXPECT_EQ(bottom1->geometry(), QRect(0, 65, 100, 15));
    EXPECT_EQ(bottom2->geometry(), QRect(0, 61, 100, 4));
    EXPECT_EQ(client->geometry(), QRect(0, 15, 100, 46));
    EXPECT_EQ(free->geometry(), QRect(5, 6, 7, 8));
    EXPECT_EQ(Align(top2), alTop);
    EXPECT_EQ(Align(bottom2), alBottom);
    EXPECT_EQ(Align(client), alClient);
    EXPECT_EQ(Align(free), alNone);

    // An undocked control stays where it was, while the others close up over its place: the client
    // grows by 10 to 56.
    SetAlign(top1, alNone);
    EXPECT_EQ(Align(top1), alNone);
    EXPECT_EQ(top1->geometry(), QRect(0, 0, 100, 10));
    EXPECT_EQ(top2->geometry(), QRect(0, 0, 100, 5));
    EXPECT_EQ(client->geometry(), QRect(0, 5, 100, 56));

    // Too little room: the client area shrinks to nothing.
    parent.resize(100, 20);
    // Qt holds back the resize event of a widget that isn't shown, so the layout is run by hand.
    // The edges need 5 + 15 + 4 = 24 of the 20 pixels, and the height must stop at 0 rather than
    // become -4.
    Realign(&parent);
    EXPECT_EQ(client->height(), 0);
}

} // namespace
