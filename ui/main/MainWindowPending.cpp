// Commands of this window that its later work builds. The creation, the heartbeat and
// the show timers already call them; each does nothing until its own work fills it in.
#include "ui/main/Quorvex.h"

#include "app/ProgramStateStack.h"
#include "operations/Homing.h"
#include "operations/PosMove.h"

void TQuorvex::Start1Click() {}
void TQuorvex::Referenz1Click() {}
// The keys, keypads and handwheel come with their own work; the stop requests of homing and
// position moves are taken here already.
void TQuorvex::KeyTimerTimer() {
  if (CurrentZustand == ZsHoming) HomingCheckStopEvents();
  if (CurrentZustand == ZsPosMove) PosMoveCheckStopEvents();
}
// No question is asked yet, so none was answered No.
bool TQuorvex::AskReferenceRun() { return true; }
void TQuorvex::ApplyPanelUnitLabels() {}
void TQuorvex::ProfilBtnClick() {}
void TQuorvex::SelectAllProfileItems(const QString&) {}
void TQuorvex::SetKeypadKeyCodes() {}
void TQuorvex::UpdatePreviewExtents() {}
void TQuorvex::SpannzangebtnClick() {}
