// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TLabel: where its text lands, its transparency, its fixed size, its double-click, and a text
// taller than its box.
#include "platform/TLabel.h"
#include "tests/DoubleClicks.h"
#include "tests/TextInk.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The width is odd so that the label has a middle column: columns run from 0 to 176, and
// LabelWidth / 2 = 88 is the exact centre that the alignment test compares with.
constexpr int LabelWidth = 177;
constexpr int LabelHeight = 30;
// Its lightness is (160 + 0) / 2 = 80, above the limit of 60 in Ink(), so the background is not
// counted as text.
const QColor Behind(0, 160, 0);

// A label on a parent of a known colour, with the font given here, not the machine's.
struct LabelOnParent {
    QWidget Parent;
    // The parent widget owns the label and deletes it.
    TLabel* Label;

    LabelOnParent() {
        QPalette palette;
        palette.setColor(QPalette::Window, Behind);
        palette.setColor(QPalette::WindowText, Qt::black);
        Parent.setPalette(palette);
        Parent.setAutoFillBackground(true);
        Parent.setFont(QFont("DejaVu Sans", 10));
        // With the label at 10, 10, this leaves a margin of 10 pixels of parent on each side.
        Parent.resize(LabelWidth + 20, LabelHeight + 20);
        Label = new TLabel(&Parent);
        Label->setObjectName("label");
        Label->setGeometry(10, 10, LabelWidth, LabelHeight);
    }

    // Draws the parent with the label on it, then cuts out the label's rectangle. What shows
    // through a transparent label is therefore in the picture, and pixel coordinates count from
    // the label's top-left corner.
    QImage Render() {
        QImage image(Parent.size(), QImage::Format_RGB32);
        // A pixel that nothing paints stays red, which matches neither of the expected
        // backgrounds.
        image.fill(Qt::red);
        Parent.render(&image);
        return image.copy(Label->geometry());
    }
};

// The bounding box of the dark pixels: the text's ink.
QRect Ink(const QImage& image) {
    // A null rectangle united with another gives the other, so the first dark pixel starts the
    // box. An image without ink returns the null rectangle, which isEmpty() reports.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Black text blended into the green background has half its green as lightness, so
            // smoothed edge pixels count once their green falls below 120.
            if (image.pixelColor(x, y).lightness() < 60) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

struct PlacementCase {
    const char* Name;
    TAlignment Alignment;
};

// GoogleTest finds this by its signature and prints the name in place of the raw bytes of the
// case.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.Name;
}

class TextPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(TextPlacement, PutsTheTextWhereAlignmentSaysAtTheTop) {
    const PlacementCase& c = GetParam();
    LabelOnParent w;
    w.Label->SetAlignment(c.Alignment);
    w.Label->SetCaption("2024");
    const QRect ink = Ink(w.Render());
    ASSERT_FALSE(ink.isEmpty());
    // Edges within a few pixels of side bearing; a centre within a pixel or two of rounding.
    constexpr int Slack = 3;
    // Only the horizontal place depends on the alignment; the check of the top edge after the
    // switch holds for both cases.
    switch (c.Alignment) {
    case taLeftJustify:
        EXPECT_LE(ink.left(), Slack);
        break;
    case taCenter:
        EXPECT_NEAR(ink.center().x(), LabelWidth / 2, 2);
        break;
    }
    EXPECT_LE(ink.top(), Slack + 2);
}

INSTANTIATE_TEST_SUITE_P(Placements, TextPlacement,
                         testing::Values(PlacementCase{"Left", taLeftJustify},
                                         PlacementCase{"Center", taCenter}),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                             // The returned text becomes the end of the test's name, so it may
                             // hold only letters, digits and underscores and must differ between
                             // cases.
                             return info.param.Name;
                         });

// The bottom-right pixel is the probe, because the text runs along the top. It must show the
// parent's green while the label is transparent and the label's own colour once it is opaque.
TEST(Label, ShowsItsParentThroughUnlessOpaqueAndKeepsItsSize) {
    LabelOnParent w;
    w.Label->SetCaption("霁岑袖珍万年历共享版(beta2) and a caption far too long to fit");
    EXPECT_EQ(w.Label->geometry(), QRect(10, 10, LabelWidth, LabelHeight));
    EXPECT_TRUE(w.Label->Transparent());
    EXPECT_EQ(w.Render().pixelColor(LabelWidth - 1, LabelHeight - 1), Behind);

    w.Label->SetTransparent(false);
    // Changing a copy and setting it on the label leaves the parent green, so yellow can only come
    // from the label.
    QPalette own = w.Label->palette();
    own.setColor(QPalette::Window, Qt::yellow);
    w.Label->setPalette(own);
    EXPECT_EQ(w.Render().pixelColor(LabelWidth - 1, LabelHeight - 1), QColor(Qt::yellow));
}

// Press, release, double-click press, release: QTest's double click leaves the button down.
void DoubleClick(QWidget* widget, Qt::MouseButton button) {
    QTest::mouseClick(widget, button);
    QTest::mouseDClick(widget, button);
    QTest::mouseRelease(widget, button);
}

// The single click and the right double-click come first, while the count must still be 0, so the
// final 1 belongs to the left double-click alone.
TEST(Label, RaisesOnDblClickForALeftDoubleClickOnly) {
    LabelOnParent w;
    int doubleClicks = 0;
    QObject::connect(w.Label, &TLabel::OnDblClick, [&doubleClicks] { ++doubleClicks; });
    w.Parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Parent));
    QTest::mouseClick(w.Label, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 0);
    DoubleClick(w.Label, Qt::RightButton);
    EXPECT_EQ(doubleClicks, 0);
    DoubleClick(w.Label, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 1);
}

