#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/StateDispatcher.h"
#include "app/ThreadedTimer.h"
#include "components/FormTimer.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "core/host/ReceivePump.h"
#include "operations/CommandSequencer.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/WindowsVersion.h"
#include "ui/main/Quorvex.h"

Serial TQuorvex::ControllerChannel;

namespace {
constexpr int32_t kGuardHoldMs = 200;

// 1 ms while the in-process control core is used, else 5 ms; SYSTIMER (1..20) overrides.
uint16_t HeartbeatInterval() {
  const int32_t configured = ParamTable[P::SYSTIMER].value;
  if (configured > 0) return static_cast<uint16_t>(configured);
  return UseInternalCore ? 1 : 5;
}
}  // namespace

void TQuorvex::StartHeartbeat() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    MonitorWidth = area.width();
    MonitorLeft = area.left();
    MonitorHeight = area.height();
  }
  IsWin10OrLater = GetWindowsVersionNumber() >= 100 ? 1 : 0;
  MmcssDisabled = ParamTable[P::RTNOMMPRIO].value;
  if (UseInternalCore) ControllerChannel.Open(0, 115200);
  // The first state: the sequencer's connection check.
  StartConnectionCheck();
  const uint16_t interval = HeartbeatInterval();
  ProtocolLineFormat("Systemtimer Interval : %d", interval);
  SystemTimer = new TThreadedTimer(this);
  SystemTimer->SetInterval(interval);
  SystemTimer->SetOnTimer([this](QObject*) { SystemTimerTimer(); });
  ShowTimerW2 = NewFormTimer(this, 100, &TQuorvex::ShowTimerW2Timer);
  ShowTimerW2->setObjectName("ShowTimerW2");
  ShowTimerW2->start();
}

void TQuorvex::StopHeartbeat() {
  if (ShowTimerW2) ShowTimerW2->stop();
  delete SystemTimer;
  SystemTimer = nullptr;
  if (UseInternalCore) ControllerChannel.Close();
}

// One beat. A beat that comes while an earlier one still runs (a modal box opened inside a
// state step runs its own loop) skips the receive side and the dispatcher. The counter is
// restored, never zeroed, so a nested beat cannot open the way for a third.
void TQuorvex::SystemTimerTimer() {
  Tick = static_cast<int32_t>(timeGetTime());
  if (DialogGuard && Tick - GuardTick > kGuardHoldMs) DialogGuard = 0;
  if (TimerBusy != 0) {
    ProtocolLineFormat("TimerFunc blockiert, act=%d", TimerBusy);
    return;
  }
  ++TimerBusy;
  ReceivePump();
  ZustandDispatch();
  --TimerBusy;
}

// The controller's errors of 400 and above wait until no box is open: a lost controller
// (402) while online goes offline, any other is shown.
void TQuorvex::ShowTimerW2Timer() {
  if (BoxFormExists || ControllerErrorNo < 400) return;
  if (ControllerErrorNo == 402 && !ControllerOffline)
    GoOffline();
  else
    ShowError(ControllerErrorNo);
  ControllerErrorNo = 0;
}
