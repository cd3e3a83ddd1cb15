/*
 * Runs the user-level dialog, keeps the chosen level in CurrentUserLevel and applies that level's
 * row of kLevels. The row's caption goes to both windows' level buttons, and the row decides which
 * parameters-dialog pages are visible and which password fields are enabled. The refusal at
 * operator level shared by the parameter and special-function menus is also here.
 */
#include "ui/main/UserLevelButton.h"

#include <QCheckBox>
#include <QPushButton>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "components/VarEdit.h"
#include "settings/StartPrg.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// The protected pages and fields by level; -1 leaves a field's enabled state as it was.
struct LevelRow {
  int captionId;
  bool passwordPage, protectedPages;
  int expertField, serviceFields;
};
// The row index is the level: level 0 hides the password page and the protected pages, 1 shows the
// password page and enables only the expert field, 2 shows every page and enables all fields.
constexpr LevelRow kLevels[3] = {
    {154, false, false, -1, -1},
    {155, true, false, 1, 0},
    {156, true, true, 1, 1},
};

void SetEnabled(QWidget* field, int state) {
  if (field && state >= 0) field->setEnabled(state != 0);
}

void ApplyLevel(TQuorvex& w, int32_t level) {
  // The level must be 0..2; cbUserLevelClick only ever passes such a value.
  const LevelRow& row = kLevels[level];
  const QString caption = QString::fromStdString(GetText(1, row.captionId));
  if (w.cbUserLevel) w.cbUserLevel->setText(caption);
  if (TouchUiActive && FNewQuorvex)
    if (auto* touch = FNewQuorvex->findChild<QPushButton*>("cbUserLevel")) touch->setText(caption);
  if (!PagesDlg) return;
  TPagesDlg& d = *PagesDlg;
  d.SetTabVisible(d.Sheet("TSPasswort"), row.passwordPage);
  for (const char* page : {"TSMaschine", "TSMakro", "TSWerkzeugLaengenKorrektur", "TSWerkzeugWechsler"})
    d.SetTabVisible(d.Sheet(page), row.protectedPages);
  SetEnabled(d.vExpertPassWort, row.expertField);
  for (QWidget* field : std::initializer_list<QWidget*>{d.vServicePassWort, d.DKMPw, d.pwda})
    SetEnabled(field, row.serviceFields);
  // The expert level also opens the TSKoord sheet.
  if (level == 1) d.ShowSheet(d.Sheet("TSKoord"));
}
}  // namespace

void cbUserLevelClick(TQuorvex& window) {
  int level = 0;
  {
    // StartPrg points at the dialog only while it runs and is cleared after it is deleted.
    auto* levels = new TStartPrg(&window);
    StartPrg = levels;
    level = levels->Execute();
    delete levels;
    StartPrg = nullptr;
  }
  // A wrong password (-1) or the operator choice: never more than the operator level.
  CurrentUserLevel = level == 1 || level == 2 ? level : 0;
  ApplyLevel(window, CurrentUserLevel);
}

// True only when user levels are on and the operator level is current, after the not-permitted
// message; the menu handlers ignore the result.
bool TQuorvex::RefusedAtOperatorLevel() {
  if (!UserLevelsOn || CurrentUserLevel != 0) return false;
  ShowNotPermitted();
  return true;
}

void TQuorvex::Parameter1Click() { RefusedAtOperatorLevel(); }
void TQuorvex::Sonderfunktionen1Click() { RefusedAtOperatorLevel(); }
