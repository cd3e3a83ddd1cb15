// The grey-level calibration of the laser page: three vertical sliders (level = 100 - position)
// held in step with their edits, in the order white <= grey <= black and within the laser's
// power bounds.
#include <QCheckBox>
#include <QSlider>

#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/TechnologyGroups.h"

namespace {

int Level(TVarEdit* edit) { return edit->GetErgebnis().toInt(); }

}  // namespace

// higher/lower: the neighbouring levels (null at the ends); lowestLevel/highestLevel: the
// power bound at that end, -1 where a neighbour bounds it.
void TPagesDlg::GreyLevelMoved(TVarEdit* edit, QSlider* bar, TVarEdit* higher, QSlider* higherBar, TVarEdit* lower,
                               QSlider* lowerBar, int lowestLevel, int highestLevel) {
  if (TrackBarSync) return;
  // An order that earlier input left wrong is repaired first, against the edits as they stood.
  const int v = Level(edit);
  bool repair = true;
  int repaired = 0;
  if (higher && v >= Level(higher))
    repaired = Level(higher) - 1;
  else if (lower && v <= Level(lower))
    repaired = Level(lower) + 1;
  else
    repair = false;
  if (repair) {
    TrackBarSync = 1;
    edit->SetInitialWert(QVariant(repaired));
    bar->setValue(100 - repaired);
    TrackBarSync = 0;
  }
  TrackBarSync = 1;
  if (higherBar && bar->value() < higherBar->value()) bar->setValue(higherBar->value());
  if (lowerBar && bar->value() > lowerBar->value()) bar->setValue(lowerBar->value());
  if (lowestLevel >= 0 && bar->value() > 100 - lowestLevel) bar->setValue(100 - lowestLevel);
  if (highestLevel >= 0 && bar->value() < 100 - highestLevel) bar->setValue(100 - highestLevel);
  TrackBarSync = 0;
  edit->SetInitialWert(QVariant(100 - bar->value()));
}

void TPagesDlg::tbWeissChange() {
  GreyLevelMoved(vWeiss, tbWeiss, vGrau, tbGrau, nullptr, nullptr, ParamTable[P::LASERMINPWM].editValue, -1);
}

void TPagesDlg::tbGrauChange() { GreyLevelMoved(vGrau, tbGrau, vSchwarz, tbSchwarz, vWeiss, tbWeiss, -1, -1); }

void TPagesDlg::tbSchwarzChange() {
  GreyLevelMoved(vSchwarz, tbSchwarz, nullptr, nullptr, vGrau, tbGrau, -1, ParamTable[P::LASERMAXPWM].editValue);
}

// Typing a level does not move its slider: the value reaches the slider when the edit is left
// (CheckParam stores it and sets the slider, which runs the handlers above).
void TPagesDlg::vWeissChange() {}
void TPagesDlg::vGrauChange() {}
void TPagesDlg::vSchwarzChange() {}

void TPagesDlg::cbGrauStufenClick() {
  TechnologyGroups::Enable(*this, TechnologyGroups::kGreyLevels, cbGrauStufen->isChecked());
}
