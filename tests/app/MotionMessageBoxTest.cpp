/*
 * Checks how the motion message box TFahrMeldung acts on whatever program state lies on top of the
 * state stack when its Stop button, keys or pictures are used. The box runs through RunModal while
 * ModalAnswers hands the open dialog to a lambda that clicks or types and returns the dialog's
 * result. Each case then reads the return value, the protocol lines written since a mark and the
 * globals the action changed. States are pushed with ZustandOp before the box is made, and SetUp
 * brings ControllerOffline back to 0.
 */
#include "app/MotionMessageBox.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "app/BoxImage.h"
#include "app/DocumentOpen.h"
#include "app/FormScaling.h"
#include "app/ProgramStateStack.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "operations/CommandSequencer.h"
#include "operations/Homing.h"
#include "operations/Macro.h"
#include "operations/PosMove.h"
#include "preview/cam/CamModel.h"
#include "run/JobRun.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"

namespace {

// sendEvent delivers the press to the widget's handlers at once, outside the event loop.
void Key(QWidget* w, int qtKey) {
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

class MotionMessageBox : public testing::Test {
 protected:
  void SetUp() override { ControllerOffline = 0; }
  // The lines the box wrote after the test's set-up.
  std::vector<std::string> LinesSince(size_t mark) const {
    // Cuts the first mark lines off the trace-free protocol; std::min keeps the start inside the
    // vector.
    const auto all = protocol.WithoutTraces();
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
  }
  // Collects the protocol lines written while the fixture lives.
  ProtocolCapture protocol;
};

TEST_F(MotionMessageBox, StopActsOnTheCurrentState) {
  TLeftManuellClass sidePanel;
  LeftManuellClass = &sidePanel;
  // Each case lists the states to push bottom to top, a set-up of the globals involved, the lines
  // expected after the Stop line and a check of the state the stop leaves.
  struct Case {
    const char* name;
    std::vector<int32_t> states;  // pushed in order
    std::function<void()> setUp;
    std::vector<std::string> lines;  // after "Meldungsbox : Stop-Button"
    std::function<bool()> effect;
  } const cases[] = {
      {"side panel move", {}, [&] { sidePanel.SidePanelState = 307; },
       {"StopButton Sidepanel Gez.Fahren", "StopManBtn : Sidepanel"}, [&] { return sidePanel.SidePanelState == 316; }},
      {"idle", {ZsJobLoaded}, [&] { sidePanel.SidePanelState = 12; }, {}, [&] { return sidePanel.SidePanelState == 12; }},
      {"homing", {ZsHoming}, [] { HomingState = 5; }, {}, [] { return HomingState == 80; }},
      {"homing offline", {ZsHoming}, [] { HomingState = 5, ControllerOffline = 1; }, {},
       [] { return HomingState == 73 && !(ControllerOffline = 0); }},
      {"manual", {ZsManual}, [] {}, {"StopButton Manuell Fahren Dialog", "StopManBtn : Manuell Dialog"},
       [] { return true; }},
      {"position move", {ZsPosMove}, [] { PosMoveState = 10; }, {}, [] { return PosMoveState == 45; }},
      {"macro over tool change", {ZsToolChange, ZsMacro}, [] {},
       {"StopButton Werkzeugwechsel und Makro", "Werkzeug-Auswahl Stop-Button"}, [] { return true; }},
      {"macro over homing", {ZsHoming, ZsMacro}, [] { HomingState = 0, MacroState = 15; },
       {"StopButton REFERENZFAHRT und Makro", "Macro canceled"}, [] { return CurrentZustand == ZsHoming; }},
      {"macro over job run", {ZsJobRun, ZsMacro}, [] { plzustand = 3; }, {"StopButton PLOTTEN und Makro", "Cancel job"},
       [] { return plzustand == 49; }},
      {"macro", {ZsMacro}, [] { MacroState = 45; }, {"Macro canceled", "@B"},
       [] { return CurrentZustand == ZsMacro && MacroState == 100; }},
      {"tool change", {ZsToolChange}, [] {}, {"Werkzeug-Auswahl Stop-Button"}, [] { return true; }},
      {"question of the 2D-CAM run", {ZsQuestion}, [] {}, {}, [] { return CamCancelled == 1; }},
      {"core upload", {ZsCoreUpload}, [] {}, {}, [] { return CoreFileTransferState == 270; }},
      {"job run", {ZsJobRun}, [] { plzustand = 3; }, {}, [] { return plzustand == 3; }},
      {"sequencer", {ZsCommand}, [] {}, {}, [] { return true; }},
  };
  // The homing-offline check clears ControllerOffline inside its return expression, so the
  // following cases run online again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    // Each case starts from an emptied stack; CamCancelled and CoreFileTransferState are reset
    // after the set-up so the checks see only what the stop changed.
    for (int32_t s : c.states) ZustandOp(PUSH, s);
    c.setUp();
    CamCancelled = 0;
    CoreFileTransferState = 200;
    const size_t mark = protocol.WithoutTraces().size();
    TFahrMeldung box(nullptr);
    // The lambda presses Stop on the box itself and returns the box's result, which RunModal
    // passes back as 1 in every case.
    ModalAnswers answers([](QDialog* d) {
      static_cast<TFahrMeldung*>(d)->StopButtonClick();
      return d->result();
    });
    EXPECT_EQ(box.RunModal(), 1);
    std::vector<std::string> expected = {"Meldungsbox : Stop-Button"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(LinesSince(mark), expected);
    EXPECT_TRUE(c.effect());
  }
  LeftManuellClass = nullptr;
}

TEST_F(MotionMessageBox, EscWhileOkIsShownStopsFirstAndThenAnswersOk) {
  // With the OK picture shown, Esc first acts as Stop on the homing state and then ends the box
  // with 1.
  ZustandOp(PUSH, ZsHoming);
  HomingState = 5;
  TFahrMeldung box(nullptr);
  box.ImageOK->show();
  ModalAnswers answers([](QDialog* d) {
    Key(d, Qt::Key_Escape);
    return d->result();
  });
  EXPECT_EQ(box.RunModal(), 1);
  EXPECT_EQ(HomingState, 80);
}

TEST_F(MotionMessageBox, KeypadStopKeyAndEnterStopWithoutClosing) {
  // With USBKEYPAD 4 the S key, entered in KeyCodeTable, stops; with 0 Return stops instead.
  KeyCodeTable[124] = 'S';
  struct Case {
    int32_t keypad;
    int qtKey;
  } const cases[] = {{4, Qt::Key_S}, {0, Qt::Key_Return}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keypad);
    ParamTable[P::USBKEYPAD].value = c.keypad;
    ZustandOp(PUSH, ZsPosMove);
    PosMoveState = 10;
    TFahrMeldung box(nullptr);
    ModalAnswers answers([&](QDialog* d) {
      Key(d, c.qtKey);
      EXPECT_EQ(d->result(), 0);  // the box stays open
      // The stop key leaves the box open, so the OK click is what ends RunModal.
      static_cast<TFahrMeldung*>(d)->ImageOKClick();
      return d->result();
    });
    box.RunModal();
    EXPECT_EQ(PosMoveState, 45);
    // Popping restores the stack for the next case.
    ZustandOp(POP, 0);
  }
}

TEST_F(MotionMessageBox, ErrorHelpOnlyInTheErrorState) {
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& path) { opened.push_back(path); });
  PdfDir = qvtest::MakeTempDir("pdf");
  // The help file is written into PdfDir, and the document opener only records the path it is
  // asked to open.
  qvtest::WriteFile(PdfDir + "50000.pdf", "%PDF");
  TFahrMeldung box(nullptr);
  Key(&box, Qt::Key_F1);
  EXPECT_TRUE(opened.empty());
  // Only once the error state is on the stack does F1 reach the opener.
  ZustandOp(PUSH, ZsErrorMessage);
  Key(&box, Qt::Key_F1);
  EXPECT_EQ(opened, (std::vector<std::string>{PdfDir + "50000.pdf"}));
  SetDocumentOpener(nullptr);
}

