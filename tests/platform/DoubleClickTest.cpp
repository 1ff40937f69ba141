// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Double-clicks told by the desktop's time and distance, from Qt's presses and double-clicks.
#include "platform/DoubleClick.h"
#include "tests/DoubleClicks.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr int Interval = 500;

struct Press {
    QEvent::Type Type; // a press, or Qt's double-click in place of one
    int X;
    int Y;
    int Time;
    Qt::MouseButton Button = Qt::LeftButton;
};
constexpr QEvent::Type P = QEvent::MouseButtonPress;
constexpr QEvent::Type D = QEvent::MouseButtonDblClick;

struct PressCase {
    const char* Name;
    int Distance;
    std::vector<Press> Presses;
    std::vector<bool> EndsDoubleClick; // for each press
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.Name;
}

class DoubleClickPresses : public testing::TestWithParam<PressCase> {};

TEST_P(DoubleClickPresses, EndADoubleClickByTheDesktopsTimeAndDistance) {
    const PressCase& c = GetParam();
    const ScopedDoubleClickSettings settings(Interval, c.Distance);
    DoubleClick doubleClick;
    std::vector<bool> ends;
    for (const Press& press : c.Presses) {
        const QPointF at(press.X, press.Y);
        QMouseEvent event(press.Type, at, at, press.Button, press.Button, Qt::NoModifier);
        event.setTimestamp(static_cast<quint64>(press.Time));
        ends.push_back(doubleClick.Press(event));
    }
    EXPECT_EQ(ends, c.EndsDoubleClick);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, DoubleClickPresses,
    testing::Values(
        PressCase{"TwoPressesInOnePlace", 4, {{P, 50, 50, 1000}, {P, 50, 50, 1100}}, {false, true}},
        PressCase{
            "QtsDoubleClickInOnePlace", 4, {{P, 50, 50, 1000}, {D, 50, 50, 1100}}, {false, true}},
        PressCase{"JustWithinTheTime", 4, {{P, 50, 50, 1000}, {P, 50, 50, 1499}}, {false, true}},
        PressCase{"AtTheEndOfTheTime", 4, {{P, 50, 50, 1000}, {P, 50, 50, 1500}}, {false, false}},
        PressCase{"AsFarAsTheDistanceAcrossAndDown",
                  4,
                  {{P, 50, 50, 1000}, {P, 54, 46, 1100}},
                  {false, true}},
        PressCase{"FurtherAcross", 4, {{P, 50, 50, 1000}, {P, 45, 50, 1100}}, {false, false}},
        PressCase{"FurtherDown", 4, {{P, 50, 50, 1000}, {P, 50, 55, 1100}}, {false, false}},
        // Qt's distance is 5 on its own themes: the desktop's may be wider or narrower.
        PressCase{"APressWithinAWiderDistance",
                  10,
                  {{P, 50, 50, 1000}, {P, 58, 50, 1100}},
                  {false, true}},
        PressCase{"QtsDoubleClickBeyondANarrowerDistance",
                  2,
                  {{P, 50, 50, 1000}, {D, 53, 50, 1100}},
                  {false, false}},
        // Qt's double-click whose first press went to another control, or came from a test that
        // sends the double-click alone, or before its clock jumped ahead by a double-click time.
        PressCase{"QtsDoubleClickWithoutAFirstPress", 4, {{D, 50, 50, 1000}}, {true}},
        PressCase{"QtsDoubleClickAfterAnOldPress",
                  4,
                  {{P, 0, 0, 1000}, {D, 50, 50, 2000}},
                  {false, true}},
        PressCase{"AnotherButton",
                  4,
                  {{P, 50, 50, 1000}, {P, 50, 50, 1100, Qt::RightButton}},
                  {false, false}},
        PressCase{"AnotherButtonThenThatOneAgain",
                  4,
                  {{P, 50, 50, 1000, Qt::RightButton}, {P, 50, 50, 1100}, {P, 50, 50, 1200}},
                  {false, false, true}},
        PressCase{"ThePressAfterADoubleClickStartsAnew",
                  4,
                  {{P, 50, 50, 1000}, {P, 50, 50, 1100}, {P, 50, 50, 1200}, {P, 50, 50, 1300}},
                  {false, true, false, true}},
        PressCase{"APressTooFarStartsAnew",
                  4,
                  {{P, 50, 50, 1000}, {P, 80, 50, 1100}, {P, 80, 50, 1200}},
                  {false, false, true}}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.Name); });

} // namespace
