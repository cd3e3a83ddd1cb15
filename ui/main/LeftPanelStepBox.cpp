// The step box of the jog page: a fixed raster, endless, or a step typed in.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/LanguageTexts.h"
#include "manual/LeftManuell.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/FreeJogStep.h"
#include "ui/main/Quorvex.h"

void TQuorvex::RasterBoxChange() {
  if (!LeftManuellClass || !RasterBox) return;
  // A typed text that names no item selects nothing, which the side panel takes as endless.
  const int item = RasterBox->findText(RasterBox->currentText());
  LeftManuellClass->SetJogRaster(item);
}

void TQuorvex::RasterBoxDblClick() {
  if (!RasterBox) return;
  RasterBox->setCurrentIndex(0);
  RasterBox->repaint();
  if (LeftManuellClass) LeftManuellClass->SetJogRaster(0);
}

void TQuorvex::RasterBoxKeyDown() { StepBoxEdited = 1; }

void TQuorvex::RasterBoxExit() {
  if (!StepBoxEdited || !RasterBox) return;
  StepBoxEdited = 0;
  const int64_t step = ParseFreeJogStep(RasterBox->currentText().toLatin1().toStdString());
  if (step >= 1 && step <= 10000000) {
    if (LeftManuellClass) LeftManuellClass->SetFreeJogStep(static_cast<int32_t>(step));
    return;
  }
  if (LeftManuellClass) LeftManuellClass->SetJogRaster(0);
  RasterBox->setEditText(QString::fromStdString(GetText(6, 12)));
}

void TQuorvex::cbEndlosResetClick() {
  ParamTable[P::ENDLESSRST].value = cbEndlosReset && cbEndlosReset->isChecked() ? 1 : 0;
}
