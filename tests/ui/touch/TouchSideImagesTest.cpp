// The side panel's pictures by the machine's options, the function strip's marks, and the
// relays of the raster box, endless reset and targeted-move speed to the manual dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QSignalBlocker>

#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/SplitView.h"

namespace {

// The free step the engine jogs by, in micrometres; 0 when it does not use one.
int32_t FreeJogStep() {
  // GetJogRaster gives the chosen raster slot, and only the free slot carries a typed step; "2.5
  // mm" there, for example, is a step of 2500.
  return GetJogRaster() == kFreeJogSlot ? ManualEngine.JogRaster[kFreeJogSlot].step : 0;
}

// The first five flags stand for check boxes of the parameters dialog; probeInput and probeOption
// are written to the globals ProbeInputAvailable and ProbeOptionOn.
struct Options {
  bool multi = false, plate = false, fourth = false, camera = false, toolProbe = false;
  bool probeInput = false, probeOption = false;
};

class TouchSideImages : public TouchWithDialogsTest {
 protected:
  // The touch interface is switched on before the windows are built, so they are created in their
  // touch form.
  void BeforeWindows() override { TouchUiActive = true; }
  // The options as the parameters dialog holds them; their own handlers stay out of it.
  void Apply(const Options& o) {
    const std::pair<QCheckBox*, bool> boxes[] = {{pages->cbUseMultipleZeroPoints, o.multi},
                                                 {pages->cbAbtastPlatte, o.plate},
                                                 {pages->CBM4Achse, o.fourth},
                                                 {pages->cbKamera, o.camera},
                                                 {pages->CBMTaster, o.toolProbe}};
    for (const auto& [box, on] : boxes) {
      // The blocker holds back the box's signals, so only its checked state changes and the
      // dialog's own handlers do not run.
      const QSignalBlocker quiet(box);
      box->setChecked(on);
    }
    ProbeInputAvailable = o.probeInput;
    ProbeOptionOn = o.probeOption;
  }
  void SetVisible(std::initializer_list<const char*> names, bool shown) {
    // Control looks a widget up by its object name; a name it does not find is not handled here.
    for (const char* n : names) touch->Control(n)->setVisible(shown);
  }
};

TEST_F(TouchSideImages, RefreshShowsWhatTheOptionsOfferAndHidesOnlyWhatItNames) {
  struct Row {
    const char* name;
    Options options;
    int32_t offset;
    bool refGreyed, cameraOn;
    std::vector<std::pair<const char*, bool>> expect;  // shown after the refresh
  };
  // The work offset rows pair an offset with the picture it shows: 6 shows ImageG53, 2 shows
  // ImageG56, and 9 shows none of them.
  const Row rows[] = {
      {"multiple zero points off", {}, 2, false, false, {{"ImageG56", false}, {"ImageG53", false}, {"ImageG54", false}}},
      {"G53 for 6", {.multi = true}, 6, false, false, {{"ImageG53", true}, {"ImageG54", false}}},
      {"G56 for 2", {.multi = true}, 2, false, false, {{"ImageG56", true}, {"ImageG53", false}}},
      {"an offset out of range", {.multi = true}, 9, false, false, {{"ImageG53", false}, {"ImageG59", false}}},
      {"no probe input",
       {.plate = true, .toolProbe = true, .probeOption = true},
       0,
       false,
       false,
       {{"ImageKantenTaster", false},
        {"ImageKantenTasterEnabled", false},
        {"ImageAntastPlatte", false},
        {"ImageAntastPlatteEnabled", false},
        {"bFahrenBlk", false}}},
      {"a probe input without the plate",
       {.probeInput = true},
       0,
       false,
       false,
       {{"ImageKantenTaster", true}, {"ImageKantenTasterEnabled", true}, {"ImageAntastPlatte", false}}},
      {"greyed reference", {}, 0, true, false, {{"ImageReferenzButton", false}, {"ImageParkButton", false}}},
      {"reference available", {}, 0, false, false, {{"ImageReferenzButton", true}, {"ImageNullFahrenButton", true}}},
      {"fourth axis off hides nothing", {}, 0, false, false, {{"bFahren4", true}, {"b0SetzenManuell4", true}, {"BtnAx4", false}}},
      {"fourth axis on", {.fourth = true}, 0, false, false, {{"bFahren4", true}, {"BtnAx4", true}}},
      {"camera off leaves its pictures", {}, 0, false, true, {{"ImageKameraAus", false}, {"ImageKameraEin", false}}},
      {"camera on, device off", {.camera = true}, 0, false, false, {{"ImageKameraAus", true}, {"ImageKameraEin", false}}},
      {"camera on, device on", {.camera = true}, 0, false, true, {{"ImageKameraAus", false}, {"ImageKameraEin", true}}},
      {"probe with tool sensor and plate",
       {.plate = true, .toolProbe = true, .probeInput = true, .probeOption = true},
       0,
       false,
       false,
       {{"bFahrenBlk", true}, {"ImageAntastPlatte", true}, {"ImageAntastPlatteEnabled", true}}},
      {"probe input without the sensor option",
       {.plate = true, .toolProbe = true, .probeInput = true},
       0,
       false,
       false,
       {{"bFahrenBlk", false}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Apply(r.options);
    ActiveWorkOffset = r.offset;
    // Hidden what only a showing can reveal; shown what only a hiding can take away.
    SetVisible({"ImageG53", "ImageG54", "ImageG55", "ImageG56", "ImageG57", "ImageG58", "ImageG59",
                "ImageReferenzButton", "ImageNullFahrenButton", "ImageParkButton", "bFahrenBlk", "BtnAx4",
                "ImageKameraAus", "ImageKameraEin"},
               false);
    // The refresh is expected to hide these when their option is missing, so they start shown.
    SetVisible({"ImageKantenTaster", "ImageKantenTasterEnabled", "ImageAntastPlatte", "ImageAntastPlatteEnabled",
                "bFahren4", "b0SetzenManuell4"},
               true);
    // The greyed reference picture is set per row, because the rows expect the reference and park
    // pictures to follow whether it is shown.
    touch->Control("ImageReferenzButtonDisabled")->setVisible(r.refGreyed);
    // Button 5 is disabled before each refresh, so the check below shows that the refresh enables
    // it only when probe input, probe option and plate are all on.
    touch->FunctionButton(5)->setEnabled(false);
    {
      // The camera box is ticked without its click handler, so only the refresh decides between
      // ImageKameraAus and ImageKameraEin.
      const QSignalBlocker quiet(touch->cbUseMessgeraet);
      touch->cbUseMessgeraet->setChecked(r.cameraOn);
    }
    touch->RefreshSideImages();
    for (const auto& [name, shown] : r.expect) EXPECT_EQ(Shown(name), shown) << name;
    EXPECT_EQ(touch->FunctionButton(5)->isEnabled(), r.options.probeInput && r.options.probeOption && r.options.plate);
    // The guard that the refresh raises is down again when it returns.
    EXPECT_EQ(touch->SideImagesRefreshing, 0);
  }
}

TEST_F(TouchSideImages, RefreshCoversAHighlightLeftByAHoverAndAWorkOffsetHoverWaitsForIt) {
  Apply({.multi = true});
  ActiveWorkOffset = 1;
  // A highlight left on screen, as a hover would leave it.
  Im("ImageG55Enabled")->show();
  touch->RefreshSideImages();
  EXPECT_TRUE(Im("ImageG55")->InFront());
  EXPECT_TRUE(Shown("ImageG55Enabled")) << "a highlight is covered, not hidden";
  // While the refresh runs a work-offset picture does not highlight.
  touch->SideImagesRefreshing = 1;
  Im("ImageG55Enabled")->hide();
  QEvent enter(QEvent::Enter);
  // The Enter event goes straight to the picture, the same way a pointer entering it is delivered.
  QApplication::sendEvent(Im("ImageG55"), &enter);
  EXPECT_FALSE(Shown("ImageG55Enabled"));
  touch->SideImagesRefreshing = 0;
  QApplication::sendEvent(Im("ImageG55"), &enter);
  EXPECT_TRUE(Shown("ImageG55Enabled"));
}

TEST_F(TouchSideImages, FunctionStripMarksAndItsClosedArrow) {
  touch->svManuellFunctions->SetOpened(true);
  EXPECT_EQ(touch->FunctionStripOpen, 1);
  Im("ImageManuellFunctionLinks")->show();
  Im("ImageManuellFunctionLinksEnabled")->show();
  // The right arrow starts hidden, so being in front afterwards shows that closing the strip
  // brought it back.
  Im("ImageManuellFunctionButtonRechts")->hide();
  touch->svManuellFunctions->SetOpened(false);
  EXPECT_EQ(touch->FunctionStripOpen, 0);
  EXPECT_FALSE(Shown("ImageManuellFunctionLinks"));
  EXPECT_FALSE(Shown("ImageManuellFunctionLinksEnabled"));
  EXPECT_TRUE(Im("ImageManuellFunctionButtonRechts")->InFront());
}

TEST_F(TouchSideImages, TargetedMoveSpeedChoosesTheStartPictureInFront) {
  // The speed goes from positive to zero and back, so the start picture has to switch both ways.
  for (double speed : {25.0, 0.0, 25.0}) {
    SCOPED_TRACE(speed);
    touch->VarEdit5->SetInitialWert(speed);
    // VarEdit5 is the targeted-move speed field: a speed above zero puts the start picture in
    // front, and zero puts the disabled one in front.
    EXPECT_TRUE(Im(speed > 0 ? "ImageStartGezieltFahren" : "ImageStartGezieltFahrenDisabled")->InFront());
  }
}

TEST_F(TouchSideImages, EndlessResetSetsTheParameterAndTheDialogsBoxAlike) {
  // Ticking, unticking and ticking again shows the dialog's box and ENDLESSRST follow the touch
  // box each time, as 1 or 0.
  for (bool ticked : {true, false, true}) {
    SCOPED_TRACE(ticked);
    touch->cbEndlosReset->setChecked(ticked);
    EXPECT_EQ(manual->cbEndlosReset->isChecked(), ticked);
    EXPECT_EQ(ParamTable[P::ENDLESSRST].value, ticked ? 1 : 0);
  }
  // A dialog box already in step still has the parameter follow it.
  ParamTable[P::ENDLESSRST].value = 0;
  // The click handler runs with the box already ticked, so nothing but the parameter can change
  // here.
  touch->cbEndlosResetClick();
  EXPECT_EQ(ParamTable[P::ENDLESSRST].value, 1);
}

TEST_F(TouchSideImages, TypedAndKeypadRasterStepsReachTheManualDialog) {
  // Typed into the box: the key marks it, the exit makes the dialog read it.
  touch->RasterBox->setEditText("2.5 mm");
  // The change marks the typed text, the key press follows it, and only the exit hands the text on
  // to the dialog and the engine.
  touch->RasterBoxChange();
  touch->RasterBoxKeyDown(0, Qt::NoModifier);
  touch->RasterBoxExit();
  EXPECT_EQ(manual->RasterBox->currentText(), "2.5 mm");
  // "2.5 mm" becomes a free jog step of 2500 micrometres.
  EXPECT_EQ(FreeJogStep(), 2500);
  // A value from the keypad field goes the same road.
  auto* keypad = qobject_cast<TVarEdit*>(touch->Control("VRasterDummy"));
  // 1.25 from the keypad shows as "1.25" in the box and becomes a step of 1250.
  keypad->SetInitialWert(1.25);
  EXPECT_EQ(touch->RasterBox->currentText(), "1.25");
  EXPECT_EQ(FreeJogStep(), 1250);
  EXPECT_EQ(keypad->GetErgebnis().toDouble(), 0) << "the box's change resets the keypad field";
  // A zero does nothing.
  keypad->SetInitialWert(0);
  EXPECT_EQ(touch->RasterBox->currentText(), "1.25");
}

// The side panel as a user sees it, for a machine with every option and for a bare one.
TEST_F(TouchSideImages, ScreenshotsOfTheSidePanelByMachine) {
  QDir().mkpath(TOUCH_ARTIFACT_DIR);
  // The machine counts as homed in both shots, so the reference state is the same in each picture.
  MachineHomed = 1;
  struct Shot {
    const char* file;
    Options options;
    bool cameraOn;
  };
  const Shot shots[] = {
      {"touch-side-panel-every-option.png",
       {.multi = true, .plate = true, .fourth = true, .camera = true, .toolProbe = true, .probeInput = true,
        .probeOption = true},
       true},
      {"touch-side-panel-no-probe-axis-camera.png", {.multi = true}, false},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    // The window is made anew for each shot, so every shot starts from the options of its own row.
    touch.reset();
    Apply(s.options);
    // FourthAxisOn is a global apart from the dialog's box, so it is set here as well and cleared
    // after the loop.
    FourthAxisOn = s.options.fourth;
    ActiveWorkOffset = 0;
    ShowTouch();
    // The panel is opened by its button, the same road a user takes.
    touch->Panel3Click(touch->Control("bManuellOpen"));
    ASSERT_TRUE(touch->svManuell->Opened());
    touch->svManuellFunctions->SetOpened(true);
    {
      const QSignalBlocker quiet(touch->cbUseMessgeraet);
      touch->cbUseMessgeraet->setChecked(s.cameraOn);
    }
    // Opening reads the machine's signal map again; the shot shows the machine of the row.
    Apply(s.options);
    touch->RefreshSideImages();
    touch->resize(TFNewQuorvex::kDesignWidth, TFNewQuorvex::kDesignHeight);
    const QImage shot = touch->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString(TOUCH_ARTIFACT_DIR) + s.file));
    // In both shots the edge finder picture and the probe block button are shown exactly when the
    // machine has a probe input.
    EXPECT_EQ(Shown("ImageKantenTaster"), s.options.probeInput);
    EXPECT_EQ(Shown("bFahrenBlk"), s.options.probeInput);
  }
  FourthAxisOn = 0;
}

}  // namespace
