#include <QApplication>
#include <QLabel>
#include <string>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/WorkOffsets.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/PosMove.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"

uint8_t JobLoadActive = 0;
int32_t AngleScaleStep = 0;
uint8_t PointOneFromDevice = 0, PointTwoFromDevice = 0;
uint8_t SidePanelErrorPending = 0;
int32_t MonitorWidth = 0, MonitorLeft = 0, MonitorHeight = 0;
int32_t GuardTick = 0;
uint8_t ParamsModified = 0;
uint8_t GraphicsAccelerationOff = 0;

// The commands below are what the dispatcher, the boxes and the remote command call of the
// window. Where the preview, the job views or the toolbar they act on are still to come,
// they do what exists of them.

void TQuorvex::posbtnClick() { SetPositionMode = 1; }

// The preview comes with its own issue: no viewport to fit yet.
void TQuorvex::ResizePreview() {}

void TQuorvex::ShowNotPermitted() { AskOwnQuestion(this, 37); }

// The controller's errors of 400 and above wait until no box is open: a lost controller
// (402) while online goes offline, any other is shown.
void TQuorvex::ShowPendingControllerError() {
  if (BoxFormExists || ControllerErrorNo < 400) return;
  if (ControllerErrorNo == 402 && !ControllerOffline)
    GoOffline();
  else
    ShowError(ControllerErrorNo);
  ControllerErrorNo = 0;
}

void TQuorvex::bMultipleZeroClick() {
  MakeWorkOffsetActive((ActiveWorkOffset + 1) % 6);
  ActiveZeroX = ParamTable[P::UX].value;
  ActiveZeroY = ParamTable[P::UY].value;
  ActiveZeroZ = ParamTable[P::UZ].value;
}

namespace {
// The confirmation of a toolbar move (MOVEBCONFIRM): question 25 with the move's text.
bool ConfirmMove(QWidget* owner, int32_t section, int32_t id) {
  if (!ParamTable[P::MOVEBCONFIRM].value) return true;
  auto* box = new TFrage(owner);
  Frage = box;
  box->LFrage->setText(QString::fromStdString(GetText(3, 23) + " " + GetText(section, id)));
  box->DetailTextId = QStringLiteral("%1,%2").arg(section).arg(id);
  const int32_t answer = box->Ask(25);
  delete box;
  Frage = nullptr;
  return answer == QuestionOk;
}
}  // namespace

void TQuorvex::sbNullFahrenClick() {
  if (!ConfirmMove(this, 3, 31)) return;
  ProtocolLine("Nullpunkt-XY Button");
  if (ParamTable[P::USEMULTIPLE0].value) {
    ActivateWorkOffset(ActiveWorkOffset);
    ActiveZeroX = ParamTable[P::UX].value;
    ActiveZeroY = ParamTable[P::UY].value;
    ActiveZeroZ = ParamTable[P::UZ].value;
  }
  PosMoveKind = ParamTable[P::RAVENTO].value ? 8 : 1;
  ZustandOp(PUSH, ZsPosMove);
}

void TQuorvex::sbParkPositionClick() {
  if (!ConfirmMove(this, 6, 15)) return;
  ProtocolLine("Parken Button");
  PosMoveKind = 5;
  ZustandOp(PUSH, ZsPosMove);
}
