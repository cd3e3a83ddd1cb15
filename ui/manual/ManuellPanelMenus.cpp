// The manual dialog's save and approach menus (or the touch design's menu panels).
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"

namespace {

// Toggles one menu panel of the touch design and hides the other.
void ToggleMenuPanel(QWidget* shown, QWidget* other) {
  if (other) other->hide();
  if (!shown) return;
  shown->setVisible(!shown->isVisible());
  shown->raise();
}

}  // namespace

// The menus pop up beside the right edge of their picture.
void TManuellPanel::SpeichernButtonClick() {
  if (UserLevelsOn && CurrentUserLevel == 0) {
    if (Quorvex) Quorvex->ShowNotPermitted();
    return;
  }
  if (TouchUiActive) {
    ToggleMenuPanel(pSpeichernMenue, pAnfahrenMenue);
    return;
  }
  const QPoint at(x() + Panel5->x() + ImageSpeichernEnabled->x() + ImageSpeichernEnabled->width() + 5,
                  y() + Panel5->y() + ImageSpeichernEnabled->y() + SpeichernButton->height() / 2);
  SpeichernMenu->popup(at);
}

void TManuellPanel::AnfahrenButtonClick() {
  if (MachineNotReady()) {
    ControllerErrorNo = 14;
    return;
  }
  if (TouchUiActive) {
    ToggleMenuPanel(pAnfahrenMenue, pSpeichernMenue);
    return;
  }
  const QPoint at(x() + Panel5->x() + ImageAnfahrenEnabled->x() + ImageAnfahrenEnabled->width() + 5,
                  y() + Panel5->y() + ImageAnfahrenEnabled->y() + AnfahrenButton->height() / 2);
  AnfahrenMenu->popup(at);
}

void TManuellPanel::Panel5Click() {
  if (pSpeichernMenue) pSpeichernMenue->hide();
  if (pAnfahrenMenue) pAnfahrenMenue->hide();
}

void TManuellPanel::PopupClick(QObject* sender) {
  if (MachineNotReady()) {
    ControllerErrorNo = 14;
    return;
  }
  auto* item = qobject_cast<QAction*>(sender);
  if (!item) return;
  const int32_t kind = item->data().toInt();
  if (!SpeichernMenu->actions().contains(item)) {
    MoveToZeropoint(kind);
    KeepMoveOnRelease = 1;
    return;
  }
  SetZeropoint(kind);
  // Setting a Z zero is followed by the tool lift, which the key release must not stop.
  if ((kind == 0 || kind == 4) && ParamTable[P::TLIFT].value != 0) KeepMoveOnRelease = 1;
  // The depths are no zero point: they store nothing.
  if (kind == 6 || kind == 7) return;
  if (pGXX->isVisibleTo(this)) StoreSetZeroIntoWorkOffset(false);
}

// The zero point just set becomes the active work offset's.
void TManuellPanel::StoreSetZeroIntoWorkOffset(bool refreshPositions, bool showWorkOffset) {
  ParamsModified = 1;
  WorkOffsetStoring = 1;
  WorkOffsetUpdating = 1;
  StoreWorkOffset(ActiveWorkOffset);
  WorkOffsetUpdating = 0;
  WorkOffsetStoring = 0;
  if (refreshPositions) PositionRefreshRequest = 1;
  if (showWorkOffset) bMultipleZeroClick();
  ActiveZeroX = ParamTable[P::UX].value;
  ActiveZeroY = ParamTable[P::UY].value;
  ActiveZeroZ = ParamTable[P::UZ].value;
  for (int a = 0; a < 4; ++a) ShowManualPosition(a);
  RefreshWorkOffsetFields();
}
