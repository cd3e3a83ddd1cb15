/*
 * GoogleTest cases for the manual dialog TManuellPanel, built on a fixture that owns one panel and
 * resets the shared program globals around each test. Most tests set globals, parameter table
 * entries or options on a TPagesDlg, then show the panel and read back which widgets are visible,
 * enabled, coloured or labelled. Modal showing is caught by SetModalAnswerer, so a test can act
 * inside the dialog's open phase and then return its result. Manual mode is entered through
 * ZustandOp(PUSH, ZsManual) and stepped with ManuellStep; the dialog's Timer1Timer is what opens
 * the dialog and carries out deferred requests. The fixture's destructor unwinds whatever state
 * stack depth a test leaves behind.
 */
#include "ui/manual/ManuellPanel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QMenu>

#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "operations/CommandSequencer.h"
#include "operations/TeachinForm.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/SignalOutputFlags.h"
#include "tests/ui/params/ShippedTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "settings/RegistryValues.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ScreenCheck.h"
#include "ui/manual/ManualPageState.h"
#include "ui/aux/OemRestrictionsLifted.h"
#include "app/FormScaling.h"
#include "ui/main/Quorvex.h"
#include "manual/HandwheelInput.h"
#include "operations/ConnectionFacts.h"

namespace {

// Shared fixture: each test gets a fresh panel, built after the constructor below has set the
// globals it depends on.
class ManualDialog : public testing::Test {
 protected:
  // Runs before the panel member is constructed, so the panel already sees these values when it is
  // built.
  ManualDialog() {
    ControllerOffline = 1;
    NoRegistry = false;
    // A stored position is taken only when it lies on the screen.
    const int32_t screen[6] = {1920, 1080, 1920, 1080, 0, 0};
    // Six entries with the screen size twice and two zeros; together with the saved layout below
    // it describes the same 1920 x 1080 screen.
    std::copy(screen, screen + 6, ScreenMetrics);
    SavedScreenLayout = {1920, 1080, 0, 0};
    ScreenLayoutChanged = false;
    // WINDOWRES is cleared so that any non-zero value left by another test cannot change how the
    // panel is placed.
    ParamTable[P::WINDOWRES].value = 0;
  }
  // Clears the answerer first so that no later modal call reaches a lambda capturing this test's
  // locals; then it pops the state stack to depth 0 and resets the start page memory and the key
  // flag.
  ~ManualDialog() override {
    SetModalAnswerer(nullptr);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    LastManualPage = -1;
    ManualByKey = 0;
  }
  TManuellPanel panel;
};

// The whole path: entering manual mode arms the timer, the timer shows the dialog modally, the end
// picture closes it and leaves manual mode.
TEST_F(ManualDialog, ManualModeShowsTheDialogThroughItsTimerAndEndClosesIt) {
  ZustandOp(PUSH, ZsManual);
  // Steps the state machine at most 20 times; the ASSERT below fails if state 74 is not reached
  // within that bound.
  for (int i = 0; i < 20 && ManuellZustand != 74; ++i) ManuellStep();
  ASSERT_EQ(ManuellZustand, 74);
  ASSERT_TRUE(panel.Timer1->isActive());
  ASSERT_EQ(DialogShowPending, 1);
  MachinePosition[0] = 12500;
  int shown = 0;
  // Runs in place of the modal loop: every check here happens while the dialog counts as open.
  SetModalAnswerer([&](QDialog* d) {
    ++shown;
    EXPECT_EQ(d, &panel);
    d->show();
    // The machine goes on stepping while the dialog is open.
    EXPECT_EQ(ManuellStep(), 74);
    // The cache is dropped so the readout below is recomputed from MachinePosition: 12500 shows as
    // "12.500".
    ManualEngine.InvalidatePositionCache();
    ShowManualPosition(0);
    EXPECT_EQ(panel.AbsPosX->text(), "12.500");
    EXPECT_TRUE(panel.FahrPanel->isVisible());
    panel.ShowPage(1);
    panel.ShowPageButtons();
    // A lit page button stays lit while its page is open.
    EXPECT_TRUE(panel.GezFahrBtnEnabled->isVisible());
    EXPECT_FALSE(panel.GezFahrBtn->isVisible());
    panel.move(40, 50);
    panel.ImageEnde->Click();
    // Returning the dialog's own result makes the caller act as after a real modal close.
    return d->result();
  });
  // This single tick both shows the dialog and, through the answerer, ends it; everything after is
  // the state left behind.
  panel.Timer1Timer();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(panel.isVisible());
  EXPECT_FALSE(panel.Timer1->isActive());
  EXPECT_EQ(ManuellZustand, 0);
  EXPECT_EQ(ZustandDepth, 0);
  EXPECT_EQ(LastManualPage, 1);
  // The position of the end is taken at the next creation.
  {
    // A second panel built while the first still exists reads the position stored by the end click
    // (40, 50).
    TManuellPanel next;
    EXPECT_EQ(next.pos(), QPoint(40, 50));
  }
  // A second tick shows nothing: once per stay in manual mode.
  panel.Timer1Timer();
  EXPECT_EQ(shown, 1);
  MachinePosition[0] = 0;
}

// The end request is refused while the state is 15 and accepted after it is set to 74; Esc through
// reject then closes.
TEST_F(ManualDialog, EndWhileAMoveRunsKeepsTheDialog) {
  SetModalAnswerer([&](QDialog* d) {
    d->show();
    ManuellZustand = 15;
    panel.ImageEnde->Click();
    EXPECT_TRUE(d->isVisible());
    ManuellZustand = 74;
    // reject stands in for the Esc key; with state 74 it ends manual mode like the end picture,
    // leaving depth 0.
    panel.reject();  // Esc
    return d->result();
  });
  ZustandOp(PUSH, ZsManual);
  for (int i = 0; i < 20 && ManuellZustand != 74; ++i) ManuellStep();
  panel.Timer1Timer();
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(ZustandDepth, 0);
}

// Table of remembered page and key flag against the page that opens; the key flag is cleared by
// every show.
TEST_F(ManualDialog, StartPage) {
  struct Case {
    int32_t last;
    uint8_t byKey;
    int page;
  };
  // Without a handwheel its page stays closed: the jog page shows.
  const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 3}, {4, 0, 4}, {3, 1, 0}};
  // Rows: -1 and 0 open page 0, 1, 3 and 4 reopen themselves, 2 falls back to 0 without a
  // handwheel, and the key flag forces page 0 even with 3 remembered.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last * 10 + c.byKey);
    panel.ShowPage(0);
    LastManualPage = c.last;
    ManualByKey = c.byKey;
    panel.show();
    QWidget* const pages[] = {panel.FahrPanel,   panel.GezFahrPanel,   panel.HandradPanel,
                              panel.KantenPanel, panel.SoftstickPanel, panel.pAbtastPplatte};
    // Exactly one page may be visible; kPages bounds the loop to the pages listed in the array.
    for (int i = 0; i < TManuellPanel::kPages; ++i) EXPECT_EQ(pages[i]->isVisible(), i == c.page) << i;
    EXPECT_EQ(ManualByKey, 0);
    panel.hide();
  }
  // The probe-plate page: the pages stay as the last close left them.
  panel.ShowPage(4);
  // Page 5 is not applied at show: page 4, set just before, is still the visible one.
  LastManualPage = 5;
  panel.show();
  EXPECT_TRUE(panel.SoftstickPanel->isVisible());
  panel.hide();
}

