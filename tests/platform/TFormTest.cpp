// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TForm: key preview, modal results, window flags, placement and hints.
#include "platform/TForm.h"
#include "platform/TButton.h"
#include "platform/TPanel.h"

#include "tests/platform/FormTestSupport.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One key press as someone saw it: the form's preview or a control.
struct SeenKey {
    // Either "form", for what FormKeyDown saw, or the object name of the control that got the key
    // press.
    std::string Who;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    friend bool operator==(const SeenKey&, const SeenKey&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SeenKey& k) {
        return out << k.Who << " key 0x" << std::hex << k.Key << " modifiers 0x"
                   << k.Modifiers.toInt() << std::dec;
    }
};

// QTest sends Shift, Ctrl, Alt and Meta as key presses of their own around a key with modifiers.
// Both recorders drop those, so that Ctrl+PageUp, for one, leaves a single entry from each instead
// of two.
bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta;
}

// A control that notes the key presses it handles, as it starts to handle them.
template <typename Control> class KeyWitness : public Control {
public:
    // The log is shared, not copied: each witness of a form appends to the same vector the form
    // writes to, which is what makes the order of the entries meaningful.
    KeyWitness(QWidget* parent, std::vector<SeenKey>& log)
        : Control(parent)
        , m_log(log) {}

protected:
    // Overrides event() rather than keyPressEvent() because QWidget::event() uses Tab and Backtab
    // to move the focus, and a key spent that way need not reach keyPressEvent().
    bool event(QEvent* event) override {
        // Other event types pass through unrecorded, among them the key release that keyClick
        // sends after the press.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!IsModifierKey(key->key())) {
                // The base class depends on the template parameter, so objectName() is found only
                // through this->.
                m_log.push_back({this->objectName().toStdString(), key->key(), key->modifiers()});
            }
        }
        // Passed on after the entry is made. A click or a result that follows from the key
        // therefore comes later than its entry.
        return Control::event(event);
    }

private:
    // Has to exist before the control does. RecordingForm meets this because its Log member is
    // built before the constructor body creates the controls.
    std::vector<SeenKey>& m_log;
};

// The date dialog's shape in small: a grid-like control in a client panel, OK and Cancel in a
// bottom panel. Records what FormKeyDown sees, and can choose a result there.
class RecordingForm : public TForm {
public:
    // The controls are created in the order grid, OK, Cancel, and Qt's tab order follows creation.
    // The focus steps in KeyCase count on that order, so a control added in between would change
    // what they mean.
    RecordingForm() {
        setObjectName("form");
        SetClientWidth(200);
        SetClientHeight(120);
        SetKeyPreview(true);
        auto* bottom = new TPanel(this);
        bottom->setObjectName("bottomPanel");
        bottom->resize(200, 21);
        bottom->SetAlign(alBottom);
        auto* client = new TPanel(this);
        client->setObjectName("clientPanel");
        client->SetAlign(alClient);
        Grid = new KeyWitness<QWidget>(client, Log);
        Grid->setObjectName("grid");
        Grid->setFocusPolicy(Qt::StrongFocus);
        // The grid is a plain QWidget with no SetAlign of its own, unlike the panels, so the
        // form's two-argument call aligns it.
        SetAlign(Grid, alClient);
        Ok = new KeyWitness<TButton>(bottom, Log);
        Ok->setObjectName("okButton");
        Ok->setGeometry(0, 0, 100, 21);
        Cancel = new KeyWitness<TButton>(bottom, Log);
        Cancel->setObjectName("cancelButton");
        Cancel->setGeometry(100, 0, 100, 21);
    }

    // In tab order: KeyPreview finds the next or previous control by its index here.
    std::vector<QWidget*> Controls() const { return {Grid, Ok, Cancel}; }

