// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxSpeedButton: focus, click and repeat of a held press, modal windows, drawing.
#include "platform/TRxSpeedButton.h"
#include "platform/TRepeatTimer.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Both points are in the button's own coordinates, as QTest takes them. With the button at 4, 4 in
// the window, they are 12, 12 and 34, 12 there, so even the outside point is within the window.
constexpr QPoint Inside{8, 8};
constexpr QPoint Outside{30, 8};

// A shown window with one repeating button that counts its clicks.
class SpeedButtonWindow : public testing::Test {
protected:
    void SetUp() override {
        m_window.setObjectName("window");
        m_window.resize(60, 40);
        m_button = new TRxSpeedButton(&m_window);
        m_button->setObjectName("speedButton");
        m_button->move(4, 4);
        m_button->SetAllowTimer(true);
        // Qt calls slots in the order they were connected. As this one is first, m_clicks already
        // includes the current click when a handler added by a test runs.
        QObject::connect(m_button, &QAbstractButton::clicked, [this] { ++m_clicks; });
        m_window.show();
        // A fatal failure in SetUp() makes GoogleTest skip the test's body, so no test sends mouse
        // events to a window that did not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // The button stays pressed until Release(), so whatever happens between the two calls happens
    // during a hold.
    void Press() { QTest::mousePress(m_button, Qt::LeftButton, {}, Inside); }
    void Release(QPoint at = Inside) { QTest::mouseRelease(m_button, Qt::LeftButton, {}, at); }

    QWidget m_window;
    // Owned by m_window, which deletes it.
    TRxSpeedButton* m_button = nullptr;
    int m_clicks = 0;
};

// The same, with time moved by hand.
class HeldButton : public SpeedButtonWindow {
protected:
    // As a member it is built before SetUp() runs, so it is in place before the button exists, and
    // it is destroyed before the window and the button are.
    ScopedRepeatClock m_clock;
};

// Steps of one millisecond let the handler note the exact time of each click. The total of 1050 ms
// ends halfway between the click at 1000 and the one due at 1100, so six are expected.
TEST_F(HeldButton, RepeatsFirstAtTheDelayThenAtEachInterval) {
    std::vector<std::chrono::milliseconds> clickedAt;
    QObject::connect(m_button, &QAbstractButton::clicked,
                     [&] { clickedAt.push_back(m_clock.Now()); });
    Press();
    for (int step = 0; step < 1050; ++step) {
        m_clock.Advance(1ms);
    }
    const std::vector<std::chrono::milliseconds> expected{500ms, 600ms, 700ms,
                                                          800ms, 900ms, 1000ms};
    EXPECT_EQ(clickedAt, expected);
    EXPECT_TRUE(m_button->isDown());
}

// A hold and the click counts it must give. Both counts are totals since the press, so equal
// values mean that the release added nothing.
struct HoldCase {
    std::chrono::milliseconds Held;
    bool AllowTimer;
    QPoint ReleasedAt;
    int ClicksWhileHeld;
    int ClicksAfterRelease;
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << "held " << c.Held.count() << " ms" << (c.AllowTimer ? "" : " without timer")
         << ", released " << (c.ReleasedAt == Inside ? "inside" : "outside");
}

// Parameters come through WithParamInterface because HeldButton already derives from
// testing::Test; TestWithParam would bring in a second one.
class HoldAndRelease : public HeldButton, public testing::WithParamInterface<HoldCase> {};

TEST_P(HoldAndRelease, ClicksOnAShortPressAndNeverOnTheReleaseOfARepeat) {
    const HoldCase& c = GetParam();
    m_button->SetAllowTimer(c.AllowTimer);
    Press();
    m_clock.Advance(c.Held);
    EXPECT_EQ(m_clicks, c.ClicksWhileHeld);
    Release(c.ReleasedAt);
    EXPECT_EQ(m_clicks, c.ClicksAfterRelease);
    EXPECT_FALSE(m_button->isDown());
    // Two seconds cover the first delay and many intervals, so a timer still running after the
    // release would show up as extra clicks.
    m_clock.Advance(2s);
    EXPECT_EQ(m_clicks, c.ClicksAfterRelease) << "clicked after the release";
}

// Repeats fall at 500 ms and then every 100 ms: 599 ms gives one, 600 ms two, and 1000 ms six. A
// release inside clicks only if no repeat came before it, so 499 ms ends with one click, as does a
// long hold without the timer. A release outside adds none.
INSTANTIATE_TEST_SUITE_P(
    Presses, HoldAndRelease,
    testing::Values(HoldCase{0ms, true, Inside, 0, 1}, HoldCase{499ms, true, Inside, 0, 1},
                    HoldCase{500ms, true, Inside, 1, 1}, HoldCase{599ms, true, Inside, 1, 1},
                    HoldCase{600ms, true, Inside, 2, 2}, HoldCase{1000ms, true, Inside, 6, 6},
                    HoldCase{100ms, true, Outside, 0, 0}, HoldCase{700ms, true, Outside, 3, 3},
                    HoldCase{1000ms, false, Inside, 0, 1}, HoldCase{1000ms, false, Outside, 0, 0}));

// Ends the hold once before the first repeat and once after it. In both cases neither the passing
// of time nor the late release may click, and the last press shows that the button still works.
TEST_F(HeldButton, EndHoldLetsGoWithoutAClick) {
    Press();
    m_button->EndHold();
    EXPECT_FALSE(m_button->isDown());
    m_clock.Advance(1s);
    Release();
    EXPECT_EQ(m_clicks, 0);

    Press();
    // Moves the clock exactly to the first repeat, which gives the one click asserted next.
    m_clock.Advance(RepeatDelay);
    ASSERT_EQ(m_clicks, 1);
    m_button->EndHold();
    m_clock.Advance(1s);
    Release();
    EXPECT_EQ(m_clicks, 1);

    Press();
    Release();
    EXPECT_EQ(m_clicks, 2) << "the next press clicks as usual";
}

TEST_F(HeldButton, HidingOrDisablingEndsTheHold) {
    struct Way {
        const char* Name;
        // Plain function pointers are enough, since the lambdas below capture nothing and convert
        // to them.
        void (*Apply)(TRxSpeedButton&);
        void (*Undo)(TRxSpeedButton&);
    };
    const Way ways[] = {
        {"hidden", [](TRxSpeedButton& b) { b.hide(); },
         [](TRxSpeedButton& b) {
             b.show();
         }},
        {"disabled", [](TRxSpeedButton& b) { b.setEnabled(false); },
         [](TRxSpeedButton& b) {
             b.setEnabled(true);
         }},
    };
    for (const Way& way : ways) {
        Press();
        m_clock.Advance(RepeatDelay);
        way.Apply(*m_button);
        // The button is shown or enabled again before time moves on. Otherwise the missing clicks
        // could be due to its being hidden or disabled, and not to the end of the hold.
        way.Undo(*m_button);
        m_clock.Advance(1s);
        Release();
        // The one click is the repeat at the delay, from before the hold ended.
        EXPECT_EQ(m_clicks, 1) << way.Name;
        EXPECT_FALSE(m_button->IsHeld()) << way.Name;
        m_clicks = 0;
    }
}

// The handler shows a real modal box, as the calendar does at the end of its range.
TEST_F(HeldButton, AModalBoxFromTheHandlerEndsTheHold) {
    int boxes = 0;
    // The value -1 cannot be a click count, so it would reveal that the check inside the box did
    // not run.
    int clicksWhileBoxOpen = -1;
    QObject::connect(m_button, &QAbstractButton::clicked, [&] {
        ++boxes;
        QMessageBox box(QMessageBox::Warning, "", "out of range", QMessageBox::Ok, &m_window);
        box.setObjectName("messageBox");
        // This has to be queued before exec(), which returns only when the box is closed. With a
        // delay of 0 it runs as soon as the box's event loop turns.
        QTimer::singleShot(0, &box, [&] {
            m_clock.Advance(2s); // time passes while the user reads the box
            clicksWhileBoxOpen = m_clicks;
            box.accept();
        });
        box.exec();
    });
    Press();
    // The box opens and closes within this one call: the repeat's handler blocks in exec(), and
    // the clock is moved a further 2 s from inside it.
    m_clock.Advance(RepeatDelay);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(clicksWhileBoxOpen, 1);
    EXPECT_FALSE(m_button->isDown());
    m_clock.Advance(2s);
    // The mouse button comes up long after the hold has ended, and this must not count as a click.
    Release();
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(boxes, 1);

    Press();
    m_clock.Advance(RepeatDelay);
    EXPECT_EQ(boxes, 2) << "the next press repeats again";
    Release();
    EXPECT_EQ(m_clicks, 2);
}

// The same on the event loop's own timer: nothing may fire behind the box or after it.
TEST_F(SpeedButtonWindow, AModalBoxEndsTheHoldOnTheEventLoopTimer) {
    constexpr int BoxOpenMs = 400; // four intervals' worth of repeats, had the hold gone on
    constexpr int WatchAfterMs = 400;
    int boxes = 0;
    bool boxClosed = false;
    QObject::connect(m_button, &QAbstractButton::clicked, [&] {
        ++boxes;
        QMessageBox box(QMessageBox::Warning, "", "out of range", QMessageBox::Ok, &m_window);
        box.setObjectName("messageBox");
        QTimer::singleShot(BoxOpenMs, &box, &QMessageBox::accept);
        box.exec();
        boxClosed = true;
    });
    Press();
    // The first repeat opens the box after 500 ms and the box closes itself 400 ms later, so about
    // 900 ms are needed; the limit of 10 s leaves room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxClosed; }, 10000));
    // The mouse button is still down here, so repeats that went on after the box would be counted.
    QTest::qWait(WatchAfterMs);
    Release();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(SpeedButtonWindow, NeverTakesTheFocus) {
    auto* edit = new QLineEdit(&m_window);
    edit->setObjectName("edit");
    edit->move(24, 0);
    auto* push = new QPushButton("OK", &m_window);
    push->setObjectName("push");
    push->move(24, 20);
    // The button is put between the two other widgets, so Tab would reach it if it accepted the
    // focus.
    m_window.setTabOrder(edit, m_button);
    m_window.setTabOrder(m_button, push);
    // Children added to a window that is already visible stay hidden until they are shown, and a
    // hidden widget cannot have the focus.
    edit->show();
    push->show();
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());

    EXPECT_EQ(m_button->focusPolicy(), Qt::NoFocus);
    Press();
    Release();
    EXPECT_EQ(m_clicks, 1);
    EXPECT_TRUE(edit->hasFocus()) << "a click leaves the focus where it was";
    // Four steps are enough to go round all three widgets at least once.
    for (int tab = 0; tab < 4; ++tab) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), m_button);
    }
}