// Whatever raster was set before, showing the dialog resets both the jog raster and its box to
// index 0.
TEST_F(ManualDialog, FormShowStartsWithEndlessJogging) {
  SetJogRaster(4);
  panel.RasterBox->setCurrentIndex(4);
  panel.show();
  EXPECT_EQ(GetJogRaster(), 0);
  EXPECT_EQ(panel.RasterBox->currentIndex(), 0);
  panel.hide();
}

// Sends the pointer's entry or exit to a widget, as the window system would.
void Pointer(QWidget* w, QEvent::Type type) {
  // A bare QEvent of Enter or Leave type, sent synchronously so that the check right after the
  // call already sees the effect.
  QEvent e(type);
  QCoreApplication::sendEvent(w, &e);
}

// Two readout groups, each expected to carry the captions X, Y, Z and 4 in axis order.
TEST_F(ManualDialog, ReadoutAxisCaptions) {
  QLabel* const captions[2][4] = {{panel.Label10, panel.Label11, panel.Label12, panel.lManuellAchsbezeichnungAchse4},
                                  {panel.Label7, panel.Label8, panel.Label9, panel.lManuellAchsbezeichnung2Achse4}};
  for (auto& group : captions) {
    const char* const names[4] = {"X", "Y", "Z", "4"};
    for (int axis = 0; axis < 4; ++axis) EXPECT_EQ(group[axis]->text().toStdString(), names[axis]) << axis;
  }
}

TEST_F(ManualDialog, PageButtonStaysLitWhileItsPageIsOpen) {
  panel.show();
  panel.ShowPage(1);
  panel.ShowPageButtons();
  // Leaving the lit twin of the open page's button must not turn it dark while that page is shown.
  panel.GezFahrBtnEnabled->MouseLeave();
  EXPECT_TRUE(panel.GezFahrBtnEnabled->isVisible());
  EXPECT_FALSE(panel.GezFahrBtn->isVisible());
  // Another page button lights under the pointer and goes back when it leaves.
  panel.SoftstickBtn->MouseEnter();
  EXPECT_TRUE(panel.SoftstickBtnEnabled->isVisible());
  EXPECT_FALSE(panel.SoftstickBtn->isVisible());
  panel.SoftstickBtnEnabled->MouseLeave();
  EXPECT_TRUE(panel.SoftstickBtn->isVisible());
  // The twin click opens the page as the picture does.
  panel.SoftstickBtnEnabled->Click();
  EXPECT_TRUE(panel.SoftstickPanel->isVisible());
  panel.hide();
}

