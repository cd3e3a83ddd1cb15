// The technology boxes: the flags, page controls and ticks that ticking or unticking one
// leaves, with the cascades its unticks start, and the plasma page's torch-height kind.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>
#include <string>

#include "components/SpeedButton.h"
#include "components/VclEvents.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/params/SignalOutputFlags.h"

namespace {

using Flags = std::array<int, 4>;  // rotary, tangential, dosing, plasma

// The fixture opens the dialog over the shipped texts with all eight accessory parameters at 1 and
// every accessory box ticked. It also unticks every technology box, so each test starts from no
// technology chosen.
class TechnologyChoice : public ParamsDialogFixture {
 protected:
  // Texts are loaded before Open so the dialog is built over them. withMainWindow is passed to the
  // fixture's Open, and the tests that read classic pass true.
  void OpenWithAccessories(bool withMainWindow = false) {
    LoadShippedTexts();
    Open(withMainWindow);
    for (int n : {P::MCR, P::MCT, P::MCD, P::MCP, P::MC3, P::MCL, P::MCS, P::MDG}) ParamTable[n].editValue = 1;
    for (QCheckBox* b : Boxes()) VclEvents::SetChecked(b, false);
    for (QCheckBox* b : {dialog->CBMRundgravur, dialog->CBMTangential, dialog->CBMDosieren, dialog->CBMPlasma,
                         dialog->CBM3D, dialog->CBMLaser, dialog->CBMSchleifen, dialog->CBMDigitalisieren})
      VclEvents::SetChecked(b, true);
  }
  // The eight technology boxes, in the same order as the accessory parameters and boxes above. The
  // first four line up with the four entries of Flags.
  std::array<QCheckBox*, 8> Boxes() const {
    return {dialog->cbTechnologieRundachse, dialog->cbTechnologieTangential, dialog->cbTechnologieDosieren,
            dialog->cbTechnologiePlasma,    dialog->cbTechnologie3DDruck,    dialog->cbTechnologieLaser,
            dialog->cbTechnologieSchleifen, dialog->cbTechnologieDigitalisieren};
  }
  // Looks a box up by its object name, so a misspelt case name yields nullptr.
  QCheckBox* Box(const std::string& name) const { return dialog->findChild<QCheckBox*>(QString::fromStdString(name)); }
  bool Enabled(const char* name) const { return dialog->Control(name)->isEnabled(); }
  // Both work on the four flags in Flags order: rotary, tangential, dosing, plasma.
  static void SetAllFlags(uint8_t v) { RotaryAxisOn = TangentialOn = DosingOn = PlasmaMarked = v; }
  static Flags Now() { return {RotaryAxisOn, TangentialOn, DosingOn, PlasmaMarked}; }
};

TEST_F(TechnologyChoice, EachBoxOnAndOffSetsItsFlagsAndControls) {
  struct Case {
    const char* box;
    int accessory;
    bool accessoryOn;
    Flags flags;            // from all flags 1
    const char* control;    // a control of its page
    bool controlEnabled;
  };
  // Each case starts with all four flags at 1 and every box unticked, then ticks one box with its
  // accessory on or off. For example, rotary with the accessory on leaves {1,0,0,1}: tangential
  // and dosing are cleared. With the accessory off, only rotary is cleared, giving {0,1,1,1}, and
  // RADurchmesser ends up disabled. Digitalising has no page control, so its control checks are
  // skipped.
  const Case cases[] = {
      {"cbTechnologieRundachse", P::MCR, true, {1, 0, 0, 1}, "RADurchmesser", true},
      {"cbTechnologieRundachse", P::MCR, false, {0, 1, 1, 1}, "RADurchmesser", false},
      {"cbTechnologieTangential", P::MCT, true, {0, 1, 0, 0}, "TanW1", true},
      {"cbTechnologieTangential", P::MCT, false, {1, 0, 1, 1}, "TanW1", false},
      {"cbTechnologieDosieren", P::MCD, true, {0, 0, 1, 0}, "dosvorlauf", true},
      {"cbTechnologieDosieren", P::MCD, false, {1, 1, 0, 1}, "dosvorlauf", false},
      {"cbTechnologiePlasma", P::MCP, true, {1, 0, 0, 1}, "VEZHKSchnittGes", true},
      {"cbTechnologiePlasma", P::MCP, false, {1, 1, 1, 0}, "olzkorr", false},
      {"cbTechnologie3DDruck", P::MC3, true, {0, 0, 0, 0}, "vKantenReduktion", true},
      {"cbTechnologie3DDruck", P::MC3, false, {1, 1, 1, 1}, "vKantenReduktion", false},
      {"cbTechnologieLaser", P::MCL, true, {1, 1, 0, 0}, "vLasergeschwindigkeit", true},
      {"cbTechnologieLaser", P::MCL, false, {1, 1, 1, 1}, "vLasergeschwindigkeit", false},
      {"cbTechnologieSchleifen", P::MCS, true, {0, 0, 0, 0}, "rbSchleifenGraustufenPWM", true},
      {"cbTechnologieSchleifen", P::MCS, false, {1, 1, 1, 1}, "rbSchleifenGraustufenPWM", false},
      {"cbTechnologieDigitalisieren", P::MDG, true, {0, 0, 0, 0}, nullptr, false},
      {"cbTechnologieDigitalisieren", P::MDG, false, {1, 1, 1, 1}, nullptr, false},
  };
  OpenWithAccessories();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + (c.accessoryOn ? " accessory on" : " accessory off"));
    for (QCheckBox* b : Boxes()) VclEvents::SetChecked(b, false);
    // The accessory is changed for this case only and set back to 1 at the end of the loop, so the
    // next case starts from the opened state.
    ParamTable[c.accessory].editValue = c.accessoryOn ? 1 : 0;
    // The opposite state first, so that the tick shows a change.
    if (c.control) dialog->Control(c.control)->setEnabled(!c.controlEnabled);
    SetAllFlags(1);
    // Ticking goes through setChecked, so the box's own handler runs. The box must stay ticked
    // even when its accessory is off.
    Box(c.box)->setChecked(true);
    EXPECT_TRUE(Box(c.box)->isChecked()) << "the box stays ticked";
    EXPECT_EQ(Now(), c.flags);
    if (c.control) EXPECT_EQ(Enabled(c.control), c.controlEnabled);
    ParamTable[c.accessory].editValue = 1;
  }
}

