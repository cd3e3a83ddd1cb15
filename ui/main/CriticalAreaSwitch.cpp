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

// The switch turns monitoring on from off and off from on; with no area it is switched off.
// The line is only named here: the 5 ms sender sends it once a real reply has freed the
// channel, so that no state machine waiting for its own reply is answered by a forged one.
void TQuorvex::imKritischerBereichAnClick() {
  const int32_t before = CriticalAreaState;
  if (before >= 0 && before <= 2) {
    const bool on = before == 1;
    CriticalAreaState = before == 2 ? 1 : before == 1 ? 2 : 0;
    ShowCriticalAreaPictures(*this, CriticalAreaState);
    // A second click before the first line went keeps the first click's picture to go back to.
    if (CriticalArea.Command != CriticalAreaSender::kOn && CriticalArea.Command != CriticalAreaSender::kOff)
      CriticalAreaStateBefore = before;
    CriticalArea.Request(on);
  }
  if (CriticalAreaTimer) CriticalAreaTimer->SetEnabled(true);
}

void TQuorvex::CriticalAreaTick() {
  const bool waitingForReply = CriticalArea.Command == CriticalAreaSender::kSent;
  const bool keep = CriticalArea.Step(ReplyReceived, Tick, ParamTable[P::TOP].value,
                                      [](const char* line) { ControllerChannel.SendString(line); });
  if (keep) return;
  if (CriticalAreaTimer) CriticalAreaTimer->SetEnabled(false);
  if (waitingForReply && !ReplyReceived && CriticalAreaStateBefore >= 0) {
    // A safety watch must not look switched when the controller never confirmed it.
    CriticalAreaState = CriticalAreaStateBefore;
    ShowCriticalAreaPictures(*this, CriticalAreaState);
    ProtocolLine("Critical area switch not confirmed by the controller");
  }
  CriticalAreaStateBefore = -1;
}

void TQuorvex::CriticalAreaQuietCheck(int32_t limit) {
  if (!CriticalArea.CheckQuiet(limit, Tick) && CriticalAreaTimer) CriticalAreaTimer->SetEnabled(false);
}