// Entering two pictures without leaving either leaves two twins lit; the leave of the enclosing
// panel restores both.
TEST_F(ManualDialog, QuickPointerPathOutOfTheColumnsLeavesNoTwinLit) {
  panel.show();
  panel.b0SetzenXY->MouseEnter();
  panel.bFahrenZ->MouseEnter();
  ASSERT_TRUE(panel.b0SetzenXYEnabled->isVisible());
  ASSERT_FALSE(panel.b0SetzenXY->isVisible());
  ASSERT_TRUE(panel.bFahrenZEnabled->isVisible());
  // The twins' own leave was missed; leaving the columns puts them back.
  Pointer(panel.p0Setzen, QEvent::Leave);
  EXPECT_FALSE(panel.b0SetzenXYEnabled->isVisible());
  EXPECT_TRUE(panel.b0SetzenXY->isVisible());
  EXPECT_FALSE(panel.bFahrenZEnabled->isVisible());
  EXPECT_TRUE(panel.bFahrenZ->isVisible());
  // The take-over picture stays dark while its disabled picture shows.
  panel.ShowPage(5);
  panel.ImageUebernehmen->show();
  panel.ImageUebernehmenDisabled->show();
  panel.ImageUebernehmen->MouseEnter();
  EXPECT_FALSE(panel.ImageUebernehmenEnabled->isVisible());
  panel.ImageUebernehmenDisabled->hide();
  panel.ImageUebernehmen->MouseEnter();
  EXPECT_TRUE(panel.ImageUebernehmenEnabled->isVisible());
  panel.hide();
}

// ResetZeroImages reads the probe input, the length sensor flag and three TPagesDlg options; pages
// must exist for the options to be read.
TEST_F(ManualDialog, ResetZeroImagesFollowsTheProbeInputsAndOptions) {
  TPagesDlg pages;
  struct Case {
    uint8_t probe, lengthSensor;
    bool blockOption, plateOption, fourth;
    bool edgeEnabled, blockShown, plateEnabled;
  };
  // Edge probing follows the probe input alone; the block button needs probe, sensor and block
  // option; the plate button needs probe, sensor and plate option; the fourth axis buttons follow
  // their option.
  const Case cases[] = {
      {1, 1, true, true, true, true, true, true},     {1, 1, false, true, false, true, false, true},
      {1, 1, true, false, false, true, true, false},  {1, 0, true, true, false, true, false, false},
      {0, 1, true, true, true, false, false, false},
  };
  panel.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.probe * 10 + c.lengthSensor);
    ProbeInputAvailable = c.probe;
    ProbeOptionOn = c.lengthSensor;
    pages.CBMTaster->setChecked(c.blockOption);
    pages.cbAbtastPlatte->setChecked(c.plateOption);
    pages.CBM4Achse->setChecked(c.fourth);
    // Preset to the opposite of the expected result, so a ResetZeroImages that left the button
    // untouched would fail the check.
    panel.KantenTasterBtn->setEnabled(!c.edgeEnabled);
    panel.ResetZeroImages();
    EXPECT_EQ(panel.KantenTasterBtn->isEnabled(), c.edgeEnabled);
    EXPECT_EQ(panel.bFahrenBlk->isVisible(), c.blockShown);
    EXPECT_EQ(panel.bAbtastPlatte->isEnabled(), c.plateEnabled);
    EXPECT_EQ(panel.b0Setzen4->isVisible(), c.fourth);
    EXPECT_EQ(panel.bFahren4->isVisible(), c.fourth);
  }
  // The pointer entering the machine readout runs the reset.
  panel.bFahrenXEnabled->show();
  // Entering the machine readout must also hide a lit twin, here the X move twin shown just
  // before.
  Pointer(panel.Maschinenkoordinaten, QEvent::Enter);
  EXPECT_FALSE(panel.bFahrenXEnabled->isVisible());
  panel.hide();
  ProbeInputAvailable = ProbeOptionOn = 0;
}