TEST_F(TechnologyChoice, UnticksRunTheOffActionsOfTheBoxesTheyChange) {
  OpenWithAccessories(true);
  // Rotary goes with laser; tangential then replaces rotary and keeps laser.
  dialog->cbTechnologieLaser->setChecked(true);
  dialog->cbTechnologieRundachse->setChecked(true);
  EXPECT_TRUE(dialog->cbTechnologieLaser->isChecked());
  EXPECT_TRUE(Enabled("vLasergeschwindigkeit"));
  // The status caption joins the kept technologies with " / ". When tangential replaces rotary
  // below, the first part changes from 3,21 to 4,190 and the laser part 1,116 stays.
  EXPECT_EQ(classic->sbActualFunction->Caption().toStdString(), GetText(3, 21) + " / " + GetText(1, 116));
  dialog->cbTechnologieTangential->setChecked(true);
  EXPECT_FALSE(dialog->cbTechnologieRundachse->isChecked());
  EXPECT_FALSE(Enabled("RADurchmesser"));
  EXPECT_EQ(RotaryAxisOn, 0);
  EXPECT_TRUE(dialog->cbTechnologieLaser->isChecked());
  EXPECT_EQ(classic->sbActualFunction->Caption().toStdString(), GetText(4, 190) + " / " + GetText(1, 116));
  // Plasma excludes tangential; rotary with plasma stays.
  dialog->cbTechnologieRundachse->setChecked(true);
  dialog->cbTechnologiePlasma->setChecked(true);
  EXPECT_FALSE(dialog->cbTechnologieTangential->isChecked());
  EXPECT_FALSE(Enabled("TanW1"));
  EXPECT_TRUE(dialog->cbTechnologieRundachse->isChecked());
  EXPECT_FALSE(dialog->cbTechnologieLaser->isChecked());
  // Plasma also unticks laser, and laser's off actions disable the main window's laser test item.
  EXPECT_FALSE(classic->Lasertest1->isEnabled());
  // Dosing excludes plasma and laser; tangential with dosing.
  dialog->cbTechnologieTangential->setChecked(true);
  dialog->cbTechnologieDosieren->setChecked(true);
  EXPECT_FALSE(dialog->cbTechnologiePlasma->isChecked());
  EXPECT_EQ(PlasmaMarked, 0);
  EXPECT_TRUE(dialog->cbTechnologieTangential->isChecked());
  // After dosing replaces plasma, the second part of the caption becomes 4,106 next to
  // tangential's 4,190.
  EXPECT_EQ(classic->sbActualFunction->Caption().toStdString(), GetText(4, 190) + " / " + GetText(4, 106));
  // 3D printing unticks every other box, laser's off actions disable the test menu items.
  dialog->cbTechnologieLaser->setChecked(true);
  EXPECT_TRUE(classic->Lasertest1->isEnabled());
  EXPECT_TRUE(classic->Laserschneidtest1->isEnabled());
  dialog->cbTechnologie3DDruck->setChecked(true);
  for (QCheckBox* b : Boxes()) {
    if (b != dialog->cbTechnologie3DDruck) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  }
  EXPECT_FALSE(classic->Lasertest1->isEnabled());
  EXPECT_FALSE(classic->Laserschneidtest1->isEnabled());
  // With only 3D printing left, the caption is the single text 1,115 and has no separator.
  EXPECT_EQ(classic->sbActualFunction->Caption().toStdString(), GetText(1, 115));
}

