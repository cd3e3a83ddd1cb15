/*
 * Keeps the user level and the timed access grant. CheckUserLevelAccess gates protected commands
 * on the current level. AskSystemAccessCode starts or ends a grant by asking for the code in a
 * modal panel. ExpireUserLevel, run by the housekeeping, drops a lapsed level back to the operator
 * and relabels the level box on the main window and, with the touch interface active, on the touch
 * window. Grant checks and lapse checks both compare Tick with AccessGrantTime plus PWDA minutes.
 */
#include "settings/UserLevels.h"

#include <QAbstractButton>
#include <QPushButton>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/Passwortpanel.h"
#include "settings/SystemAccessCode.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

uint8_t UserLevelsOn = 0;
int32_t CurrentUserLevel = -1;
int32_t AccessGrantTime = 0;

int32_t CheckUserLevelAccess() {
  if (!UserLevelsOn) return 1;
  return CurrentUserLevel == 1 || CurrentUserLevel == 2 ? 1 : 0;
}

namespace {
// The end of the grant in 64 bits: PWDA minutes cannot overflow it.
int64_t GrantEnd() { return static_cast<int64_t>(AccessGrantTime) + static_cast<int64_t>(ParamTable[P::PWDA].value) * 60000; }
}  // namespace

// A grant needs a nonzero start, so a grant taken while Tick is 0 reads as none.
bool AccessGrantInForce() { return AccessGrantTime != 0 && GrantEnd() > Tick; }

void ExpireUserLevel() {
  if (ParamTable[P::PWAK].value == 0 || !UserLevelsOn || AccessGrantTime == 0) return;
  // Example: with PWDA 5 and a grant at Tick 1000, the end is 301000; at Tick 301000 the level
  // stays, and it falls back only after that.
  if (GrantEnd() >= Tick) return;
  CurrentUserLevel = 0;
  const QString operatorText = QString::fromStdString(GetText(1, 154));
  if (Quorvex && Quorvex->cbUserLevel) Quorvex->cbUserLevel->setText(operatorText);
  if (TouchUiActive && FNewQuorvex)
    if (auto* box = FNewQuorvex->findChild<QAbstractButton*>("cbUserLevel")) box->setText(operatorText);
}

int32_t AskSystemAccessCode() {
  if (AccessGrantInForce()) return 1;
  auto* panel = new TPasswortpanel(nullptr);
  panel->VarEdit1->clear();
  panel->VarEdit1->setFocus();
  int32_t granted = 0;
  if (ShowModalForm(panel) == QDialog::Accepted)
    granted = SystemAccessCodeMatches(panel->VarEdit1->text().toStdString()) ? 1 : 0;
  delete panel;
  // This line is reached only when no grant was in force, so a refusal or a Cancel leaves
  // AccessGrantTime at 0.
  AccessGrantTime = granted ? Tick : 0;
  return granted;
}