    QWidget* Grid;
    TButton* Ok;
    TButton* Cancel;
    // Entries in the order they happened, from the form's preview and from the three controls
    // alike.
    std::vector<SeenKey> Log;
    // The results FormKeyDown chooses for the Enter keys and for Esc, if any.
    TModalResult ResultForEnter = mrNone;
    TModalResult ResultForEsc = mrNone;

protected:
    // Runs before the focused control handles the key, so a result chosen here comes ahead of any
    // click the same key causes. With the default mrNone the form stays undecided and open.
    void FormKeyDown(int key, TShiftState shift) override {
        if (!IsModifierKey(key)) {
            Log.push_back({"form", key, shift});
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SetModalResult(ResultForEnter);
        } else if (key == Qt::Key_Escape) {
            SetModalResult(ResultForEsc);
        }
    }
};

// Keys and focus need an active window, because QApplication::focusWidget() names a widget only in
// one. A failed ASSERT leaves just this helper: the test is marked failed, but the caller carries
// on.
void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// One key as it is sent and as the preview is to report it. The two can differ, since Backtab is
// previewed as Tab with Shift and the keypad modifier is dropped.
struct KeyCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Sent;
    // What FormKeyDown is to see.
    int PreviewKey;
    Qt::KeyboardModifiers PreviewShift;
    // Where the focus goes in the tab order: one on, one back, or nowhere.
    int FocusStep;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.Name;
}

// Used by the TEST_P cases alone. The plain tests that share the name do not use this fixture, and
// the cases here run under the prefix Keys/.
class KeyPreview : public testing::TestWithParam<KeyCase> {};

// Repeats the key on a fresh form for each of the three controls, so neither a moved focus nor old
// log entries carry over from one round to the next.
TEST_P(KeyPreview, FormSeesTheKeyFirstThenTheFocusedControlHandlesIt) {
    const KeyCase& c = GetParam();
    for (int focused = 0; focused < 3; ++focused) {
        RecordingForm form;
        ShowActive(form);
        const std::vector<QWidget*> controls = form.Controls();
        QWidget* target = controls[focused];
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        SCOPED_TRACE(target->objectName().toStdString());

        QTest::keyClick(target, static_cast<Qt::Key>(c.Key), c.Sent);

        // The whole log, so a key previewed twice or handled by a second control fails as well.
        // The control must get the key as it was sent, even where the preview saw it in another
        // form.
        const std::vector<SeenKey> expected = {
            {"form", c.PreviewKey, c.PreviewShift},
            {target->objectName().toStdString(), c.Key, c.Sent},
        };
        EXPECT_EQ(form.Log, expected);
        // Adding 3 keeps the left side from going negative. Back from the grid gives (0 - 1 + 3) %
        // 3 = 2, Cancel, and on from Cancel gives (2 + 1 + 3) % 3 = 0, the grid.
        const int next = (focused + c.FocusStep + 3) % 3;
        EXPECT_EQ(form.focusWidget(), controls[next]);
    }
}

// QWidget moves the focus on Tab and Backtab only without Ctrl, so the two Ctrl cases have step 0
// although the form still previews them as Tab.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPreview,
    testing::Values(
        KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, Qt::Key_Tab, Qt::NoModifier, 1},
        // Shift+Tab comes from X11 as Backtab with Shift, from some sources as Tab with Shift.
        KeyCase{"ShiftTabAsBacktab", Qt::Key_Backtab, Qt::ShiftModifier, Qt::Key_Tab,
                Qt::ShiftModifier, -1},
        KeyCase{"ShiftTab", Qt::Key_Tab, Qt::ShiftModifier, Qt::Key_Tab, Qt::ShiftModifier, -1},
        KeyCase{"BacktabAlone", Qt::Key_Backtab, Qt::NoModifier, Qt::Key_Tab, Qt::ShiftModifier,
                -1},
        KeyCase{"CtrlShiftTab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
                Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        KeyCase{"CtrlTab", Qt::Key_Tab, Qt::ControlModifier, Qt::Key_Tab, Qt::ControlModifier, 0},
        KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, Qt::Key_Return, Qt::NoModifier, 0},
        KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, Qt::Key_Enter, Qt::NoModifier, 0},
        KeyCase{"Esc", Qt::Key_Escape, Qt::NoModifier, Qt::Key_Escape, Qt::NoModifier, 0},
        KeyCase{"PageUp", Qt::Key_PageUp, Qt::NoModifier, Qt::Key_PageUp, Qt::NoModifier, 0},
        KeyCase{"CtrlPageUp", Qt::Key_PageUp, Qt::ControlModifier, Qt::Key_PageUp,
                Qt::ControlModifier, 0},
        KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, Qt::Key_PageDown, Qt::NoModifier, 0},
        KeyCase{"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier, Qt::Key_PageDown,
                Qt::ControlModifier, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.Name; });

