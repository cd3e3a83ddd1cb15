// Which technology and accessory pages the dialog shows, and which of their controls can be
// used, by the boxes of the accessory page as the filling left them.
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <initializer_list>

#include "app/ProgramGlobals.h"
#include "operations/ConnectionFacts.h"
#include "operations/NamedControls.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// Looks each name up with Control(); names without a control are skipped silently.
void Enable(const TPagesDlg& d, std::initializer_list<const char*> names, bool on) {
  for (const char* name : names)
    if (QWidget* w = d.Control(name)) w->setEnabled(on);
}

// Same lookup as Enable, but setting visibility instead.
void Show(const TPagesDlg& d, std::initializer_list<const char*> names, bool on) {
  for (const char* name : names)
    if (QWidget* w = d.Control(name)) w->setVisible(on);
}

// Tolerates a null action, e.g. a menu item the main window does not have.
void EnableAction(QAction* action, bool on) {
  if (action) action->setEnabled(on);
}

// The fourth-axis fields of the dialog that follow CBM4Achse.
const std::initializer_list<const char*> kFourthAxisShown = {
    "x4man1", "x4man2", "lReferenzAchsBezeichnungAchse4", "x4refricht", "x4offset", "x4ref1", "x4ref2",
    "x4refreihe", "gbKoordinatenAchse4", "lReferenzfahrtEnde", "lOffsetAchse4Unit", "lReferenzFahrtSuchenAchse4Unit",
    "lReferenzFreifahrenAchse4Unit", "lReferenzfahrtAchse4", "lManuellBezeichnungAchse4",
    "lManuellFahrenSchnellAchse4Unit", "lManuellFahrenLangsamAchse4Unit", "gbMultipleNull4Achse4"};
// These are enabled only when the fourth axis is switched on; switching it off disables only three
// of them.
const std::initializer_list<const char*> kFourthAxisEnabled = {
    "x4refricht", "x4offset", "x4ref1", "x4ref2", "x4refreihe", "lReferenzfahrtEnde", "lOffsetAchse4Unit",
    "lReferenzFahrtSuchenAchse4Unit", "lReferenzFreifahrenAchse4Unit", "lReferenzfahrtAchse4",
    "lManuellBezeichnungAchse4", "lManuellFahrenSchnellAchse4Unit", "lManuellFahrenLangsamAchse4Unit",
    "cbAutomatischerWechslerMitAchse4", "Label79", "cbx4progLink"};
// Controls of the main window, shown or hidden there through SetControlShown rather than in this
// dialog.
const char* const kMainFourthAxis[] = {"LeftJobPanelRPos4", "LeftJobPanelAchse4Text", "RPos4", "bMainNullen4",
                                       "lManuellAchsbezeichnungAchse4", "bFahren4", "Panel6", "Label26", "Label27",
                                       "vGezPos4", "gbMultipleNull4Achse4"};

}  // namespace

// Mirrors the box into FourthAxisOn, the dialog fields, the main window's axis-4 controls and the
// axis-4 machine tab. Turning it off also hides the reference position and the changer-magazine
// fields for axis 4.
void TPagesDlg::CBM4AchseClick() {
  const bool on = CBM4Achse->isChecked();
  FourthAxisOn = on ? 1 : 0;
  Show(*this, kFourthAxisShown, on);
  if (on) {
    Enable(*this, kFourthAxisEnabled, true);
  } else {
    Show(*this, {"refpos4", "lReferenfahrtPositionUnit", "gbWechslerMagazinPosition4", "lAchsbezeichnungWechslerAchse4"},
         false);
    Enable(*this, {"cbAutomatischerWechslerMitAchse4", "Label79", "cbx4progLink"}, false);
  }
  for (const char* name : kMainFourthAxis) SetControlShown(Quorvex, name, on);
  // Raised so the axis-4 move button is not covered by other controls on the main window.
  if (on) RaiseControl(Quorvex, "bFahren4");
  SetTabVisible(Sheet("TSMaschineAchse4"), on);
}

void TPagesDlg::cbAutomatischerWechslerMitAchse4Click() {
  Show(*this, {"gbWechslerMagazinPosition4", "lAchsbezeichnungWechslerAchse4"},
       cbAutomatischerWechslerMitAchse4->isChecked());
}