// Renders of a 16 x 16 button in fixed colours, raised and pressed.
class SpeedButtonLook : public testing::Test {
protected:
    // Opaque values, each different from the others, so a pixel read from a render can be compared
    // directly and tells which palette role painted it.
    static constexpr QRgb Face = 0xffc0c0c0;
    static constexpr QRgb Light = 0xffffffff;
    static constexpr QRgb Midlight = 0xffdfdfdf;
    static constexpr QRgb Dark = 0xff808080;
    static constexpr QRgb Shadow = 0xff404040;
    static constexpr QRgb Ink = 0xff000000;

    SpeedButtonLook() {
        QPalette colours;
        colours.setColor(QPalette::Button, Face);
        colours.setColor(QPalette::Light, Light);
        colours.setColor(QPalette::Midlight, Midlight);
        colours.setColor(QPalette::Dark, Dark);
        colours.setColor(QPalette::Shadow, Shadow);
        colours.setColor(QPalette::WindowText, Ink);
        m_button.setPalette(colours);
        // With all its bits set, the glyph's ink fills its whole 8 by 6 area, so the bounding box
        // gives both its place and its size.
        QBitmap glyph(8, 6);
        glyph.fill(Qt::color1);
        m_button.SetGlyph(glyph);
    }

    QImage Render(bool pressed) {
        // Sets the pressed look without any mouse event. Each render sets it anew, so the order of
        // calls does not matter.
        m_button.setDown(pressed);
        QImage image(m_button.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        m_button.render(&image);
        return image;
    }

    // The bounding box of the glyph's ink.
    static QRect InkBounds(const QImage& image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Only the exact ink colour counts, so the bevel's dark pixels are not taken for
                // the glyph.
                if (image.pixel(x, y) == Ink) {
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        }
        return bounds;
    }

    TRxSpeedButton m_button;
};

TEST_F(SpeedButtonLook, Win31IsRaisedAndSinksWhenPressed) {
    m_button.SetStyle(bsWin31);
    ASSERT_EQ(m_button.size(), QSize(16, 16));
    struct Edge {
        QPoint Pixel;
        bool LitWhenRaised;
    };
    // The second four pixels mirror the first four. In each group three lie on the outermost ring
    // and one, such as 1, 7, on the ring inside it.
    const Edge edges[] = {{{0, 0}, true},    {{8, 0}, true},   {{0, 8}, true},   {{1, 7}, true},
                          {{15, 15}, false}, {{8, 15}, false}, {{15, 8}, false}, {{14, 7}, false}};
    const QImage raised = Render(false);
    const QImage pressed = Render(true);
    // The face is 192 of 255. Light and Midlight are above it, Dark and Shadow below, so comparing
    // lightness tests which side is lit without fixing the exact shade of each ring.
    const int face = QColor(Face).lightness();
    for (const Edge& edge : edges) {
        const int up = QColor(raised.pixel(edge.Pixel)).lightness();
        const int down = QColor(pressed.pixel(edge.Pixel)).lightness();
        if (edge.LitWhenRaised) {
            EXPECT_GT(up, face) << edge.Pixel.x() << "," << edge.Pixel.y();
            EXPECT_LT(down, face) << edge.Pixel.x() << "," << edge.Pixel.y();
        } else {
            EXPECT_LT(up, face) << edge.Pixel.x() << "," << edge.Pixel.y();
            EXPECT_GT(down, face) << edge.Pixel.x() << "," << edge.Pixel.y();
        }
    }
    EXPECT_EQ(raised.pixel(2, 13), Face);
    // Centring gives (16 - 8) / 2 = 4 across and (16 - 6) / 2 = 5 down.
    EXPECT_EQ(InkBounds(raised), QRect(4, 5, 8, 6)) << "centred";
    EXPECT_EQ(InkBounds(pressed), QRect(5, 6, 8, 6)) << "pushed one pixel right and down";
}

TEST_F(SpeedButtonLook, GlyphInkFollowsTheWindowTextColour) {
    QPalette colours = m_button.palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    // The colour changes after the glyph was set, so the ink must follow the palette and not keep
    // the colour it had then.
    m_button.setPalette(colours);
    const QImage image = Render(false);
    EXPECT_EQ(image.pixel(4, 5), QColor(Qt::blue).rgb());
    // The glyph's last pixel: 4 + 7 = 11 across and 5 + 5 = 10 down.
    EXPECT_EQ(image.pixel(11, 10), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(3, 5), Face) << "around the glyph the face shows";
}

TEST_F(SpeedButtonLook, UnsetGlyphBitsAreTransparent) {
    QImage pattern(8, 6, QImage::Format_Mono);
    pattern.setColor(0, QColor(Qt::white).rgb());
    pattern.setColor(1, QColor(Qt::black).rgb());
    // A new QImage has undefined contents, so the bits must be cleared before one is set.
    pattern.fill(0);
    pattern.setPixel(0, 0, 1);
    m_button.SetGlyph(QBitmap::fromImage(pattern));
    const QImage image = Render(false);
    // The only set bit, 0, 0 in the glyph, lands here; its neighbour and the glyph's opposite
    // corner must show the face.
    EXPECT_EQ(image.pixel(4, 5), Ink);
    EXPECT_EQ(image.pixel(5, 5), Face);
    EXPECT_EQ(image.pixel(11, 10), Face);
}

} // namespace