// With the preview off, the grid's own entry is the only one.
TEST(KeyPreview, IsOffUnlessAskedForAndSeesKeysOfAFormWithoutFocus) {
    RecordingForm form;
    form.SetKeyPreview(false);
    ShowActive(form);
    form.Grid->setFocus();
    QTest::keyClick(form.Grid, Qt::Key_PageDown);
    EXPECT_EQ(form.Log, (std::vector<SeenKey>{{"grid", Qt::Key_PageDown, Qt::NoModifier}}));

    // A form whose controls cannot take the focus gets the keys itself.
    RecordingForm bare;
    for (QWidget* control : bare.Controls()) {
        control->setFocusPolicy(Qt::NoFocus);
    }
    // The form itself must refuse the focus too, or focusWidget() could name it and the check
    // below would not hold.
    bare.setFocusPolicy(Qt::NoFocus);
    ShowActive(bare);
    ASSERT_EQ(bare.focusWidget(), nullptr);
    // Sent to the form directly, as no control has the focus. The form is not a KeyWitness, so the
    // single entry expected comes from FormKeyDown.
    QTest::keyClick(&bare, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(bare.Log, (std::vector<SeenKey>{{"form", Qt::Key_PageUp, Qt::ControlModifier}}));
}

// The preview watches the form's own widgets, those added after it was shown too, and no other
// window's.
TEST(KeyPreview, SeesWidgetsAddedLaterButNotOtherWindows) {
    // The late widget already sits in its box when the box joins the form. The preview therefore
    // has to reach the inside of an added subtree, not just the widget that was added.
    RecordingForm form;
    ShowActive(form);
    auto* box = new QWidget;
    auto* late = new QWidget(box);
    late->setObjectName("late");
    late->setFocusPolicy(Qt::StrongFocus);
    box->setParent(form.Grid->parentWidget());
    box->setGeometry(0, 0, 50, 20);
    // setParent() hides a widget, so the box has to be shown before its child can take the focus.
    box->show();
    late->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), late);
    QTest::keyClick(late, Qt::Key_PageUp);
    // The late widget is a plain QWidget that logs nothing, so the form's entry stands alone.
    EXPECT_EQ(form.Log, (std::vector<SeenKey>{{"form", Qt::Key_PageUp, Qt::NoModifier}}));

    // A window of its own, though a child of the form, has keys of its own.
    form.Log.clear();
    // Declared after the form and so destroyed before it, which takes it off the form's list of
    // children before the form deletes those.
    QWidget own(&form, Qt::Window);
    own.setFocusPolicy(Qt::StrongFocus);
    ShowActive(own);
    own.setFocus();
    QTest::keyClick(&own, Qt::Key_PageDown);
    EXPECT_TRUE(form.Log.empty());
}

// A step of a test that ends a modal loop.
struct ModalCase {
    // Serves two suites: ModalResults runs the step under RunModal, DialogContract under exec().
    const char* Name;
    // A plain function pointer, so the lambdas in the tables can capture nothing and work only on
    // the form they are handed.
    void (*Act)(RecordingForm&);
    TModalResult Expected;
};

void PrintTo(const ModalCase& c, std::ostream* out) {
    *out << c.Name;
}