TEST_F(MotionMessageBox, FormScalingOffersStopAsAPictureWithHints) {
  // Text 6,191 becomes the stop picture's tooltip.
  SetText(6, 191, "Stop");
  {
    // This box is built with scaling off and destroyed at the end of its scope, before scaling is
    // turned on.
    TFahrMeldung box(nullptr);
    EXPECT_FALSE(box.BitBtn1->isHidden());
    EXPECT_TRUE(box.ImageStop->isHidden());
    EXPECT_TRUE(box.ImageStop->toolTip().isEmpty());
  }
  FormScalingOn = 1;
  // Scaling on with screen class 0 and the design size set makes the constructor replace the Stop
  // button with the picture.
  ParamTable[P::SCREEN].value = 0;
  DesignWidth = 1000;
  DesignHeight = 700;
  TFahrMeldung box(nullptr);
  EXPECT_TRUE(box.BitBtn1->isHidden());
  EXPECT_FALSE(box.ImageStop->isHidden());
  EXPECT_TRUE(box.Image1->isHidden());
  EXPECT_EQ(box.ImageStop->toolTip(), "Stop");
}

TEST_F(MotionMessageBox, ManualAndColletButtonsPushTheirStates) {
  TFahrMeldung box(nullptr);
  // The manual button pushes the manual state; the collet button then pushes the command state
  // with CommandOp 30 and swaps itself for its enabled twin.
  box.ManuellBtnClick();
  EXPECT_EQ(CurrentZustand, ZsManual);
  box.spannzangebtn->show();
  box.spannzangebtnClick();
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 30);
  EXPECT_TRUE(box.spannzangebtn->isHidden());
  EXPECT_FALSE(box.spannzangebtnEnabled->isHidden());
}

TEST_F(MotionMessageBox, NoMessageWindowHidesTheBoxWhileItRunsOn) {
  // With NoMessageWindow the box hides itself while RunModal still waits; the timer fires during
  // that wait, records the hidden state and clicks OK to return 1.
  NoMessageWindow = true;
  TFahrMeldung box(nullptr);
  bool hidden = false;
  QTimer::singleShot(50, [&] {
    hidden = box.HiddenInvisibly() && box.isHidden();
    box.ImageOKClick();
  });
  EXPECT_EQ(box.RunModal(), 1);
  EXPECT_TRUE(hidden);
}

TEST_F(MotionMessageBox, TheMouseOverAPictureShowsItsLitTwinUntilItLeaves) {
  TFahrMeldung box(nullptr);
  box.show();
  // For both pairs, entering the picture swaps in its lit twin, and leaving the twin swaps back.
  for (auto [picture, twin] : {std::pair{box.ImageOK, box.ImageOKEnabled}, {box.ImageStop, box.ImageStopRot}}) {
    picture->show();
    twin->hide();
    emit picture->entered();
    EXPECT_TRUE(picture->isHidden());
    EXPECT_FALSE(twin->isHidden());
    emit twin->left();
    EXPECT_FALSE(picture->isHidden());
    EXPECT_TRUE(twin->isHidden());
  }
}

}  // namespace
