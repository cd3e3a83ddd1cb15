/*
 * Serves a pending refresh request once. The flag is cleared first. Online controllers of variants
 * 2 to 5 get command 15 through the command state. The four axes are redrawn from MachinePosition
 * when a view shows them.
 */
#include "app/PositionRefresh.h"

#include "app/PositionDisplay.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "ui/aux/PosInfo.h"
#include <QFrame>

#include "ui/main/Quorvex.h"

int32_t PositionRefreshRequest = 0;

void ProcessPositionRefresh() {
  if (!PositionRefreshRequest) return;
  PositionRefreshRequest = 0;
  if (!ControllerOffline && ControllerVariant >= 2 && ControllerVariant <= 5) {
    CommandOp = 15;
    ZustandOp(PUSH, ZsCommand);
  }
  const bool leftPanel = Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisibleTo(Quorvex);
  if (!PositionDisplayShown && !leftPanel) return;
  for (int axis = 0; axis < 4; ++axis) UpdatePositionDisplay(axis, MachinePosition[axis]);
}
