// The visibility pass of the parameters dialog: which technology and accessory sheets are
// shown, which controls can be used, and the four stored values it zeroes.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "app/ThreadedTimer.h"
#include "operations/ConnectionFacts.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

// Each test builds the main window before the dialog, on a manual clock started at 1000 with its
// SystemTimer off, and then shows the dialog. Some expectations read the main window's actions.
class PageVisibility : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ResetParamTable();
    classic = std::make_unique<TQuorvex>();
    classic->SystemTimer->SetEnabled(false);
    dialog = std::make_unique<TPagesDlg>();
    dialog->FormShow();
  }
  // Destruction runs in reverse of construction: the dialog goes before the main window it was
  // built after.
  void TearDown() override {
    dialog.reset();
    classic.reset();
  }
  // qobject_cast gives null for a control that is not a QCheckBox, so Box and Tick are only for
  // checkbox names.
  QCheckBox* Box(const char* name) const { return qobject_cast<QCheckBox*>(dialog->Control(name)); }
  // setChecked emits toggled on a real change, so the ticked boxes' own handlers run before any
  // UpdatePageVisibility call.
  void Tick(std::initializer_list<const char*> names, bool on = true) const {
    for (const char* name : names) Box(name)->setChecked(on);
  }
  bool Tab(const char* sheet) const { return dialog->TabVisible(dialog->Sheet(sheet)); }
  bool Enabled(const char* name) const { return dialog->Control(name)->isEnabled(); }
  // isHidden reflects only an explicit hide or show. Unlike isVisible, it does not depend on the
  // dialog being on screen.
  bool Shown(const char* name) const { return !dialog->Control(name)->isHidden(); }

  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TPagesDlg> dialog;
};

// The full set of technology sheets; each accessory case checks all of them, not just its own.
const char* const kTechnologySheets[] = {"TSTechnologieRundachse", "TSTechnologieTangential", "TSTechnologieDosieren",
                                         "TSTechnologiePlasma",    "TSTechnologie3DDruck",    "TSTechnologieLaser",
                                         "TSTechnologieSchleifen", "TSTechnologieDigitalisieren"};

}  // namespace

TEST_F(PageVisibility, EachAccessoryShowsItsTechnologySheetAndItsUseBoxEnablesItsControls) {
  const char* const accessories[] = {"CBMRundgravur", "CBMTangential", "CBMDosieren", "CBMPlasma",
                                     "CBM3D",         "CBMLaser",      "CBMSchleifen", "CBMDigitalisieren"};
  struct Case {
    const char* accessory;
    const char* use;       // the technology's own box, or null
    const char* control;   // a control the use box enables, or null
    const char* sheet;     // the sheet it shows, or null
  };
  // CBMRundgravur and CBMPlasma have no use box here, and CBMDigitalisieren shows none of the
  // listed sheets.
  const Case cases[] = {
      {"CBMRundgravur", nullptr, nullptr, "TSTechnologieRundachse"},
      {"CBMTangential", "cbTechnologieTangential", "TanW1", "TSTechnologieTangential"},
      {"CBMDosieren", "cbTechnologieDosieren", "dosvorlauf", "TSTechnologieDosieren"},
      {"CBMPlasma", nullptr, nullptr, "TSTechnologiePlasma"},
      {"CBM3D", "cbTechnologie3DDruck", "GroupBox76", "TSTechnologie3DDruck"},
      {"CBMLaser", "cbTechnologieLaser", "gbKantenLeistunsreduktion", "TSTechnologieLaser"},
      {"CBMSchleifen", "cbTechnologieSchleifen", "GroupBox73", "TSTechnologieSchleifen"},
      {"CBMDigitalisieren", nullptr, nullptr, nullptr},
  };
  // Dosing must be on, or the visibility pass unticks and disables CBMDosieren, as the no-dosing
  // test shows.
  DosingOn = 1;
  for (const Case& c : cases) {
    for (bool use : {false, true}) {
      SCOPED_TRACE(std::string(c.accessory) + (use ? " with use" : ""));
      // All eight accessories are unticked and then one is ticked, so each pass has exactly one
      // accessory on.
      Tick({accessories[0], accessories[1], accessories[2], accessories[3], accessories[4], accessories[5],
            accessories[6], accessories[7]},
           false);
      Tick({c.accessory});
      if (c.use) {
        // Signals are blocked so the use box's own handler does not run; only the visibility pass
        // decides whether its control is enabled.
        Box(c.use)->blockSignals(true);
        Box(c.use)->setChecked(use);
        Box(c.use)->blockSignals(false);
      }
      dialog->UpdatePageVisibility();
      // The case's sheet is the only technology tab shown; with a null sheet, none is shown.
      for (const char* sheet : kTechnologySheets)
        EXPECT_EQ(Tab(sheet), c.sheet && std::string(sheet) == c.sheet) << sheet;
      if (c.control) EXPECT_EQ(Enabled(c.control), use);
      // No accessory is disabled because another is off, and wlnull stays hidden in every case.
      for (const char* accessory : accessories) EXPECT_TRUE(Enabled(accessory)) << accessory;
      EXPECT_TRUE(dialog->wlnull->isHidden());
    }
  }
}