class ModalResults : public testing::TestWithParam<ModalCase> {};

// OK and Cancel give their results, and so does Esc.
void GiveResults(RecordingForm& form) {
    // ResultForEnter is left at mrNone on purpose: the cases in which the form answers Enter set
    // it themselves.
    form.Ok->SetModalResult(mrOk);
    form.Cancel->SetModalResult(mrCancel);
    form.ResultForEsc = mrCancel;
}

// Checks the result both as the loop returns it and as the form still holds it after it has
// closed.
TEST_P(ModalResults, EndTheModalLoop) {
    const ModalCase& c = GetParam();
    RecordingForm form;
    GiveResults(form);
    // The step waits for the window to become active, since most cases send keys to a focused
    // control. A failed ASSERT leaves only the lambda, and Act is then not run.
    const TModalResult result = RunModal(form, [&form, &c] {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        c.Act(form);
    });
    EXPECT_EQ(result, c.Expected);
    EXPECT_EQ(form.ModalResult(), c.Expected);
    EXPECT_FALSE(form.isVisible());
}

// keyClick delivers to the widget it is given whether or not that has the focus, so the focus is
// set first to make the press like a user's.
void Press(QWidget* control, Qt::Key key) {
    control->setFocus();
    QTest::keyClick(control, key);
}

// Covers results from clicks, from keys and from the window's own endings. Closing or hiding the
// form without a choice counts as mrCancel, and accept() counts as mrOk.
INSTANTIATE_TEST_SUITE_P(
    Ways, ModalResults,
    testing::Values(
        ModalCase{"OkClicked", [](RecordingForm& f) { QTest::mouseClick(f.Ok, Qt::LeftButton); },
                  mrOk},
        ModalCase{"CancelClicked",
                  [](RecordingForm& f) { QTest::mouseClick(f.Cancel, Qt::LeftButton); }, mrCancel},
        ModalCase{"EscOnGrid", [](RecordingForm& f) { Press(f.Grid, Qt::Key_Escape); }, mrCancel},
        ModalCase{"EscOnOk", [](RecordingForm& f) { Press(f.Ok, Qt::Key_Escape); }, mrCancel},
        ModalCase{"EnterOnGridAsTheFormChooses",
                  [](RecordingForm& f) {
                      // Without this, Enter on the grid would choose nothing and the loop would go
                      // on.
                      f.ResultForEnter = mrOk;
                      Press(f.Grid, Qt::Key_Return);
                  },
                  mrOk},
        ModalCase{"EnterOnCancelClicksCancel",
                  [](RecordingForm& f) { Press(f.Cancel, Qt::Key_Return); }, mrCancel},
        ModalCase{"EnterOnCancelAfterTheFormChoseOk",
                  [](RecordingForm& f) {
                      // Two results meet here: the preview chooses mrOk, then the same Enter
                      // clicks Cancel, which offers mrCancel. The earlier one must stand.
                      f.ResultForEnter = mrOk;
                      Press(f.Cancel, Qt::Key_Return);
                  },
                  mrOk},
        ModalCase{"KeypadEnterOnGrid",
                  [](RecordingForm& f) {
                      f.ResultForEnter = mrOk;
                      f.Grid->setFocus();
                      // The keypad's Enter is a different key code from Return, and FormKeyDown
                      // has to answer both.
                      QTest::keyClick(f.Grid, Qt::Key_Enter, Qt::KeypadModifier);
                  },
                  mrOk},
        ModalCase{"WindowClosed", [](RecordingForm& f) { f.close(); }, mrCancel},
        ModalCase{"FirstResultWins",
                  [](RecordingForm& f) {
                      // Once mrOk is set, neither another result nor reject() may replace it, even
                      // though the loop has not yet returned.
                      f.SetModalResult(mrOk);
                      f.SetModalResult(mrCancel);
                      f.reject();
                  },
                  mrOk},
        ModalCase{"Hidden", [](RecordingForm& f) { f.hide(); }, mrCancel},
        ModalCase{"DialogAccepted", [](RecordingForm& f) { f.accept(); }, mrOk}),
    [](const testing::TestParamInfo<ModalCase>& info) { return info.param.Name; });

