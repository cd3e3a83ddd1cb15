// The technology and machine pages' show handlers, the shading radios mirrored across three
// pages with the mode OK stores, and the tangential page's tool choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <string>
#include <vector>

#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "tests/ui/params/ParamsDialogFixture.h"

namespace {

class TechnologyPages : public ParamsDialogFixture {
 protected:
  QRadioButton* Radio(const char* name) const { return dialog->findChild<QRadioButton*>(name); }
  // Brings a sheet to the front the way a user reaches it. If the sheet sits in a nested tab
  // widget rather than the top-level ParamFenster, the sheet holding that tab widget is shown
  // first. The tab is made visible before ShowSheet so a hidden tab can still be selected.
  // processEvents delivers pending events before the caller reads the results.
  void ShowPage(const char* name) {
    QWidget* sheet = dialog->Sheet(name);
    if (QTabWidget* pc = dialog->PageControlOf(sheet); pc != dialog->ParamFenster)
      dialog->ShowSheet(pc->parentWidget());
    dialog->SetTabVisible(sheet, true);
    dialog->ShowSheet(sheet);
    QApplication::processEvents();
  }
};

// Each page's show handler must leave its own number in ShownPageNumber, whichever pages were
// shown before it.
TEST_F(TechnologyPages, EachPageShownRecordsItsHelpPage) {
  const std::pair<const char*, int> pages[] = {
      {"TSTechnologieLaser", 35},      {"TSTechnologieSchleifen", 36},  {"TSTechnologie3DDruck", 34},
      {"TSMaschinenAnzeige", 33},      {"TSMaschineUeberwachung", 30},  {"TSMaschineMeldungen", 29},
      {"TSMaschineBahnSteuerung", 28}, {"TSMaschineSpindel", 27}};
  dialog = std::make_unique<TPagesDlg>();
  dialog->show();
  for (const auto& [page, number] : pages) {
    // Cleared on every round so a number left by the previous page cannot satisfy the check.
    ShownPageNumber = 0;
    // Switching to an axis page and then to a technology page first means the target page is
    // entered anew rather than staying current from the last round, and its number must replace
    // whatever these two recorded.
    ShowPage("TSMaschineAchseX");
    ShowPage("TSTechnologieNutzen");
    ShowPage(page);
    EXPECT_EQ(ShownPageNumber, number) << page;
  }
  dialog->hide();
}

TEST_F(TechnologyPages, ShadingRadiosMoveTogetherAndOkStoresTheDisplayChoice) {
  // One selected radio, the radios that must be checked and unchecked after selecting it, and the
  // FARB3D value that OK stores.
  struct Case {
    const char* selected;
    std::vector<const char*> on, off;
    int mode;  // FARB3D after OK
  };
  const std::vector<Case> cases = {
      {"rbLaserGraustufenPWM", {"GBFarbDreh", "rbSchleifenGraustufenPWM"},
       {"rbSchleifenGraustufenPWMInvertiert", "GBFarbDrehNeg", "rbKeine", "rbLaserGraustufenPWMInvertiert"}, 2},
      {"rbLaserGraustufenPWMInvertiert", {"rbSchleifenGraustufenPWMInvertiert", "GBFarbDrehNeg"},
       {"GBFarbDreh", "rbSchleifenGraustufenPWM", "rbLaserGraustufenPWM"}, 3},
      {"rbSchleifenGraustufenPWM", {"GBFarbDreh", "rbLaserGraustufenPWM"},
       {"rbLaserGraustufenPWMInvertiert", "GBFarbDrehNeg"}, 2},
      {"rbSchleifenGraustufenPWMInvertiert", {"rbLaserGraustufenPWMInvertiert", "GBFarbDrehNeg"},
       {"GBFarbDreh", "rbLaserGraustufenPWM"}, 3},
      {"rbKeine", {"GBFarbAus"},
       {"GBFarbDreh", "rbSchleifenGraustufenPWM", "rbSchleifenGraustufenPWMInvertiert", "GBFarbDrehNeg",
        "rbLaserGraustufenPWM", "rbLaserGraustufenPWMInvertiert"}, 0},
      {"GBFarbAus", {"rbKeine"}, {"GBFarbDreh", "rbSchleifenGraustufenPWM", "GBFarbDrehNeg"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    ResetParamTable();
    Open(false);
    // Every case starts from the same display-page choice, GBFarbZ.
    Radio("GBFarbZ")->setChecked(true);
    // Clearing the radio first makes the next setChecked(true) a real change, so its toggle
    // handler runs even if the reset left the radio checked.
    VclEvents::SetChecked(Radio(c.selected), false);
    Radio(c.selected)->setChecked(true);
    // For example, picking the laser grey-level radio must check GBFarbDreh and the grinding twin,
    // clear both inverted radios and rbKeine, and then OK stores 2.
    for (const char* name : c.on) EXPECT_TRUE(Radio(name)->isChecked()) << name;
    for (const char* name : c.off) EXPECT_FALSE(Radio(name)->isChecked()) << name;
    // OK commits the choice into value; the check reads value, not editValue.
    dialog->ImageOKClick();
    EXPECT_EQ(ParamTable[P::FARB3D].value, c.mode);
  }
  // The display page's Z choices have no handler: the laser radio stays.
  ResetParamTable();
  Open(false);
  Radio("rbLaserGraustufenPWM")->setChecked(true);
  Radio("GBFarbZ")->setChecked(true);
  EXPECT_TRUE(Radio("rbLaserGraustufenPWM")->isChecked());
  dialog->ImageOKClick();
  // 1 differs from the 2 that the laser radio alone gives, so OK takes the mode from the display
  // page's radio here.
  EXPECT_EQ(ParamTable[P::FARB3D].value, 1);
}

// The laser page's enabling follows cbTechnologieLaser, and its show handler recomputes vWeiss
// from the sliders; the grinding and tangential pages are checked the same way.
TEST_F(TechnologyPages, LaserPageFollowsItsBoxAndReadsTheSliders) {
  Open(false);
  ParamTable[P::MCL].editValue = 1;
  for (bool laser : {true, false}) {
    SCOPED_TRACE(laser ? "laser ticked" : "laser unticked");
    // FillingPages is raised only around the box change, as during a page fill, so the enabled
    // states checked below come from TSTechnologieLaserShow.
    dialog->FillingPages = 1;
    dialog->cbTechnologieLaser->setChecked(laser);
    dialog->FillingPages = 0;
    // Grey levels are off in both rounds, which matches vWeiss being disabled in each.
    VclEvents::SetChecked(dialog->cbGrauStufen, false);
    // TrackBarSync guards the slider move, so setting tbWeiss to 88 does not write vWeiss by
    // itself. vWeiss is then given 55, so the expectation below shows what the show handler
    // replaced.
    dialog->TrackBarSync = 1;
    dialog->tbWeiss->setValue(88);
    dialog->TrackBarSync = 0;
    dialog->vWeiss->SetInitialWert(QVariant(55));
    dialog->TSTechnologieLaserShow();
    // 12 equals neither 55 nor 88, so the handler computes the field from the slider state instead
    // of keeping either value.
    EXPECT_EQ(dialog->vWeiss->GetErgebnis().toInt(), 12);
    EXPECT_EQ(ShownPageNumber, 35);
    EXPECT_EQ(dialog->Control("vLasergeschwindigkeit")->isEnabled(), laser);
    EXPECT_EQ(dialog->Control("rbKeine")->isEnabled(), laser);
    EXPECT_EQ(dialog->Control("cbGrauStufen")->isEnabled(), laser);
    EXPECT_FALSE(dialog->Control("vWeiss")->isEnabled());
    if (!laser) {
      // The sliders themselves stay enabled inside their disabled group.
      dialog->tbGrau->setEnabled(true);
      dialog->TSTechnologieLaserShow();
      // isEnabledTo(gbGrauStufen) asks whether the slider would be enabled if the group were; this
      // holds true while the group itself is disabled.
      EXPECT_TRUE(dialog->tbGrau->isEnabledTo(dialog->Control("gbGrauStufen")));
      EXPECT_FALSE(dialog->Control("gbGrauStufen")->isEnabled());
    }
  }
  // The grinding page enables its radios by its own box.
  for (bool grinding : {true, false}) {
    dialog->FillingPages = 1;
    dialog->cbTechnologieSchleifen->setChecked(grinding);
    dialog->FillingPages = 0;
    // Each call must also record the grinding page number, whichever way the box is set.
    dialog->TSTechnologieSchleifenShow();
    EXPECT_EQ(dialog->Control("rbSchleifenGraustufenPWMInvertiert")->isEnabled(), grinding);
    EXPECT_EQ(ShownPageNumber, 36);
  }
  // The tool choice of the tangential page follows its box.
  for (bool on : {true, false, true}) {
    // The values true, false, true tick, untick and tick again, so re-ticking must re-enable the
    // three tool choices.
    VclEvents::SetChecked(dialog->CBTangens, on);
    for (const char* name : {"CBT2alle", "CBT2gerade", "CBT2ungerade"})
      EXPECT_EQ(dialog->Control(name)->isEnabled(), on) << name;
  }
}

}  // namespace