// The fourth axis widgets follow the option alone, whatever the OEM and KORVANIT values.
TEST_F(ManualDialog, FourthAxisOptionOverridesOemAndKorvanit) {
  TPagesDlg pages;
  struct Case {
    int32_t oem, korvanit;
    bool option;
  };
  // Rows pair OEM 5, OEM 8 and KORVANIT each with the option on and off, plus a plain case.
  const Case cases[] = {{5, 0, false}, {5, 0, true}, {8, 0, true}, {0, 1, true}, {0, 1, false}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oem * 100 + c.korvanit * 10 + c.option);
    ParamTable[P::OEM].value = c.oem;
    ParamTable[P::KORVANIT].value = c.korvanit;
    pages.CBM4Achse->setChecked(c.option);
    panel.show();
    for (QWidget* w : {static_cast<QWidget*>(panel.AbsPos4), static_cast<QWidget*>(panel.RelPos4),
                       static_cast<QWidget*>(panel.lManuellAchsbezeichnungAchse4),
                       static_cast<QWidget*>(panel.b0Setzen4), static_cast<QWidget*>(panel.bFahren4)})
      EXPECT_EQ(w->isVisible(), c.option) << w->objectName().toStdString();
    // OEM 5 hides the Z captions; KORVANIT the Z readouts; neither comes back with the option.
    EXPECT_EQ(panel.Label5->isVisible(), c.oem != 5 && !c.korvanit);
    EXPECT_EQ(panel.AbsPosZ->isVisible(), !c.korvanit);
    panel.hide();
    // These two are shown again by hand since, per the check above, a later show does not bring
    // them back.
    for (QWidget* w : {static_cast<QWidget*>(panel.AbsPosZ), static_cast<QWidget*>(panel.Label5)}) w->show();
  }
  ParamTable[P::OEM].value = ParamTable[P::KORVANIT].value = 0;
}