// Shows that a result chosen in the preview does not swallow the key: Cancel is clicked once, yet
// the loop still returns the form's mrOk.
TEST(ModalResult, TheFocusedCancelButtonStillGetsTheEnterTheFormAnsweredFirst) {
    RecordingForm form;
    form.ResultForEnter = mrOk;
    form.Cancel->SetModalResult(mrCancel);
    int cancelClicks = 0;
    QObject::connect(form.Cancel, &QPushButton::clicked, [&cancelClicks] { ++cancelClicks; });
    const TModalResult result = RunModal(form, [&form] { Press(form.Cancel, Qt::Key_Return); });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(cancelClicks, 1);
}

// QDialog's own answers to Enter and Esc, its default button and reject(), stay out of the way:
// the keys do only what FormKeyDown makes of them.
TEST(ModalResult, EnterAndEscDoOnlyWhatTheFormMakesOfThem) {
    RecordingForm form;
    // A plain QDialog clicks its default button on Enter and calls reject() on Esc. This button
    // and the two counters would reveal either.
    auto* dialogDefault = new QPushButton(&form);
    dialogDefault->setDefault(true);
    int defaultClicks = 0;
    QObject::connect(dialogDefault, &QPushButton::clicked, [&defaultClicks] { ++defaultClicks; });
    int rejected = 0;
    QObject::connect(&form, &QDialog::rejected, [&rejected] { ++rejected; });
    ShowActive(form);
    // Both results are still mrNone in this loop, so each key must leave the form open and
    // undecided.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Press(form.Grid, key);
        SCOPED_TRACE(key);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
    }
    EXPECT_EQ(defaultClicks, 0);
    EXPECT_EQ(rejected, 0);

    // With a result chosen for Enter, no button answers it after the form.
    form.ResultForEnter = mrOk;
    // This time Enter closes the form. It has to end as Accepted, with the default button still
    // unclicked and nothing rejected.
    Press(form.Grid, Qt::Key_Return);
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(defaultClicks, 0);
    EXPECT_EQ(rejected, 0);
}

// The form is a QDialog to code that knows only QDialog: exec() answers Accepted or Rejected,
// result() holds it, and each ending is signalled once.
class DialogContract : public testing::TestWithParam<ModalCase> {};

