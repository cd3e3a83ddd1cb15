// The technology boxes of the technology pages: which technologies may be chosen together,
// which page controls follow them, the program-wide technology flags, and the torch-height
// control kind of the plasma page.
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

#include "components/VclEvents.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/SignalOutputFlags.h"
#include "ui/params/TechnologyGroups.h"

namespace TechnologyGroups {

// Looks up each name through the dialog's Control and skips any that returns null, so one group
// can list controls that only some pages carry.
void Enable(const TPagesDlg& dialog, Group group, bool on) {
  for (const char* name : group)
    if (QWidget* w = dialog.Control(name)) w->setEnabled(on);
}

}  // namespace TechnologyGroups

using namespace TechnologyGroups;

namespace {

// A flag is only ever 0 or 1, so -1 cannot be mistaken for a value to store.
constexpr int kKeep = -1;

// The four technology flags; kKeep leaves one as it is.
void SetFlags(int rotary, int tangential, int dosing, int plasma) {
  // Callers pass only 0, 1 or kKeep, so the cast to uint8_t never truncates a real value.
  if (rotary != kKeep) RotaryAxisOn = static_cast<uint8_t>(rotary);
  if (tangential != kKeep) TangentialOn = static_cast<uint8_t>(tangential);
  if (dosing != kKeep) DosingOn = static_cast<uint8_t>(dosing);
  if (plasma != kKeep) PlasmaMarked = static_cast<uint8_t>(plasma);
}

// Unticking from code runs the box's own click handler, and so its off actions.
void Untick(std::initializer_list<QCheckBox*> boxes) {
  for (QCheckBox* box : boxes) VclEvents::SetChecked(box, false);
}

// Does nothing while the main window does not exist; a missing menu item is skipped and the other
// is still switched.
void EnableLaserTestItems(bool on) {
  if (!Quorvex) return;
  for (QAction* item : {Quorvex->Lasertest1, Quorvex->Laserschneidtest1})
    if (item) item->setEnabled(on);
}

}  // namespace

// Each wrapper switches one technology's whole control group, so the click handler and other pages
// need only one call.
void TPagesDlg::EnableRotaryControls(bool on) { Enable(*this, kRotary, on); }
void TPagesDlg::EnableTangentialControls(bool on) { Enable(*this, kTangential, on); }
void TPagesDlg::EnableDosingControls(bool on) { Enable(*this, kDosing, on); }
void TPagesDlg::EnablePlasmaControls(bool on) { Enable(*this, kPlasma, on); }

