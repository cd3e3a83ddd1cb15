// The heartbeat of the program, its periodic duties and the window's show, key and beep
// timers.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "app/ProgramGlobals.h"
#include "app/RecentFiles.h"
#include "app/ProgramStateStack.h"
#include "app/StateDispatcher.h"
#include "app/TextViewer.h"
#include "app/ModalForms.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "app/WindowCaption.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "core/engine/CoreSetupData.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "operations/SequencerPush.h"
#include "operations/ToolChange.h"
#include "operations/CommandSequencer.h"
#include "operations/WelcomeLogo.h"
#include "operations/Macro.h"
#include "operations/Homing.h"
#include "operations/PosMove.h"
#include "run/JobRunView.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryRemoteCommand.h"
#include "settings/RegistryRemoteValues.h"
#include "settings/StartPrg.h"
#include "settings/UserLevels.h"
#include "settings/RegistryValues.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/ProtocolRotation.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/SignalOutputFlags.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchHandOver.h"

// Set on the first beat that sees CoreFileAccessDenied, so the access notice is shown at most once
// per run.
uint8_t AccessFailureShown = 0;
uint8_t ExitFromTouch = 0;
// PreviewRebuilt makes the next beat reset the send and reply times to now and clear PreviewBusy.
// CloseAfterMacro makes the beat close the window as soon as the state is idle.
uint8_t PreviewRebuilt = 0, CloseAfterMacro = 0;
// The value 2 holds off SidePanelStep and makes ShowTimerW1Timer offer the profile choice once,
// after which it becomes 1.
int32_t ProfileSelectAtStart = 0;

namespace {
// The dialog, stop and key guards are cleared together once more than 200 ms have passed since
// GuardTick.
constexpr int32_t kGuardHoldMs = 200;
// Periods in milliseconds of the four housekeeping slots. A slot fires only when strictly more
// than its period has passed, so slot 0 fires at the earliest 101 ms after its last firing.
constexpr uint32_t kSlotPeriods[4] = {100, 1000, 10000, 60000};

// The tick at which each slot last fired. Because they start at 0, each slot fires on the first
// beat at which Tick exceeds its period.
uint32_t housekeepingStamps[4] = {0, 0, 0, 0};
int32_t lastPublishTick = 0;
uint8_t startOptionsShown = 0;
// The emergency-stop state last written as MachineReady. Because it starts at 0, nothing is
// written until a stop first becomes active.
uint8_t lastEmergencyStop = 0;

int32_t Param(int n) { return ParamTable[n].value; }
bool Idle() {
  // A loaded job still counts as idle: only the two resting states pass.
  const int32_t state = ZustandOp(REQUEST, 0);
  return state == ZsIdle || state == ZsJobLoaded;
}
bool Checked(const QCheckBox* box) { return box && box->isChecked(); }
bool DialogVisible() { return PagesDlg && PagesDlg->isVisible(); }

// A wrap of the 32-bit tick does no harm: only the difference is compared. The slot's
// elapsed milliseconds go to *elapsed when it fires.
bool SlotDue(int slot, uint32_t* elapsed = nullptr) {
  // Example: with a stamp of 4294967200 and a wrapped tick of 100, the unsigned difference is 196,
  // so a 100 ms slot still fires.
  const uint32_t now = static_cast<uint32_t>(Tick);
  const uint32_t since = now - housekeepingStamps[slot];
  if (since <= kSlotPeriods[slot]) return false;
  housekeepingStamps[slot] = now;
  if (elapsed) *elapsed = since;
  return true;
}

}  // namespace

bool EmergencyStopActive() { return MachineLocked || MachineStopLatched; }

