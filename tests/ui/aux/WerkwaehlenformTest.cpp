// The tool selection window: its clicks, pages and keys, offscreen.
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/ToolChange.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/Werkwaehlenform.h"
#include "ui/main/Quorvex.h"

namespace {

// Each test starts with a job loaded on an idle stack, 10 tools on one page, the tool marked as
// measured, and the controller online. The changer and measuring are on, the machine is homed and
// the guard is closed.
class ToolDialog : public testing::Test {
 protected:
  void SetUp() override {
    LoadShippedTexts();
    qvtest::BackToIdle();
    ZustandOp(PUSH, ZsJobLoaded);
    ToolCount = 10;
    ParamTable[P::WERK30].value = 0;
    ParamTable[P::WLDONE].value = 1;
    ControllerOffline = 0;
    ToolChangerOn = 1;
    ToolMeasuringOn = 1;
    MachineHomed = 1;
    HomingAvailable = 1;
    RehomingPossible = 0;
    GuardOpen = 0;
    AxesMoving = 0;
    ActiveTool = JobTool = 0;
    ToolCommand = 0;
    // Names count from 1, so index 2 holds "Fräser 3".
    for (int t = 0; t < kToolNames; ++t) ToolNameTable[t] = "Fräser " + std::to_string(t + 1);
  }
  void TearDown() override { qvtest::BackToIdle(); }
  // The program states above the idle bottom of the stack, up to the current one.
  static std::vector<int32_t> Stack() {
    // Skips the idle entry at the bottom. For example, idle with ZsJobLoaded pushed has depth 1:
    // the range is empty and the result is just {ZsJobLoaded}. At depth 0 only the current state
    // is returned.
    std::vector<int32_t> s(ZustandStack + (ZustandDepth > 0 ? 1 : 0), ZustandStack + ZustandDepth);
    s.push_back(CurrentZustand);
    return s;
  }
  ProtocolCapture protocol;
};

TEST_F(ToolDialog, OfflineClicksSetTheToolWithoutMotion) {
  ControllerOffline = 1;
  ToolCount = 30;
  ParamTable[P::WERK30].value = 1;
  Twerkwaehlenform d;
  d.show();
  EXPECT_FALSE(d.rb1bis10->isHidden());
  // Page 11 to 20 makes button index 2 stand for tool 13.
  d.rb11bis20->setChecked(true);
  EXPECT_EQ(d.GrabButtons[2]->text(), "13");
  EXPECT_EQ(d.NameLabels[2]->text(), QString::fromUtf8("Fräser 13"));
  d.GrabButtons[2]->click();
  EXPECT_EQ(ActiveTool, 13);
  d.MeasureButtons[0]->click();
  EXPECT_EQ(ActiveTool, 0);
  // Offline, no state is pushed, so neither click asked the machine for anything.
  EXPECT_EQ(Stack(), (std::vector<int32_t>{ZsJobLoaded}));
}

TEST_F(ToolDialog, WithoutTheChangerAGrabRunsTheToolMacroAndSetsTheToolAtOnce) {
  ToolChangerOn = 0;
  Twerkwaehlenform d;
  d.GrabButtons[1]->click();
  // Without the changer, the tool becomes active at once while ZsToolChange is pushed for the
  // macro.
  EXPECT_EQ(ToolCommand, 602);
  EXPECT_EQ(Stack(), (std::vector<int32_t>{ZsJobLoaded, ZsToolChange}));
  EXPECT_EQ(ActiveTool, 2);
}

TEST_F(ToolDialog, SelectingAToolClearsTheMeasuredMark) {
  Twerkwaehlenform d;
  // Clicking a number label selects its tool (index 4 is tool 5) and clears the measured mark. No
  // state is pushed.
  d.NumberLabels[4]->OnClick(d.NumberLabels[4]);
  EXPECT_EQ(ActiveTool, 5);
  EXPECT_EQ(ParamTable[P::WLDONE].value, 0);
  EXPECT_TRUE(protocol.Has("Select Tool 5"));
  EXPECT_TRUE(protocol.Has("Tool meas. delete"));
  EXPECT_EQ(Stack(), (std::vector<int32_t>{ZsJobLoaded}));
}

TEST_F(ToolDialog, MachineRequestsHomeFirstOrSetTheReferenceHere) {
  struct Case {
    const char* name;
    bool homed, switches;
    int32_t answer;
    std::vector<int32_t> stack;
    int32_t commandOp;
    const char* protocolLine;
  };
  const Case cases[] = {
      {"homed", true, true, QuestionOk, {ZsJobLoaded, ZsToolChange}, 0, "Grab Tool 301"},
      {"homing first", false, true, QuestionOk, {ZsJobLoaded, ZsToolChange, ZsHoming}, 0, "Grab Tool 301"},
      {"homing refused", false, true, QuestionNo, {ZsJobLoaded, ZsCommand}, 1, "Reject reference move"},
      {"no reference switches", false, false, QuestionOk, {ZsJobLoaded, ZsToolChange, ZsCommand}, 1,
       "No reference switches"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::BackToIdle();
    ZustandOp(PUSH, ZsJobLoaded);
    CommandOp = 0;
    MachineHomed = c.homed;
    HomingAvailable = c.switches;
    // Question 3 is answered with c.answer; asked records which questions came up.
    QuestionAnswers answers(std::map<int32_t, int32_t>{{3, c.answer}});
    Twerkwaehlenform d;
    d.GrabButtons[0]->click();
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(CommandOp, c.commandOp);
    EXPECT_EQ(ToolCommand, 301);
    EXPECT_TRUE(protocol.Has(c.protocolLine));
    // Question 3 comes only when the machine is not homed but has reference switches.
    EXPECT_EQ(answers.asked, c.homed || !c.switches ? std::vector<int32_t>{} : std::vector<int32_t>{3});
  }
}

TEST_F(ToolDialog, AnOpenGuardRefusesMachineRequests) {
  GuardOpen = 1;
  std::vector<int32_t> shown;
  // Each error dialog is accepted, and the error number in the registry at that moment is
  // recorded.
  ModalAnswers errors([&](QDialog*) {
    shown.push_back(RegInt(RegValueId::ErrorNo));
    return static_cast<int>(QDialog::Accepted);
  });
  Twerkwaehlenform d;
  d.BitBtn1->click();
  EXPECT_EQ(shown, std::vector<int32_t>{12});
  EXPECT_EQ(Stack(), (std::vector<int32_t>{ZsJobLoaded}));
}

TEST_F(ToolDialog, ClicksAreRefusedWhileAChangeRunsAndStopStaysActive) {
  Twerkwaehlenform d;
  ToolCommand = 305;
  ZustandOp(PUSH, ZsToolChange);
  ToolChangeSubstate = 12;
  // Every sender is routed through SpeedBtn1Click. While ZsToolChange runs, each click is refused
  // and ToolCommand keeps 305.
  for (QObject* sender : std::initializer_list<QObject*>{d.GrabButtons[0], d.MeasureButtons[1], d.BitBtn1, d.SpeedBtn1})
    d.SpeedBtn1Click(sender);
  EXPECT_EQ(ToolCommand, 305);
  EXPECT_EQ(Stack(), (std::vector<int32_t>{ZsJobLoaded, ZsToolChange}));
  EXPECT_TRUE(protocol.Has("Tool select refused: tool change running"));
  // Stop still acts during a change and sets substate 110.
  d.StopBtnClick();
  EXPECT_EQ(ToolChangeSubstate, 110);
  ToolChangeSubstate = -2;
}

TEST_F(ToolDialog, EscStopsWhileTheAxesMoveAndClosesOtherwise) {
  Twerkwaehlenform d;
  d.show();
  AxesMoving = 1;
  // 27 is Esc. While the axes move it only logs the stop and the dialog stays open.
  d.FormKeyDown(27);
  EXPECT_TRUE(protocol.Has("Werkzeug-Auswahl Stop-Button"));
  EXPECT_TRUE(d.isVisible());
  AxesMoving = 0;
  d.FormKeyDown(27);
  EXPECT_FALSE(d.isVisible());
  // When the axes stand still, Esc closes the dialog as Accepted and clears ToolDialogOpen.
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(ToolDialogOpen, 0);
  EXPECT_TRUE(protocol.Has("Tool select dialog end"));
}

TEST_F(ToolDialog, ThePagesFollowTheThirtyToolSwitch) {
  {
    Twerkwaehlenform d;
    d.show();
    // With WERK30 at 0 there is a single page, so the page buttons are hidden.
    EXPECT_TRUE(d.rb1bis10->isHidden());
    EXPECT_EQ(d.GrabButtons[9]->text(), "10");
  }
  ParamTable[P::WERK30].value = 1;
  ToolCount = 30;
  Twerkwaehlenform d;
  d.show();
  d.rb21bis30->setChecked(true);
  // The third page shifts numbers by 20: label index 9 shows 30 and measure index 0 stands for
  // tool 21.
  EXPECT_EQ(d.PageOffset, 20);
  EXPECT_EQ(d.NumberLabels[9]->text(), "30");
  EXPECT_EQ(d.MeasureButtons[0]->text(), "21");
  ToolMeasuringOn = 1;
  d.MeasureButtons[0]->click();
  EXPECT_EQ(ToolCommand, 121);
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  EXPECT_TRUE(d.grab().save(dir + "/tool-selection.png"));
}

TEST_F(ToolDialog, MeasureButtonsNeedToolMeasuring) {
  ToolMeasuringOn = 0;
  Twerkwaehlenform d;
  // With measuring off, every measure button is disabled. Construction alone sets ToolDialogOpen
  // and logs the dialog's opening.
  for (QPushButton* b : d.MeasureButtons) EXPECT_FALSE(b->isEnabled());
  EXPECT_EQ(ToolDialogOpen, 1);
  EXPECT_TRUE(protocol.Has("Tool select dialog"));
}
}  // namespace

namespace {
// The dialog in the touch design: frameless, as tall as the touch window's menu area, over
// that area; with a job loaded it stands at the area's left and the drawing moves beside it.
class ToolDialogOnTouch : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    LoadShippedTexts();
    TouchUiActive = 1;
    ImageDesignOn = 1;
    ControllerOffline = 0;
    ToolChangerOn = ToolMeasuringOn = 1;
    ToolCount = 10;
    ParamTable[P::WERK30].value = 0;
    // The touch window is made at its design size before it is shown, so the menu area's geometry
    // is fixed for the checks.
    MakeTouchAtDesignSize();
    ShowTouch();
  }
  void TearDown() override {
    TouchUiActive = 0;
    ImageDesignOn = 0;
    TouchWindowTest::TearDown();
  }
};

