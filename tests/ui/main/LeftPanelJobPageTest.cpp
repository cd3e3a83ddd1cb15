// The job page's run controls and overrides, the display-mode switches of both pages, and the
// manual page's output switches with their lamps.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "run/JobRun.h"
#include "settings/UserLevels.h"
#include "tests/ui/main/LeftPanelFixture.h"

namespace {
using qvtest::LeftPanelTest;
using qvtest::Stack;
using States = std::vector<int32_t>;
using LeftPanelJobPage = LeftPanelTest;

// The lamp clicked as the mouse would.
void Press(THemisphereButton* lamp) { lamp->OnClick(lamp); }

std::vector<std::string> Since(const std::vector<std::string>& lines, size_t mark) {
  return {lines.begin() + std::min(mark, lines.size()), lines.end()};
}

TEST_F(LeftPanelJobPage, StopPauseResumeAndRestart) {
  plzustand = 100;
  Tick = 5000;
  W().ImageLeftJobStop->Click();
  EXPECT_EQ(W().StopGuard, 1);
  EXPECT_EQ(GuardTick, 5000);
  EXPECT_EQ(plzustand, 40);
  auto lines = protocol.WithoutTraces();
  EXPECT_EQ(Since(lines, lines.size() - 3),
            (std::vector<std::string>{"LeftPanel Plotten-Dialog Stop-Button", "Job canceled 7", "Cancel job"}));

  // A 3D print pauses on the first continue and resumes on the second; a stop in the pause
  // cancels and clears the mark.
  Printing3DActive = 1;
  plzustand = 100;
  JobRunRequest = 0;
  W().WeiterBtn->click();
  EXPECT_EQ(JobPaused, 1);
  EXPECT_EQ(plzustand, 40);
  EXPECT_EQ(JobRunRequest, 0);
  EXPECT_TRUE(protocol.Has("LeftPanel Plotten-Dialog Weiter-Button"));
  W().ImageLeftJobStart->Click();
  EXPECT_EQ(JobPaused, 0);
  EXPECT_EQ(JobRunRequest, 2);
  W().WeiterBtnClick();
  W().StopBtn->click();
  EXPECT_EQ(JobPaused, 0);
  EXPECT_TRUE(protocol.Has("Job canceled 8"));

  Printing3DActive = 0;
  JobRunRequest = 0;
  W().WeiterBtnClick();
  EXPECT_EQ(JobPaused, 0);
  EXPECT_EQ(JobRunRequest, 2);
  JobRunRequest = 0;
  W().ImageReset->Click();
  EXPECT_EQ(JobRunRequest, 3);
  EXPECT_TRUE(protocol.Has("LeftPanel Plotten-Dialog Neustart-Button"));
}

TEST_F(LeftPanelJobPage, OverridesWithSpindleOverridesOffWhile3DPrinting) {
  struct Case {
    QPushButton* TQuorvex::*button;
    uint8_t printing;
    int32_t request;
  } const cases[] = {
      {&TQuorvex::BtnFOMinus, 0, -1}, {&TQuorvex::BtnFOPlus, 0, 1}, {&TQuorvex::BtnSOMinus, 0, -2},
      {&TQuorvex::BtnSOPlus, 0, 2},   {&TQuorvex::BtnFOPlus, 1, 1}, {&TQuorvex::BtnSOPlus, 1, 0},
      {&TQuorvex::BtnSOMinus, 1, 0},
  };
  for (const Case& c : cases) {
    Printing3DActive = c.printing;
    JobOverrideRequest = 0;
    (W().*c.button)->click();
    EXPECT_EQ(JobOverrideRequest, c.request) << (W().*c.button)->objectName().toStdString() << " " << int(c.printing);
  }
}

TEST_F(LeftPanelJobPage, DisplayModeSwitches) {
  MachinePosition[0] = 12345;
  ParamTable[P::UX].value = 10000;
  W().AbsoluteDisplay = 0;
  W().sbAbsolutRelativClick();
  EXPECT_EQ(W().AbsoluteDisplay, 1);
  EXPECT_TRUE(Shown(W().ImageAbsolut) && Shown(W().ImageJobAbsolut));
  EXPECT_FALSE(Shown(W().ImageRelativ) || Shown(W().ImageJobRelativ));
  EXPECT_EQ(W().RPosX->text(), "12.345");
  EXPECT_EQ(W().LeftJobPanelRPosX->text(), "12.345");
  W().ImageJobAbsolut->Click();
  EXPECT_EQ(W().AbsoluteDisplay, 0);
  EXPECT_TRUE(Shown(W().ImageRelativ) && Shown(W().ImageJobRelativ));
  EXPECT_EQ(W().RPosX->text(), " 2.345");
  // The job page's button shows the mode it switched to.
  W().sbJobAbsolutRelativ->click();
  EXPECT_EQ(W().sbJobAbsolutRelativ->text(), "A");
  EXPECT_EQ(W().RPosX->text(), "12.345");
  W().sbJobAbsolutRelativ->click();
  EXPECT_EQ(W().sbJobAbsolutRelativ->text(), "R");
  // The two small pictures set the mode without redrawing.
  W().Image6->Click();
  EXPECT_EQ(W().AbsoluteDisplay, 1);
  EXPECT_TRUE(Shown(W().ImageAbsolut));
  EXPECT_FALSE(Shown(W().ImageRelativ));
  EXPECT_EQ(W().RPosX->text(), " 2.345");
  W().Image7->Click();
  EXPECT_EQ(W().AbsoluteDisplay, 0);
  EXPECT_TRUE(Shown(W().ImageRelativ));
  W().ImageStopLoadClick();
  EXPECT_EQ(W().StopLoadRequest, 1);
}

TEST_F(LeftPanelJobPage, OutputSwitchesFollowTheRealOutputs) {
  const QColor lime(Qt::green), blue(Qt::blue);
  // The lamp checks the box, mirrors the handwheel page's twin and switches once.
  Press(W().alSpindelSignal);
  EXPECT_TRUE(W().SpindelSignal->isChecked());
  EXPECT_TRUE(W().HRSpindelSignal->isChecked());
  EXPECT_EQ(SpindleOn, 1);
  EXPECT_EQ(Stack(), (States{0, 5}));
  EXPECT_EQ(W().alSpindelSignal->FaceColor(), lime);
  qvtest::BackToIdle();
  W().HRSpindelSignal->setChecked(false);
  EXPECT_FALSE(W().SpindelSignal->isChecked());
  EXPECT_EQ(SpindleOn, 0);
  EXPECT_EQ(W().alSpindelSignal->FaceColor(), blue);
  qvtest::BackToIdle();

  // A switch the side panel refuses (busy, or offline) puts the boxes back.
  for (int refusal = 0; refusal < 2; ++refusal) {
    side.SidePanelState = refusal == 0 ? 300 : 0;
    ControllerOffline = refusal == 1;
    W().KuehlerSignal->setChecked(true);
    EXPECT_FALSE(W().KuehlerSignal->isChecked()) << refusal;
    EXPECT_FALSE(W().HRKuehlerSignal->isChecked()) << refusal;
    EXPECT_EQ(CoolantOn, 0) << refusal;
    EXPECT_EQ(W().alKuehlerSignal->FaceColor(), blue) << refusal;
  }
  side.SidePanelState = 6;
  ControllerOffline = 0;
  W().HRKuehlerSignal->setChecked(true);
  EXPECT_TRUE(W().KuehlerSignal->isChecked());
  EXPECT_EQ(CoolantOn, 1);
  EXPECT_EQ(W().alKuehlerSignal->FaceColor(), lime);
  qvtest::BackToIdle();

  // Emergency stop and open guard switch nothing on.
  SpindleOn = 0;
  MachineLocked = 1;
  W().SpindelSignal->setChecked(true);
  EXPECT_FALSE(W().SpindelSignal->isChecked());
  EXPECT_EQ(ControllerErrorNo, 14);
  MachineLocked = MachineStopLatched = 0;
  GuardOpen = 1;
  Press(W().alSpindelSignal);
  EXPECT_FALSE(W().SpindelSignal->isChecked());
  EXPECT_EQ(errors, (States{12}));
  EXPECT_EQ(SpindleOn, 0);
  GuardOpen = 0;

  // With user levels on and the machine-installer lock the spindle lamp stays blue.
  UserLevelsOn = 1;
  ParamTable[P::MATINST].value = 1;
  Press(W().alSpindelSignal);
  EXPECT_EQ(SpindleOn, 1);
  EXPECT_EQ(W().alSpindelSignal->FaceColor(), blue);
  UserLevelsOn = 0;
}

TEST_F(LeftPanelJobPage, PilotLaserLampRunsItsBox) {
  Press(W().alUsePilotLaser);
  EXPECT_TRUE(W().cbUsePilotLaser->isChecked());
  EXPECT_EQ(PilotLaserOn, 1);
  EXPECT_EQ(W().alUsePilotLaser->FaceColor(), QColor(Qt::green));
  qvtest::BackToIdle();
  W().OptionSwitchBusy = 1;
  W().cbUsePilotLaser->setChecked(false);
  EXPECT_EQ(PilotLaserOn, 1);
}

}  // namespace
