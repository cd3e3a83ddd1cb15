#include "ui/main/CriticalAreaSwitch.h"

#include <QWidget>

#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
void ShowCriticalAreaPictures(TQuorvex& w, int32_t state) {
  const bool showOn = state == 2, showOff = state == 1;
  w.imKritischerBereichAn->setVisible(showOn);
  w.imKritischerBereichAus->setVisible(showOff);
  if (showOn) w.imKritischerBereichAn->raise();
  if (showOff) w.imKritischerBereichAus->raise();
  w.imKritischerBereichDeaktiviert->hide();
  if (TouchUiActive && FNewQuorvex) {
    if (auto* touchOn = FNewQuorvex->findChild<QWidget*>("imKritischerBereichAn")) touchOn->setVisible(showOn);
    if (auto* touchOff = FNewQuorvex->findChild<QWidget*>("imKritischerBereichAus")) touchOff->setVisible(showOff);
  }
}
}  // namespace

void SwitchCriticalArea(TQuorvex& w, CriticalAreaSender& sender, int32_t& stateBefore) {
  const int32_t before = w.CriticalAreaState;
  if (before < 0 || before > 2) return;
  w.CriticalAreaState = before == 2 ? 1 : before == 1 ? 2 : 0;
  ShowCriticalAreaPictures(w, w.CriticalAreaState);
  // A second click before the first line went keeps the first click's picture to go back to.
  if (sender.Command != CriticalAreaSender::kOn && sender.Command != CriticalAreaSender::kOff) stateBefore = before;
  sender.Request(before == 1);
}

bool StepCriticalAreaSender(TQuorvex& w, CriticalAreaSender& sender, int32_t& stateBefore) {
  const bool waitingForReply = sender.Command == CriticalAreaSender::kSent;
  const bool keep = sender.Step(ReplyReceived, Tick, ParamTable[P::TOP].value,
                                [](const char* line) { TQuorvex::ControllerChannel.SendString(line); });
  if (keep) return true;
  if (waitingForReply && !ReplyReceived && stateBefore >= 0) {
    w.CriticalAreaState = stateBefore;
    ShowCriticalAreaPictures(w, w.CriticalAreaState);
    ProtocolLine("Critical area switch not confirmed by the controller");
  }
  stateBefore = -1;
  return false;
}

// The line is only named here: the 5 ms sender sends it once a real reply has freed the
// channel, so that no state machine waiting for its own reply is answered by a forged one.
void TQuorvex::imKritischerBereichAnClick() {
  SwitchCriticalArea(*this, CriticalArea, CriticalAreaStateBefore);
  if (CriticalAreaTimer) CriticalAreaTimer->SetEnabled(true);
}

void TQuorvex::CriticalAreaTick() {
  if (!StepCriticalAreaSender(*this, CriticalArea, CriticalAreaStateBefore) && CriticalAreaTimer)
    CriticalAreaTimer->SetEnabled(false);
}

void TQuorvex::CriticalAreaQuietCheck(int32_t limit) {
  if (!CriticalArea.CheckQuiet(limit, Tick) && CriticalAreaTimer) CriticalAreaTimer->SetEnabled(false);
}