// Runs one heartbeat. The numbered steps run in a fixed order, and the core (step 19) runs only
// after the start-up loading, guards, housekeeping and macro pushes of the same beat.
void TQuorvex::SystemTimerTimer() {
  // 1, 2
  Tick = GetTick();
  if (CoreFileAccessDenied.load() && !AccessFailureShown) {
    // Shown once, with the heartbeat held, so that its modal loop opens no second notice.
    AccessFailureShown = 1;
    // The heartbeat stays disabled and the window closes after the notice, so no later step of
    // this beat opens anything else.
    if (SystemTimer) SystemTimer->SetEnabled(false);
    StarterMeldung = new TStarterMeldung(this, QStringLiteral("KeineZugriffsrechte.txt"), 0, P::STARTERMELD);
    ShowModalForm(StarterMeldung);
    delete StarterMeldung;
    StarterMeldung = nullptr;
    close();
  }
  // 3: the job-run dialog's figures come with the job run's own window.
  // 4: the preview refresh timer, once a job is loaded.
  if (!GraphicTimer && JobLoaded) {
    GraphicTimer = new TThreadedTimer(qApp);
    GraphicTimer->SetEnabled(false);
    GraphicTimer->SetInterval(100);
    GraphicTimer->SetThreadPriority(tpNormal);
    GraphicTimer->SetOnTimer([this](QObject*) { GraphicTimerTimer(); });
  }
  // 5, 6, 7
  if (JobLoaded && ReloadRequest) {
    ReloadRequest = 0;
    ReloadFileName = QString::fromStdString(RecentFiles[0]);
    LoadJobByName(ReloadFileName);
  }
  // Once the window is being destroyed, the beat ends here and skips every step below.
  if (Destroying) return;
  // The start-up job is loaded only in ZsIdle, not in ZsJobLoaded, and only once, because the flag
  // is cleared first.
  if (StartupJobPending && ZustandOp(REQUEST, 0) == ZsIdle) {
    StartupJobPending = 0;
    LoadStartupJob();
  }
  // 8, 9
  if ((DialogGuard || StopGuard || KeyGuard) && Tick - GuardTick > kGuardHoldMs) DialogGuard = StopGuard = KeyGuard = 0;
  PeriodicHousekeeping();
  // 10: the session-start macro, with the position restore above it.
  if (MacroTable[1] && StartupCheckDone && StartMacroDone == 0) {
    PendingMacro = 1;
    ZustandOp(PUSH, ZsMacro);
    StartMacroDone = 1;
    if (PositionsRestored == 0 && Param(P::POSSPEICH)) {
      CommandOp = 1;
      ZustandOp(PUSH, ZsCommand);
    } else {
      PositionsRestored = 1;
    }
  } else if (!MacroTable[1]) {
    StartMacroDone = 1;
  }
  // 11, 12: option lamps.
  if (StartupCheckDone && CurrentZustand != ZsMacro && !startOptionsShown) {
    startOptionsShown = 1;
    alUsePilotLaser->hide();
    lUsePilotLaser->hide();
    // The pilot-laser lamp is shown if the laser box is ticked and a camera pointer output is
    // assigned, or if CBMLaser is ticked, UL is set and a dosing output is assigned.
    if (PagesDlg &&
        ((Checked(PagesDlg->cbLaser) && CameraPointerOutputAssigned) ||
         (Checked(PagesDlg->CBMLaser) && Param(P::UL) && DosingOutputAssigned))) {
      alUsePilotLaser->show();
      lUsePilotLaser->show();
    }
  }
  // Unlike the pilot laser, the measuring-device lamp follows the camera box on every beat, and
  // its text follows the lamp.
  if (PagesDlg && PagesDlg->cbKamera) {
    alUseMessgeraet->setVisible(PagesDlg->cbKamera->isChecked());
    lMessGeraetText->setVisible(alUseMessgeraet->isVisibleTo(this));
  }
  // 13, 14
  if (StartupCheckDone && !Preview) InitPreview(Param(P::GRAFACC) != 0);
  // The restore waits for an idle state and is retried on each beat until PositionsRestored is
  // set. Without POSSPEICH it is marked done at once.
  if (PositionsRestored == 0 && Param(P::POSSPEICH)) {
    if (Idle()) {
      CommandOp = 1;
      ZustandOp(PUSH, ZsCommand);
    }
  } else {
    PositionsRestored = 1;
  }
  // 15
  if (!TouchUiActive && StopwatchShowPending) {
    StopwatchShowPending = 0;
    ShowStopwatch();
  }
  // 16: the left panel follows LEFTP.
  const bool leftWanted = Param(P::LEFTP) != 0;
  // The panel is switched only while AngleScaleStep is below 1 and the classic design is on.
  // AbsoluteDisplay is then taken from MASCHKOATSTART.
  if (pLeft->isVisibleTo(this) != leftWanted && AngleScaleStep < 1 && !TouchUiActive) {
    LeftPanelShown = leftWanted;
    if (leftWanted) {
      pLeft->show();
      AbsoluteDisplay = Param(P::MASCHKOATSTART) != 0;
      ImageRelativ->setVisible(!AbsoluteDisplay);
      ImageAbsolut->setVisible(AbsoluteDisplay);
    } else {
      pLeft->hide();
    }
    AlignPanels();
    // JobLoaded is saved and written back around the preview rebuild, so the reload of the last
    // job depends on the value it had before the rebuild.
    if (JobLoaded) {
      const uint8_t loaded = JobLoaded;
      ReleasePreview();
      InitPreview(Param(P::GRAFACC) != 0);
      JobLoaded = loaded;
      if (JobLoaded) ReloadLastJob();
    }
  }
  // 17: the touch design, or the classic design's one-time settings.
  if (StartupCheckDone && TouchUiActive) {
    TFNewQuorvex* touch = FNewQuorvex;
    if (touch && touch->isVisible() && touch->RefocusRequest && Idle()) {
      touch->RefocusRequest = 0;
      touch->activateWindow();
    }
    if (touch && touch->isVisible() && !isMinimized() && touch->RestoreRequest) {
      touch->RestoreRequest = 0;
      touch->showMaximized();
      touch->raise();
      touch->activateWindow();
    }
    // The hand-over to the touch window waits until any start-up job has been loaded.
    if (!StartupJobPending) HandOverToTouchWindow();
  } else if (StartupCheckDone && !ClassicStartDone) {
    ClassicStartDone = 1;
    if (isMinimized()) showNormal();
    // The spindle and coolant lamps turn grey once the dialog's signal pages can say that
    // no output is assigned; until then both stay usable.
  }
  // 18
  if (PreviewRebuilt) {
    LastSendTime = Tick;
    LastReplyTime = Tick;
    PreviewRebuilt = 0;
    PreviewBusy = 0;
  }
  // 19: the core of the beat. A nested beat (a box opened inside a state step runs its own
  // loop) skips it; the counter is restored, never zeroed, so it cannot open the way for a third.
  if (TimerBusy != 0) {
    ProtocolLineFormat("TimerFunc blockiert, act=%d", TimerBusy);
  } else {
    ++TimerBusy;
    ReceivePump();
    ZustandDispatch();
    ServePendingCommandOp();
    SidePanelStep();
    --TimerBusy;
  }
  // 20
  const int32_t period = Param(P::POSTOREGISTRY);
  if (period > 0 && Tick - lastPublishTick > period) {
    lastPublishTick = Tick;
    PublishStatusToRegistry();
  }
  // 21
  if (Idle() && !ExitRequested && !DialogVisible() && !TouchUiActive && isVisible() && !isActiveWindow() &&
      QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr)
    activateWindow();
  // 22: the camera view comes with its own window.
  // 23
  if (Idle() && CloseAfterMacro) close();
}

