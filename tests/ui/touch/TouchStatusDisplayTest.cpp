// The touch window's status display: units, letters, probe fields, options and pictures.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include "app/LanguageTexts.h"
#include "app/WorkOffsets.h"
#include "components/ColorBut.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/main/NcListModel.h"
#include "ui/aux/OemRestrictionsLifted.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/TouchColours.h"

namespace {

// Test fixture for the touch window's status display. BeforeWindows fills entries 81 to 85, 395
// and 398 of text group 4 before the windows are built, so that the unit captions and the
// measuring-device captions checked below have known strings.
class TouchStatusDisplay : public TouchWithDialogsTest {
 protected:
  void BeforeWindows() override {
    SetText(4, 81, "mm");
    SetText(4, 82, "mm/s");
    SetText(4, 83, "mm/min");
    SetText(4, 84, "inch");
    SetText(4, 85, "inch/min");
    SetText(4, 395, "Pilotlaser verwenden");
    SetText(4, 398, "Kamera verwenden");
  }
  QString Caption(const char* name) const { return touch->Text(name)->text(); }
  // Field assumes that the named control is a QLineEdit.
  QString Field(const char* name) const { return qobject_cast<QLineEdit*>(touch->Control(name))->text(); }
};

// The feed unit follows EINH: 0 gives mm/s and mm, 1 gives mm/min and mm, 2 gives inch/min and
// inch. The value 3 matches none of these and leaves the captions as they were.
TEST_F(TouchStatusDisplay, UnitLabelsFollowTheUnitSystem) {
  ParamTable[P::X4PROG].value = 0;  // a linear fourth axis keeps the length unit
  struct Case {
    int32_t einh;
    const char *speed, *length;
  };
  for (const Case c : {Case{0, "mm/s", "mm"}, Case{1, "mm/min", "mm"}, Case{2, "inch/min", "inch"}, Case{3, nullptr, nullptr}}) {
    // Each caption is set to "keep" once per unit system, so a caption the refresh did not touch
    // can be told apart from one it wrote.
    for (const char* l : {"lVorschubEinheit", "lGezieltFahrenUnitX", "lGezieltFahrenUnit4", "lSpindelEinheit",
                          "lKantentasterDurchmesserUnit", "lKantenTasterGeschwindigkeitUnit"})
      touch->Text(l)->setText("keep");
    // Each unit system is checked both with and without a fourth axis. Because X4PROG is 0, the
    // fourth-axis unit reads the length unit in both runs.
    for (bool fourth : {false, true}) {
      FourthAxisOn = fourth;
      ParamTable[P::EINH].value = c.einh;
      touch->RefreshDisplay();
      if (!c.speed) {
        for (const char* l : {"lVorschubEinheit", "lGezieltFahrenUnitX", "lGezieltFahrenUnit4", "lSpindelEinheit"})
          EXPECT_EQ(Caption(l), "keep") << l;
        continue;
      }
      for (const char* l : {"lVorschubEinheit", "lKantenTasterGeschwindigkeitUnit", "lGezieltFahrenGeschwindigkeitUnit"})
        EXPECT_EQ(Caption(l), c.speed) << l << " " << c.einh;
      for (const char* l : {"lGezieltFahrenUnitX", "lGezieltFahrenUnitY", "lGezieltFahrenUnitZ", "lGezieltFahrenUnit4",
                            "lKantentasterDurchmesserUnit"})
        EXPECT_EQ(Caption(l), c.length) << l << " " << c.einh;
      // The spindle caption stays "U/min" in every unit system.
      EXPECT_EQ(Caption("lSpindelEinheit"), "U/min");
    }
  }
}

// With a fourth axis fitted, X4PROG picks its letter and unit. For example, 4 gives "B", "B+",
// "B-" and "° ", a degree sign followed by a space. Without a fourth axis the letter captions keep
// their old text.
TEST_F(TouchStatusDisplay, FourthAxisLettersFollowX4ProgOnlyWithAFourthAxis) {
  ParamTable[P::EINH].value = 0;
  struct Case {
    int32_t x4prog;
    const char *letter, *plus, *unit;
  };
  // Values 0 to 2 and 6 are linear axes in mm, and 3 to 5 are rotary axes in degrees. Value 7
  // still sets the letter "U" but leaves the plus caption as it was.
  const Case cases[] = {{0, "U", "U+", "mm"}, {1, "V", "V+", "mm"}, {2, "W", "W+", "mm"}, {3, "A", "A+", "° "},
                        {4, "B", "B+", "° "}, {5, "C", "C+", "° "}, {6, "E", "E+", "mm"}, {7, "U", "keep", "mm"}};
  for (const Case& c : cases) {
    for (bool fourth : {true, false}) {
      for (const char* l : {"Label19", "Label26", "lManuellAchsbezeichnungPlusAchse4", "lManuellAchsbezeichnungMinusAchse4"})
        touch->Text(l)->setText("keep");
      FourthAxisOn = fourth;
      ParamTable[P::X4PROG].value = c.x4prog;
      touch->RefreshDisplay();
      const QString letter = fourth ? c.letter : "keep";
      EXPECT_EQ(Caption("Label19"), letter) << c.x4prog;
      EXPECT_EQ(Caption("Label26"), letter) << c.x4prog;
      EXPECT_EQ(Caption("lManuellAchsbezeichnungPlusAchse4"), fourth ? QString::fromUtf8(c.plus) : "keep") << c.x4prog;
      // The minus caption is checked only for the values 0 to 6.
      if (fourth && c.x4prog <= 6)
        EXPECT_EQ(Caption("lManuellAchsbezeichnungMinusAchse4"), QString(c.letter) + "-");
      // Without a fourth axis the unit caption shows the length unit "mm" (EINH 0), whatever
      // X4PROG says.
      EXPECT_EQ(Caption("lGezieltFahrenUnit4"), fourth ? QString::fromUtf8(c.unit) : "mm") << c.x4prog;
    }
  }
}

// The fourth-axis controls are shown exactly when the dialog's fourth-axis box is ticked.
TEST_F(TouchStatusDisplay, FourthAxisControlsFollowTheDialogsBox) {
  for (bool fitted : {true, false}) {
    pages->CBM4Achse->setChecked(fitted);
    // bMainNullen4 is shown before each refresh, so the test only passes if the refresh itself
    // hides it when no fourth axis is fitted.
    Im("bMainNullen4")->show();
    touch->RefreshDisplay();
    for (const char* c : {"BtnAx4", "Image3", "Label26", "VarEdit4", "Panel3", "Label19", "RPos4", "bFahren4",
                          "pGrafikPos4", "pMenuePos4", "gbMultipleNull4_chse4"})
      EXPECT_EQ(Shown(c), fitted) << c;
    EXPECT_EQ(Shown("bMainNullen4"), fitted);
  }
}

// With endless jogging, the refresh moves both the raster box and the jog raster from 3 back to
// entry 0. Otherwise entry 3 stays. In both cases the touch box shows the same text as the manual
// panel's box.
TEST_F(TouchStatusDisplay, EndlessJoggingPutsTheRasterBoxOnEndless) {
  for (int32_t endless : {0, 1}) {
    ParamTable[P::JOGENDLESS].value = endless;
    SetJogRaster(3);
    touch->RefreshDisplay();
    EXPECT_EQ(touch->RasterBox->currentIndex(), endless ? 0 : 3);
    EXPECT_EQ(GetJogRaster(), endless ? 0 : 3);
    EXPECT_EQ(touch->RasterBox->currentText(), manual->RasterBox->itemText(endless ? 0 : 3));
  }
}

TEST_F(TouchStatusDisplay, ProbeBlockAndPlateFollowTheInputsOptionsAndOemMode) {
  struct Case {
    bool input, option, block, plate;
    int32_t oem;
    bool expert;
    bool blockShown, plateEnabled, saveEnabled;
  };
  // The first row is the baseline with everything on. Each later row changes one input, except the
  // last two rows, which change the OEM value and the expert flag. For example, OEM 6 without
  // expert hides the block button and disables saving.
  const Case cases[] = {
      {true, true, true, true, 0, false, true, true, true},     {true, true, false, true, 0, false, false, true, true},
      {true, true, true, false, 0, false, true, false, true},   {false, true, true, true, 0, false, false, false, true},
      {true, false, true, true, 0, false, false, false, true},  {true, true, true, true, 6, false, false, true, false},
      {true, true, true, true, 7, true, false, true, true},
  };
  // The refresh rebuilds the pin lists, which tell whether the probe input (row 23) has a pin.
  for (int k = 0; k <= 23; ++k) TextTable[9][k][LanguageIndex] = "I" + std::to_string(200 + k) + " Eingang";
  pages->CBEinAusAlleClick();
  for (const Case& c : cases) {
    // Port 889 gives input row 23 a pin, and port 0 gives it none.
    pages->InputAssignments[23].port = c.input ? 889 : 0;
    pages->InputAssignments[23].bit = 6;
    ProbeInputAvailable = c.input;
    ProbeOptionOn = c.option;
    pages->CBMTaster->setChecked(c.block);
    pages->cbAbtastPlatte->setChecked(c.plate);
    ParamTable[P::OEM].value = c.oem;
    OemRestrictionsLifted = c.expert;
    // The save button is re-enabled before every refresh, so a disable left over from the previous
    // row cannot make a row pass.
    touch->Control("SpeichernButton")->setEnabled(true);
    touch->RefreshDisplay();
    // isVisibleTo checks the button's own visibility against its parent, so the result does not
    // depend on the window being on screen.
    EXPECT_EQ(Im("bFahrenBlk")->isVisibleTo(Im("bFahrenBlk")->parentWidget()), c.blockShown) << &c - cases;
    EXPECT_EQ(touch->Control("sbAbtastPlatte")->isEnabled(), c.plateEnabled) << &c - cases;
    EXPECT_EQ(touch->Control("SpeichernButton")->isEnabled(), c.saveEnabled) << &c - cases;
  }
}

// The probe values are stored in thousandths. TASTDIA 3000 reads "3.000" in mm, and in inch (EINH
// 2) 3.000 / 25.4 rounds to "0.118". 50800 gives "50.800" mm or "2.000" inch.
TEST_F(TouchStatusDisplay, ProbeFieldsShowTheDisplayUnitAndTheAngleFollowsItsBox) {
  ParamTable[P::TASTDIA].value = 3000;
  ParamTable[P::TASTABDIA].value = 50800;
  ParamTable[P::TASTGES].value = 10000;
  ParamTable[P::WTAST].value = 1234;
  struct Case {
    int32_t einh;
    const char *edge, *plate;
  };
  for (const Case c : {Case{0, "3.000", "50.800"}, Case{2, "0.118", "2.000"}}) {
    for (int32_t use : {0, 1}) {
      ParamTable[P::EINH].value = c.einh;
      ParamTable[P::USEWTAST].value = use;
      touch->RefreshDisplay();
      EXPECT_EQ(Field("VETastDia"), c.edge);
      EXPECT_EQ(Field("vAbtastPlatteDia"), c.plate);
      // The angle is stored in hundredths (1234 reads "12.34") and does not depend on the unit
      // system.
      EXPECT_EQ(Field("vWinkel"), "12.34");
      EXPECT_EQ(qobject_cast<QCheckBox*>(touch->Control("cbMitWinkel"))->isChecked(), use != 0);
      EXPECT_EQ(touch->Control("vWinkel")->isEnabled(), use != 0);
    }
  }
  // With EINH 1 (mm/min), the probe speed of 10000 thousandths, that is 10 per second, reads 10 ×
  // 60 = "600.000".
  ParamTable[P::EINH].value = 1;
  touch->RefreshDisplay();
  EXPECT_EQ(Field("VETastGes"), "600.000");
}

TEST_F(TouchStatusDisplay, EditorOutputsAndDeviceCaptions) {
  // With SP at 8 the editor button is disabled and its grey overlay is brought to the front. With
  // SP at 1 the button is enabled again.
  ParamTable[P::SP].value = 8;
  touch->RefreshDisplay();
  EXPECT_FALSE(touch->Control("bEditor")->isEnabled());
  EXPECT_TRUE(Im("ImageEditDisabledMenue")->InFront());
  ParamTable[P::SP].value = 1;
  touch->RefreshDisplay();
  EXPECT_TRUE(touch->Control("bEditor")->isEnabled());

  // The refresh rebuilds the pin lists: the spindle output (row 4) has a pin there, the
  // coolant output (row 5) none.
  for (int k = 74; k <= 79; ++k) TextTable[9][k][LanguageIndex] = "Q" + std::to_string(k) + " Ausgang";
  pages->CBEinAusAlleClick();
  // Port 890 gives the spindle output a pin, so its disabled overlay goes, while the coolant
  // output without a pin keeps its overlay in front.
  pages->OutputAssignments[4].port = 890;
  touch->RefreshDisplay();
  EXPECT_FALSE(Shown("ImageSpindelEinDisabled"));
  EXPECT_TRUE(Im("ImageKuehlungEinDisabled")->InFront());

  struct Case {
    bool laser, camera;
    const char* caption;
  };
  // When both the laser and the camera are ticked, the camera caption wins. The caption is written
  // into both the touch window and the classic window.
  for (const Case c : {Case{true, false, "Pilotlaser verwenden"}, Case{false, true, "Kamera verwenden"},
                       Case{true, true, "Kamera verwenden"}}) {
    pages->cbLaser->setChecked(c.laser);
    pages->cbKamera->setChecked(c.camera);
    touch->RefreshDisplay();
    EXPECT_EQ(touch->cbUseMessgeraet->text(), c.caption);
    EXPECT_EQ(classic->cbUseMessgeraet->text(), c.caption);
    EXPECT_EQ(Shown("ImageKameraAus"), c.camera);
  }
}

// The collet picture is shown only when the classic collet button is enabled and the main menu is
// not selected.
TEST_F(TouchStatusDisplay, TheColletPictureShowsOutsideTheMenuView) {
  struct Case {
    bool collet, menu, greyShown;
    bool shown;
  };
  for (const Case c : {Case{true, false, false, true}, Case{true, true, false, false}, Case{false, false, false, false},
                       Case{true, false, true, true}}) {
    classic->Spannzangebtn->setEnabled(c.collet);
    // Every row starts with the menu unselected, so a selection left from the row before cannot
    // carry over.
    SetNotSelected(touch->cbMainMenue);
    if (c.menu) SetSelected(touch->cbMainMenue);
    // With the grey overlay shown the picture is left as it is.
    Im("ImageSpannzange")->setVisible(c.greyShown || !c.shown);
    Im("ImageSpannzangeDisabled")->setVisible(c.greyShown);
    touch->RefreshDisplay();
    EXPECT_EQ(Shown("ImageSpannzange"), c.shown) << c.collet << c.menu << c.greyShown;
    if (!c.greyShown) {
      EXPECT_FALSE(Shown("ImageSpannzangeDisabled"));
      EXPECT_FALSE(Shown("ImageSpannzangeEnabled"));
    }
  }
}

// A refresh run on the state it produced itself must change no control. This is checked with and
// without metric units, with different zero-point and fourth-axis settings, and with work offset 3
// active.
TEST_F(TouchStatusDisplay, ASecondRefreshChangesNothing) {
  for (int32_t einh : {0, 2}) {
    ParamTable[P::EINH].value = einh;
    ParamTable[P::USEMULTIPLE0].value = 1;
    pages->cbUseMultipleZeroPoints->setChecked(einh == 0);
    pages->CBM4Achse->setChecked(einh == 2);
    ActiveWorkOffset = 3;
    touch->RefreshDisplay();
    const ControlStates once = ControlStates::Of(*touch);
    const QString unit = Caption("lVorschubEinheit");
    touch->RefreshDisplay();
    EXPECT_TRUE(once == ControlStates::Of(*touch)) << einh;
    EXPECT_EQ(Caption("lVorschubEinheit"), unit);
  }
}

// Kinds 0 to 5 show G54 to G59, and kind 6 shows G53. Kind 99 hides all of the images, while kinds
// 7 and -1 leave the previous picture in place.
TEST_F(TouchStatusDisplay, WorkOffsetImageForEveryKind) {
  struct Case {
    int32_t kind;
    int shownG;  // 0: none shown; -1: unchanged
  };
  for (const Case c : {Case{0, 54}, Case{3, 57}, Case{5, 59}, Case{6, 53}, Case{99, 0}, Case{7, -1}, Case{-1, -1}}) {
    // Kind 1 first puts G55 on screen as the baseline that the unchanged rows expect.
    touch->ShowWorkOffsetImage(1);
    touch->ShowWorkOffsetImage(c.kind);
    for (int g = 53; g <= 59; ++g) {
      const QString name = QStringLiteral("ImageG%1").arg(g);
      const bool expected = c.shownG == -1 ? g == 55 : g == c.shownG;
      // isHidden reads the control's own flag, so the check holds even though the window is not
      // shown.
      EXPECT_EQ(!touch->Control(name)->isHidden(), expected) << c.kind << " " << g;
    }
    if (c.shownG > 0) EXPECT_TRUE(touch->Image(QStringLiteral("ImageG%1").arg(c.shownG))->InFront());
  }
}

TEST_F(TouchStatusDisplay, WithoutMultipleZeroPointsTheImagesGoAndG54IsMarked) {
  ParamTable[P::USEMULTIPLE0].value = 0;
  pages->cbUseMultipleZeroPoints->setChecked(false);
  // Showing kind 2 first means the refresh must actively hide the G56 image.
  touch->ShowWorkOffsetImage(2);
  touch->RefreshDisplay();
  EXPECT_FALSE(Shown("sbGXX"));
  for (int g = 53; g <= 59; ++g) EXPECT_FALSE(touch->Control(QStringLiteral("ImageG%1").arg(g))->isVisible());
  for (int g : {53, 55, 59}) EXPECT_FALSE(touch->Control(QStringLiteral("cbG%1").arg(g))->isEnabled());
}

// ModalAnswers answers every modal dialog with 0 and counts each time the pages dialog opens.
TEST_F(TouchStatusDisplay, TheTechnologyButtonOpensTheDialogOnlyThroughTheGate) {
  int shown = 0;
  ModalAnswers answers([&](QDialog* d) {
    if (d == pages.get()) ++shown;
    return 0;
  });
  // At user level 0, with user levels switched on, the click neither opens the dialog nor requests
  // the technology page.
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  ParamTable[P::BASICSET].value = 1;
  ParamTable[P::OEM].value = 0;
  touch->sbActualFunctionClick();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(classic->TechnologyPageRequest, 0);

  struct Case {
    int32_t level;
    bool machinePage;
  };
  // Levels 1 and 2 both open the dialog and request page 1, but the machine sheet is visible only
  // at level 2. The request is reset between rows.
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    CurrentUserLevel = c.level;
    touch->sbActualFunctionClick();
    EXPECT_EQ(classic->TechnologyPageRequest, 1);
    EXPECT_EQ(pages->TabVisible(pages->Sheet("TSMaschine")), c.machinePage) << c.level;
    classic->TechnologyPageRequest = 0;
  }
  EXPECT_EQ(shown, 2);
}

TEST_F(TouchStatusDisplay, NcListIndexIsTheListingsSelection) {
  // With no row selected, the index is -1.
  EXPECT_EQ(touch->GetNcListIndex(), -1);
  classic->NcLines = QStringList{"a", "b", "c"};
  touch->SetNcListCount(3, false);
  touch->LBNCFile->setCurrentIndex(touch->LBNCFileModel->index(2));
  EXPECT_EQ(touch->GetNcListIndex(), 2);
  // Two menu pages are opened before HideMenuPages, which must then hide all five pages.
  touch->pbMainMenueClick();
  touch->pbHilfeClick();
  touch->HideMenuPages();
  for (const char* page : {"pDatei", "pFahren", "pParameter", "pSonderfunktionen", "pHilfe"}) EXPECT_FALSE(Shown(page));
}

}  // namespace
