// The title of the active technologies in the main windows' function button: one engine, built
// from the stored parameters (after a job or its parameters, and after a machine profile) or
// from the dialog's boxes.
#include <QCheckBox>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/SpeedButton.h"
#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

enum class TitleSource { Stored, StoredAfterProfile, Boxes };

struct Technology {
  QCheckBox* box;
  QCheckBox* accessoryBox;
  int accessory;
  int use;
};

}  // namespace

void TPagesDlg::BuildTechnologyTitle(int source) {
  const auto from = static_cast<TitleSource>(source);
  const bool boxes = from == TitleSource::Boxes;
  const Technology rotary{cbTechnologieRundachse, CBMRundgravur, P::MCR, P::UR},
      tangential{cbTechnologieTangential, CBMTangential, P::MCT, P::UT},
      dosing{cbTechnologieDosieren, CBMDosieren, P::MCD, P::UD}, plasma{cbTechnologiePlasma, CBMPlasma, P::MCP, P::UP},
      print3d{cbTechnologie3DDruck, CBM3D, P::MC3, P::U3}, laser{cbTechnologieLaser, CBMLaser, P::MCL, P::UL};
  auto active = [boxes](const Technology& t) {
    return boxes ? t.box->isChecked() && t.accessoryBox->isChecked()
                 : ParamTable[t.use].value != 0 && ParamTable[t.accessory].value != 0;
  };
  // Only the title from the stored values ticks the box of what it names.
  auto tick = [boxes](QCheckBox* box) {
    if (!boxes) VclEvents::SetChecked(box, true);
  };
  auto untick = [](std::initializer_list<QCheckBox*> list) {
    for (QCheckBox* box : list) VclEvents::SetChecked(box, false);
  };
  auto text = [](int section, int id) { return GetText(section, id); };
  TSpeedButton* button = Quorvex ? Quorvex->sbActualFunction : nullptr;
  // Each step names its title before it unticks; an untick that changes a box rewrites the
  // title from the boxes through that box's handler.
  auto caption = [button](const std::string& title) {
    if (button) button->SetCaption(QString::fromStdString(title));
  };
  bool named = true;
  caption(text(2, 85));
  if (active(rotary)) {
    tick(rotary.box);
    std::string title = text(3, 21);
    if (active(dosing))
      title += " / " + text(4, 106);
    else if (active(laser))
      title += " / " + text(1, 116);
    else if (active(plasma))
      title += " / " + text(3, 45);
    caption(title);
    untick({tangential.box, print3d.box, cbTechnologieSchleifen});
  } else if (active(tangential)) {
    tick(tangential.box);
    std::string title = text(4, 190);
    if (active(dosing))
      title += " / " + text(4, 106);
    else if (active(laser))
      title += " / " + text(1, 116);
    caption(title);
    untick({rotary.box, plasma.box, print3d.box, cbTechnologieSchleifen});
  } else if (active(dosing)) {
    tick(dosing.box);
    caption(text(4, 106));
    untick({plasma.box, print3d.box, laser.box, cbTechnologieSchleifen});
  } else if (active(plasma)) {
    tick(plasma.box);
    caption(text(3, 45));
    untick({tangential.box, dosing.box, print3d.box, laser.box, cbTechnologieSchleifen});
  } else if (active(print3d)) {
    tick(print3d.box);
    caption(text(1, 115));
    untick({rotary.box, tangential.box, dosing.box, plasma.box, laser.box, cbTechnologieSchleifen});
  } else if (active(laser)) {
    tick(laser.box);
    caption(text(1, 116));
    // After a profile and from the boxes the axes stay as they are.
    if (from == TitleSource::Stored)
      untick({rotary.box, tangential.box, dosing.box, plasma.box, print3d.box, cbTechnologieSchleifen});
    else
      untick({dosing.box, plasma.box, print3d.box, cbTechnologieSchleifen});
  } else if (cbTechnologieSchleifen->isChecked() &&
             (boxes ? CBMSchleifen->isChecked() : ParamTable[P::MCS].value != 0)) {
    caption(text(1, 117));
    untick({rotary.box, tangential.box, dosing.box, plasma.box, print3d.box, laser.box});
  } else if (boxes ? cbTechnologieDigitalisieren->isChecked() && ParamTable[P::MDG].editValue != 0
                   // grinding's use parameter, as the stored title has always tested it
                   : ParamTable[P::US].value != 0 && ParamTable[P::MDG].value != 0) {
    tick(cbTechnologieDigitalisieren);
    caption("DIG");
    untick({rotary.box, tangential.box, dosing.box, plasma.box, print3d.box, laser.box});
    if (boxes) untick({cbTechnologieSchleifen});
  } else {
    named = false;
  }
  // With no technology the button keeps the visibility it had.
  if (named && button) button->show();
  if (from == TitleSource::Stored && TouchUiActive && FNewQuorvex && FNewQuorvex->sbActualFunction && button) {
    FNewQuorvex->sbActualFunction->SetCaption(button->Caption());
    FNewQuorvex->sbActualFunction->setVisible(!button->isHidden());
  }
}

void TPagesDlg::ShowTechnologyTitle() { BuildTechnologyTitle(static_cast<int>(TitleSource::Stored)); }
void TPagesDlg::ShowTechnologyTitleAfterProfileLoad() {
  BuildTechnologyTitle(static_cast<int>(TitleSource::StoredAfterProfile));
}
void TPagesDlg::ShowTechnologyTitleFromBoxes() { BuildTechnologyTitle(static_cast<int>(TitleSource::Boxes)); }