TEST_F(PageVisibility, ParallelAxisFlagsTakeTheFourthAxisAndKeepTheOffsetOnTheFollowedAxis) {
  struct Case {
    uint8_t toX, toY;
    bool tangential;
    bool fourthTicked, fourthEnabled, offsetX, offsetY;
  };
  // Parallel to neither keeps the fourth axis ticked and usable, with both offsets hidden.
  // Parallel to X alone or Y alone unticks and disables it and shows that axis's offset. Parallel
  // to both shows no offset. With tangential on, parallel to X keeps it ticked but disabled.
  const Case cases[] = {
      {0, 0, false, true, true, false, false},  {1, 0, false, false, false, true, false},
      {0, 1, false, false, false, false, true}, {1, 1, false, false, false, false, false},
      {1, 0, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.toX) + std::to_string(c.toY) + (c.tangential ? " tangential" : ""));
    // All six offset controls are shown first, so any hiding by the pass can be seen.
    for (const char* w : {"Label63", "Label64", "veParAxOffX", "Label65", "Label66", "veParAxOffY"})
      dialog->Control(w)->show();
    FourthAxisParallelToX = c.toX;
    FourthAxisParallelToY = c.toY;
    // CBM4Achse is ticked every round; the pass decides whether it stays ticked.
    Tick({"CBM4Achse"});
    Tick({"CBMTangential"}, c.tangential);
    dialog->UpdatePageVisibility();
    EXPECT_EQ(dialog->CBM4Achse->isChecked(), c.fourthTicked);
    EXPECT_EQ(dialog->CBM4Achse->isEnabled(), c.fourthEnabled);
    EXPECT_EQ(Shown("veParAxOffX"), c.offsetX);
    EXPECT_EQ(Shown("Label63"), c.offsetX);
    EXPECT_EQ(Shown("veParAxOffY"), c.offsetY);
    EXPECT_EQ(Shown("Label66"), c.offsetY);
    // The fourth-axis box's handler ran: its sheet follows the tick.
    EXPECT_EQ(Tab("TSMaschineAchse4"), c.fourthTicked);
    EXPECT_EQ(FourthAxisOn, c.fourthTicked ? 1 : 0);
  }
}