TEST_P(DialogContract, ExecResultAndSignalsAreQDialogs) {
    const ModalCase& c = GetParam();
    // mrOk alone maps to Accepted. The cases here use just mrOk and mrCancel, so all the others
    // are Rejected.
    const int accepted = c.Expected == mrOk ? QDialog::Accepted : QDialog::Rejected;
    RecordingForm form;
    GiveResults(form);
    std::vector<std::string> heard;
    QObject::connect(&form, &QDialog::accepted, [&heard] { heard.push_back("accepted"); });
    QObject::connect(&form, &QDialog::rejected, [&heard] { heard.push_back("rejected"); });
    QObject::connect(&form, &QDialog::finished, [&heard](int result) {
        heard.push_back("finished " + std::to_string(result));
    });
    // Queued before exec() because exec() blocks: the step runs once the dialog's event loop is
    // turning.
    QTimer::singleShot(0, &form, [&form, &c] { c.Act(form); });
    // Keeps a broken ending from hanging the run. If the step does not end the loop in time, the
    // timer records a failure and closes the form itself.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&form] {
        ADD_FAILURE() << "exec() did not return";
        form.SetModalResult(mrCancel);
    });
    deadline.start(ModalDeadlineMs);
    const int result = form.exec();
    EXPECT_EQ(result, accepted);
    EXPECT_EQ(form.result(), accepted);
    EXPECT_FALSE(form.isVisible());
    // Compared whole and in order: accepted or rejected comes first, then finished with the
    // matching code, 1 or 0. A signal sent twice would fail here.
    const std::vector<std::string> expected =
        accepted == QDialog::Accepted ? std::vector<std::string>{"accepted", "finished 1"}
                                      : std::vector<std::string>{"rejected", "finished 0"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(form.ModalResult(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DialogContract,
    testing::Values(
        ModalCase{"OkClicked", [](RecordingForm& f) { f.Ok->click(); }, mrOk},
        ModalCase{"CancelClicked", [](RecordingForm& f) { f.Cancel->click(); }, mrCancel},
        ModalCase{"Esc", [](RecordingForm& f) { Press(f.Grid, Qt::Key_Escape); }, mrCancel},
        ModalCase{"WindowClosed", [](RecordingForm& f) { f.close(); }, mrCancel},
        ModalCase{"AcceptedThenRejected",
                  [](RecordingForm& f) {
                      // The reject() comes after the form has ended, so it must add no signal and
                      // leave both the code and the result as they were.
                      f.accept();
                      f.reject();
                  },
                  mrOk}),
    [](const testing::TestParamInfo<ModalCase>& info) { return info.param.Name; });

// A plain TForm with no FormKeyDown of its own. Esc has to leave it open, so the step sets a
// result afterwards to end the loop.
TEST(ModalResult, EscLeavesAFormThatDoesNotAnswerItOpen) {
    TForm form;
    form.SetClientWidth(100);
    form.SetClientHeight(50);
    EXPECT_EQ(RunModal(form,
                       [&form] {
                           QTest::keyClick(&form, Qt::Key_Escape);
                           EXPECT_TRUE(form.isVisible());
                           form.SetModalResult(mrOk);
                       }),
              mrOk);
}

// Chooses its result while it is being shown, before the modal loop has started.
class DecidedOnShowForm : public TForm {
protected:
    // The base class handles the event first, so the result is set after whatever it does on being
    // shown.
    void showEvent(QShowEvent* event) override {
        TForm::showEvent(event);
        SetModalResult(mrOk);
    }
};

// The step does nothing, so the result set while showing is all there is to end the loop with
// mrOk.
TEST(ModalResult, SetBeforeTheLoopRunsEndsItAtOnce) {
    DecidedOnShowForm form;
    EXPECT_EQ(RunModal(form, [] {}), mrOk);
}

// The first result wins within one showing, so an mrOk left over from the first run would beat
// Cancel in the second. Getting mrCancel there proves that the result was cleared.
TEST(ModalResult, EachShowingStartsUndecided) {
    RecordingForm form;
    form.Ok->SetModalResult(mrOk);
    form.Cancel->SetModalResult(mrCancel);
    EXPECT_EQ(RunModal(form, [&form] { form.Ok->click(); }), mrOk);
    EXPECT_EQ(RunModal(form, [&form] { form.Cancel->click(); }), mrCancel);
    // Shown without a modal loop, the form still closes with a result.
    form.show();
    form.Ok->click();
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_FALSE(form.isVisible());
}

// Border style and icons as a form sets them, with the complete window flags they are to give. The
// comparison is exact, so an extra flag fails too.
struct FlagsCase {
    const char* Name;
    TFormBorderStyle Style;
    TBorderIcons Icons;
    Qt::WindowFlags Expected;
};

void PrintTo(const FlagsCase& c, std::ostream* out) {
    *out << c.Name;
}

class BorderFlags : public testing::TestWithParam<FlagsCase> {};

TEST_P(BorderFlags, GiveTheWindowTypeAndCaptionButtons) {
    const FlagsCase& c = GetParam();
    TForm form;
    form.SetBorderStyle(c.Style);
    form.SetBorderIcons(c.Icons);
    EXPECT_EQ(form.windowFlags(), c.Expected);
    // Qt's window types share bits, and Qt::Tool contains the bit of Qt::Window. The type is
    // therefore compared as a whole under the mask instead of by testing one flag.
    EXPECT_EQ(form.windowType(), c.Expected & Qt::WindowType_Mask);
}

// CustomizeWindowHint switches off the title bar's default hints, so a window gets just the
// buttons that are named beside it.
constexpr Qt::WindowFlags Caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
constexpr Qt::WindowFlags CloseBox = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Icons count only where the style allows them: a tool window drops minimize and maximize, a
// single border drops them without biSystemMenu, and a window with no border ignores them all.
INSTANTIATE_TEST_SUITE_P(
    Styles, BorderFlags,
    testing::Values(
        FlagsCase{"ToolWindowWithSystemMenu", bsToolWindow, biSystemMenu,
                  Qt::Tool | Caption | CloseBox},
        FlagsCase{"ToolWindowWithoutIcons", bsToolWindow, {}, Qt::Tool | Caption},
        FlagsCase{"ToolWindowHasNoMinimizeOrMaximize", bsToolWindow,
                  biSystemMenu | biMinimize | biMaximize, Qt::Tool | Caption | CloseBox},
        FlagsCase{"SingleWithAllButtons", bsSingle, biSystemMenu | biMinimize | biMaximize,
                  Qt::Window | Caption | CloseBox | Qt::WindowMinimizeButtonHint |
                      Qt::WindowMaximizeButtonHint},
        FlagsCase{"SingleButtonsNeedTheSystemMenu", bsSingle, biMinimize | biMaximize,
                  Qt::Window | Caption},
        FlagsCase{"SingleWithSystemMenuOnly", bsSingle, biSystemMenu,
                  Qt::Window | Caption | CloseBox},
        FlagsCase{"NoBorder", bsNone, biSystemMenu, Qt::Window | Qt::FramelessWindowHint}),
    [](const testing::TestParamInfo<FlagsCase>& info) { return info.param.Name; });

// Qt hides a window when its flags change, so the form has to show itself again and keep its
// position and client size.
TEST(BorderFlags, ChangingThemOnAShownFormKeepsItShownAndInPlace) {
    TForm form;
    form.SetClientWidth(120);
    form.SetClientHeight(80);
    form.move(40, 30);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint before = form.pos();
    form.SetBorderIcons({});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), before);
    EXPECT_EQ(form.size(), QSize(120, 80));
}