// Steps the left manual panel. It does nothing before the start-up check, during exit, in the
// touch design, while the panel is hidden, or while the profile choice is pending.
void TQuorvex::SidePanelStep() {
  if (!StartupCheckDone || ExitRequested || TouchUiActive || !pLeft->isVisibleTo(this) || ProfileSelectAtStart == 2)
    return;
  if (isMinimized() && ClassicStartDone == 0) showNormal();
  TLeftManuellClass* side = LeftManuellClass;
  const bool idle = Idle();
  if (idle && !DialogVisible()) {
    if (PositionsRestored && CurrentUserLevel >= 0 && side) {
      // With the machine homed, stopped or offline, the panel steps unless a side-panel error is
      // pending. Otherwise a reference run is offered, and if the offer returns false the panel
      // steps all the same.
      if (MachineHomed || EmergencyStopActive() || ControllerOffline) {
        if (!SidePanelErrorPending) side->SidePanelStep();
      } else if (ReferenceAsked == 0) {
        // Offered once per arming: a press while unreferenced and the error handling re-arm it.
        ReferenceAsked = 1;
        if (!AskReferenceRun()) side->SidePanelStep();
      } else if (ControllerErrorNo > 0 && !SidePanelErrorPending) {
        side->SidePanelStep();
      }
    }
  } else {
    // While the machine is busy, the panel's own state is cleared, except during homing, command
    // and job-run states, which keep it.
    const int32_t state = CurrentZustand;
    if (side && state != ZsHoming && state != ZsCommand && state != ZsJobRun && side->GetState() != 0)
      side->ClearState();
  }
}