TEST_F(PageVisibility, WithoutDosingTheBoxIsUntickedWithItsStoredValueSoOkCommitsNothing) {
  // Stored and edit values both start at 1, so zeroing the stored value is the pass's doing; the
  // edit value is not asserted.
  ParamTable[P::MCD].value = ParamTable[P::MCD].editValue = 1;
  Tick({"CBMDosieren"});
  // DosingOn is cleared after the tick, so the pass, not the box's handler, undoes it.
  DosingOn = 0;
  dialog->UpdatePageVisibility();
  EXPECT_EQ(ParamTable[P::MCD].value, 0);
  EXPECT_FALSE(dialog->CBMDosieren->isChecked());
  EXPECT_FALSE(dialog->CBMDosieren->isEnabled());
  EXPECT_FALSE(Tab("TSTechnologieDosieren"));

  // With dosing in use the changer on the fourth axis gives way, and its group hides.
  DosingOn = 1;
  // Both are ticked together, and the pass must untick the changer on the fourth axis.
  Tick({"CBMDosieren", "cbAutomatischerWechslerMitAchse4"});
  // The group is shown by hand so that its hiding by the pass can be seen.
  dialog->Control("gbWechslerMagazinPosition4")->show();
  dialog->UpdatePageVisibility();
  EXPECT_FALSE(dialog->cbAutomatischerWechslerMitAchse4->isChecked());
  EXPECT_FALSE(Shown("gbWechslerMagazinPosition4"));
  EXPECT_TRUE(Tab("TSTechnologieDosieren"));
}

TEST_F(PageVisibility, TangentialToolChoiceFollowsItsParameterAndTheUseBox) {
  struct Case {
    int32_t tools;
    bool use;
    QRadioButton* TPagesDlg::*chosen;
  };
  // SCHNENA2 picks the radio: 1 gives CBT2ungerade, 2 gives CBT2gerade and 0 gives CBT2alle. The
  // fourth case repeats 2 with the use box off.
  const Case cases[] = {{1, true, &TPagesDlg::CBT2ungerade},
                        {2, true, &TPagesDlg::CBT2gerade},
                        {0, true, &TPagesDlg::CBT2alle},
                        {2, false, &TPagesDlg::CBT2gerade}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tools) + (c.use ? " on" : " off"));
    ParamTable[P::SCHNENA2].value = c.tools;
    Tick({"CBMTangential"});
    dialog->cbTechnologieTangential->blockSignals(true);
    dialog->cbTechnologieTangential->setChecked(c.use);
    dialog->cbTechnologieTangential->blockSignals(false);
    (dialog.get()->*c.chosen)->setChecked(true);
    dialog->UpdatePageVisibility();
    EXPECT_EQ((dialog.get()->*c.chosen)->isChecked(), c.use);
    EXPECT_EQ((dialog.get()->*c.chosen)->isEnabled(), c.use);
    EXPECT_EQ(Enabled("CBTangens"), c.use);
    // The tangential accessory leaves CBM4Achse ticked in every case, whatever the use box.
    EXPECT_TRUE(dialog->CBM4Achse->isChecked());
  }
}

TEST_F(PageVisibility, LaserTestItemsFollowTheLaserOnlyWhileItsAccessoryIsTicked) {
  // With the laser accessory unticked, both menu items keep the enabled state set just before,
  // whether false or true.
  for (bool before : {false, true}) {
    classic->Lasertest1->setEnabled(before);
    classic->Laserschneidtest1->setEnabled(before);
    Tick({"CBMLaser"}, false);
    dialog->UpdatePageVisibility();
    EXPECT_EQ(classic->Lasertest1->isEnabled(), before);
    EXPECT_EQ(classic->Laserschneidtest1->isEnabled(), before);
  }
  Tick({"CBMLaser"});
  // Once the accessory is ticked, Lasertest1 and gbGrauStufen follow the use box, while the laser
  // sheet and gbMessOffsets show either way.
  for (bool use : {true, false}) {
    dialog->cbTechnologieLaser->blockSignals(true);
    dialog->cbTechnologieLaser->setChecked(use);
    dialog->cbTechnologieLaser->blockSignals(false);
    dialog->UpdatePageVisibility();
    EXPECT_EQ(classic->Lasertest1->isEnabled(), use);
    EXPECT_EQ(Enabled("gbGrauStufen"), use);
    EXPECT_TRUE(Tab("TSTechnologieLaser"));
    EXPECT_TRUE(Shown("gbMessOffsets"));
  }
}

