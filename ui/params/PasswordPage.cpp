// The switches of the user levels and the password and PIN fields. The fields show their
// contents masked and hand their numbers only to the parameter table.
#include <QCheckBox>

#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/params/PagesDlg.h"

void TPagesDlg::WirePasswordPage() {
  using namespace VclEvents;
  OnClick(pwaktiv, [this](QObject*) { pwaktivClick(); });
  OnChange(vServicePin, [this](QObject*) { vServicePinChange(); });
  OnClick(vServicePin, [this](QObject*) { vServicePinClick(); });
  OnClick(vServicePassWort, [this](QObject*) { vServicePassWortClick(); });
  OnClick(vExpertPassWort, [this](QObject*) { vExpertPassWortClick(); });
}

void TPagesDlg::pwaktivClick() {
  if (ParamTable[P::MATINST].value == 1) {
    UserLevelsOn = pwaktiv->isChecked() ? 1 : 0;
  } else if (pwaktiv->isChecked()) {
    UserLevelsOn = DKMPw->isChecked() ? 1 : 0;
    SetTabVisible(Sheet("TSPasswort"), true);
  } else {
    UserLevelsOn = 0;
    SetTabVisible(Sheet("TSPasswort"), false);
  }
}

void TPagesDlg::vServicePinChange() { ParamTable[P::PW2].editValue = vServicePin->GetErgebnis().toInt(); }

// With single-click keypads on, the field opens its own keypad already.
void TPagesDlg::OpenKeypadOnClick(TVarEdit* field) {
  if (!cbTastaturPanel->isChecked()) field->FormClick(this);
}

void TPagesDlg::vServicePinClick() { OpenKeypadOnClick(vServicePin); }
void TPagesDlg::vServicePassWortClick() { OpenKeypadOnClick(vServicePassWort); }
void TPagesDlg::vExpertPassWortClick() { OpenKeypadOnClick(vExpertPassWort); }
