/*
 * Runs the heartbeat and mirrors state into the touch controls on each timer tick. One-shot
 * request flags are consumed: text reload, stopwatch, test-window close and exit. The position
 * display is refreshed when homing changes. Presses from the touch start and pause controls are
 * forwarded to the job-run dialog. Each tick then calls either RunningDisplay, which copies the
 * dialog's progress and locks the editing controls once, or IdleDisplay, which redoes the start,
 * pause and stop images once after each run. The watchdog turns the tick timer back on if it was
 * disabled.
 */
#include <QPushButton>

#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/PositionDisplay.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "components/ColorBut.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "run/JobRun.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {
// The main-menu box's colour: gray while locked during a run, silver when idle.
const QColor kGray(128, 128, 128);
const QColor kSilver(192, 192, 192);

QString Lang(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// Only visible widgets change, so a hidden box keeps its enabled state until it is shown.
void DisableWhenVisible(QWidget* w) {
  if (!w->isHidden()) w->setEnabled(false);
}
void EnableWhenVisible(QWidget* w) {
  if (!w->isHidden()) w->setEnabled(true);
}
}  // namespace

QString TFNewQuorvex::StepWaitingText() const { return Lang(6, 127) + " / " + Lang(6, 225); }

// The 5 ms tick: runs the heartbeat and mirrors the classic window's and the job-run
// dialog's state into the touch controls. The heartbeat's busy counter is left as it is, so
// a tick inside a box opened by a beat skips the receive side and the dispatcher.
void TFNewQuorvex::MirrorTimerTimer() {
  // Guard against re-entry: a tick delivered while this one is still running, for example from a
  // nested event loop, returns at once.
  if (tickRunning_) return;
  tickRunning_ = 1;
  // A window restored to its normal state is maximized again on the next tick.
  if (windowState() == Qt::WindowNoState) setWindowState(Qt::WindowMaximized);
  if (Quorvex) Quorvex->SystemTimerTimer();
  if (TextsReloadRequest) {
    // The flag is cleared before acting, so a request raised during the reload is kept for the
    // next tick.
    TextsReloadRequest = 0;
    LoadTexte(this);
    RefreshDisplay();
  }
  if (StopwatchShowPending) {
    StopwatchShowPending = 0;
    ShowStopwatch();
  }
  // Acts only when MachineHomed differs from the last shown value; it then redraws the four axis
  // displays with their current values.
  if (ShownReferenced != MachineHomed) {
    ShownReferenced = MachineHomed;
    for (int n = 0; n < 4; ++n) UpdatePositionDisplay(n, DisplayedPosition[n]);
    EnableGraphicControls(Quorvex && Quorvex->JobLoaded);
  }
  if (TestWindowClosed) {
    TestWindowClosed = 0;
    EnableOperationImages(true);
    EnableMenuBar(true);
  }
  TTouchImage* offline = Image("ImageOffline");
  // The offline image is shown only while the controller is offline, and show is called only when
  // the image is hidden.
  if (!ControllerOffline)
    offline->hide();
  else if (offline->isHidden())
    offline->show();
  // PosInfoHidden is set, so the window is hidden only the first time it is seen.
  if (PosInfo && !PosInfoHidden) {
    PosInfoHidden = 1;
    PosInfo->hide();
  }
  // Once RunDialogButtonPressed is set, no press is forwarded until that flag is cleared again.
  if (PlottenPanel && !RunDialogButtonPressed) {
    // Start pressed without pause while the dialog can reset becomes a reset click. Pause pressed
    // while the dialog can continue becomes a continue click, with the pause image set back to
    // normal.
    if (PlottenPanel->ResetBtn->isEnabled() && StartPressed && !PausePressed) {
      RunDialogButtonPressed = 1;
      StartPressed = 0;
      Text("lArbeitsProzessZuruecksetzen")->hide();
      Text("lArbeitsProzessZuruecksetzenGrafik")->hide();
      PlottenPanel->ResetBtnClick();
    } else if (PlottenPanel->WeiterBtn->isEnabled() && PausePressed) {
      RunDialogButtonPressed = 1;
      Image("ImageStartPauseRot")->hide();
      Image("ImageStartPauseDisabled")->hide();
      Image("ImageStartPause")->show();
      PlottenPanel->WeiterBtnClick();
    }
  }
  if (Quorvex && Quorvex->JobRunning)
    RunningDisplay();
  else
    IdleDisplay();
  Image("ImageNotAus")->setVisible(MachineStopLatched != 0);
  if (ExitRequested) {
    ExitRequested = 0;
    RunExit();
  }
  // CloseAfterMacro is not cleared here, so the close is retried on each tick until the state is
  // idle or job loaded.
  if (CloseAfterMacro) {
    const int32_t state = ZustandOp(REQUEST, 0);
    if (state == ZsIdle || state == ZsJobLoaded) CloseWindow();
  }
  tickRunning_ = 0;
}

