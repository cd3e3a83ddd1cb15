// When the classic heartbeat steps the left panel's manual machine, sends it back to its
// set-up, or offers the reference run first.
#include <QPushButton>
#include <functional>

#include "manual/LeftManuell.h"
#include "settings/UserLevels.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/params/PagesDlg.h"

namespace {

class SidePanelStepping : public qvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    StartupCheckDone = 1;
    W().PositionsRestored = 1;
    CurrentUserLevel = 0;
    W().pLeft->show();
    MachineHomed = 1;
    ControllerErrorNo = 0;
    SidePanelErrorPending = 0;
  }
  void TearDown() override {
    pages.reset();
    StartupCheckDone = 0;
    CurrentUserLevel = -1;
    TouchUiActive = false;
    ProfileSelectAtStart = 0;
    CommandTest::TearDown();
  }
  TLeftManuellClass& Side() { return *LeftManuellClass; }
  // A jog waiting for its switch-over time after a release: one step makes it idle.
  void WaitingLeadIn() {
    Side().SidePanelState = 21;
    Side().Machine.JogReleased = 1;
  }
  std::unique_ptr<TPagesDlg> pages;
};

TEST_F(SidePanelStepping, TheHeartbeatStepsOnlyWhileIdleAndSendsOtherStatesBackToSetUp) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int32_t after;
  };
  const Case cases[] = {
      {"idle", [] {}, 6},
      {"touch design", [] { TouchUiActive = true; }, 21},
      {"profile dialog to come", [] { ProfileSelectAtStart = 2; }, 21},
      {"panel hidden", [&] { W().pLeft->hide(); }, 21},
      {"error box open", [] { SidePanelErrorPending = 1; }, 21},
      {"parameters dialog", [&] {
         pages = std::make_unique<TPagesDlg>();
         pages->show();
       }, 0},
      {"manual mode", [] { ZustandOp(PUSH, ZsManual); }, 0},
      {"homing", [] { ZustandOp(PUSH, ZsHoming); }, 21},
      {"sequencer", [] { ZustandOp(PUSH, ZsCommand); }, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaitingLeadIn();
    c.arrange();
    W().SidePanelStep();
    EXPECT_EQ(Side().GetState(), c.after);
    qvtest::BackToIdle();
    pages.reset();
    W().pLeft->show();
    TouchUiActive = false;
    ProfileSelectAtStart = 0;
    SidePanelErrorPending = 0;
  }
}

TEST_F(SidePanelStepping, ALeadInInterruptedByManualModeStartsOverOnceIdle) {
  WaitingLeadIn();
  ZustandOp(PUSH, ZsManual);
  W().SidePanelStep();
  ASSERT_EQ(Side().GetState(), 0);
  ZustandOp(POP, 0);
  ControllerOffline = 1;  // the set-up then rests in the offline idle at once
  W().SidePanelStep();
  EXPECT_EQ(Side().GetState(), 74);
}

TEST_F(SidePanelStepping, TheReferenceRunIsOfferedOncePerArming) {
  MachineHomed = 0;
  WaitingLeadIn();
  answers = {QuestionCancel};
  W().SidePanelStep();
  W().SidePanelStep();
  EXPECT_EQ(Kinds(), std::vector<int32_t>{3});
  EXPECT_EQ(Side().GetState(), 21) << "no step while the offer holds the machine";

  // A press of a jog button while unreferenced arms it again; refusing the run lets the
  // side panel take its step.
  W().FahrenButton(W().BtnXPlusSlow, Qt::LeftButton);
  answers = {QuestionNo};
  W().SidePanelStep();
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{3, 3}));
  EXPECT_EQ(Side().GetState(), 6);

  // A limit error in a side-panel move arms it too.
  qvtest::BackToIdle();
  MachineHomed = 1;
  W().ReferenceAsked = 1;
  WaitingLeadIn();
  ControllerErrorNo = 33;
  W().SidePanelStep();
  EXPECT_EQ(errors, std::vector<int32_t>{233});
  EXPECT_EQ(W().ReferenceAsked, 0);
  EXPECT_EQ(MachineHomed, 0);
  EXPECT_EQ(Side().GetState(), 0);
}

}  // namespace