TEST(Label, DoubleClickByTheDesktopsTimeAndDistance) {
    struct Case {
        const char* Name;
        int Interval;
        int Distance;
        int Apart; // pixels across
        int Gap;   // milliseconds
        bool DoubleClick;
    };
    // Qt's own distance is 5: beyond it Qt hands the label a press, within it its double-click.
    const Case cases[] = {
        {"within a time longer than Qt's", 700, 5, 0, 550, true},
        {"after a shorter time", 400, 5, 0, 550, false},
        {"within a distance wider than Qt's", 400, 10, 8, 100, true},
        {"beyond a distance narrower than Qt's", 400, 3, 4, 100, false},
        {"beyond the distance", 400, 10, 11, 100, false},
    };
    // Each case gets a new window and a new count, so nothing carries over from the case before.
    for (const Case& c : cases) {
        LabelOnParent w;
        int doubleClicks = 0;
        QObject::connect(w.Label, &TLabel::OnDblClick, [&doubleClicks] { ++doubleClicks; });
        w.Parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Parent));
        // The object needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, before the clicks.
        const ScopedDoubleClickSettings settings(c.Interval, c.Distance);
        // In the third case the clicks fall at x 40 and 48. These 8 pixels exceed Qt's 5 but not
        // the 10 set here, so one double-click is expected.
        ClickTwice(w.Label, {40, 15}, {40 + c.Apart, 15}, c.Gap);
        EXPECT_EQ(doubleClicks, c.DoubleClick ? 1 : 0) << c.Name;
    }
}

TEST(Label, TakesTheDoubleClickOnItsBoxAlonePastWhichItMayDraw) {
    LabelOnParent w;
    const QRect box(10, 18, LabelWidth, 14);
    w.Label->setGeometry(box);
    // The area reaches 6 pixels past the box on each side: the box covers rows 18 to 31, the area
    // rows 12 to 37. Rows 14 and 35 and column 6, probed below, are thus on the widget but off the
    // box.
    w.Label->SetDrawingArea(QRect(4, 12, LabelWidth + 12, 26));
    EXPECT_EQ(w.Label->BoundsRect(), box);
    EXPECT_EQ(w.Label->geometry(), QRect(4, 12, LabelWidth + 12, 26));
    int doubleClicks = 0;
    QObject::connect(w.Label, &TLabel::OnDblClick, [&doubleClicks] { ++doubleClicks; });
    w.Parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Parent));
    struct Point {
        QPoint At; // in the parent
        bool Taken;
    };
    for (const Point& p :
         {Point{box.center(), true}, Point{box.topLeft(), true}, Point{box.bottomRight(), true},
          Point{{box.center().x(), 14}, false}, Point{{box.center().x(), 35}, false},
          Point{{6, box.center().y()}, false}}) {
        // The count runs on over all the points, so each one is judged by its difference.
        const int before = doubleClicks;
        // QTest wants the position in the widget's own coordinates, and these now start at the
        // drawing area's corner: the box's top left, 10, 18 in the parent, becomes 6, 6.
        QTest::mouseDClick(w.Label, Qt::LeftButton, {}, w.Label->mapFrom(&w.Parent, p.At));
        EXPECT_EQ(doubleClicks - before, p.Taken ? 1 : 0) << p.At.x() << "," << p.At.y();
    }
}

// A text whose ink is taller than the box: ink-centred with room around the box, it shows whole,
// centred on the box; without the room the box cuts it.
TEST(Label, DrawsATextTallerThanItsBoxWholeWithinItsDrawingArea) {
    const QRect box(10, 18, LabelWidth, 14);
    // The area adds 14 rows above and 14 below the box, so both have the same vertical centre, and
    // it still fits in the parent's height of 50.
    const QRect area(10, 4, LabelWidth, 42);
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
        LabelOnParent w;
        w.Parent.setFont(QFont("DejaVu Sans", 16));
        w.Label->setGeometry(box);
        w.Label->SetAlignment(taCenter);
        w.Label->SetCaption(QString::fromUtf8("2024年05月"));
        w.Label->SetInkCentred(true);
        // Each call draws the window anew, so the same lambda measures the text before and after
        // the drawing area is set.
        const auto ink = [&] {
            QRect all;
            for (const DrawnText& text : TextsDrawnIn(w.Parent, scale)) {
                all |= text.Ink;
            }
            return all;
        };
        const QRect deviceBox = DeviceInterior(box, scale);
        // The case depends on this: if the ink fitted the box, the checks below would say nothing
        // about a text that is too tall.
        ASSERT_GT(ink().height(), deviceBox.height()) << "at " << scale;
        EXPECT_FALSE(deviceBox.contains(ink())) << "at " << scale;

        w.Label->SetDrawingArea(area);
        const QRect whole = ink();
        EXPECT_TRUE(DeviceInterior(area, scale).contains(whole)) << "at " << scale;
        EXPECT_NEAR(whole.center().y(), deviceBox.center().y(), 1.0) << "at " << scale;
        // The horizontal allowance grows with the scale, from 2 device pixels at 1.0 to 4 at 2.0,
        // while the vertical one stays at 1.
        EXPECT_NEAR(whole.center().x(), deviceBox.center().x(), 2 * scale) << "at " << scale;
    }
}

} // namespace
