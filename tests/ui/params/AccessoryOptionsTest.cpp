// The accessory page's mouse releases: the tabs, boxes and technology controls each accessory
// brings, the cascades of the fourth axis, the tool changers and the probe boxes; the messages
// box; the fourth-axis letter and the unit system.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTextStores.h"
#include "settings/UserLevels.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/aux/PosInfo.h"

namespace {

// Fixture for the accessory boxes on the machine-functions page. Show must run before any helper,
// since every helper reads the dialog it builds.
class AccessoryOptions : public ParamsDialogFixture {
 public:
  // The main window is built only on the first call, with its system timer stopped. The functions
  // page is shown last, so it is the page on screen, and processEvents lets the pending show
  // events run.
  void Show(bool withMainWindow) {
    if (withMainWindow && !classic) {
      classic = std::make_unique<TQuorvex>();
      classic->SystemTimer->SetEnabled(false);
    }
    dialog = std::make_unique<TPagesDlg>();
    dialog->show();
    QWidget* page = dialog->Sheet("TSMaschineFunktionen");
    dialog->ShowSheet(dialog->Sheet("TSMaschine"));
    dialog->ShowSheet(page);
    QApplication::processEvents();
  }
  QCheckBox* Box(const char* name) const { return dialog->findChild<QCheckBox*>(name); }
  // A real mouse click on the box's indicator.
  void Click(const char* name) {
    QCheckBox* b = Box(name);
    ASSERT_NE(b, nullptr) << name;
    // The box is enabled first because a disabled box ignores the click. x = 6 at mid-height lands
    // on the indicator, so the box's mouse-release rules run as they would for an operator.
    b->setEnabled(true);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  bool Tab(const char* sheet) const { return dialog->TabVisible(dialog->Sheet(sheet)); }
  // Reads the named field's shown result as a number, already scaled from the raw parameter.
  double Field(const char* name) const {
    return dialog->findChild<TVarEdit*>(name)->GetErgebnis().toDouble();
  }
  TPagesDlg& D() const { return *dialog; }
  // Covers both check boxes and radio buttons, since both derive from QAbstractButton.
  bool Ticked(const char* name) const { return dialog->findChild<QAbstractButton*>(name)->isChecked(); }
};

TEST_F(AccessoryOptions, EachTechnologyAccessoryShowsItsPageAndFillsIt) {
  // Each case names an accessory box, the tab it shows, whether ticking it also ticks the fourth
  // axis, and the checks on the values it fills in.
  struct Case {
    const char* box;
    const char* sheet;
    bool ticksFourthAxis;
    std::function<void(const AccessoryOptions&)> filled;
  };
  // Raw values are scaled on the page: SCHNH 2500 shows as 2.5, RARAD 40000 as 40 and
  // ZHKSCHNITTGES 20000 as 20.
  ParamTable[P::SCHNW1].value = 12;
  ParamTable[P::SCHNH].value = 2500;
  ParamTable[P::SCHNENA].value = 1;
  ParamTable[P::UT].value = ParamTable[P::MCT].value = 1;
  ParamTable[P::SCHNENA2].value = 1;
  ParamTable[P::RARAD].value = 40000;
  ParamTable[P::RAENA].value = 1;
  ParamTable[P::KANTENREDUK].value = 33;
  ParamTable[P::DSEIN].value = 7;
  ParamTable[P::DOREDUKTION].value = 1;
  ParamTable[P::OLZKORR].value = 9;
  // ZHKENA 3 is the value the plasma case expects to select the analog radio.
  ParamTable[P::ZHKENA].value = 3;
  ParamTable[P::ZHKSCHNITTGES].value = 20000;
  ParamTable[P::FARB3D].value = 3;
  // With LASERB50 at 40, the laser case expects vGrau to show 40 while the slider tbGrau sits at
  // 60.
  ParamTable[P::LASERB50].value = 40;
  ParamTable[P::LASERPILPWM].value = 5;
  const std::vector<Case> cases = {
      {"CBMTangential", "TSTechnologieTangential", true,
       [](const AccessoryOptions& t) {
         EXPECT_EQ(t.Field("TanW1"), 12);
         EXPECT_NEAR(t.Field("TanH"), 2.5, 1e-9);
         EXPECT_TRUE(t.Ticked("CBTangens"));
         // SCHNENA2 1 selects the radio captioned for the even tools.
         EXPECT_TRUE(t.Ticked("CBT2ungerade"));
       }},
      {"CBMRundgravur", "TSTechnologieRundachse", true,
       [](const AccessoryOptions& t) {
         EXPECT_NEAR(t.Field("RADurchmesser"), 40.0, 1e-9);
         EXPECT_TRUE(t.Ticked("RAEna"));
       }},
      {"CBM3D", "TSTechnologie3DDruck", true,
       [](const AccessoryOptions& t) { EXPECT_EQ(t.Field("vKantenReduktion"), 33); }},
      {"CBMDosieren", "TSTechnologieDosieren", false,
       [](const AccessoryOptions& t) {
         EXPECT_EQ(t.Field("dosvorlauf"), 7);
         EXPECT_TRUE(t.Ticked("cbDosierenLeistungsreduktion"));
       }},
      {"CBMPlasma", "TSTechnologiePlasma", false,
       [](const AccessoryOptions& t) {
         EXPECT_EQ(t.Field("olzkorr"), 9);
         EXPECT_TRUE(t.Ticked("RBZHKAnalog"));
         EXPECT_NEAR(t.Field("VEZHKSchnittGes"), 20.0, 1e-9);
       }},
      {"CBMLaser", "TSTechnologieLaser", false,
       [](const AccessoryOptions& t) {
         EXPECT_TRUE(t.Ticked("rbLaserGraustufenPWMInvertiert"));
         EXPECT_FALSE(t.Ticked("rbKeine"));
         EXPECT_EQ(t.D().tbGrau->value(), 60);
         EXPECT_EQ(t.Field("vGrau"), 40);
         EXPECT_EQ(t.Field("vLeistungPilotLaser"), 5);
       }},
      {"CBMSchleifen", "TSTechnologieSchleifen", false,
       [](const AccessoryOptions& t) { EXPECT_TRUE(t.Ticked("rbSchleifenGraustufenPWMInvertiert")); }},
  };
  // The main window is needed for the final laser check, which reads its laser-test items.
  Show(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // Before each click the box and the fourth axis are unticked, the changer with axis 4 is
    // ticked and the tab is hidden, so the click alone decides what changes.
    VclEvents::SetChecked(Box(c.box), false);
    VclEvents::SetChecked(dialog->CBM4Achse, false);
    VclEvents::SetChecked(dialog->cbAutomatischerWechslerMitAchse4, true);
    dialog->SetTabVisible(dialog->Sheet(c.sheet), false);
    Click(c.box);
    EXPECT_TRUE(Box(c.box)->isChecked());
    EXPECT_TRUE(Tab(c.sheet));
    c.filled(*this);
    // The tangential, rotary-engraving and 3D cases tick the fourth axis, raise FourthAxisOn and
    // untick the changer with axis 4. The other cases leave the axis unticked and the changer
    // ticked.
    EXPECT_EQ(dialog->CBM4Achse->isChecked(), c.ticksFourthAxis);
    EXPECT_EQ(FourthAxisOn, c.ticksFourthAxis ? 1 : 0);
    EXPECT_EQ(dialog->cbAutomatischerWechslerMitAchse4->isChecked(), !c.ticksFourthAxis);
    // A second click unticks the box and hides its tab again.
    Click(c.box);
    EXPECT_FALSE(Box(c.box)->isChecked());
    EXPECT_FALSE(Tab(c.sheet));
  }
  // The laser accessory with its technology box unticked disables the laser tests.
  dialog->FillingPages = 1;
  dialog->cbTechnologieLaser->setChecked(false);
  dialog->FillingPages = 0;
  classic->Lasertest1->setEnabled(true);
  Click("CBMLaser");
  EXPECT_FALSE(classic->Lasertest1->isEnabled());
  EXPECT_FALSE(classic->Laserschneidtest1->isEnabled());
  dialog->hide();
}

TEST_F(AccessoryOptions, FourthAxisChangersAndMacros) {
  Show(true);
  // The menu item is hidden first, so the later macro clicks show whether the box turns it on.
  classic->Makro1->setVisible(false);
  // The changer with the fourth axis ticks the axis, the changer and the macros, unticks the
  // axis technologies and shows the macro tab.
  VclEvents::SetChecked(dialog->CBMTangential, true);
  dialog->SetTabVisible(dialog->Sheet("TSTechnologieTangential"), true);
  VclEvents::SetChecked(Box("CBMMakro"), false);
  dialog->SetTabVisible(dialog->Sheet("TSMakro"), false);
  Click("cbAutomatischerWechslerMitAchse4");
  for (const char* name : {"CBMMakro", "CBM4Achse", "cbAutomatischerWechsler"}) EXPECT_TRUE(Ticked(name)) << name;
  EXPECT_FALSE(Ticked("CBMTangential"));
  EXPECT_FALSE(Tab("TSTechnologieTangential"));
  EXPECT_TRUE(Tab("TSMakro"));
  // Unticking the axis unticks the axis technologies; the changer on it keeps its tick, disabled.
  VclEvents::SetChecked(dialog->CBMRundgravur, true);
  // Unticking the fourth axis also hides the fourth-axis machine tab and clears FourthAxisOn.
  Click("CBM4Achse");
  EXPECT_FALSE(Ticked("CBMRundgravur"));
  EXPECT_FALSE(Tab("TSTechnologieRundachse"));
  EXPECT_FALSE(Tab("TSMaschineAchse4"));
  EXPECT_TRUE(Ticked("cbAutomatischerWechslerMitAchse4"));
  EXPECT_FALSE(dialog->cbAutomatischerWechslerMitAchse4->isEnabled());
  EXPECT_EQ(FourthAxisOn, 0);
  // The macro box shows the macro tab and menu item; ticked through the changer it does not.
  Click("CBMMakro");
  EXPECT_FALSE(Tab("TSMakro"));
  EXPECT_FALSE(classic->Makro1->isVisible());
  Click("CBMMakro");
  EXPECT_TRUE(Tab("TSMakro"));
  EXPECT_TRUE(classic->Makro1->isVisible());
  // With the changer unticked, the macros unticked and their tab hidden, ticking the changer again
  // ticks the macros and enables the magazine watch. It leaves the macro tab hidden.
  Click("cbAutomatischerWechsler");
  Click("CBMMakro");
  dialog->SetTabVisible(dialog->Sheet("TSMakro"), false);
  Click("cbAutomatischerWechsler");
  EXPECT_TRUE(Ticked("CBMMakro"));
  EXPECT_TRUE(dialog->cbMonitorMagazine->isEnabled());
  EXPECT_FALSE(Tab("TSMakro"));
  VclEvents::SetChecked(Box("CBMMakro"), false);
  // The double-head box ticks the macros too.
  Click("CBMDoppelkopf");
  EXPECT_TRUE(Ticked("CBMMakro"));
  // A keyboard toggle does not run the mouse-up rules.
  QCheckBox* macros = Box("CBMMakro");
  dialog->SetTabVisible(dialog->Sheet("TSMakro"), false);
  macros->setFocus();
  // Two Space presses untick and then re-tick the box, and the tab hidden just above stays hidden
  // both times.
  QTest::keyClick(macros, Qt::Key_Space);
  EXPECT_FALSE(macros->isChecked());
  QTest::keyClick(macros, Qt::Key_Space);
  EXPECT_TRUE(macros->isChecked());
  EXPECT_FALSE(Tab("TSMakro"));
  dialog->hide();
}

TEST_F(AccessoryOptions, ProbeBoxesAndLengthMeasurement) {
  Show(false);
  // Length measurement without a probe input: the box stays ticked, the function stays off.
  ProbeInputAvailable = 0;
  ToolMeasuringOn = 1;
  VclEvents::SetChecked(dialog->CBMLaenge, false);
  // The click ticks the box, yet ToolMeasuringOn drops from 1 to 0 and the length-correction tab
  // stays hidden.
  Click("CBMLaenge");
  EXPECT_TRUE(Ticked("CBMLaenge"));
  EXPECT_EQ(ToolMeasuringOn, 0);
  EXPECT_FALSE(Tab("TSWerkzeugLaengenKorrektur"));
  // With the probe input, by the user level.
  ProbeInputAvailable = 1;
  struct Level {
    uint8_t on;
    int32_t level;
    bool tab;
  };
  // The length-correction tab shows with user levels off, stays hidden at level 1 with them on,
  // and shows at level 2. ToolMeasuringOn is 1 in every row.
  for (const Level& l : {Level{0, 1, true}, Level{1, 1, false}, Level{1, 2, true}}) {
    UserLevelsOn = l.on;
    CurrentUserLevel = l.level;
    VclEvents::SetChecked(dialog->CBMLaenge, false);
    Click("CBMLaenge");
    EXPECT_EQ(ToolMeasuringOn, 1);
    EXPECT_EQ(Tab("TSWerkzeugLaengenKorrektur"), l.tab) << int(l.on) << " " << l.level;
    EXPECT_TRUE(dialog->cbMonitorSensor->isEnabled());
  }
  UserLevelsOn = 0;
  // Unticking the probe block with length measurement ticked leaves the sensor watch.
  VclEvents::SetChecked(dialog->cbMonitorSensor, true);
  VclEvents::SetChecked(dialog->CBMTaster, true);
  // Length measurement is still ticked from the loop. So unticking the probe block keeps the
  // sensor watch ticked, disables surfaceblock and unticks the fixed-mount box.
  Click("CBMTaster");
  EXPECT_TRUE(Ticked("cbMonitorSensor"));
  EXPECT_FALSE(dialog->Control("surfaceblock")->isEnabled());
  EXPECT_FALSE(Ticked("cbTaserblockFestMontiert"));
  // With neither it is unticked and disabled.
  Click("CBMLaenge");
  EXPECT_FALSE(Ticked("cbMonitorSensor"));
  VclEvents::SetChecked(dialog->cbMonitorSensor, true);
  dialog->cbMonitorSensor->setEnabled(true);
  VclEvents::SetChecked(dialog->CBMTaster, true);
  // Ticked again by hand, the watch is unticked and disabled once more when the probe block is
  // unticked with length measurement off.
  Click("CBMTaster");
  EXPECT_FALSE(Ticked("cbMonitorSensor"));
  EXPECT_FALSE(dialog->cbMonitorSensor->isEnabled());
  // The probe tab follows the two probe boxes; the plate group its box.
  VclEvents::SetChecked(dialog->cbAbtastPlatte, false);
  // CBMTaster is unticked at this point, so this click ticks it, showing the plate tab and
  // enabling surfaceblock. The next click hides the tab, since cbAbtastPlatte is unticked.
  Click("CBMTaster");
  EXPECT_TRUE(Tab("TSAbtastPlatte"));
  EXPECT_TRUE(dialog->Control("surfaceblock")->isEnabled());
  Click("CBMTaster");
  EXPECT_FALSE(Tab("TSAbtastPlatte"));
  // The plate box alone also shows the tab and unhides its group.
  Click("cbAbtastPlatte");
  EXPECT_TRUE(Tab("TSAbtastPlatte"));
  EXPECT_FALSE(dialog->Control("gbAbtastplatte")->isHidden());
  dialog->hide();
}

TEST_F(AccessoryOptions, ToolChangeListAndTheChangerTab) {
  LoadShippedTexts();
  // Shipped texts are loaded first, so the list's first item can be compared with text 4/55.
  Open(false);
  struct Case {
    bool changer;
    int32_t usage, usageAfter;
    int items;
  };
  // Without the changer the list has four items: a usage of 4 falls back to 1, while 3 and 0 are
  // kept. With the changer a fifth item exists and 4 is kept. The current index always follows the
  // stored usage.
  for (const Case& c : {Case{false, 4, 1, 4}, Case{false, 3, 3, 4}, Case{false, 0, 0, 4}, Case{true, 4, 4, 5}}) {
    ParamTable[P::WW].editValue = c.usage;
    // Setting the opposite state first makes the second call a real change, so the toggle handler
    // runs in every round.
    VclEvents::SetChecked(dialog->cbAutomatischerWechsler, !c.changer);
    VclEvents::SetChecked(dialog->cbAutomatischerWechsler, c.changer);
    EXPECT_EQ(ParamTable[P::WW].editValue, c.usageAfter);
    EXPECT_EQ(dialog->werkwech->count(), c.items);
    EXPECT_EQ(dialog->werkwech->currentIndex(), c.usageAfter);
    EXPECT_EQ(dialog->werkwech->itemText(0).toStdString(), GetText(4, 55));
    EXPECT_EQ(dialog->TabVisible(dialog->Sheet("TSWerkzeugWechsler")), c.changer);
  }
  // With user levels on at level 1, the changer tab stays hidden even though the box is ticked.
  UserLevelsOn = 1;
  CurrentUserLevel = 1;
  VclEvents::SetChecked(dialog->cbAutomatischerWechsler, false);
  VclEvents::SetChecked(dialog->cbAutomatischerWechsler, true);
  EXPECT_FALSE(dialog->TabVisible(dialog->Sheet("TSWerkzeugWechsler")));
  UserLevelsOn = 0;
}

TEST_F(AccessoryOptions, MessagesBoxDisablesOnlyUnassignedSlots) {
  Open(false);
  auto* box = dialog->findChild<QCheckBox*>("CBMMeldung");
  // Slot 2 is left without an input number, and every other slot gets 181 + k.
  for (int k = 0; k < 10; ++k) InputMessageTable[k].inputNumber = k == 2 ? 0 : 181 + k;
  for (int32_t available : {0, 1}) {
    SCOPED_TRACE(available);
    InputMessagesOn = available;
    for (int k = 0; k < 10; ++k) dialog->MEdit[k]->setEnabled(true);
    dialog->Control("Label223")->setEnabled(true);
    // The box is ticked and then unticked so that the final tick is a change. Unticking hides the
    // messages tab and ticking shows it.
    VclEvents::SetChecked(box, true);
    VclEvents::SetChecked(box, false);
    EXPECT_FALSE(dialog->TabVisible(dialog->Sheet("TSMaschineMeldungen")));
    VclEvents::SetChecked(box, true);
    EXPECT_TRUE(dialog->TabVisible(dialog->Sheet("TSMaschineMeldungen")));
    // Only the unassigned slot's edit, its stop box and Label223 follow InputMessagesOn: enabled
    // at 0, disabled at 1. An assigned slot such as 3 stays enabled.
    EXPECT_EQ(dialog->MEdit[2]->isEnabled(), available == 0);
    EXPECT_EQ(dialog->MStop[2]->isEnabled(), available == 0);
    EXPECT_EQ(dialog->Control("Label223")->isEnabled(), available == 0);
    EXPECT_TRUE(dialog->MEdit[3]->isEnabled());
  }
  InputMessagesOn = 0;
  // Resets the globals so that later tests see message input off and no assigned inputs.
  for (auto& slot : InputMessageTable) slot.inputNumber = 0;
}

TEST_F(AccessoryOptions, EachLetterIsStoredAtOnceAndShowsTheFourthAxisField) {
  Open(true);
  // Both display flags are raised, so choosing a letter can show RPos4 in the main window.
  PositionDisplayShown = 1;
  LeftPanelShown = 1;
  for (QComboBox* combo : {dialog->x4prog, dialog->cbx4progLink}) {
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(combo->objectName().toStdString() + " " + std::to_string(i));
      classic->RPos4->hide();
      ParamTable[P::X4PROG].value = -1;
      combo->setCurrentIndex(i);
      // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
      // emits it to run the handler.
      emit combo->activated(i);
      // X4PROG is set to -1 beforehand, so reading i back shows the handler stored the choice at
      // once. Both combos then show the same index.
      EXPECT_EQ(ParamTable[P::X4PROG].value, i);
      EXPECT_EQ(dialog->x4prog->currentIndex(), i);
      EXPECT_EQ(dialog->cbx4progLink->currentIndex(), i);
      EXPECT_FALSE(classic->RPos4->isHidden());
    }
  }
  // Without the position display the field is left as it is.
  PositionDisplayShown = 0;
  classic->RPos4->hide();
  // With the position display off, the letter is still stored but RPos4 stays hidden.
  emit dialog->x4prog->activated(6);
  EXPECT_EQ(ParamTable[P::X4PROG].value, 6);
  EXPECT_TRUE(classic->RPos4->isHidden());
  // The unit system goes into the edit value of EINH.
  for (int unit : {2, 1, 0}) {
    // Each of the three units lands in EINH's editValue, not in its value.
    dialog->einheit->setCurrentIndex(unit);
    emit dialog->einheit->activated(unit);
    EXPECT_EQ(ParamTable[P::EINH].editValue, unit);
  }
}

}  // namespace