// Runs the four time slots in order on every beat unless HousekeepingHeld is set. Each slot keeps
// its own stamp, so several slots can fire on the same beat.
void TQuorvex::PeriodicHousekeeping() {
  if (HousekeepingHeld) return;
  uint32_t elapsed = 0;
  // Slot 0 passes its real elapsed milliseconds to AccumulateBDZ, so a late beat is counted in
  // full. MachineReady is written only when the stop state changes, as the inverse of that state.
  if (SlotDue(0, &elapsed)) {
    AccumulateBDZ(elapsed);
    const uint8_t stop = EmergencyStopActive() ? 1 : 0;
    if (stop != lastEmergencyStop) {
      lastEmergencyStop = stop;
      RegWriteValue(RegValueId::MachineReady, stop ? 0 : 1, 0, nullptr);
    }
    PollRegistryCommand();
    PollRegistryRemoteValues();
  }
  if (SlotDue(1)) {
    FoldBDZSeconds();
    StoreBDZ();
  }
  // Every 10 s the user level is expired, but only with user levels on, no StartPrg, PWDA above 0,
  // MATINST other than 1 and a user level other than 0.
  if (SlotDue(2)) {
    // The display stays awake through the desktop's own settings.
    if (UserLevelsOn && !StartPrg && Param(P::PWDA) > 0 && Param(P::MATINST) != 1 && CurrentUserLevel != 0)
      ExpireUserLevel();
  }
  if (SlotDue(3)) RotateProtocolFile();
}

void TQuorvex::PublishStatusToRegistry() {
  // The four reported axis positions are written as their own registry values, in axis order.
  const RegValueId ids[4] = {RegValueId::Pos_X, RegValueId::Pos_Y, RegValueId::Pos_Z, RegValueId::Pos_4};
  for (int a = 0; a < 4; ++a) RegWriteValue(ids[a], ReportedPosition[a], 0, nullptr);
}

void TQuorvex::ShowTimerW1Timer() {
  ShowToolChangeMessage();
  ShowPendingMoveMessage();
  if (ProfileSelectAtStart == 2) {
    ProfileSelectAtStart = 1;
    if (!(UserLevelsOn && CurrentUserLevel == 0)) ProfilBtnClick();
  }
  if (windowTitle().isEmpty()) SetOemTitle(Param(P::OEM));
  if (PendingReference && Idle()) {
    PendingReference = 0;
    Referenz1Click();
  }
  const bool manualShown = ManuellPanel && ManuellPanel->isVisible();
  // A pending start needs more than 10 counts of this timer, so at least 11 ticks. The count grows
  // while the manual panel is shown or the threshold is not reached, and once past it the start
  // waits only for the panel to close and an idle state.
  if (PendingStart && !manualShown && PendingStartTicks > 10) {
    if (Idle()) {
      PendingStart = 0;
      Start1Click();
    }
  } else if (PendingStart) {
    ++PendingStartTicks;
  }
}

void TQuorvex::ShowTimerW2Timer() {
  ShowPendingWelcome();
  ShowHomingMessage();
  ShowPosMoveMessage();
  ShowPendingControllerError();
  UpdateJobRunView();
  ShowPendingTestWindows();
}

namespace {
void SetActive(QTimer* timer, bool on) {
  if (on)
    timer->start();
  else
    timer->stop();
}
}  // namespace

// Switches all window timers on or off together. With freeFirstShowTimer the first show timer is
// deleted after being switched, and because the pointer is nulled, later calls skip it.
void TQuorvex::SetTimersEnabled(bool enable, bool freeFirstShowTimer) {
  ProtocolLine(enable ? "Enable timers" : "Disable timers");
  if (GraphicTimer && JobLoaded) GraphicTimer->SetEnabled(enable);
  if (ShowTimerW1) {
    SetActive(ShowTimerW1, enable);
    if (freeFirstShowTimer) {
      delete ShowTimerW1;
      ShowTimerW1 = nullptr;
    }
  }
  if (ShowTimerW2) SetActive(ShowTimerW2, enable);
  if (KeyTimerW) SetActive(KeyTimerW, enable);
  if (SystemTimer) SystemTimer->SetEnabled(enable);
}

void TQuorvex::RequestBeep(int32_t kind) {
  if (!Param(P::PLAYBEEP)) return;
  // Kinds other than 1 and 2 keep the last values. Since BeepTimerTimer zeroes them after each
  // beat, such a kind starts the timer without a sound.
  if (kind == 1) BeepFrequency = 2000, BeepDuration = 500;
  if (kind == 2) BeepFrequency = 500, BeepDuration = 1000;
  BeepTimer->start();
}

// The desktop has one beep: the two kinds sound alike.
void TQuorvex::BeepTimerTimer() {
  // The beep timer is stopped first, so each request sounds at most once.
  BeepTimer->stop();
  if (BeepFrequency && BeepDuration) QApplication::beep();
  BeepFrequency = BeepDuration = 0;
}
