// The title of the active technologies in the main window's function button, from the
// dialog's boxes: a technology counts when its box and its accessory box are both ticked.
#include <QCheckBox>
#include <string>

#include "app/LanguageTexts.h"
#include "components/SpeedButton.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

void TPagesDlg::ShowTechnologyTitleFromBoxes() {
  auto active = [](const QCheckBox* technology, const QCheckBox* accessory) {
    return technology->isChecked() && accessory->isChecked();
  };
  auto joined = [](int s1, int i1, int s2, int i2) { return GetText(s1, i1) + " / " + GetText(s2, i2); };
  const bool dosing = active(cbTechnologieDosieren, CBMDosieren), laser = active(cbTechnologieLaser, CBMLaser),
             plasma = active(cbTechnologiePlasma, CBMPlasma);
  std::string title;
  if (active(cbTechnologieRundachse, CBMRundgravur)) {
    title = dosing ? joined(3, 21, 4, 106) : laser ? joined(3, 21, 1, 116) : plasma ? joined(3, 21, 3, 45)
                                                                                  : GetText(3, 21);
  } else if (active(cbTechnologieTangential, CBMTangential)) {
    title = dosing ? joined(4, 190, 4, 106) : laser ? joined(4, 190, 1, 116) : GetText(4, 190);
  } else if (dosing) {
    title = GetText(4, 106);
  } else if (plasma) {
    title = GetText(3, 45);
  } else if (active(cbTechnologie3DDruck, CBM3D)) {
    title = GetText(1, 115);
  } else if (laser) {
    title = GetText(1, 116);
  } else if (active(cbTechnologieSchleifen, CBMSchleifen)) {
    title = GetText(1, 117);
  } else if (cbTechnologieDigitalisieren->isChecked() && ParamTable[P::MDG].editValue != 0) {
    title = "DIG";
  }
  if (!Quorvex || !Quorvex->sbActualFunction) return;
  // With no technology the title is the plain text and the button keeps its visibility.
  Quorvex->sbActualFunction->SetCaption(QString::fromStdString(title.empty() ? GetText(2, 85) : title));
  if (!title.empty()) Quorvex->sbActualFunction->show();
}
