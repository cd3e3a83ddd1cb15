/*
 * Drives the job run dialog with real Qt key events and button clicks, then checks the shared run
 * globals it changes: the run state, the run and override requests, the pause flag, the saved
 * position and the protocol lines. The fixture resets those globals before each test and builds a
 * fresh dialog marked as running, so every test starts from the same point. The key table sends
 * every key to a child button, so a key reaches the dialog only through its handling of child
 * keys. The other tests cover closing, single step, 3D printing, the kept position and the
 * rendered look.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>

#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "run/JobRun.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/ui/aux/WindowPlaces.h"
#include "tests/ui/params/ShippedTexts.h"

namespace {

// Builds the path of a test picture under the artifacts folder set at build time, and creates that
// folder first so a later save does not fail on a missing directory.
QString Artifact(const char* name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// Sends a press and then a release of the same key, as one real key stroke would. sendEvent is
// synchronous, so the target's handlers have run when this returns.
void Press(QWidget* target, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, qtKey, mods);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
  QApplication::sendEvent(target, &release);
}

class RunDialog : public testing::Test {
 protected:
  // Each global the dialog reads gets a fixed value before construction. State 105 is the one the
  // key rows use for a running job, and the command count, requests, motion, 3D printing, single
  // step, USB keypad and the whole key code table are all zeroed.
  void SetUp() override {
    plzustand = 105;
    JobCommandCount = 0;
    JobRunRequest = JobOverrideRequest = 0;
    AxesMoving = 0;
    Printing3DActive = 0;
    SingleStepMode = 0;
    ParamTable[P::USBKEYPAD].value = 0;
    for (int n = 0; n < kKeyCodeCount; ++n) KeyCodeTable[n] = 0;
    dialog = std::make_unique<TPlottenPanel>();
    // RunMark 1 marks the run as active; ClosingIsRefusedUntilStop relies on it and expects Stop
    // to clear it.
    dialog->RunMark = 1;
  }
  ProtocolCapture protocol;
  std::unique_ptr<TPlottenPanel> dialog;
};

// One key row: the keypad setting, run state, pending command count and motion flag before the
// key, the key and its modifiers, then the state, run request and override request expected after
// it, and an optional protocol line.
struct KeyCase {
  int32_t keypad;
  int32_t state;
  int32_t commands;
  uint8_t moving;
  int qtKey;
  Qt::KeyboardModifiers mods;
  int32_t wantState, wantRequest, wantOverride;
  const char* line;  // a protocol line the key leaves ("" none)
};

class DialogKeys : public RunDialog, public testing::WithParamInterface<KeyCase> {};

// The key goes to ResetBtn, a child of the dialog, not to the dialog itself. Key code slot 124 is
// given 'Q' for every row, and the plain Q row presses that key.
TEST_P(DialogKeys, ReachTheRunThroughTheChildKeyFilter) {
  const KeyCase& c = GetParam();
  ParamTable[P::USBKEYPAD].value = c.keypad;
  plzustand = c.state;
  JobCommandCount = c.commands;
  AxesMoving = c.moving;
  KeyCodeTable[124] = 'Q';
  Press(dialog->ResetBtn, c.qtKey, c.mods);
  EXPECT_EQ(plzustand, c.wantState);
  EXPECT_EQ(JobRunRequest, c.wantRequest);
  EXPECT_EQ(JobOverrideRequest, c.wantOverride);
  // An empty line means the row checks only the three numbers.
  if (*c.line) {
    EXPECT_TRUE(protocol.Has(c.line)) << c.line;
  }
}

constexpr auto kPad = Qt::KeypadModifier;
// Worked rows: keypad 0 in state 105 with the axes moving turns Escape into state 40 and the
// cancel line. In state 744, Return gives 745. Keypad 6 with the keypad modifier sets override 1,
// while keypad plus leaves it at 0. On keypad 3 at state 80 with five commands, Backspace requests
// 2 and Return requests 3. Keypad 4 ignores Return while moving.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogKeys,
    testing::Values(
        // standard keyboards: Esc while moving stops, Enter while standing continues
        KeyCase{0, 105, 0, 1, Qt::Key_Escape, {}, 40, 0, 0, "Job canceled 1"},
        KeyCase{2, 105, 0, 1, Qt::Key_Return, {}, 40, 0, 0, "Job canceled 1"},
        KeyCase{0, 744, 0, 0, Qt::Key_Return, {}, 745, 0, 0, ""},
        KeyCase{0, 105, 0, 0, Qt::Key_6, kPad, 105, 0, 1, ""},
        KeyCase{0, 105, 0, 0, Qt::Key_Plus, kPad, 105, 0, 0, ""},
        // the Tolmik keypad: space stops while moving, the right arrow is a Tab
        KeyCase{1, 105, 0, 1, Qt::Key_Space, {}, 40, 0, 0, "Tolmik Keypad - Frage- 32Stop Job gedrückt"},
        KeyCase{1, 105, 0, 0, Qt::Key_Right, {}, 105, 0, 0, "Tolmik Keypad - Frage- 39Linkspfeil als Tab gedrückt"},
        // the numeric keypads at the resume question and while running
        KeyCase{3, 80, 5, 0, Qt::Key_Backspace, {}, 80, 2, 0, "NumPad-KP10 - Frage - Weiter"},
        KeyCase{3, 80, 5, 0, Qt::Key_Return, {}, 80, 3, 0, "NumPad-KP10 - Frage - Reset"},
        KeyCase{5, 80, 5, 0, Qt::Key_Escape, {}, 612, 0, 0, "NumPad-KP10 - Frage - ESC/Stop"},
        KeyCase{3, 105, 0, 0, Qt::Key_Left, {}, 105, 0, -1, "NumPad-KP10 - läuft - left"},
        KeyCase{5, 105, 0, 0, Qt::Key_Up, {}, 105, 0, 2, "NumPad-KP10 - läuft - up"},
        KeyCase{3, 105, 0, 0, Qt::Key_Q, {}, 40, 0, 0, "StopBtn Num keypad"},
        // the Pavlen keypad has no child keys; its stop keys come through the form's keys
        KeyCase{4, 105, 0, 0, Qt::Key_P, {}, 40, 0, 0, "StopBtn Pavlen keypad"},
        KeyCase{4, 105, 0, 1, Qt::Key_Return, {}, 105, 0, 0, ""}),
    qvtest::CaseIndexName);

// close() is refused while the run is active: the dialog stays visible and RunMark stays 1. After
// Escape on StopBtn logs the cancel, the same call hides the dialog and clears RunMark.
TEST_F(RunDialog, ClosingIsRefusedUntilStop) {
  dialog->show();
  dialog->close();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->RunMark, 1);
  Press(dialog->StopBtn, Qt::Key_Escape);  // the form's Escape is Stop
  EXPECT_TRUE(protocol.Has("Job canceled 1"));
  dialog->close();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->RunMark, 0);
}

// The dialog is rebuilt after SingleStepMode is set because the box takes its state at
// construction. Unchecking writes 0 back to the global and disables the box, so single step cannot
// come back during this run.
TEST_F(RunDialog, SingleStepSwitchedOffStaysOffForTheRun) {
  dialog.reset();
  SingleStepMode = 1;
  dialog = std::make_unique<TPlottenPanel>();
  EXPECT_TRUE(dialog->CBEinzelschritt->isChecked());
  EXPECT_TRUE(dialog->CBEinzelschritt->isEnabled());
  dialog->CBEinzelschritt->setChecked(false);
  EXPECT_EQ(SingleStepMode, 0);
  EXPECT_FALSE(dialog->CBEinzelschritt->isEnabled());
}

// Both profile parameters at 1 make Update3DPrintActive set Printing3DActive, which hides the
// single-step box. The first Weiter click pauses (JobPaused 1, state 40, no run request). Once the
// state is 744, a second click resumes to 745 and clears the pause.
TEST_F(RunDialog, ThreeDPrintingContinuePausesFirstThenResumes) {
  dialog.reset();
  // The printer profile as the parameters set it, the one switch the run and the windows read.
  ParamTable[P::U3].value = ParamTable[P::MC3].value = 1;
  Update3DPrintActive();
  ASSERT_EQ(Printing3DActive, 1);
  JobPaused = 0;
  dialog = std::make_unique<TPlottenPanel>();
  EXPECT_TRUE(dialog->CBEinzelschritt->isHidden());
  dialog->WeiterBtn->click();
  EXPECT_EQ(JobPaused, 1);
  EXPECT_EQ(plzustand, 40);  // paused through the stop states
  EXPECT_EQ(JobRunRequest, 0);
  plzustand = 744;
  dialog->WeiterBtn->click();
  EXPECT_EQ(JobPaused, 0);
  EXPECT_EQ(plzustand, 745);
  dialog->BtnSOPlus->click();  // the spindle buttons steer the extruder, no override
  EXPECT_EQ(JobOverrideRequest, 0);
  // These parameters and the flag derived from them are globals shared by all tests, so they are
  // put back here.
  ParamTable[P::U3].value = ParamTable[P::MC3].value = 0;
  Update3DPrintActive();
}

// UseKnownScreen fixes the screen so that 123,77 stays where it was put. Destroying the dialog
// stores JobLeft and JobTop and logs its end, and a new dialog takes them as its position.
TEST_F(RunDialog, ThePlaceIsKeptInTheRegistry) {
  UseKnownScreen();
  dialog->move(123, 77);
  dialog.reset();
  EXPECT_EQ(RegInt(RegValueId::JobLeft), 123);
  EXPECT_EQ(RegInt(RegValueId::JobTop), 77);
  EXPECT_TRUE(protocol.Has("Plot dialog end"));
  dialog = std::make_unique<TPlottenPanel>();
  EXPECT_EQ(dialog->pos(), QPoint(123, 77));
}

// The shipped texts are loaded before construction because captions are set then. Label2 gets a
// fixed text so the saved picture does not depend on a live value. The sizes are lower bounds
// only.
TEST_F(RunDialog, ShowsItsControlsWithTheirTexts) {
  dialog.reset();
  LoadShippedTexts();
  dialog = std::make_unique<TPlottenPanel>();
  dialog->Label2->setText("62%     ");
  dialog->show();
  EXPECT_GE(dialog->width(), 349);
  EXPECT_GE(dialog->height(), 201);
  EXPECT_EQ(dialog->Label3->text(), "Vorschub");
  EXPECT_EQ(dialog->StopBtn->text(), "Stop");
  EXPECT_EQ(dialog->ImageReset->Hint(), "Job zurücksetzen");
  const QImage shot = dialog->grab().toImage();
  EXPECT_TRUE(shot.save(Artifact("job-run-dialog.png")));
}

}  // namespace