// A technology counts as switched on only while its accessory's edit value is on as well.
void TPagesDlg::CheckTechnologieClick(QCheckBox* box) {
  // Returns while the pages are being filled, so boxes ticked from stored values neither untick
  // each other nor change the technology flags.
  if (FillingPages || !box) return;
  struct Row {
    QCheckBox* box;
    int accessory;
  };
  // Pairs each technology box with its accessory key, which indexes ParamTable; a ticked box
  // counts only while that entry's edit value is non-zero.
  const Row rows[] = {{cbTechnologieRundachse, P::MCR}, {cbTechnologieTangential, P::MCT},
                      {cbTechnologieDosieren, P::MCD},  {cbTechnologiePlasma, P::MCP},
                      {cbTechnologie3DDruck, P::MC3},   {cbTechnologieLaser, P::MCL},
                      {cbTechnologieSchleifen, P::MCS}, {cbTechnologieDigitalisieren, P::MDG}};
  const Row* row = nullptr;
  for (const Row& r : rows)
    if (r.box == box) row = &r;
  // A box missing from the table is not a technology box, and nothing changes, not even the title.
  if (!row) return;
  // Example: rotary ticked while ParamTable[P::MCR].editValue is 0 gives on = false, so the off
  // branch runs. The box stays ticked but its controls are disabled and its flag is cleared.
  const bool on = box->isChecked() && ParamTable[row->accessory].editValue != 0;
  QCheckBox *rotary = cbTechnologieRundachse, *tangential = cbTechnologieTangential, *dosing = cbTechnologieDosieren,
            *plasma = cbTechnologiePlasma, *print3d = cbTechnologie3DDruck, *laser = cbTechnologieLaser,
            *grinding = cbTechnologieSchleifen, *digitizing = cbTechnologieDigitalisieren;
  // The no-shading radio may be missing from the form, so each use below checks it for null.
  QWidget* none = Control("rbKeine");

  // Rotary on sets its flag and clears tangential and dosing, leaving plasma alone. Only
  // tangential, 3D, grinding and digitizing are unticked.
  if (box == rotary) {
    if (on) {
      EnableRotaryControls(true);
      SetFlags(1, 0, 0, kKeep);
      Untick({tangential});
      EnableTangentialControls(false);
      Untick({print3d, grinding, digitizing});
      Enable(*this, k3D, false);
      if (none) none->setEnabled(false);
      Enable(*this, kGrinding, false);
    } else {
      EnableRotaryControls(false);
      SetFlags(0, kKeep, kKeep, kKeep);
    }
  } else if (box == tangential) {
    // Tangential on clears every other flag and unticks rotary, plasma, 3D, grinding and
    // digitizing. Their groups are disabled as well.
    if (on) {
      EnableTangentialControls(true);
      SetFlags(0, 1, 0, 0);
      Untick({rotary});
      EnableRotaryControls(false);
      Untick({plasma});
      EnablePlasmaControls(false);
      Untick({print3d, grinding, digitizing});
      Enable(*this, k3D, false);
      if (none) none->setEnabled(false);
      Enable(*this, kGrinding, false);
    } else {
      EnableTangentialControls(false);
      SetFlags(kKeep, 0, kKeep, kKeep);
    }
  } else if (box == dosing) {
    // Dosing on unticks plasma, 3D, laser, grinding and digitizing. The rotary and tangential
    // boxes stay as they are, though their flags are cleared.
    if (on) {
      EnableDosingControls(true);
      SetFlags(0, 0, 1, 0);
      Untick({plasma});
      EnablePlasmaControls(false);
      Untick({print3d, laser, grinding, digitizing});
      Enable(*this, k3D, false);
      Enable(*this, kLaserShading, false);
      Enable(*this, kGrinding, false);
    } else {
      EnableDosingControls(false);
      SetFlags(kKeep, kKeep, 0, kKeep);
    }
  } else if (box == plasma) {
    // Plasma on keeps the rotary flag and leaves only the rotary box ticked among the others.
    if (on) {
      EnablePlasmaControls(true);
      SetFlags(kKeep, 0, 0, 1);
      Untick({tangential, dosing, print3d, laser, grinding, digitizing});
      Enable(*this, k3D, false);
      Enable(*this, kLaserShading, false);
      Enable(*this, kGrinding, false);
    } else {
      EnablePlasmaControls(false);
      SetFlags(kKeep, kKeep, kKeep, 0);
    }
    // Runs whether plasma went on or off. On, the height-control controls follow the current
    // radio; off, the early return there disables the plasma group again.
    RBZHKKeineClick();
  } else if (box == print3d) {
    // 3D printing excludes every other technology: all four flags are cleared and all seven other
    // boxes are unticked.
    if (on) {
      SetFlags(0, 0, 0, 0);
      Untick({rotary, tangential, dosing, plasma, laser, grinding, digitizing});
      Enable(*this, k3D, true);
      Enable(*this, kLaserShading, false);
      Enable(*this, kGrinding, false);
    } else {
      Enable(*this, k3D, false);
    }
  } else if (box == laser) {
    // Laser clears the dosing and plasma flags only; rotary and tangential keep both their flags
    // and their ticks.
    if (on) {
      SetFlags(kKeep, kKeep, 0, 0);
      Enable(*this, k3D, false);
      Enable(*this, kLaserShading, true);
      Enable(*this, kLaserSettings, true);
      // The grinding group boxes are disabled, but the two grinding shading radios are enabled,
      // because the laser radios set them as partners.
      Enable(*this, {"GroupBox73", "GroupBox74"}, false);
      Enable(*this, {"rbSchleifenGraustufenPWM", "rbSchleifenGraustufenPWMInvertiert"}, true);
      // The grey-level edits and sliders are enabled only while the grey-level box is ticked.
      Enable(*this, kGreyLevels, cbGrauStufen->isChecked());
      Enable(*this, kGreyOptions, true);
      Untick({dosing, plasma, print3d, grinding, digitizing});
      EnableLaserTestItems(true);
    } else {
      Enable(*this, kLaserShading, false);
      Enable(*this, kLaserSettings, false);
      // Switching off uses the group without sliders, so the three sliders keep their enabled
      // state.
      Enable(*this, kGreyLevelsButSliders, false);
      Enable(*this, kGreyOptions, false);
      EnableLaserTestItems(false);
    }
  } else if (box == grinding) {
    // Grinding excludes every other technology, laser included, and enables its own group.
    if (on) {
      Enable(*this, {"rbSchleifenGraustufenPWM", "rbSchleifenGraustufenPWMInvertiert"}, true);
      SetFlags(0, 0, 0, 0);
      Untick({tangential, rotary, dosing, plasma, print3d, digitizing, laser});
      Enable(*this, k3D, false);
      Enable(*this, kLaserShading, false);
      Enable(*this, kGrinding, true);
    } else if (box->isChecked()) {
      Enable(*this, {"rbSchleifenGraustufenPWM", "rbSchleifenGraustufenPWMInvertiert"}, false);
    }
  } else if (box == digitizing && on) {
    SetFlags(0, 0, 0, 0);
    Untick({tangential, rotary, dosing, plasma, print3d, laser});
    Enable(*this, k3D, false);
    Enable(*this, kLaserShading, false);
    Enable(*this, kGrinding, false);
  }
  // Recomputed after every handled box, even when a branch changed nothing.
  ShowTechnologyTitleFromBoxes();
}

