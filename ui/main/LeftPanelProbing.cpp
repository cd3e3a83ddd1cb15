// The left panel's probing: the edge finder's and the probe plate's fields and buttons.
#include <QCheckBox>
#include <QPushButton>
#include <cmath>

#include "app/UnitArithmetic.h"
#include "components/VarEdit.h"
#include "job/JobLoadFlags.h"
#include "manual/LeftManuell.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
// A null field reads as 0.
double Number(TVarEdit* field) { return field ? field->GetErgebnis().toDouble() : 0.0; }
}  // namespace

void TQuorvex::FillEdgeFinderFields() {
  // Parameters are stored in thousandths. For example, a TASTDIA of 3000 becomes 3.0 before
  // conversion to the display unit.
  VETastDia->SetInitialWert(LengthToDisplayUnit(ParamTable[P::TASTDIA].value / 1000.0));
  VETastGes->SetInitialWert(SpeedToDisplayUnit(ParamTable[P::TASTGES].value / 1000.0));
}

void TQuorvex::FillProbePlateField() {
  vAbtastPlatteDia->SetInitialWert(LengthToDisplayUnit(ParamTable[P::TASTABDIA].value / 1000.0));
}

// Each field is stored through its helper, and take then copies editValue into value so the entry
// becomes live at once. A sender that is none of the four fields returns without marking the
// parameters modified.
void TQuorvex::VETastDiaExit(QObject* sender) {
  auto take = [](int n) { ParamTable[n].value = ParamTable[n].editValue; };
  if (sender == VETastDia) {
    StoreWorkAreaField(VETastDia, P::TASTDIA);
    take(P::TASTDIA);
  } else if (sender == vAbtastPlatteDia) {
    StoreWorkAreaField(vAbtastPlatteDia, P::TASTABDIA);
    take(P::TASTABDIA);
  } else if (sender == vWinkel) {
    // The angle is stored in hundredths and rounded half away from zero. For example, 12.345 is
    // stored as 1235.
    ParamTable[P::WTAST].value = static_cast<int32_t>(std::lround(Number(vWinkel) * 100));
  } else if (sender == VETastGes) {
    StoreSpeedFieldXY(VETastGes, P::TASTGES);
    take(P::TASTGES);
  } else {
    return;
  }
  ParamsModified = 1;
}

void TQuorvex::cbMitWinkelClick() {
  const bool on = cbMitWinkel->isChecked();
  vWinkel->setEnabled(on);
  ParamTable[P::USEWTAST].value = on;
  JobReloadRequest = 1;  // the job is read again with or without the angle
  ParamsModified = 1;
}

void TQuorvex::vWinkelClick() {
  // Only out-of-range values are rewritten, clamped to ±45; values inside the range stay as typed.
  const double angle = Number(vWinkel);
  if (angle > 45) vWinkel->SetInitialWert(45.0);
  if (angle < -45) vWinkel->SetInitialWert(-45.0);
}

void TQuorvex::KantenBtnDownClick(QObject* sender) {
  // Columns: the right, left, up, down and centre buttons; rows: the key orientation.
  static const int32_t kKinds[4][5] = {{40, 41, 42, 43, 44}, {43, 42, 40, 41, 44}, {41, 40, 43, 42, 44},
                                       {42, 43, 41, 40, 44}};
  const QObject* const buttons[5] = {KantenBtnRight, KantenBtnLeft, KantenBtnUp, KantenBtnDown, KantenBtnCenter};
  int32_t to = ParamTable[P::TO].value;
  // A TO outside 1 to 3 uses row 0. For example, with TO 1 the left button (column 1) sends kind
  // 42; the centre button always sends 44.
  if (to < 1 || to > 3) to = 0;
  for (int k = 0; k < 5; ++k)
    if (sender && sender == buttons[k]) {
      if (LeftManuellClass) LeftManuellClass->MoveToZeropoint(kKinds[to][k]);
      // Set only when a button matched. It marks the move as started from the panel.
      PanelMoveActive = 1;
      return;
    }
}

void TQuorvex::bStartAntastPlattenMessungClick() {
  if (LeftManuellClass) LeftManuellClass->MoveToZeropoint(60);
  PanelMoveActive = 1;
}

void TQuorvex::bbUebernehmenClick() {
  if (LeftManuellClass) LeftManuellClass->SetZeropoint(21);
}

void TQuorvex::alUseMessgeraetClick() {
  if (cbUseMessgeraet) cbUseMessgeraet->setChecked(!cbUseMessgeraet->isChecked());
}
