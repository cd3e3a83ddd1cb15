// Commands of this window that its later work builds. The creation, the heartbeat and
// the show timers already call them; each does nothing until its own work fills it in.
#include "ui/main/Quorvex.h"

// No question is asked yet, so none was answered No.
bool TQuorvex::AskReferenceRun() { return true; }
void TQuorvex::ApplyPanelUnitLabels() {}
void TQuorvex::ProfilBtnClick() {}
void TQuorvex::SelectAllProfileItems(const QString&) {}
void TQuorvex::bLeftManuellClick() {}
void TQuorvex::SpindelSignalClick() {}
void TQuorvex::KuehlerSignalClick() {}
