// The technology and machine pages' own OnShow handlers (the page number they record is also
// the help page), the shading radios that move together across the laser, grinding and
// display pages, and the tangential page's tool choice.
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>

#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/TechnologyGroups.h"

using namespace TechnologyGroups;

void TPagesDlg::TSTechnologieLaserShow() {
  if (cbTechnologieLaser->isChecked()) {
    Enable(*this, kLaserShading, true);
    Enable(*this, kLaserSettings, true);
    Enable(*this, kGreyOptions, true);
    Enable(*this, {"gbGrauStufen", "Label130", "Label135", "Label142"}, true);
    Enable(*this, kGreyLevels, cbGrauStufen->isChecked());
    Enable(*this, kGreyOptions, true);
  } else {
    Enable(*this, kLaserShading, false);
    Enable(*this, kLaserSettings, false);
    Enable(*this, kGreyLevelsButSliders, false);
    Enable(*this, kGreyOptions, false);
  }
  // Levels typed over since the sliders last moved show the sliders' levels again.
  vWeiss->SetInitialWert(QVariant(100 - tbWeiss->value()));
  vGrau->SetInitialWert(QVariant(100 - tbGrau->value()));
  vSchwarz->SetInitialWert(QVariant(100 - tbSchwarz->value()));
  ShownPageNumber = 35;
}

void TPagesDlg::TSTechnologieSchleifenShow() {
  Enable(*this, {"rbSchleifenGraustufenPWM", "rbSchleifenGraustufenPWMInvertiert"},
         cbTechnologieSchleifen->isChecked());
  ShownPageNumber = 36;
}

void TPagesDlg::TSTechnologie3DDruckShow() { ShownPageNumber = 34; }
void TPagesDlg::TSMaschinenAnzeigeShow() { ShownPageNumber = 33; }
void TPagesDlg::TSMaschineUeberwachungShow() { ShownPageNumber = 30; }
void TPagesDlg::TSMaschineMeldungenShow() { ShownPageNumber = 29; }
void TPagesDlg::TSMaschineBahnSteuerungShow() { ShownPageNumber = 28; }
void TPagesDlg::TSMaschineSpindelShow() { ShownPageNumber = 27; }

namespace {

// The three shading boxes are separate groups, so each handler sets the partners in the other
// two itself; selecting from code runs the partner's handler, as a user's choice would.
void Mirror(const TPagesDlg& d, std::initializer_list<const char*> selected,
            std::initializer_list<const char*> unselected) {
  for (const char* name : selected)
    VclEvents::SetChecked(qobject_cast<QRadioButton*>(d.Control(name)), true);
  for (const char* name : unselected)
    VclEvents::SetChecked(qobject_cast<QRadioButton*>(d.Control(name)), false);
}

}  // namespace

void TPagesDlg::rbLaserGraustufenPWMClick() {
  Mirror(*this, {"GBFarbDreh", "rbSchleifenGraustufenPWM"}, {"rbSchleifenGraustufenPWMInvertiert", "GBFarbDrehNeg"});
}
void TPagesDlg::rbLaserGraustufenPWMInvertiertClick() {
  Mirror(*this, {"rbSchleifenGraustufenPWMInvertiert", "GBFarbDrehNeg"}, {"GBFarbDreh", "rbSchleifenGraustufenPWM"});
}
void TPagesDlg::rbSchleifenGraustufenPWMClick() {
  Mirror(*this, {"GBFarbDreh", "rbLaserGraustufenPWM"}, {"rbLaserGraustufenPWMInvertiert", "GBFarbDrehNeg"});
}
void TPagesDlg::rbSchleifenGraustufenPWMInvertiertClick() {
  Mirror(*this, {"rbLaserGraustufenPWMInvertiert", "GBFarbDrehNeg"}, {"GBFarbDreh", "rbLaserGraustufenPWM"});
}
void TPagesDlg::GBFarbAusClick() {
  Mirror(*this, {"GBFarbAus", "rbKeine"},
         {"GBFarbDreh", "rbSchleifenGraustufenPWM", "rbSchleifenGraustufenPWMInvertiert", "GBFarbDrehNeg"});
}
void TPagesDlg::rbKeineClick() { GBFarbAusClick(); }

void TPagesDlg::CBTangensClick() {
  for (QRadioButton* radio : {CBT2alle, CBT2gerade, CBT2ungerade}) radio->setEnabled(CBTangens->isChecked());
}
