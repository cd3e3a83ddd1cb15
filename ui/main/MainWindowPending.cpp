// Commands of this window that its later work builds. The creation, the heartbeat and
// the show timers already call them; each does nothing until its own work fills it in.
#include "ui/main/Quorvex.h"

void TQuorvex::ProfilBtnClick() {}