TEST(Placement, ScreenCenterCentresTheWholeWindowOnItsScreen) {
    TForm form;
    form.SetClientWidth(258);
    form.SetClientHeight(179);
    form.SetPosition(poScreenCenter);
    // Made after the centring was asked for, this move must have no effect once the form is shown.
    form.move(3, 4);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->geometry();
    const QSize outer = form.frameGeometry().size();
    // Centres the frame, not the client area, with halves rounded down. On an 800 by 600 screen at
    // the origin and with no frame, 258 by 179 lands at (271, 210).
    EXPECT_EQ(form.frameGeometry().topLeft(),
              QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                     screen.y() + (screen.height() - outer.height()) / 2));
    EXPECT_EQ(form.size(), QSize(258, 179));
}

TEST(Placement, DesignedKeepsThePositionGivenEvenOverAParent) {
    // Declared first so that it outlives both forms. As its children they would otherwise be
    // deleted by it although they live on the stack.
    QWidget owner;
    owner.setGeometry(300, 200, 400, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    TForm moved(&owner);
    moved.SetClientWidth(100);
    moved.SetClientHeight(60);
    moved.SetPosition(poScreenCenter);
    // Placement switched off after the form was created: it stays where the code puts it.
    moved.winId();
    moved.SetPosition(poDesigned);
    moved.move(37, 41);
    moved.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&moved));
    EXPECT_EQ(moved.pos(), QPoint(37, 41));

    // Never moved: it stays at its first position rather than being centred over the parent.
    TForm unmoved(&owner);
    unmoved.SetClientWidth(100);
    unmoved.SetClientHeight(60);
    // Read before showing, because QDialog by default centres a dialog that was not moved over its
    // parent at that moment.
    const QPoint designed = unmoved.pos();
    unmoved.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&unmoved));
    EXPECT_EQ(unmoved.pos(), designed);
}

