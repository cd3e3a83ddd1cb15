#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/LanguageTexts.h"
#include "components/ColorBut.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "run/JobRun.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/Stopwatch.h"
#include "ui/aux/ServiceFunctions.h"

namespace {

// The touch window shown with a job loaded, the texts of the run display set, and the job
// run played by the test through the least job-run dialog.
class MirrorTick : public TouchWindowTest {
 public:
  void SetUp() override {
    TouchWindowTest::SetUp();
    SetText(6, 63, "Job läuft");
    SetText(6, 127, "Einzelschritt");
    SetText(6, 214, "Job unterbrochen");
    SetText(6, 225, "Weiter mit Start");
    classic->JobLoaded = 1;
    ShowTouch();
    touch->MirrorTimerTimer();  // the first idle display
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) touch->MirrorTimerTimer();
  }
  void StartRun() {
    dialog = std::make_unique<TPlottenPanel>();
    dialog->Label1->setText("Zeile 12 / 400");
    dialog->Label2->setText("3 %");
    dialog->Label4->setText("100 %");
    dialog->Label6->setText("90 %");
    classic->JobRunning = 1;
  }
  // The job run's end without a pause: it clears the idle latch and marks the end.
  void EndRun() {
    classic->JobRunning = 0;
    touch->IdleShown = 0;
    touch->JobEnded = 1;
    dialog.reset();
  }
  QString Caption(const char* label) const { return touch->Text(label)->text(); }

  std::unique_ptr<TPlottenPanel> dialog;
};

TEST_F(MirrorTick, TheRunningDisplayLocksOncePerRunAndMirrorsTheDialog) {
  StartRun();
  Tick();
  EXPECT_EQ(touch->RunControlsLocked, 1);
  EXPECT_FALSE(touch->cbMainMenue->isEnabled());
  EXPECT_EQ(touch->cbMainMenue->Color(), QColor(128, 128, 128));
  EXPECT_FALSE(Im("ImageDateiOeffnen")->isEnabled());
  EXPECT_TRUE(Shown("pJobFortschritt"));
  EXPECT_FALSE(Shown("ImageStart"));
  EXPECT_TRUE(Shown("ImageStartDisabled"));
  EXPECT_TRUE(Shown("ImageStartAbDisabled"));
  EXPECT_TRUE(Shown("ImageStop"));
  EXPECT_EQ(Caption("lFortschritt"), "Zeile 12 / 400");
  EXPECT_EQ(Caption("lFortschrittGrafik"), "Zeile 12 / 400");
  EXPECT_EQ(Caption("lProzentArbeitsProzess"), "3 %");
  EXPECT_EQ(Caption("lProzentVorschub"), "100 %");
  EXPECT_EQ(Caption("lProzentSpindelDrehzahl"), "90 %");
  EXPECT_EQ(Caption("lArbeitsProzessLaeuft"), "Job läuft");
  // Locked once: a control enabled again during the run stays so; the labels still follow.
  Im("ImageDateiOeffnen")->setEnabled(true);
  dialog->Label2->setText("4 %");
  Tick();
  EXPECT_TRUE(Im("ImageDateiOeffnen")->isEnabled());
  EXPECT_EQ(Caption("lProzentArbeitsProzessGrafik"), "4 %");
}

// Run cycles from start to the next idle display.
struct Cycle {
  const char* name;
  int32_t resume;
  void (*play)(MirrorTick& t, TFNewQuorvex& w, std::unique_ptr<TPlottenPanel>& d);
  const char* frontPause;  // the pause-stack picture in front at the end
  bool progressLabels;     // the graphic page's progress labels are up at the end
};

class RunCycles : public MirrorTick, public testing::WithParamInterface<Cycle> {
 public:
  void Play() { GetParam().play(*this, *touch, dialog); }
};