// Lamps for the measuring device and the pointer laser, from three options, two output flags and
// the UL entry.
TEST_F(ManualDialog, DeviceLampsFollowTheOptionsAndOutputs) {
  TPagesDlg pages;
  struct Case {
    bool camera, pointer, dosing;
    uint8_t pointerAssigned, dosingAssigned;
    int32_t ul;
    bool cameraLamp, laserLamp;
  };
  // Camera lamp follows the camera option; laser lamp shows with the pointer option and its
  // output, or with the dosing option and its output when UL is 1; the third row's dosing output
  // alone is not enough.
  const Case cases[] = {{true, false, false, 0, 0, 0, true, false},  {false, true, false, 1, 0, 0, false, true},
                        {false, true, false, 0, 1, 1, false, false}, {false, false, true, 0, 1, 1, false, true},
                        {false, false, true, 0, 1, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    pages.cbKamera->setChecked(c.camera);
    pages.cbLaser->setChecked(c.pointer);
    pages.CBMLaser->setChecked(c.dosing);
    CameraPointerOutputAssigned = c.pointerAssigned;
    DosingOutputAssigned = c.dosingAssigned;
    ParamTable[P::UL].value = c.ul;
    panel.show();
    EXPECT_EQ(panel.alUseMessgeraet->isVisible(), c.cameraLamp);
    EXPECT_EQ(panel.lMessGeraetText->isVisible(), c.cameraLamp);
    EXPECT_EQ(panel.alUsePilotLaser->isVisible(), c.laserLamp);
    EXPECT_EQ(panel.lUsePilotLaser->isVisible(), c.laserLamp);
    panel.hide();
  }
  CameraPointerOutputAssigned = DosingOutputAssigned = 0;
  ParamTable[P::UL].value = 0;
}

// OEM 6 and 7 disable saving until OemRestrictionsLifted is set; other OEM values leave it
// enabled.
TEST_F(ManualDialog, SaveButtonInOemSixAndSevenNeedsTheServicePages) {
  struct Case {
    int32_t oem;
    uint8_t unlocked;
    bool enabled;
  };
  for (const Case& c : {Case{6, 0, false}, Case{7, 0, false}, Case{6, 1, true}, Case{7, 1, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(c.oem * 10 + c.unlocked);
    ParamTable[P::OEM].value = c.oem;
    OemRestrictionsLifted = c.unlocked;
    panel.show();
    EXPECT_EQ(panel.SpeichernButton->isEnabled(), c.enabled);
    panel.hide();
  }
  ParamTable[P::OEM].value = 0;
  OemRestrictionsLifted = 0;
}

// Adds a text table with known German entries so captions and labels can be compared as strings.
class ManualDialogTexts : public ManualDialog {
 protected:
  ManualDialogTexts() {
    LanguageIndex = 0;
    const struct {
      int section, id;
      const char* text;
    } texts[] = {{5, 5, "Teach"}, {5, 22, "Punkt"}, {3, 31, "Null"}, {3, 33, "Park"}, {3, 34, "Werkzeug"},
                 {4, 81, "mm"},   {4, 82, "mm/s"},  {4, 83, "mm/min"}, {4, 84, "inch"}, {4, 85, "inch/min"},
                 {6, 122, "Endlos zurücksetzen"}, {6, 6, "Nullpunkt XYZ"}, {7, 34, "Beenden"}};
    // Only the first language slot is written, matching LanguageIndex 0 set above.
    for (const auto& t : texts) TextTable[t.section][t.id][0] = t.text;
  }
  ~ManualDialogTexts() override {
    TeachInActive = 0;
    ParamTable[P::EINH].value = ParamTable[P::X4PROG].value = ParamTable[P::ZTINVERT].value = 0;
    FourthAxisOn = 0;
  }
};

// The caption is built from the teach texts: points 1 and 2 add zero and park, 3 and 4 add the
// tool text with -2 and -3, and 0 and 7 leave plain "Teach".
TEST_F(ManualDialogTexts, CaptionByTeachInPoint) {
  const std::pair<int32_t, const char*> cases[] = {{0, "Teach"},
                                                   {1, "Teach - Punkt - Null"},
                                                   {2, "Teach - Punkt - Park"},
                                                   {3, "Teach - Punkt - Werkzeug -2"},
                                                   {4, "Teach - Punkt - Werkzeug -3"},
                                                   {7, "Teach"}};
  for (const auto& [teach, caption] : cases) {
    TeachInActive = teach;
    panel.show();
    EXPECT_EQ(panel.windowTitle().toStdString(), caption) << teach;
    panel.hide();
  }
}

// Units come from EINH and the fourth axis letters from X4PROG; each case resets the two letter
// labels to "U" so an unchanged label reads as "U".
TEST_F(ManualDialogTexts, UnitLabelsAndFourthAxisLetters) {
  struct Case {
    int32_t unit, letter;
    const char *length, *speed, *fourthUnit, *readoutLetter, *targetLetter;
  };
  // Example row {2, 4}: EINH 2 gives inch and inch/min, X4PROG 4 gives letter B with a degree
  // unit; row {2, 6} keeps U on the readout but E on the target.
  const Case cases[] = {
      {0, 0, "mm", "mm/s", "mm", "U", "U"},      {1, 1, "mm", "mm/min", "mm", "V", "U"},
      {2, 4, "inch", "inch/min", "° ", "B", "U"}, {2, 6, "inch", "inch/min", "inch", "U", "E"},
      {0, 3, "mm", "mm/s", "° ", "A", "U"},
  };
  FourthAxisOn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit * 10 + c.letter);
    ParamTable[P::EINH].value = c.unit;
    ParamTable[P::X4PROG].value = c.letter;
    panel.lManuellAchsbezeichnungAchse4->setText("U");
    panel.Label26->setText("U");
    panel.ShowCaptionAndUnits();
    for (QLabel* l : {panel.Label14, panel.Label16, panel.Label19, panel.Label35})
      EXPECT_EQ(l->text().toStdString(), c.length) << l->objectName().toStdString();
    EXPECT_EQ(panel.Label20->text().toStdString(), c.speed);
    EXPECT_EQ(panel.Label37->text().toStdString(), c.speed);
    EXPECT_EQ(panel.Label27->text().toStdString(), c.fourthUnit);
    EXPECT_EQ(panel.lManuellAchsbezeichnungAchse4->text().toStdString(), c.readoutLetter);
    EXPECT_EQ(panel.Label26->text().toStdString(), c.targetLetter);
  }
  // A unit outside the table leaves the labels as they are.
  ParamTable[P::EINH].value = 3;
  panel.Label14->setText("keep");
  panel.ShowCaptionAndUnits();
  EXPECT_EQ(panel.Label14->text(), "keep");
  // ZTINVERT swaps the Z captions.
  ParamTable[P::ZTINVERT].value = 1;
  panel.ShowCaptionAndUnits();
  EXPECT_EQ(panel.Label5->text(), "Z+");
  EXPECT_EQ(panel.Label6->text(), "Z-");
}

// LoadTexte fills captions by tag: both zero menu items share one text entry.
TEST_F(ManualDialogTexts, LanguageTextsByTagAndHints) {
  LoadTexte(&panel);
  EXPECT_EQ(panel.cbEndlosReset->text(), QString::fromUtf8("Endlos zurücksetzen"));
  EXPECT_EQ(panel.Nullpunkt1->text(), "Nullpunkt XYZ");
  EXPECT_EQ(panel.Nullpunkt2->text(), "Nullpunkt XYZ");
  panel.ApplyHints();
  EXPECT_EQ(panel.ImageEnde->toolTip(), "Beenden");
  EXPECT_EQ(panel.ImageEndeEnabled->toolTip(), "Beenden");
  EXPECT_EQ(panel.bG55->toolTip(), QString::fromUtf8("GXX Nullpunkt wählen"));
}

}  // namespace