// The two settings vary independently, to show that the hint depends on ShowHint and not on which
// window is active.
struct HintCase {
    const char* Name;
    bool ShowHint;
    bool FormActive;
};

void PrintTo(const HintCase& c, std::ostream* out) {
    *out << c.Name;
}

class Hints : public testing::TestWithParam<HintCase> {};

// The tool-tip event that Qt sends once the mouse has rested over a button of the form.
TEST_P(Hints, AreShownWhenTheFormShowsHintsWhetherActiveOrNot) {
    const HintCase& c = GetParam();
    TForm form;
    form.SetClientWidth(120);
    form.SetClientHeight(60);
    form.SetShowHint(c.ShowHint);
    auto* button = new TButton(&form);
    button->setObjectName("hintedButton");
    button->setGeometry(10, 10, 60, 20);
    button->setToolTip("前一年份");
    QWidget other;
    other.setObjectName("otherWindow");
    other.setGeometry(400, 300, 50, 50);
    form.show();
    // The form is already shown at this point, so activating the other window leaves it visible
    // but inactive. The cast gives both branches the same type, QWidget.
    ShowActive(c.FormActive ? static_cast<QWidget&>(form) : other);
    ASSERT_EQ(form.isActiveWindow(), c.FormActive);
    // The tool tip is shared by the whole application, so one left from an earlier case is cleared
    // first.
    QToolTip::hideText();

    // Qt sends it after its delay only to a window that is active or always shows tool tips.
    EXPECT_EQ(form.testAttribute(Qt::WA_AlwaysShowToolTips) || form.isActiveWindow(),
              c.ShowHint || c.FormActive);
    // The middle of the 60 by 20 button, (30, 10), given both in its own coordinates and in the
    // screen's.
    const QPoint at(button->width() / 2, button->height() / 2);
    QHelpEvent rest(QEvent::ToolTip, at, button->mapToGlobal(at));
    // Sent straight to the button, which skips Qt's delay and its test for an active window. That
    // test is covered by the attribute check above.
    QApplication::sendEvent(button, &rest);
    // Noted before the tip is hidden, and with its text, so that a tip from elsewhere does not
    // count.
    const bool shown = QToolTip::isVisible() && QToolTip::text() == "前一年份";
    QToolTip::hideText();
    EXPECT_EQ(shown, c.ShowHint);
}

INSTANTIATE_TEST_SUITE_P(Forms, Hints,
                         testing::Values(HintCase{"ShownOverActiveForm", true, true},
                                         HintCase{"ShownOverInactiveForm", true, false},
                                         HintCase{"HiddenOverActiveForm", false, true},
                                         HintCase{"HiddenOverInactiveForm", false, false}),
                         [](const testing::TestParamInfo<HintCase>& info) {
                             return info.param.Name;
                         });

TEST(Form, CaptionAndColour) {
    TForm form;
    form.SetCaption("霁岑袖珍万年历共享版(beta2)");
    EXPECT_EQ(form.windowTitle(), "霁岑袖珍万年历共享版(beta2)");
    form.SetColor(QColor(212, 208, 200));
    form.resize(20, 20);
    auto* panel = new TPanel(&form);
    panel->SetBevelOuter(bvNone);
    panel->setGeometry(0, 0, 10, 10);
    // The form is not shown at all: render() paints it and its children into the image. The panel
    // covers pixels 0 to 9 each way, so (5, 5) lies on it and (15, 15) on the bare form.
    QImage image(form.size(), QImage::Format_RGB32);
    form.render(&image);
    EXPECT_EQ(image.pixelColor(15, 15), QColor(212, 208, 200)) << "the form";
    // The panel was given no colour of its own, so it has to show the form's.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(212, 208, 200)) << "a panel on it";
}

} // namespace
