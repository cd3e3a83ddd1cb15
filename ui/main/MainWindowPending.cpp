// Commands of this window that its later work builds. The creation, the heartbeat and
// the show timers already call them; each does nothing until its own work fills it in.
#include "ui/main/Quorvex.h"

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceivePump.h"
#include "operations/Homing.h"
#include "operations/PosMove.h"
#include "platform/Clock.h"

void TQuorvex::Start1Click() {}
void TQuorvex::Referenz1Click() {}
void TQuorvex::KeyTimerTimer() {
  Tick = static_cast<int32_t>(timeGetTime());
  ReceivePump();
  if (CurrentZustand == ZsHoming) HomingCheckStopEvents();
  if (CurrentZustand == ZsPosMove) PosMoveCheckStopEvents();
}
// No question is asked yet, so none was answered No.
bool TQuorvex::AskReferenceRun() { return true; }
void TQuorvex::ApplyPanelUnitLabels() {}
void TQuorvex::ProfilBtnClick() {}
void TQuorvex::SelectAllProfileItems(const QString&) {}
void TQuorvex::SetKeypadKeyCodes() {}
void TQuorvex::SpannzangebtnClick() {}