TEST_F(ToolDialogOnTouch, TheDialogFillsTheMenuAreaHeightAndMakesRoomForTheDrawing) {
  const QRect menu = touch->pMenueWindow->geometry();
  const QPoint origin = touch->pMenueWindow->mapToGlobal(QPoint(0, 0));
  for (bool jobLoaded : {false, true}) {
    SCOPED_TRACE(jobLoaded ? "a job loaded" : "no job");
    classic->JobLoaded = jobLoaded;
    Twerkwaehlenform d;
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    // Placement is checked before show, so the constructor alone sizes and places the dialog.
    EXPECT_EQ(d.height(), menu.height());
    EXPECT_EQ(d.y(), origin.y());
    // Picture buttons in place of the classic ones.
    EXPECT_TRUE(d.OkBtn->isHidden());
    EXPECT_TRUE(d.StopBtn->isHidden());
    if (jobLoaded) {
      EXPECT_EQ(d.x(), origin.x());
      EXPECT_EQ(touch->pGrafiShow->x(), menu.left() + d.width());
      EXPECT_EQ(touch->pGrafiShow->width(), menu.width() - d.width());
      EXPECT_FALSE(touch->pGrafiShow->isHidden());
    } else {
      // Without a job the dialog is centred in the menu area. For example, a 800 wide area and a
      // 300 wide dialog give an offset of 250.
      EXPECT_EQ(d.x(), origin.x() + (menu.width() - d.width()) / 2);
    }
    d.show();
    const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
    QDir().mkpath(dir);
    EXPECT_TRUE(d.grab().save(dir + (jobLoaded ? "/tool-selection-touch-job.png" : "/tool-selection-touch.png")));
  }
}
}  // namespace
