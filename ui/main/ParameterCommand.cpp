// The parameters button and the Parameter menu's page items: which page the dialog opens on,
// whether the basic settings may be seen, and what the window takes over afterwards.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>

#include "app/FormTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/WindowCaption.h"
#include "components/HemisphereButton.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/SignalOutputFlags.h"

namespace {
// Only user level 2 counts as service level, and with user levels off nobody is below it.
bool BelowServiceLevel() { return UserLevelsOn && CurrentUserLevel != 2; }
// The basic settings need BASICSET of at least 1 and no OEM mode.
bool BasicSettingsAllowed() { return ParamTable[P::BASICSET].value >= 1 && ParamTable[P::OEM].value == 0; }
bool Ticked(const QCheckBox* box) { return box && box->isChecked(); }

// How a command treats the basic-settings page before the dialog opens.
enum class BasicRule { A, B, D, E };

// Rule A shows the basic-settings tab only when it is allowed and the user is at service level.
// Rule B also lets the touch interface show it. Rule D shows it at service level and opens the
// dialog on it. Rule E only hides it, when it is not allowed and the touch interface is off, and
// otherwise leaves it as it was.
void ApplyBasicRule(BasicRule rule) {
  QWidget* basic = PagesDlg->Sheet("TSMaschine");
  switch (rule) {
    case BasicRule::A: PagesDlg->SetTabVisible(basic, BasicSettingsAllowed() && !BelowServiceLevel()); break;
    case BasicRule::B:
      PagesDlg->SetTabVisible(basic, (BasicSettingsAllowed() || TouchUiActive) && !BelowServiceLevel());
      break;
    case BasicRule::D:
      PagesDlg->SetTabVisible(basic, !BelowServiceLevel());
      if (!BelowServiceLevel()) PagesDlg->ShowSheet(basic);
      break;
    case BasicRule::E:
      if (!BasicSettingsAllowed() && !TouchUiActive) PagesDlg->SetTabVisible(basic, false);
      break;
  }
}

// The steps after the dialog: G graphics acceleration, L texts, C caption, T text-id hints.
struct AfterSteps {
  // g takes over the graphics-acceleration checkbox after the dialog, and l reloads the texts.
  bool g = false, l = false;
};

void RunAfterSteps(TQuorvex& w, AfterSteps steps) {
  if (steps.g) GraphicsAccelerationOff = Ticked(PagesDlg->cbGrafikBeschleunigungInactive) ? 1 : 0;
  if (steps.l) LoadTexte(&w);
  // The caption and the text-id hints are refreshed after every page command, whatever the flags
  // say.
  SetOemTitle(ParamTable[P::OEM].value);
  ShowTextIdHints(&w);
}

struct PageCommand {
  const char* page;  // null: the page stays as it was
  BasicRule rule;
  AfterSteps after;
};

// A lamp is enabled and blue only when its output is assigned; otherwise it is disabled and gray.
// A missing lamp is skipped.
void SetLamp(THemisphereButton* lamp, bool assigned) {
  if (!lamp) return;
  lamp->setEnabled(assigned);
  lamp->SetFaceColor(assigned ? QColor(Qt::blue) : QColor(Qt::gray));
}
}  // namespace

void TQuorvex::ParameterBtnClick() {
  if (RefusedAtOperatorLevel()) return;
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  // The cursor zone is set before the access check, so it changes even when access is refused.
  CursorZone = 1;
  if (!CheckUserLevelAccess() || !PagesDlg) return;
  ApplyBasicRule(BasicRule::A);
  ShowModalForm(PagesDlg);
  // After the modal dialog closes, the window takes over its texts, unit labels and output
  // settings.
  ApplyMainTexts();
  ApplyPanelUnitLabels();
  PagesDlg->CBEinAusAlleClick();
  // The pilot-laser lamp shows when the laser box is ticked and the camera pointer output is
  // assigned, or when the other laser box is ticked with UL set and the dosing output assigned.
  const bool pilotLaser = (Ticked(PagesDlg->cbLaser) && CameraPointerOutputAssigned) ||
                          (Ticked(PagesDlg->CBMLaser) && ParamTable[P::UL].value != 0 && DosingOutputAssigned);
  alUsePilotLaser->setVisible(pilotLaser);
  lUsePilotLaser->setVisible(pilotLaser);
  alUseMessgeraet->setVisible(Ticked(PagesDlg->cbKamera));
  lMessGeraetText->setVisible(Ticked(PagesDlg->cbKamera));
  GraphicsAccelerationOff = Ticked(PagesDlg->cbGrafikBeschleunigungInactive) ? 1 : 0;
  SetLamp(alSpindelSignal, PagesDlg->SpindleOutputAssigned);
  SetLamp(alKuehlerSignal, PagesDlg->CoolantOutputAssigned);
}

namespace {
// With firstRuleA, rule A is applied before the access check, so a refused access still leaves the
// tab as rule A set it.
void RunPageCommand(TQuorvex& w, const PageCommand& c, bool firstRuleA = false) {
  if (w.RefusedAtOperatorLevel() || !PagesDlg) return;
  if (firstRuleA) ApplyBasicRule(BasicRule::A);
  if (!CheckUserLevelAccess()) return;
  ApplyBasicRule(c.rule);
  // A null page leaves the dialog on its current sheet, unless rule D has just switched it to the
  // basic settings.
  if (c.page) PagesDlg->ShowSheet(PagesDlg->Sheet(c.page));
  ShowModalForm(PagesDlg);
  RunAfterSteps(w, c.after);
}
}  // namespace

void TQuorvex::Koordinaten1Click() { RunPageCommand(*this, {"TSKoord", BasicRule::B, {true, false}}, true); }
void TQuorvex::Sonstige1Click() { RunPageCommand(*this, {"TSSonst", BasicRule::A, {false, true}}); }
void TQuorvex::Technologie1Click() { RunPageCommand(*this, {"TSTechnologie", BasicRule::A, {}}); }
void TQuorvex::Maschine1Click() { RunPageCommand(*this, {nullptr, BasicRule::D, {}}); }
void TQuorvex::Werkzeuge1Click() { RunPageCommand(*this, {"TSWerk", BasicRule::E, {true, false}}); }
void TQuorvex::ParameterFormatClick() { RunPageCommand(*this, {"TSFormat", BasicRule::E, {}}); }
void TQuorvex::Makro1Click() {
  // Below service level, the macro item opens the other-settings page instead of the macro page.
  RunPageCommand(*this, {BelowServiceLevel() ? "TSSonst" : "TSMakro", BasicRule::E, {}});
}

void TQuorvex::CreateParameterCommand() {
  // Each menu item is bound to its click handler. The parameter button's two pictures share one
  // handler, and the disabled picture is hidden while the active one is raised.
  BindCommand(Koordinaten1, [this] { Koordinaten1Click(); });
  BindCommand(Sonstige1, [this] { Sonstige1Click(); });
  BindCommand(Technologie1, [this] { Technologie1Click(); });
  BindCommand(Maschine1, [this] { Maschine1Click(); });
  BindCommand(Werkzeuge1, [this] { Werkzeuge1Click(); });
  BindCommand(ParameterFormat, [this] { ParameterFormatClick(); });
  BindCommand(Makro1, [this] { Makro1Click(); });
  BindPictures({ParameterBtn, ParameterBtnEnabled}, [this] { ParameterBtnClick(); });
  if (ParameterBtnDisabled) ParameterBtnDisabled->hide();
  if (ParameterBtn) ParameterBtn->raise();
}