// With the plasma box unticked, the whole plasma group is disabled and no height-control state is
// touched.
void TPagesDlg::RBZHKKeineClick() {
  if (!cbTechnologiePlasma->isChecked()) {
    EnablePlasmaControls(false);
    return;
  }
  static constexpr Group kAnalog = {"GBZHKAnalog", "LZHKAEOff", "VEZHKAEOff", "LZHKAETot",
                                    "VEZHKAETot",  "LZHKAEVerst", "VEZHKAEVerst"};
  // A name missing from the form, or one that is not a button, counts as unticked.
  auto ticked = [this](const char* name) {
    auto* b = qobject_cast<QAbstractButton*>(Control(name));
    return b && b->isChecked();
  };
  // An option box whose input line is missing is unticked and cannot be chosen.
  auto offerOption = [this](QCheckBox* box, bool inputThere) {
    if (!inputThere) VclEvents::SetChecked(box, false);
    box->setEnabled(inputThere);
  };
  // The none radio, or a cleared plasma flag, turns height control off. All three option boxes are
  // unticked and locked.
  if (ticked("RBZHKKeine") || !PlasmaMarked) {
    ThcActive = 0;
    for (QCheckBox* box : {CBZHKOSEna, CBZHKAGignore, CBZHKZKoordIgnore}) {
      VclEvents::SetChecked(box, false);
      box->setEnabled(false);
    }
    Enable(*this, {"GBZHKTE", "Label245", "olzkorr"}, false);
    Enable(*this, kAnalog, false);
  } else if (ticked("RBZHKTast") || ticked("RBZHKEing") || ticked("RBZHKTolmik") || ticked("RBZHKTolmikPro")) {
    ThcActive = 1;
    offerOption(CBZHKOSEna, ProbeInputAvailable != 0);
    offerOption(CBZHKAGignore, ArcGoodInputAssigned != 0);
    Enable(*this, {"GBZHKTE", "Label245", "olzkorr", "CBZHKZKoordIgnore"}, true);
    Enable(*this, kAnalog, false);
  } else if (ticked("RBZHKAnalog")) {
    ThcActive = 1;
    offerOption(CBZHKOSEna, ProbeInputAvailable != 0);
    offerOption(CBZHKAGignore, ArcGoodInputAssigned != 0);
    Enable(*this, {"GBZHKTE", "Label245", "olzkorr"}, false);
    Enable(*this, kAnalog, true);
  }
  // The surface-sensor frame is enabled in every case past the early return, even when height
  // control is off.
  Enable(*this, {"GBZHKOS"}, true);
  // Ticked, all ten sensor fields are enabled. Unticked, only measure and thickness are disabled;
  // cut, retract and time keep their state.
  if (CBZHKOSEna->isChecked())
    Enable(*this,
           {"LZHKOSMess", "VEZHKOSMess", "LZHKOSDick", "VEZHKOSDick", "LZHKOSRueck", "VEZHKOSRueck", "LZHKOSSchnitt",
            "VEZHKOSSchnitt", "LZHKOSZeit", "VEZHKOSZeit"},
           true);
  else
    Enable(*this, {"LZHKOSMess", "VEZHKOSMess", "LZHKOSDick", "VEZHKOSDick"}, false);
  // The total-cut field and its caption are enabled on every pass.
  Enable(*this, {"VEZHKSchnittGes", "Label12"}, true);
}