TEST_F(PageVisibility, ChangerToolChecksNeedTheChangerAndLengthMeasuring) {
  struct Case {
    bool changer, length, keepLengths;
    bool grabOn, releaseOn;
  };
  // The check after grab needs the changer, length measuring and wlsichern. The two release checks
  // need only the changer and length measuring.
  const Case cases[] = {{true, true, true, true, true},
                        {true, true, false, false, true},
                        {true, false, true, false, false},
                        {false, true, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.changer) + std::to_string(c.length) + std::to_string(c.keepLengths));
    // Stored and edit values start at 1 and the three boxes start enabled and ticked each round.
    // Every disable, untick or zero is then the pass's work.
    for (int n : {P::LCHKNGRAB, P::LCHKVREL, P::LCHKNREL}) ParamTable[n].value = ParamTable[n].editValue = 1;
    Tick({"cbAutomatischerWechsler"}, c.changer);
    Tick({"CBMLaenge"}, c.length);
    Tick({"wlsichern"}, c.keepLengths);
    for (QCheckBox* b : {dialog->cbMessNachGrab, dialog->cbMessVorRelease, dialog->cbMessNachRelease}) {
      b->setEnabled(true);
      b->setChecked(true);
    }
    dialog->UpdatePageVisibility();
    EXPECT_EQ(dialog->cbMessNachGrab->isEnabled(), c.grabOn);
    EXPECT_EQ(dialog->cbMessNachGrab->isChecked(), c.grabOn);
    EXPECT_EQ(ParamTable[P::LCHKNGRAB].value, c.grabOn ? 1 : 0);
    EXPECT_EQ(dialog->cbMessVorRelease->isEnabled(), c.releaseOn);
    EXPECT_EQ(dialog->cbMessNachRelease->isChecked(), c.releaseOn);
    EXPECT_EQ(ParamTable[P::LCHKVREL].value, c.releaseOn ? 1 : 0);
    EXPECT_EQ(ParamTable[P::LCHKNREL].value, c.releaseOn ? 1 : 0);
    // Only the stored values move; the edit values and dirty marks stay.
    EXPECT_EQ(ParamTable[P::LCHKNREL].editValue, 1);
  }
}

TEST_F(PageVisibility, SubPagesFollowTheirBoxesAndHidingTheMacroDialogTakesTheMacros) {
  // Multiple zero points and levelling show TSDefinition and TSLevelling; TSAbtastPlatte stays
  // hidden while CBMTaster is off.
  Tick({"cbUseMultipleZeroPoints", "cbLevelling", "CBMMakro"});
  // With OMAK's stored value at 1, the pass unticks and disables CBMMakro; with 0 it enables it
  // again.
  ParamTable[P::OMAK].value = 1;
  dialog->UpdatePageVisibility();
  EXPECT_TRUE(Tab("TSDefinition"));
  EXPECT_TRUE(Tab("TSLevelling"));
  EXPECT_FALSE(Tab("TSAbtastPlatte"));
  EXPECT_FALSE(Box("CBMMakro")->isChecked());
  EXPECT_FALSE(Enabled("CBMMakro"));

  Tick({"cbUseMultipleZeroPoints", "cbLevelling"}, false);
  // Ticking CBMTaster brings in TSAbtastPlatte.
  Tick({"CBMTaster"});
  ParamTable[P::OMAK].value = 0;
  dialog->UpdatePageVisibility();
  EXPECT_FALSE(Tab("TSDefinition"));
  EXPECT_FALSE(Tab("TSLevelling"));
  EXPECT_TRUE(Tab("TSAbtastPlatte"));
  EXPECT_TRUE(Enabled("CBMMakro"));
}
