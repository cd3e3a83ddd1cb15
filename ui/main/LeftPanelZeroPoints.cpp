// The left panel's positioning: the go-to page, the go-to-zero strip, the set-zero pictures,
// the work-offset table and the handwheel page's function buttons.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/LeftPanelFacts.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"

namespace {
// The axis must be 0 to 3 (X, Y, Z, fourth); there is no bounds check.
int32_t ZeroOf(int axis) {
  static const int kZero[4] = {P::UX, P::UY, P::UZ, P::X4U};
  return ParamTable[kZero[axis]].value;
}

void Front(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
}

// The same check box of the manual dialog, so that both windows agree.
void Mirror(const QCheckBox* box) {
  // The twin is found by object name. If no twin has that name, nothing changes.
  if (!box || !ManuellPanel) return;
  if (auto* twin = ManuellPanel->findChild<QCheckBox*>(box->objectName())) twin->setChecked(box->isChecked());
}
}  // namespace

// The machine radio shows absolute positions and the workpiece radio shows positions minus the
// zero point. The third radio clears the fields, and with no radio checked they stay unchanged.
// For example, a position of 12500 with a zero of 2500 gives 10.0 before unit conversion.
void TQuorvex::FillGoToFields() {
  TVarEdit* const fields[4] = {vGezPosX, vGezPosY, vGezPosZ, vGezPos4};
  const bool machine = RadioButton4 && RadioButton4->isChecked();
  const bool workpiece = RadioButton5 && RadioButton5->isChecked();
  if (!machine && !workpiece && !(RadioButton6 && RadioButton6->isChecked())) return;
  for (int a = 0; a < 4; ++a) {
    if (!fields[a]) continue;
    double mm = 0;
    if (machine) mm = GetAxisPosition(a) / 1000.0;
    // The subtraction is done in 64 bits so that a position minus a zero point cannot overflow
    // int32.
    if (workpiece) mm = (int64_t{GetAxisPosition(a)} - ZeroOf(a)) / 1000.0;
    fields[a]->SetInitialWert(machine || workpiece ? LengthToDisplayUnit(mm) : 0.0);
  }
}

void TQuorvex::RadioButton4Click() { FillGoToFields(); }
void TQuorvex::RadioButton5Click() { FillGoToFields(); }
void TQuorvex::RadioButton6Click() { FillGoToFields(); }

void TQuorvex::LeftGezStartBtnClick() {
  // The field being edited commits its value when it loses the focus.
  if (Panel14) Panel14->setFocus();
  if (LeftManuellClass) LeftManuellClass->MoveToZeropoint(30);
}

void TQuorvex::cbKeineKuehlungClick() { Mirror(cbKeineKuehlung); }
void TQuorvex::cbKeineSpindelClick() { Mirror(cbKeineSpindel); }

void TQuorvex::bFahrenXClick(QObject* sender) {
  // Either the normal or the lit image of a button maps to the same move kind; bFahrenXYZ has no
  // lit image. An unmatched sender does nothing.
  struct Kind {
    QObject *a, *b;
    int32_t kind;
  } const kinds[] = {{bFahrenXYZ, nullptr, 0},          {bFahrenXY, bFahrenXYEnabled, 1},
                     {bFahrenX, bFahrenXEnabled, 2},    {bFahrenY, bFahrenYEnabled, 3},
                     {bFahrenZ, bFahrenZEnabled, 4},    {bFahrenP, bFahrenPEnabled, 5},
                     {bFahrenBlk, bFahrenBlkEnabled, 20}, {bFahren4, bFahren4Enabled, 10}};
  for (const Kind& k : kinds)
    if (sender && (sender == k.a || sender == k.b)) {
      if (LeftManuellClass) LeftManuellClass->MoveToZeropoint(k.kind);
      PanelMoveActive = 1;  // a key release must not stop this move
      return;
    }
}

void TQuorvex::bMainNullenXClick(QObject* sender) {
  // During an emergency stop no zero is set, but the work-offset store below still runs while
  // bMultipleZero is shown.
  if (EmergencyStopActive()) {
    ControllerErrorNo = 14;
  } else if (LeftManuellClass) {
    // Stays -1 for an unknown sender, and then no zero is set.
    int32_t kind = -1;
    if (sender == b0SetzenManuellXY) kind = 1;
    if (sender == bMainNullenX || sender == bMainNullenXEnabled) kind = 2;
    if (sender == bMainNullenY || sender == bMainNullenYEnabled) kind = 3;
    if (sender == bMainNullenZ || sender == bMainNullenZEnabled) kind = 4;
    if (sender == bMainNullen4 || sender == bMainNullen4Enabled) kind = 10;
    // The park picture takes the current position as park position, as the manual dialog does.
    if (sender == b0SetzenManuellP) kind = 5;
    if (kind >= 0) LeftManuellClass->SetZeropoint(kind);
    // Setting the Z zero lifts Z by the safety distance.
    if (kind == 4 && ParamTable[P::TLIFT].value != 0) PanelMoveActive = 1;
  }
  // While the multiple-zero button is shown, the current zero points are saved into the active
  // work offset, with StoringWorkOffset set only for that call. The active zero copies and the
  // position displays are then refreshed.
  if (bMultipleZero && !bMultipleZero->isHidden()) {
    ParamsModified = 1;
    StoringWorkOffset = 1;
    StoreWorkOffset(ActiveWorkOffset);
    StoringWorkOffset = 0;
    ActiveZeroX = ParamTable[P::UX].value;
    ActiveZeroY = ParamTable[P::UY].value;
    ActiveZeroZ = ParamTable[P::UZ].value;
    if (LeftManuellClass)
      for (int a = 0; a < 4; ++a) LeftManuellClass->ShowPosition(a);
    RefreshWorkOffsetFields();
  }
}

void TQuorvex::bGXXClick() {
  // Ignored while the axes move. Opening the group disables the six page buttons, and closing it
  // enables them again.
  if (AxesMoving || !gbNullpunktEinstellung) return;
  const bool open = !gbNullpunktEinstellung->isHidden();
  if (open)
    gbNullpunktEinstellung->hide();
  else
    Front(gbNullpunktEinstellung);
  for (TImage* b : {HandradBtn, KantenTasterBtn, SoftstickBtn, GezFahrBtn, bLeftManuell, bAbtastPlatte})
    b->setEnabled(open);
}

void TQuorvex::WorkOffsetButtonClick(int32_t n) {
  // Only offsets 0 to 5 are accepted. The chosen offset's button is raised, the settings group
  // closes and the page buttons are re-enabled; the handwheel and probe buttons follow the
  // hardware.
  if (n < 0 || n > 5) return;
  ActiveWorkOffset = n;
  SelectWorkOffset(n);
  Front(bG[n]);
  gbNullpunktEinstellung->hide();
  HandradBtn->setEnabled(HandwheelPresent());
  ShowProbeButtons(*this);
  for (TImage* b : {SoftstickBtn, GezFahrBtn, bLeftManuell}) b->setEnabled(true);
}

void TQuorvex::HandwheelPageButtonClick(QObject* sender) {
  // Each button sets only its own handwheel request flag.
  if (sender == HRRefBtn) HandwheelInput.HRGOTOREF = 1;
  if (sender == Set0Btn) HandwheelInput.HRSETAX0 = 1;
  if (sender == Goto0Btn) HandwheelInput.HRGOTO0 = 1;
  if (sender == Set000Btn) HandwheelInput.HRSET0 = 1;
}