namespace {

// The end button advances the angle scale step even when the engine refuses to end because state
// 15 is set.
TEST_F(ManualDialog, EndAdvancesTheAnglePointEvenWhenTheEngineKeepsTheDialog) {
  struct Case {
    int32_t step;
    bool device;
    int32_t stepAfter;
    uint8_t optical[2];
  };
  // Step 1 becomes 2 and marks the first optical flag, step 3 becomes 4 and marks the second only
  // with the device box checked, step 2 stays unchanged.
  const Case cases[] = {{1, true, 2, {1, 0}}, {3, true, 4, {0, 1}}, {3, false, 4, {0, 0}}, {2, true, 2, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step * 10 + c.device);
    AngleScaleStep = c.step;
    AngleScaleOptical[0] = AngleScaleOptical[1] = 0;
    // Signals are blocked so checking the box does not run its click handler and change lamps or
    // states during the setup.
    panel.cbUseMessgeraet->blockSignals(true);
    panel.cbUseMessgeraet->setChecked(c.device);
    FastJogModifier = 1;
    HandwheelInput.HRSTOPP = 1;
    ManuellZustand = 15;  // a move runs: EndeMan refuses
    panel.BitBtn1Click();
    EXPECT_EQ(AngleScaleStep, c.stepAfter);
    EXPECT_EQ(AngleScaleOptical[0], c.optical[0]);
    EXPECT_EQ(AngleScaleOptical[1], c.optical[1]);
    EXPECT_EQ(FastJogModifier, 0);
    EXPECT_EQ(HandwheelInput.HRSTOPP, 0);
    EXPECT_EQ(ManuellZustand, 15);
  }
  AngleScaleStep = 0;
  ManuellZustand = 0;
}

// Three pending requests are served one per tick: the close first, then the approach menu, then
// the save menu.
TEST_F(ManualDialog, TheTimerCarriesOutOneDeferredRequestPerTickInOrder) {
  int approach = 0, save = 0;
  QObject::connect(panel.AnfahrenMenu, &QMenu::aboutToShow, [&] { ++approach; });
  QObject::connect(panel.SpeichernMenu, &QMenu::aboutToShow, [&] { ++save; });
  ZustandOp(PUSH, ZsManual);
  ManuellZustand = 74;
  // All three flags are raised at once to show the order; the close alone ends manual mode on the
  // first tick.
  panel.CloseRequested = panel.ApproachMenuRequested = panel.SaveMenuRequested = 1;
  panel.Timer1Timer();
  EXPECT_EQ(ZustandDepth, 0) << "the close request ends manual mode";
  EXPECT_EQ(approach + save, 0);
  panel.Timer1Timer();
  EXPECT_EQ(approach, 1);
  EXPECT_EQ(save, 0);
  // The menu is hidden between ticks, as the operator closing the popup would; the next tick then
  // opens the save menu.
  panel.AnfahrenMenu->hide();
  panel.Timer1Timer();
  EXPECT_EQ(save, 1);
  panel.SpeichernMenu->hide();
  // With all requests served, a further tick opens no menu: the count stays at 2.
  panel.Timer1Timer();
  EXPECT_EQ(approach + save, 2);
}

// With a handwheel present and its request, page 2 opens and both flags clear; the key flag wins
// over the wheel; without a handwheel the wheel flag stays set.
TEST_F(ManualDialog, StartPageWhenTheHandwheelAskedForManualMode) {
  struct Case {
    int32_t last;
    uint8_t present, byKey, byWheel;
    int page;
    uint8_t byKeyAfter, byWheelAfter;
  };
  const Case cases[] = {{-1, 1, 0, 1, 2, 0, 0}, {3, 1, 0, 1, 2, 0, 0}, {-1, 1, 1, 1, 0, 0, 1},
                        {-1, 0, 0, 1, 0, 0, 1}, {1, 0, 0, 1, 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    panel.ShowPage(0);
    LastManualPage = c.last;
    HandwheelInput.Present = c.present;
    ManualByKey = c.byKey;
    ManualByHandwheel = c.byWheel;
    panel.show();
    QWidget* const pages[] = {panel.FahrPanel,   panel.GezFahrPanel,   panel.HandradPanel,
                              panel.KantenPanel, panel.SoftstickPanel, panel.pAbtastPplatte};
    for (int i = 0; i < TManuellPanel::kPages; ++i) EXPECT_EQ(pages[i]->isVisible(), i == c.page) << i;
    EXPECT_EQ(ManualByKey, c.byKeyAfter);
    EXPECT_EQ(ManualByHandwheel, c.byWheelAfter);
    panel.hide();
  }
  HandwheelInput.Present = 0;
  ManualByHandwheel = 0;
}

// The handwheel page with the shipped texts, as the operator sees it with a handwheel present
// (<build>/tests/ui/manual/artifacts/manual-handwheel-page.png).
TEST_F(ManualDialog, TheHandwheelPageWithItsModeAndStepBoxes) {
  // Writes a screenshot beside the test binary for visual inspection; the test fails only if the
  // image cannot be saved.
  LoadShippedTexts();
  HandwheelInput.Present = 1;
  LastManualPage = 2;
  panel.show();
  ASSERT_TRUE(panel.HandradPanel->isVisible());
  const QString dir = QCoreApplication::applicationDirPath() + "/ui/manual/artifacts";
  QDir().mkpath(dir);
  EXPECT_TRUE(panel.grab().save(dir + "/manual-handwheel-page.png"));
  panel.hide();
  HandwheelInput.Present = 0;
}

// Each case builds a fresh panel because these controls are hidden at construction from OEM and
// KORVANIT.
TEST_F(ManualDialog, OemFiveAndEightAndKorvanitHideTheirControls) {
  struct Case {
    int32_t oem, korvanit;
    bool zJog, diagonal, spindle, parkItem;
  };
  const Case cases[] = {{0, 0, true, true, true, true},   {8, 0, true, true, true, false},
                        {5, 0, false, true, true, false}, {0, 1, false, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oem * 10 + c.korvanit);
    ParamTable[P::OEM].value = c.oem;
    ParamTable[P::KORVANIT].value = c.korvanit;
    TManuellPanel fresh;
    fresh.show();
    EXPECT_EQ(fresh.BtnZPlusSlow->isVisible(), c.zJog);
    EXPECT_EQ(fresh.BtnXPYMFast->isVisible(), c.diagonal);
    EXPECT_EQ(fresh.alSpindelSignal->isVisible(), c.spindle);
    EXPECT_EQ(fresh.Parkposition1->isVisible(), c.parkItem);
    // The second page button is enabled only when both values are 0.
    EXPECT_EQ(fresh.GezFahrBtn->isEnabled(), c.oem == 0 && c.korvanit == 0);
    // Without the option the fourth axis stays hidden in every case.
    EXPECT_FALSE(fresh.Btn4PlusSlow->isVisible());
  }
  ParamTable[P::OEM].value = ParamTable[P::KORVANIT].value = 0;
}

// Disabling hides the end picture in favour of its disabled twin; enabling restores it and
// reapplies the probe and save conditions row by row.
TEST_F(ManualDialog, MoveSensitiveControlsAndTheirEnablingConditions) {
  TPagesDlg pages;
  panel.show();
  DisableManualControls();
  EXPECT_EQ(ManualControlsEnabled, 0);
  for (QWidget* w : {static_cast<QWidget*>(panel.BitBtn1), static_cast<QWidget*>(panel.RasterBox),
                     static_cast<QWidget*>(panel.alSpindelSignal), static_cast<QWidget*>(panel.p0Setzen)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(panel.ImageEndeDisabled->isVisible());
  EXPECT_FALSE(panel.ImageEnde->isVisible());
  struct Case {
    uint8_t probe;
    bool probeOption, plateOption;
    int32_t oem;
    uint8_t unlocked;
    bool edge, plate, save;
  };
  const Case cases[] = {{1, true, true, 0, 0, true, true, true},    {1, false, true, 0, 0, false, false, true},
                        {0, true, true, 6, 0, false, false, false}, {1, true, false, 7, 1, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    ProbeInputAvailable = c.probe;
    pages.CBMTaster->setChecked(c.probeOption);
    pages.cbAbtastPlatte->setChecked(c.plateOption);
    ParamTable[P::OEM].value = c.oem;
    OemRestrictionsLifted = c.unlocked;
    // Called once per row; the conditions are recomputed each time rather than kept from the first
    // call.
    EnableManualControls();
    EXPECT_EQ(panel.KantenTasterBtn->isEnabled(), c.edge);
    EXPECT_EQ(panel.bAbtastPlatte->isEnabled(), c.plate);
    EXPECT_EQ(panel.SpeichernButton->isEnabled(), c.save);
    EXPECT_TRUE(panel.BitBtn1->isEnabled());
    EXPECT_TRUE(panel.ImageEnde->isVisible());
    EXPECT_FALSE(panel.ImageEndeDisabled->isVisible());
  }
  EXPECT_EQ(ManualControlsEnabled, 1);
  ProbeInputAvailable = 0;
  ParamTable[P::OEM].value = 0;
  OemRestrictionsLifted = 0;
  panel.hide();
}

// Two states lie on the stack when the end is clicked; with the laser option and the device box
// on, ending pops both to depth 0.
TEST_F(ManualDialog, LeavingWithThePointerLaserAndTheDeviceOnPopsTheCameraStateToo) {
  TPagesDlg pages;
  pages.cbLaser->setChecked(true);
  int32_t depthBefore = -1;
  SetModalAnswerer([&](QDialog* d) {
    d->show();
    panel.cbUseMessgeraet->blockSignals(true);
    panel.cbUseMessgeraet->setChecked(true);
    // A state of the camera search below manual mode's.
    ZustandOp(PUSH, ZsQuestion);
    ZustandOp(PUSH, ZsManual);
    depthBefore = ZustandDepth;
    ManuellZustand = 74;
    panel.ImageEnde->Click();
    return d->result();
  });
  // The flag set here lets the timer tick open the dialog without first stepping manual mode.
  DialogShowPending = 1;
  ControllerErrorNo = 0;
  panel.Timer1Timer();
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(depthBefore, 2);
  EXPECT_EQ(ZustandDepth, 0);
}

// While a TTeachinForm exists the box's click leaves the lamp colour alone; after it is destroyed
// the same click turns the lamp green.
TEST_F(ManualDialog, TheDeviceBoxIsLeftAloneWhileTheTeachInWindowIsOpen) {
  ParamTable[P::USECAMG].value = 0;  // no camera: only the lamp follows the box
  panel.cbUseMessgeraet->blockSignals(true);
  panel.cbUseMessgeraet->setChecked(true);
  panel.cbUseMessgeraet->blockSignals(false);
  panel.alUseMessgeraet->SetFaceColor(Qt::blue);
  {
    // Scoped so that the form is destroyed before the second click below.
    TTeachinForm teachIn(nullptr);
    panel.cbUseMessgeraetClick();
    EXPECT_EQ(panel.alUseMessgeraet->FaceColor(), QColor(Qt::blue));
  }
  panel.cbUseMessgeraetClick();
  EXPECT_EQ(panel.alUseMessgeraet->FaceColor(), QColor(Qt::green));
}

// ShowJogLabels is called directly; the dialog's four jog labels are expected to carry the
// engine's texts.
TEST_F(ManualDialog, JogLabelsOfTheEngineReachTheDialog) {
  ParamTable[P::TO].value = 1;
  ShowJogLabels();
  EXPECT_EQ(panel.Label1->text(), "Y+");
  EXPECT_EQ(panel.Label2->text(), "Y-");
  EXPECT_EQ(panel.Label3->text(), "X+");
  EXPECT_EQ(panel.Label4->text(), "X-");
  ParamTable[P::TO].value = 0;
}

// Builds one panel per screen class with scaling on and a fixed 1920 x 1080 screen; classes 5 and
// 6 give the same radius 12 and width 1586.
TEST(ManualDialogScaling, TheKnobRadiusFollowsTheScreenClass) {
  struct Case {
    int32_t screen, radius, width;
  };
  // The design size 800 x 600 times the class factor, or the screen for 5 and above.
  const Case cases[] = {{0, 5, 661}, {1, 6, 826}, {3, 8, 1156}, {4, 10, 1322}, {5, 12, 1586}, {6, 12, 1586}};
  // A fixed provider makes the width independent of the machine running the test; it is reset at
  // the end.
  SetScreenSizeProvider([] { return QSize(1920, 1080); });
  DesignWidth = 800;
  DesignHeight = 600;
  FormScalingOn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ParamTable[P::SCREEN].value = c.screen;
    TManuellPanel panel;
    EXPECT_EQ(SoftstickKnobRadius, c.radius);
    EXPECT_EQ(panel.width(), c.width);
  }
  FormScalingOn = 0;
  SetScreenSizeProvider(nullptr);
}

}  // namespace

namespace {

// StopMan with the guard open leaves the jog buttons enabled until FIRK is set; then jogs, page
// buttons and the listed menu actions are all disabled.
TEST_F(ManualDialog, ReleaseWithTheGuardOpenUnderFirkDisablesTheMoveCommands) {
  ManuellZustand = 6;
  GuardOpen = 1;
  StopMan();
  EXPECT_TRUE(panel.BtnXPlusSlow->isEnabled()) << "only with the customer option";
  ParamTable[P::FIRK].value = 1;
  StopMan();
  for (QWidget* w : panel.JogButtons()) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(panel.SoftstickBtn->isEnabled());
  EXPECT_FALSE(panel.GezFahrBtn->isEnabled());
  for (QAction* a : {panel.Nullpunkt1, panel.Parkposition2, panel.ZTiefe, panel.SBMaxZ}) EXPECT_FALSE(a->isEnabled());
  ParamTable[P::FIRK].value = 0;
  GuardOpen = 0;
  ManuellZustand = 0;
}

// An output not assigned greys and disables its lamp; an assigned coolant output starts unchecked
// and blue although CoolantOn is 1.
TEST_F(ManualDialog, LampsAreGreyWithoutTheirOutputAndFollowTheLeftPanelOtherwiseOff) {
  TPagesDlg pages;
  pages.SpindleOutputAssigned = 0;
  pages.CoolantOutputAssigned = 1;
  panel.KuehlerSignal->blockSignals(true);
  panel.KuehlerSignal->setChecked(true);
  CoolantOn = 1;
  panel.show();
  EXPECT_FALSE(panel.alSpindelSignal->isEnabled());
  EXPECT_EQ(panel.alSpindelSignal->FaceColor(), QColor(Qt::gray));
  // No left panel: the assigned coolant starts off.
  EXPECT_FALSE(panel.KuehlerSignal->isChecked());
  EXPECT_EQ(panel.alKuehlerSignal->FaceColor(), QColor(Qt::blue));
  panel.hide();
  CoolantOn = 0;
}

}  // namespace