TEST_P(RunCycles, EndAsThePicturesSay) {
  ParamTable[P::RESUME].value = GetParam().resume;
  Play();
  EXPECT_TRUE(Im(GetParam().frontPause)->InFront()) << GetParam().frontPause;
  for (const char* label : {"lProzentArbeitsProzessGrafik", "lArbeitsProzessLaeuftGrafik", "lFortschrittGrafik"})
    EXPECT_EQ(Shown(label), GetParam().progressLabels) << label;
  // The idle display was reset once: the menu tab is usable again and the latch holds.
  EXPECT_TRUE(touch->cbMainMenue->isEnabled());
  EXPECT_EQ(touch->cbMainMenue->Color(), QColor(192, 192, 192));
  touch->pbMainMenue->setEnabled(false);
  Tick();
  EXPECT_FALSE(touch->pbMainMenue->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, RunCycles,
    testing::Values(
        Cycle{"EndsWithResumeOn", 1,
              [](MirrorTick& t, TFNewQuorvex& w, auto&) {
                t.StartRun();
                t.Tick(3);
                t.EndRun();
                t.Tick();
                EXPECT_TRUE(w.Image("ImageStart")->InFront());
                EXPECT_TRUE(w.Image("ImageStart")->isEnabled());
                EXPECT_TRUE(w.Image("ImageStopDisabled")->InFront());
                EXPECT_EQ(w.JobEnded, 0);
              },
              "ImageStartPauseRot", false},
        Cycle{"EndsWithResumeOff", 0,
              [](MirrorTick& t, TFNewQuorvex&, auto&) {
                t.StartRun();
                t.Tick(3);
                t.EndRun();
                t.Tick();
              },
              "ImageStartPauseDisabled", false},
        Cycle{"StoppedFromTheTouchWindow", 1,
              [](MirrorTick& t, TFNewQuorvex& w, auto& d) {
                t.StartRun();
                t.Tick(2);
                w.StopLatched = 1;
                t.Tick();
                t.EndRun();
                w.JobEnded = 0;  // a stopped job is no normal end
                d.reset();
                t.Tick();
                EXPECT_EQ(w.StopLatched, 0);
                EXPECT_EQ(w.ResumeEnabled, 0);
                EXPECT_FALSE(w.Image("ImageStartPauseRot")->isVisibleTo(&w));
              },
              "ImageStartPauseDisabled", false},
        Cycle{"PausedThenContinued", 1,
              [](MirrorTick& t, TFNewQuorvex& w, auto&) {
                Printing3DActive = 1;  // where "Fortsetzen" first pauses
                t.StartRun();
                t.Tick(2);
                w.PausePressed = 1;
                t.Tick(4);
                // "Fortsetzen" pressed exactly once: the first press pauses.
                EXPECT_EQ(JobPaused, 1);
                EXPECT_EQ(JobRunRequest, 0);
                t.classic->JobRunning = 0;  // the paused run waits
                t.Tick(2);
                EXPECT_EQ(w.Text("lArbeitsProzessLaeuft")->text(), "Job unterbrochen");
                EXPECT_TRUE(w.Image("ImageStartPauseRot")->InFront());
                // The operator continues with the start picture: "Neustart" pressed once.
                w.PausePressed = 0;
                w.StartPressed = 1;
                w.RunDialogButtonPressed = 0;
                t.classic->JobRunning = 1;
                t.Tick(3);
                EXPECT_EQ(JobRunRequest, 3);  // "Neustart"
                EXPECT_EQ(w.StartPressed, 0);
                JobPaused = 0;
                Printing3DActive = 0;
                t.EndRun();
                t.Tick();
              },
              "ImageStartPauseRot", false},
        Cycle{"SingleStepsWaitAndStep", 0,
              [](MirrorTick& t, TFNewQuorvex& w, auto& d) {
                t.StartRun();
                d->CBEinzelschritt->setChecked(true);
                w.SingleStep = 1;
                d->WeiterBtn->setEnabled(false);  // a step runs
                t.Tick(2);
                EXPECT_FALSE(w.Image("ImageStart")->isEnabled());
                EXPECT_TRUE(w.Image("ImageStartDisabled")->InFront());
                EXPECT_EQ(w.Text("lArbeitsProzessLaeuft")->text(), "Einzelschritt / Job läuft");
                d->WeiterBtn->setEnabled(true);  // waits for the next step
                t.Tick(2);
                EXPECT_TRUE(w.Image("ImageStart")->isEnabled());
                EXPECT_TRUE(w.Image("ImageStart")->InFront());
                EXPECT_TRUE(w.Image("ImageStartPauseRot")->InFront());
                EXPECT_EQ(w.Text("lArbeitsProzessLaeuft")->text(), "Einzelschritt / Weiter mit Start");
                EXPECT_FALSE(w.cbStopEinzelschritt->isHidden());
                d->WeiterBtn->setEnabled(false);
                t.Tick();
                EXPECT_FALSE(w.Image("ImageStart")->isEnabled());
                w.SingleStep = 0;
                t.EndRun();
                t.Tick();
              },
              "ImageStartPause", false},
        Cycle{"ARepetitionStarts", 0,
              [](MirrorTick& t, TFNewQuorvex& w, auto&) {
                t.StartRun();
                t.Tick(2);
                t.EndRun();
                w.RepeatRunStarted = 1;
                t.Tick();
                EXPECT_EQ(w.RepeatRunStarted, 0);
                EXPECT_FALSE(w.Image("ImageStart")->isVisibleTo(&w));
                EXPECT_TRUE(w.Image("ImageStartDisabled")->isVisibleTo(&w));
                // The stop picture stays usable for the repetition.
                EXPECT_TRUE(w.Image("ImageStop")->isVisibleTo(&w));
              },
              "ImageStartPauseDisabled", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MirrorTick, WindowStateMinimisedStaysNormalIsMaximised) {
  touch->setWindowState(Qt::WindowNoState);
  Tick();
  EXPECT_EQ(touch->windowState(), Qt::WindowMaximized);
  touch->setWindowState(Qt::WindowMinimized);
  Tick();
  EXPECT_EQ(touch->windowState(), Qt::WindowMinimized);
}

TEST_F(MirrorTick, RequestsAndFlagsActOnTheNextTick) {
  TouchUiActive = true;
  TestWindowClosed = 1;
  StopwatchShowPending = 1;
  touch->TextsReloadRequest = 1;
  ControllerOffline = 1;
  MachineStopLatched = 1;
  touch->EnableOperationImages(false);
  ASSERT_TRUE(Shown("ImageExitDisabled"));
  TPosInfo positions;
  positions.show();
  Tick();
  EXPECT_EQ(TestWindowClosed, 0);
  EXPECT_FALSE(Shown("ImageExitDisabled"));
  EXPECT_EQ(StopwatchShowPending, 0);
  EXPECT_TRUE(Shown("pUhr"));
  EXPECT_EQ(touch->TextsReloadRequest, 0);
  EXPECT_TRUE(Shown("ImageOffline"));
  EXPECT_TRUE(Shown("ImageNotAus"));
  EXPECT_FALSE(positions.isVisible());
  EXPECT_EQ(touch->PosInfoHidden, 1);
  positions.show();  // hidden once only
  ControllerOffline = 0;
  MachineStopLatched = 0;
  Tick();
  EXPECT_TRUE(positions.isVisible());
  EXPECT_FALSE(Shown("ImageOffline"));
  EXPECT_FALSE(Shown("ImageNotAus"));
}

TEST_F(MirrorTick, ReferenceChangesRefreshThePositionsOnce) {
  TouchUiActive = true;
  touch->ShowMachineCoords = 1;
  DisplayedPosition[0] = 12345;
  MachineHomed = 1;
  Tick();
  EXPECT_EQ(touch->ShownReferenced, 1);
  EXPECT_EQ(touch->RPosX->text().trimmed(), "12.345");
}

// A box opened inside a beat runs its own loop; ticks that come meanwhile run neither the
// receive side nor the dispatcher, and beats go on once it has closed.
TEST_F(MirrorTick, ATickInsideABoxOfABeatDoesNotReenterTheHeartbeat) {
  FirmwareUpdateDue = 1;
  ZustandOp(PUSH, ZsFirmwarePrompt);
  int ticksInside = 0;
  int resultInside = -1;
  ModalAnswers answers([&](QDialog* d) {
    auto* box = static_cast<TFrage*>(d);
    SetRegInt(RegValueId::ErrorQuit, 1);  // a dispatch now would take this answer
    for (int i = 0; i < 3; ++i) {
      touch->MirrorTimerTimer();
      ++ticksInside;
    }
    resultInside = box->result();
    box->B2FrageClick();
    return box->result();
  });
  Tick();
  EXPECT_EQ(ticksInside, 3);
  EXPECT_EQ(resultInside, 0) << "a nested tick dispatched the remote answer";
  EXPECT_EQ(classic->TimerBusy, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  // Once the box has closed the next tick beats again.
  ZustandOp(PUSH, ZsStartNotice);
  Tick();
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

}  // namespace