// The numbered steps depend on their order: step 2 hides every technology tab and disables the
// accessory and technology controls, step 4 enables the boxes again, and the later steps show a
// tab or enable fields only for ticked boxes. A step that shows something must therefore stay
// after step 2.
void TPagesDlg::UpdatePageVisibility() {
  // 1
  CBM4AchseClick();
  // 2
  wlnull->hide();
  // Each technology tab is hidden first; steps 7 to 12 show again only those whose box is ticked.
  for (const char* sheet : {"TSTechnologieRundachse", "TSTechnologieTangential", "TSTechnologieDosieren",
                            "TSTechnologiePlasma", "TSTechnologie3DDruck", "TSTechnologieLaser",
                            "TSTechnologieSchleifen", "TSTechnologieDigitalisieren"})
    SetTabVisible(Sheet(sheet), false);
  Enable(*this, {"CBMRundgravur", "CBMTangential", "CBMDosieren", "CBMPlasma", "CBM3D", "CBMLaser", "CBMSchleifen"},
         false);
  // Digitizing is the one technology box that stays enabled through this step.
  CBMDigitalisieren->setEnabled(true);
  Enable(*this,
         {"CBMLaenge", "cbAutomatischerWechsler", "cbAutomatischerWechslerMitAchse4", "CBMTaster", "cbAbtastPlatte",
          "CBM4Achse", "CBMMakro", "CBMMeldung", "CBMDoppelkopf"},
         false);
  Enable(*this,
         {"vKantenReduktion", "GroupBox76", "GroupBox77", "GroupBox44", "GroupBox27", "rbLaserGraustufenPWM",
          "rbLaserGraustufenPWMInvertiert", "rbKeine", "GroupBox73", "GroupBox74", "rbSchleifenGraustufenPWM",
          "rbSchleifenGraustufenPWMInvertiert", "cbKantenLeistundreduktion", "cbHoehenErmittlung", "cbAutoLasGx",
          "cbLaserToolPar", "cbKLMitAbfrage", "vFocusZHoehe", "lFocusZHoehe", "lUnitFZHoehe", "vLasergeschwindigkeit",
          "lLaserGeschwindigkeit", "lUnitLasergeschwindigkeit", "gbGrauStufen", "Label130", "Label135", "Label142",
          "lProzentWeiss", "lProzentGrau", "lProzentSchwarz"},
         false);

  // 3
  SetTabVisible(Sheet("TSDefinition"), cbUseMultipleZeroPoints->isChecked());
  // Lets the levelling box bring its own dependent controls up to date.
  cbLevellingClick();
  // The probing-plate tab shows when either the plate or the probe box is ticked.
  SetTabVisible(Sheet("TSAbtastPlatte"), cbAbtastPlatte->isChecked() || CBMTaster->isChecked());
  Show(*this, {"gbMultipleNull4Achse4"}, CBM4Achse->isChecked());
  SetControlShown(Quorvex, "gbMultipleNull4Achse4", CBM4Achse->isChecked());

  // 4
  Enable(*this,
         {"CBMRundgravur", "CBMTangential", "CBMDosieren", "CBMPlasma", "CBM3D", "CBMLaser", "CBMSchleifen",
          "CBMLaenge", "cbAutomatischerWechsler", "cbAutomatischerWechslerMitAchse4", "CBMTaster", "cbAbtastPlatte"},
         true);

  // 5: the offset stays on the page of the axis the parallel axis follows.
  if (FourthAxisParallelToX || FourthAxisParallelToY) {
    // A fourth axis parallel to X or Y cannot also be a separate fourth axis, so its box is
    // unticked and locked.
    CBM4Achse->setChecked(false);
    CBM4Achse->setEnabled(false);
    if (FourthAxisParallelToY) Show(*this, {"Label63", "Label64", "veParAxOffX"}, false);
    if (FourthAxisParallelToX) Show(*this, {"Label65", "Label66", "veParAxOffY"}, false);
  } else {
    CBM4Achse->setEnabled(true);
    // Without a parallel axis, both axes' offset fields are hidden.
    Show(*this, {"Label63", "Label64", "veParAxOffX", "Label65", "Label66", "veParAxOffY"}, false);
  }

  // 6
  QWidget* macros = Control("CBMMakro");
  // A nonzero OMAK locks the macro box; if the control is not a QCheckBox, qobject_cast yields
  // null and it is only disabled.
  if (ParamTable[P::OMAK].value != 0) {
    if (macros) macros->setEnabled(false);
    if (auto* box = qobject_cast<QCheckBox*>(macros)) box->setChecked(false);
  } else if (macros) {
    macros->setEnabled(true);
  }
  Enable(*this, {"CBMMeldung", "CBMDoppelkopf"}, true);

  // 7: without the dosing technology the box is unticked with the zeroing, so that OK does
  // not read a tick back and commit MCD again.
  if (!DosingOn) {
    CBMDosieren->setChecked(false);
    CBMDosieren->setEnabled(false);
    SetTabVisible(Sheet("TSTechnologieDosieren"), false);
    ParamTable[P::MCD].value = 0;
  } else if (CBMDosieren->isChecked()) {
    // With dosing ticked, the changer with axis 4 is unticked, and the dosing fields follow the
    // dosing technology box.
    cbAutomatischerWechslerMitAchse4->setChecked(false);
    Enable(*this,
           {"dosvorlauf", "dosnachlauf", "gbDosierenDosieren", "cbDosierenLeistungsreduktion", "Label104", "Label105"},
           cbTechnologieDosieren->isChecked());
  }

  // 8
  if (CBMTangential->isChecked()) {
    // Tangential ticks the fourth-axis box and unticks the changer with axis 4.
    CBM4Achse->setChecked(true);
    SetTabVisible(Sheet("TSTechnologieTangential"), true);
    cbAutomatischerWechslerMitAchse4->setChecked(false);
    const bool on = cbTechnologieTangential->isChecked();
    Enable(*this,
           {"CBTangens", "lTangentialWinkelStop", "lTangentialWinkelAusheben", "lTangentialHoeheAusheben",
            "lTangentialHoeheAushebenUnit", "TanW1", "TanW2", "TanH", "aushebpupd", "dreh360"},
           on);
    // SCHNENA2 picks the radio: 1 gives CBT2ungerade, 2 gives CBT2gerade and any other value, e.g.
    // 0, gives CBT2alle.
    const int32_t tools = ParamTable[P::SCHNENA2].value;
    QRadioButton* chosen = tools == 1 ? CBT2ungerade : tools == 2 ? CBT2gerade : CBT2alle;
    if (on) {
      chosen->setChecked(true);
    } else {
      // An exclusive group keeps one radio on; switching one off needs the group's leave.
      const bool exclusive = chosen->autoExclusive();
      // The former exclusivity is restored afterwards so that later user clicks act as a group
      // again.
      chosen->setAutoExclusive(false);
      chosen->setChecked(false);
      chosen->setAutoExclusive(exclusive);
    }
    for (QRadioButton* radio : {CBT2alle, CBT2gerade, CBT2ungerade}) radio->setEnabled(on);
  } else {
    SetTabVisible(Sheet("TSTechnologieTangential"), false);
  }

  // 9
  const std::pair<QCheckBox*, const char*> tabs[] = {{CBMRundgravur, "TSTechnologieRundachse"},
                                                     {CBMTangential, "TSTechnologieTangential"},
                                                     {CBMDosieren, "TSTechnologieDosieren"},
                                                     {CBMPlasma, "TSTechnologiePlasma"}};
  // Only shows tabs; the tabs of unticked boxes stay hidden from step 2.
  for (const auto& [box, sheet] : tabs)
    if (box->isChecked()) SetTabVisible(Sheet(sheet), true);

  // 10
  if (CBM3D->isChecked()) {
    // The 3D fields follow the 3D technology box; the 3D tab shows whenever the 3D box is ticked.
    Enable(*this, {"vKantenReduktion", "Label81", "Label96", "GroupBox76", "GroupBox77"},
           cbTechnologie3DDruck->isChecked());
    SetTabVisible(Sheet("TSTechnologie3DDruck"), true);
  }

  // 11
  if (CBMLaser->isChecked()) {
    const bool on = cbTechnologieLaser->isChecked();
    Enable(*this,
           {"GroupBox44", "GroupBox27", "rbLaserGraustufenPWM", "rbKeine", "rbLaserGraustufenPWMInvertiert",
            "cbKantenLeistundreduktion", "cbHoehenErmittlung", "cbAutoLasGx", "cbLaserToolPar", "cbKLMitAbfrage",
            "vFocusZHoehe", "lFocusZHoehe", "lUnitFZHoehe", "vLasergeschwindigkeit", "lLaserGeschwindigkeit",
            "lUnitLasergeschwindigkeit", "gbKantenLeistunsreduktion"},
           on);
    // The grey-level fields are only ever enabled here; when the laser box is off they stay
    // disabled from step 2.
    if (on)
      Enable(*this,
             {"gbGrauStufen", "Label130", "Label135", "Label142", "lProzentWeiss", "lProzentGrau", "lProzentSchwarz"},
             true);
    // The laser test menu items of the main window follow the laser technology box, only when the
    // main window exists.
    if (Quorvex) {
      EnableAction(Quorvex->Lasertest1, on);
      EnableAction(Quorvex->Laserschneidtest1, on);
    }
    SetTabVisible(Sheet("TSTechnologieLaser"), true);
  }

  // 12
  if (CBMSchleifen->isChecked()) {
    Enable(*this, {"GroupBox73", "GroupBox74", "rbSchleifenGraustufenPWM", "rbSchleifenGraustufenPWMInvertiert"},
           cbTechnologieSchleifen->isChecked());
    SetTabVisible(Sheet("TSTechnologieSchleifen"), true);
  }

  // 13
  auto untickAndDisable = [](QCheckBox* box) {
    box->setChecked(false);
    box->setEnabled(false);
  };
  // The measuring checks need both the automatic changer and length measurement; without wlsichern
  // the after-grab check is zeroed in the stored table and its box cleared.
  if (cbAutomatischerWechsler->isChecked() && CBMLaenge->isChecked()) {
    if (wlsichern->isChecked()) {
      cbMessNachGrab->setEnabled(true);
    } else {
      ParamTable[P::LCHKNGRAB].value = 0;
      untickAndDisable(cbMessNachGrab);
    }
    cbMessVorRelease->setEnabled(true);
    cbMessNachRelease->setEnabled(true);
  } else {
    // Otherwise all three stored values are zeroed, not just the edit values, and their boxes are
    // cleared and locked.
    for (int n : {P::LCHKNGRAB, P::LCHKVREL, P::LCHKNREL}) ParamTable[n].value = 0;
    for (QCheckBox* box : {cbMessNachGrab, cbMessVorRelease, cbMessNachRelease}) untickAndDisable(box);
  }

  // 14
  Show(*this, {"gbMessOffsets"}, cbLaser->isChecked() || cbKamera->isChecked() || CBMLaser->isChecked());
}