// Grinding's box and accessory are both ticked and the title is set from the boxes first.
// Unticking grinding then leaves all four flags at 1 and rbSchleifenGraustufenPWM enabled, and
// changes only the caption to 2,85.
TEST_F(TechnologyChoice, GrindingOffOnlyRetitlesAndTheFillMakesTheHandlerReturn) {
  OpenWithAccessories(true);
  dialog->cbTechnologieSchleifen->setChecked(true);
  dialog->CBMSchleifen->setChecked(true);
  dialog->ShowTechnologyTitleFromBoxes();
  EXPECT_EQ(classic->sbActualFunction->Caption().toStdString(), GetText(1, 117));
  SetAllFlags(1);
  dialog->cbTechnologieSchleifen->setChecked(false);
  EXPECT_EQ(Now(), (Flags{1, 1, 1, 1}));
  EXPECT_TRUE(Enabled("rbSchleifenGraustufenPWM"));
  EXPECT_EQ(classic->sbActualFunction->Caption().toStdString(), GetText(2, 85));

  // While FillingPages is 1 the box handlers make no change. Ticking rotary and tangential sets no
  // flag, and tangential does not untick rotary.
  dialog->FillingPages = 1;
  SetAllFlags(0);
  dialog->cbTechnologieRundachse->setChecked(true);
  dialog->cbTechnologieTangential->setChecked(true);
  EXPECT_EQ(Now(), (Flags{0, 0, 0, 0}));
  EXPECT_TRUE(dialog->cbTechnologieRundachse->isChecked());
  dialog->FillingPages = 0;
}

TEST_F(TechnologyChoice, TorchHeightKindEnablesItsGroups) {
  struct Case {
    const char* radio;
    bool probe, arcGood;
    int thc;
    bool sensorBox, arcBox, perCycle, analog;
  };
  // In these cases the sensor box is on only with the probe input and a kind other than none, and
  // the arc box only with the arc-good input and a kind other than none. The per-cycle groups
  // follow every kind except none and analog, and the analog groups follow analog alone.
  const Case cases[] = {
      {"RBZHKKeine", true, true, 0, false, false, false, false},
      {"RBZHKTast", true, true, 1, true, true, true, false},
      {"RBZHKEing", false, true, 1, false, true, true, false},
      {"RBZHKTolmik", true, false, 1, true, false, true, false},
      {"RBZHKTolmikPro", false, false, 1, false, false, true, false},
      {"RBZHKAnalog", true, true, 1, true, true, false, true},
      {"RBZHKAnalog", false, false, 1, false, false, false, true},
  };
  OpenWithAccessories();
  // Plasma is ticked once before the loop so its page controls are live for every radio.
  dialog->cbTechnologiePlasma->setChecked(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.radio) + (c.probe ? " probe" : "") + (c.arcGood ? " arc-good" : ""));
    // These availability flags are read by the radio's handler and decide the sensor and arc
    // boxes.
    ProbeInputAvailable = c.probe;
    ArcGoodInputAssigned = c.arcGood;
    // Ticked beforehand without their own handler, which is the one under test.
    for (QCheckBox* b : {dialog->CBZHKOSEna, dialog->CBZHKAGignore, dialog->CBZHKZKoordIgnore}) {
      const QSignalBlocker quiet(b);
      b->setEnabled(true);
      b->setChecked(true);
    }
    auto* radio = dialog->findChild<QRadioButton*>(c.radio);
    // The radio is unticked first so that setChecked(true) is a real change. Qt emits no toggle
    // for a radio that is already checked.
    VclEvents::SetChecked(radio, false);
    radio->setChecked(true);
    EXPECT_EQ(ThcActive, c.thc);
    EXPECT_EQ(dialog->CBZHKOSEna->isEnabled(), c.sensorBox);
    // Each box is ticked beforehand, so a disabled box must also have been unticked, while an
    // enabled box stays ticked.
    EXPECT_EQ(dialog->CBZHKOSEna->isChecked(), c.sensorBox);
    EXPECT_EQ(dialog->CBZHKAGignore->isEnabled(), c.arcBox);
    EXPECT_EQ(dialog->CBZHKAGignore->isChecked(), c.arcBox);
    EXPECT_EQ(Enabled("olzkorr"), c.perCycle);
    EXPECT_EQ(Enabled("GBZHKTE"), c.perCycle);
    EXPECT_EQ(Enabled("VEZHKAEOff"), c.analog);
    EXPECT_EQ(Enabled("GBZHKAnalog"), c.analog);
    // These controls stay enabled for every kind while plasma is ticked.
    EXPECT_TRUE(Enabled("GBZHKOS"));
    EXPECT_TRUE(Enabled("VEZHKSchnittGes"));
    EXPECT_TRUE(Enabled("Label12"));
    // The sensor's fields follow its box.
    EXPECT_EQ(Enabled("VEZHKOSMess"), c.sensorBox);
  }
  // Without the plasma box every plasma control is off.
  dialog->cbTechnologiePlasma->setChecked(false);
  // Unticking plasma disables even the controls that were enabled for every kind, and the
  // RBZHKTast radio as well.
  for (const char* name : {"olzkorr", "GBZHKOS", "VEZHKSchnittGes", "RBZHKTast", "GroupBox68"})
    EXPECT_FALSE(Enabled(name)) << name;
}

}  // namespace