void TFNewQuorvex::RunningDisplay() {
  JobRunSeen = 1;
  // Any RESUME value of 1 or more turns resume on, e.g. 0 gives 0 and 2 gives 1.
  ResumeEnabled = ParamTable[P::RESUME].value >= 1 ? 1 : 0;
  TTouchImage *start = Image("ImageStart"), *startLit = Image("ImageStartEnabled");
  QLabel *running = Text("lArbeitsProzessLaeuft"), *runningGraphic = Text("lArbeitsProzessLaeuftGrafik");
  // Single step has two phases. Waiting (continue enabled, start disabled) enables start and shows
  // the red pause and the waiting text. Running (continue disabled) disables start. The two Shown
  // flags swap, so each phase's changes happen once per change of phase.
  if (SingleStep && PlottenPanel) {
    Image("ImageStop")->show();
    if (PlottenPanel->WeiterBtn->isEnabled() && !start->isEnabled() && !SingleStepWaitShown) {
      SingleStepWaitShown = 1;
      SingleStepRunShown = 0;
      start->setEnabled(true);
      startLit->setEnabled(true);
      ShowInFront(start);
      EnableWhenVisible(cbStopEinzelschritt);
      ShowInFront(Image("ImageStartPauseRot"));
      PauseShown = 1;
      for (const char* name : {"ImageStartPauseDisabled", "ImageStartPause", "ImageStartPauseEnabled"})
        Image(name)->hide();
      Text("lArbeitsProzessZuruecksetzen")->show();
      Text("lArbeitsProzessZuruecksetzenGrafik")->show();
      const QString waiting = StepWaitingText();
      // The text is set only when it differs, so an unchanged label is not reset on every tick.
      if (running->text() != waiting) {
        running->setText(waiting);
        runningGraphic->setText(waiting);
      }
    } else if (!PlottenPanel->WeiterBtn->isEnabled() && !SingleStepRunShown) {
      SingleStepRunShown = 1;
      SingleStepWaitShown = 0;
      running->setText(Lang(6, 127) + " / " + Lang(6, 63));
      start->setEnabled(false);
      startLit->setEnabled(false);
      ShowInFront(Image("ImageStartDisabled"));
      DisableWhenVisible(cbStopEinzelschritt);
      ShowInFront(Image("ImageStartPause"));
    }
  }
  // The dialog's feed, spindle, percentage and progress labels are copied on every tick, each to
  // the plain label and its graphic twin.
  if (PlottenPanel) {
    Text("lProzentVorschub")->setText(PlottenPanel->Label4->text());
    Text("lProzentSpindelDrehzahl")->setText(PlottenPanel->Label6->text());
    Text("lProzentArbeitsProzess")->setText(PlottenPanel->Label2->text());
    Text("lProzentArbeitsProzessGrafik")->setText(PlottenPanel->Label2->text());
    Text("lFortschritt")->setText(PlottenPanel->Label1->text());
    Text("lFortschrittGrafik")->setText(PlottenPanel->Label1->text());
  }
  cbStopEinzelschritt->setVisible(SingleStep);
  // Outside single step, both running labels get the plain running text on every tick.
  if (!SingleStep) {
    running->setText(Lang(6, 63));
    runningGraphic->setText(Lang(6, 63));
  }
  if (!StopLatched) {
    Text("lProzentArbeitsProzessGrafik")->show();
    runningGraphic->show();
    Text("lFortschrittGrafik")->show();
  }
  // Everything below runs once; RunControlsLocked is not cleared in this file.
  if (RunControlsLocked) return;
  cbMainMenue->setEnabled(false);
  cbMainMenue->SetColor(kGray);
  RunControlsLocked = 1;
  for (const char* name : {"pGxxButtons", "pGrafikColorMenue", "ImageWerkzeug", "ImageParameter", "ImageProfilLaden",
                           "ImageDateiZuletztGeoeffnet", "ImageDateiOeffnen", "ImageEdit", "pbMainMenue"})
    Control(name)->setEnabled(false);
  if (ResumeEnabled) {
    ShowInFront(Image("ImageStartPause"));
    Image("ImageStartPauseRot")->hide();
    Image("ImageStartPauseDisabled")->hide();
  }
  Text("lArbeitsProzessZuruecksetzen")->hide();
  EnableMenuControls(false);
  // The progress panel is shown only while the graphic page is not.
  if (!GraphicPageShown) pJobFortschritt->show();
  pButtonsRight->setEnabled(true);
  Image("ImageStop")->setEnabled(true);
  start->hide();
  startLit->hide();
  Image("ImageStartDisabled")->show();
  DisableWhenVisible(cbStopEinzelschritt);
  Image("ImageStartAb")->hide();
  Image("ImageStartAbEnabled")->hide();
  Image("ImageStartAbDisabled")->show();
  Image("ImageStop")->show();
  Image("ImageStopDisabled")->hide();
}

