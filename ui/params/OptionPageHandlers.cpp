/*
 * Keeps the option pages' controls consistent with each other as the user changes them.
 * WireOptionHandlers binds each control's click, change or sheet-show event to a member handler
 * through VclEvents closures. Some handlers skip their work while Filling reports that the dialog
 * core is writing the controls, so ticks set by code do not count as user choices. The combos in
 * kComboParams all share ComboIndexChange, which finds the sender in that table and writes its
 * index into the matching parameter's edit value. Other handlers only record a page number, set a
 * reload flag or show or enable dependent fields.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <initializer_list>
#include <utility>

#include "app/QuestionBox.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "run/JobRun.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamReloadFlagNames.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"

// The option pages' rules between their controls, the notices of three display switches,
// the combos that write their index straight into a parameter, and the few switches that act
// at once.

namespace {

// The combos whose choice is the edit value of one parameter, as soon as it is made.
struct ComboParam {
  // A pointer to member, so the table can be a constant and is resolved against the dialog
  // instance both when wiring and when a change arrives.
  QComboBox* TPagesDlg::*combo;
  int param;
};
// Listing a combo here is enough both to wire it in WireOptionHandlers and to have
// ComboIndexChange store its index; the table is scanned linearly for the sender.
constexpr ComboParam kComboParams[] = {
    {&TPagesDlg::startend, P::SEP},       {&TPagesDlg::werkwech, P::WW},        {&TPagesDlg::com, P::CC},
    {&TPagesDlg::gameport, P::JSTCK},     {&TPagesDlg::keypad, P::SS_},         {&TPagesDlg::USBKeypad, P::USBKEYPAD},
    {&TPagesDlg::richtx, P::FX},          {&TPagesDlg::richty, P::FY},          {&TPagesDlg::richtz, P::FZ},
    {&TPagesDlg::x4richt, P::X4F},        {&TPagesDlg::refreihe, P::RR},        {&TPagesDlg::x4refreihe, P::X4RF},
    {&TPagesDlg::refrichtx, P::RRX},      {&TPagesDlg::refrichty, P::RRY},      {&TPagesDlg::refrichtz, P::RRZ},
    {&TPagesDlg::x4refricht, P::X4RR},
};

// The dialog core is filling the controls: what it ticks is no user's choice.
bool Filling(const TPagesDlg& d) { return d.SuppressCheck || d.FillingPages; }

// Null entries are skipped, because controls looked up by name with Control() may not exist.
void Enable(std::initializer_list<QWidget*> controls, bool on) {
  for (QWidget* w : controls)
    if (w) w->setEnabled(on);
}

// The box is unticked as well as disabled, so a disabled box never keeps a tick from before.
void DisableAndUntick(QCheckBox* box) {
  box->setEnabled(false);
  box->setChecked(false);
}

}  // namespace

// Must run after the controls exist, since each member is read here; every closure captures this
// dialog.
void TPagesDlg::WireOptionHandlers() {
  using namespace VclEvents;
  OnClick(cbUseGlobalBrakeAngle, [this](QObject*) { cbUseGlobalBrakeAngleClick(); });
  OnClick(cbBasicSettings, [this](QObject*) { cbBasicSettingsClick(); });
  OnClick(cbNeueAnsicht, [this](QObject*) { cbNeueAnsichtClick(); });
  OnClick(cbTastaturPanel, [this](QObject*) { cbTastaturPanelClick(); });
  OnClick(cbGrafikBeschleunigungInactive, [this](QObject*) { cbGrafikBeschleunigungInactiveClick(); });
  SetSheetOnShow(Sheet("TSAbtastPlatte"), [this](QWidget*) { TSAbtastPlatteShow(); });
  OnChange(vAbtastSpeedX, [this](QObject*) { vAbtastSpeedXChange(); });
  OnClick(cbTaserblockFestMontiert, [this](QObject* sender) { cbTaserblockFestMontiertClick(sender); });
  OnClick(cbUseMaterialDicke, [this](QObject*) { cbUseMaterialDickeClick(); });
  SetSheetOnShow(Sheet("TSJobSpeicherung"), [this](QWidget*) { TSJobSpeicherungShow(); });
  OnClick(cbJobSpeicherung, [this](QObject*) { cbJobSpeicherungClick(); });
  OnClick(cbSaveNextJob, [this](QObject*) { cbSaveNextJobClick(); });
  OnChange(vGraustufenMin, [this](QObject*) { vGraustufenMinChange(); });
  // All three boxes share one handler because the measuring-offsets group depends on all three of
  // them.
  for (QCheckBox* box : {CBMLaser, cbLaser, cbKamera}) OnClick(box, [this](QObject*) { CBMLaserClick(); });
  OnChange(vWinkel, [this](QObject*) { vWinkelChange(); });
  // The closure does not know its table entry; ComboIndexChange finds it again from the sender.
  for (const ComboParam& c : kComboParams)
    OnChange(this->*c.combo, [this](QObject* sender) { ComboIndexChange(sender); });
}

void TPagesDlg::cbUseGlobalBrakeAngleClick() {
  const bool global = cbUseGlobalBrakeAngle->isChecked();
  // A global brake angle hides the per-tool group and enables the global field with its labels;
  // unticking reverses both.
  if (QWidget* perTool = Control("gbBremswinkel")) perTool->setVisible(!global);
  Enable({Control("lGlobalBrakeAngle"), vGlobalBrakeAngle, Control("lUnitGlobalBrakeAngle")}, global);
}

void TPagesDlg::cbBasicSettingsClick() {
  // Unticking basic settings records page 2 as the shown page.
  if (!cbBasicSettings->isChecked()) ShownPageNumber = 2;
}

void TPagesDlg::cbNeueAnsichtClick() {
  // No question is asked while the dialog fills its controls; the keyboard-panel and graphics
  // boxes reach the same question through this handler.
  if (!Filling(*this)) AskOwnQuestion(this, 28);
}
void TPagesDlg::cbTastaturPanelClick() { cbNeueAnsichtClick(); }
void TPagesDlg::cbGrafikBeschleunigungInactiveClick() { cbNeueAnsichtClick(); }

void TPagesDlg::TSAbtastPlatteShow() { ShownPageNumber = 37; }

// Any change of the X probing speed marks the manual parameters for reloading.
void TPagesDlg::vAbtastSpeedXChange() { ParamReloadFlags[ManualParamsChanged] = 1; }

void TPagesDlg::cbTaserblockFestMontiertClick(QObject* sender) {
  // Ignores calls raised by any other sender.
  if (sender != cbTaserblockFestMontiert) return;
  QWidget* unit = Control("lUnitTasterblockFestMontiert");
  if (cbTaserblockFestMontiert->isChecked()) {
    Enable({unit, wfixlenx, wfixleny, wfixlenz, cbUseMaterialDicke, cbSetMaxZ, cbMonitorSensor}, true);
    return;
  }
  Enable({unit, wfixlenx, wfixleny, wfixlenz}, false);
  DisableAndUntick(cbUseMaterialDicke);
  DisableAndUntick(cbSetMaxZ);
  // The probe monitoring also serves the length measurement.
  if (!CBMLaenge->isChecked()) DisableAndUntick(cbMonitorSensor);
}

void TPagesDlg::cbUseMaterialDickeClick() {
  Enable({Control("lMaterialDicke"), vMaterialDicke, Control("lKoordMaterialDickeUnit")},
         cbUseMaterialDicke->isChecked());
}

void TPagesDlg::TSJobSpeicherungShow() {
  // indexOf returns -1 when "n/a" is absent, so the +1 gives 0 then and the position plus one
  // otherwise, e.g. "n/a" at 0 gives 1; any nonzero value means no start input is assigned.
  StartInputUnassigned = static_cast<int32_t>(lStartEingang->text().indexOf(QLatin1String("n/a")) + 1);
  if (StartInputUnassigned != 0) {
    DisableAndUntick(cbJobStartWithI255);
  } else {
    cbJobStartWithI255->setEnabled(true);
  }
}

void TPagesDlg::cbJobSpeicherungClick() { SetTabVisible(Sheet("TSJobSpeicherung"), cbJobSpeicherung->isChecked()); }

void TPagesDlg::cbSaveNextJobClick() {
  if (!Filling(*this)) SaveNextJobRequest = cbSaveNextJob->isChecked() ? 1 : 0;
}

void TPagesDlg::vGraustufenMinChange() {
  // Does nothing unless the parameters dialog has been shown.
  if (!ParamDialogShown) return;
  // Clamps the minimum to 100 and then raises white to at least the minimum, e.g. 120 becomes 100
  // and a white of 80 becomes 100.
  if (vGraustufenMin->GetErgebnis().toDouble() > 100) vGraustufenMin->SetInitialWert(100);
  const double minimum = vGraustufenMin->GetErgebnis().toDouble();
  if (vWeiss->GetErgebnis().toDouble() < minimum) vWeiss->SetInitialWert(minimum);
}

void TPagesDlg::CBMLaserClick() {
  if (QWidget* offsets = Control("gbMessOffsets"))
    offsets->setVisible(cbLaser->isChecked() || cbKamera->isChecked() || CBMLaser->isChecked());
}

void TPagesDlg::vWinkelChange() {
  // Showing the limited value changes the text once more; that change finds it in range.
  static bool storing = false;
  // The flag is a function static, so it is shared by every dialog instance; it stops the nested
  // change from storing a second time.
  if (storing) return;
  storing = true;
  StoreHundredthsField(vWinkel, P::WTAST);
  vWinkel->update();
  storing = false;
}

void TPagesDlg::comChange() {
  // Any port index other than 12 disables the Ethernet adapter box; nothing here enables it again.
  if (com->currentIndex() != 12) cB_EthernetAdapter->setEnabled(false);
}

void TPagesDlg::ComboIndexChange(QObject* sender) {
  for (const ComboParam& c : kComboParams) {
    QComboBox* box = this->*c.combo;
    // An index of -1 (no selection) is never written into the parameter.
    if (box != sender || box->currentIndex() < 0) continue;
    ParamTable[c.param].editValue = box->currentIndex();
    // The port combo also runs comChange after its index is stored.
    if (box == com) comChange();
  }
}