void TFNewQuorvex::IdleDisplay() {
  // Enabled on every tick, before the early return.
  pGrafikColorMenue->setEnabled(true);
  // After the first idle pass, the rest runs again only once RunningDisplay has set JobRunSeen, so
  // a run followed by idle is handled once.
  if (IdleShown && !JobRunSeen) return;
  cbMainMenue->setEnabled(true);
  cbMainMenue->SetColor(kSilver);
  JobRunSeen = 0;
  IdleShown = 1;
  const bool loaded = Quorvex && Quorvex->JobLoaded;
  QLabel* const graphicLabels[] = {Text("lProzentArbeitsProzessGrafik"), Text("lArbeitsProzessLaeuftGrafik"),
                                   Text("lFortschrittGrafik")};
  TTouchImage* start = Image("ImageStart");
  // A hidden start image with a job loaded means a run's display is still up and needs resetting.
  if (start->isHidden() && loaded) {
    // A latched stop turns resume off and leaves only the disabled pause image.
    if (StopLatched) {
      Image("ImageStartPause")->hide();
      Image("ImageStartPauseEnabled")->hide();
      Image("ImageStartPauseRot")->hide();
      Image("ImageStartPauseDisabled")->show();
      for (QLabel* l : graphicLabels) l->hide();
      ResumeEnabled = 0;
      StopLatched = 0;
    }
    if (JobEnded) {
      // Both single-step phase flags are reset, so the next single-step run starts from its
      // waiting phase.
      JobEnded = SingleStepWaitShown = SingleStepRunShown = 0;
      ShowInFront(Image(ResumeEnabled ? "ImageStartPauseRot" : "ImageStartPauseDisabled"));
      Image("ImageStartPause")->hide();
      Image("ImageStartPauseEnabled")->hide();
      Image("ImageStartPauseDisabled")->show();
      for (QLabel* l : graphicLabels) l->hide();
    }
    for (const char* name : {"ImageWerkzeug", "ImageProfilLaden", "ImageEdit", "ImageParameter",
                             "ImageDateiZuletztGeoeffnet", "ImageDateiOeffnen"})
      Image(name)->setEnabled(true);
    StartPressed = 0;
    EnableMenuControls(true);
    pGxxButtons->setEnabled(true);
    start->setEnabled(true);
    Image("ImageStartEnabled")->setEnabled(true);
    ShowInFront(start);
    Image("ImageStartDisabled")->hide();
    EnableWhenVisible(cbStopEinzelschritt);
    // The stop images return to their idle look only when no pause or repeat is pending.
    if (!PausePressed && !JobPaused && !RepeatRunStarted) {
      Image("ImageStartAb")->show();
      Image("ImageStartAbDisabled")->hide();
      Image("ImageStop")->hide();
      Image("ImageStopEnabled")->hide();
      Image("ImageStopDisabled")->show();
    }
    pbMainMenue->setEnabled(true);
  }
  // Without a loaded job nothing further is changed.
  if (!loaded) return;
  EnableGraphicControls(true);
  // While paused, the red pause image and the waiting texts are shown; the text depends on whether
  // single step is on.
  if (PausePressed || JobPaused) {
    Image("ImageStartPauseRot")->show();
    PauseShown = 1;
    for (const char* name : {"ImageStartPauseDisabled", "ImageStartPause", "ImageStartPauseEnabled"})
      Image(name)->hide();
    const QString text = SingleStep ? StepWaitingText() : Lang(6, 214);
    Text("lArbeitsProzessLaeuft")->setText(text);
    Text("lArbeitsProzessLaeuftGrafik")->setText(text);
    for (const char* name : {"lArbeitsProzessZuruecksetzen", "lArbeitsProzessLaeuftGrafik", "lFortschrittGrafik",
                             "lProzentArbeitsProzessGrafik", "lArbeitsProzessZuruecksetzenGrafik"})
      Text(name)->show();
  } else if (RepeatRunStarted) {
    // The repeat flag is used up here, and start is shown as disabled.
    RepeatRunStarted = 0;
    start->hide();
    Image("ImageStartEnabled")->hide();
    Image("ImageStartDisabled")->show();
  } else {
    // Plain idle hides the progress panel and all run labels and offers start-from again.
    pJobFortschritt->hide();
    for (QLabel* l : graphicLabels) l->hide();
    Text("lArbeitsProzessZuruecksetzen")->hide();
    Text("lArbeitsProzessZuruecksetzenGrafik")->hide();
    Image("ImageStartAb")->show();
    Image("ImageStartAbDisabled")->hide();
  }
}

void TFNewQuorvex::MirrorWatchdogTimer() {
  // Re-enables the mirror timer only when it has been disabled; otherwise nothing changes.
  if (!MirrorTimer->Enabled()) MirrorTimer->SetEnabled(true);
}
