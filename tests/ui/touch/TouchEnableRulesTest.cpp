// The touch window's enable rules over views, job and machine states.
#include <QCheckBox>

#include "components/ColorBut.h"
#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/TouchColours.h"

namespace {

// The order matters: mask >> 8 is cast to a View, so masks 0 to 767 cover all three views.
enum class View { Overview, Graphic, Menu };

class TouchEnableRules : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    // The parameter dialog is made before the window and reset after it in TearDown. SP 1 and an
    // unreferenced machine are the base state.
    pages = std::make_unique<TPagesDlg>();
    MakeTouchAtDesignSize();
    ParamTable[P::SP].value = 1;
    MachineHomed = 0;
  }
  void TearDown() override {
    touch.reset();
    pages.reset();
    TouchWindowTest::TearDown();
  }
  // All three tabs are deselected first, so exactly one ends up selected.
  void SetView(View v) {
    TFNewQuorvex& t = *touch;
    for (TColorBut* tab : {t.cbMain, t.cbGrafik, t.cbMainMenue}) SetNotSelected(tab);
    SetSelected(v == View::Overview ? t.cbMain : v == View::Graphic ? t.cbGrafik : t.cbMainMenue);
  }
  // The collet counts as available while the classic collet button is enabled.
  void SetCollet(bool available) { classic->Spannzangebtn->setEnabled(available); }
  ControlStates Snapshot() const { return ControlStates::Of(*touch); }
  bool Front(const char* name) const { return Im(name)->InFront(); }

  std::unique_ptr<TPagesDlg> pages;
};

using Operation = void (TFNewQuorvex::*)(bool);
const std::pair<const char*, Operation> kOperations[] = {
    {"EnableOperationImages", &TFNewQuorvex::EnableOperationImages},
    {"EnableMenuControls", &TFNewQuorvex::EnableMenuControls},
    {"EnableMenuBar", &TFNewQuorvex::EnableMenuBar},
    {"EnableGraphicControls", &TFNewQuorvex::EnableGraphicControls}};

// Bits 0 to 7 of the mask set the argument and seven states, and bits 8 and 9 set the view. For
// example, mask 300 is 256 + 44: the graphic view, argument false, and running, PostScript and
// homed set.
TEST_F(TouchEnableRules, CallingAnOperationTwiceGivesTheStacksOfOneCall) {
  for (const auto& [name, op] : kOperations)
    for (int mask = 0; mask < 768; ++mask) {
      const bool arg = mask & 1, loaded = mask & 2, active = mask & 4, postscript = mask & 8, collet = mask & 16,
                 homed = mask & 32, sized = mask & 64, pinned = mask & 128;
      SetView(View(mask >> 8));
      classic->JobLoaded = loaded;
      classic->JobRunning = active;
      touch->StartPressed = 0;
      // A set PostScript bit means format 7; otherwise format 1.
      ParamTable[P::SP].value = postscript ? 7 : 1;
      SetCollet(collet);
      MachineHomed = homed;
      pages->cbDefiniereGrenzen->setChecked(sized);
      Im("ImageManuellPanelLocked")->setVisible(pinned);
      (touch.get()->*op)(arg);
      const ControlStates once = Snapshot();
      const uint8_t off = touch->GraphicControlsOff;
      (touch.get()->*op)(arg);
      const ControlStates twice = Snapshot();
      ASSERT_TRUE(once == twice) << name << " mask " << mask << " first change: " << once.ChangedIn(twice).front().toStdString();
      // The graphic-controls flag must also be unchanged after the second call.
      ASSERT_EQ(touch->GraphicControlsOff, off) << name << " mask " << mask;
    }
}

TEST_F(TouchEnableRules, TheMenuViewKeepsItsPicturesOnEnabling) {
  SetView(View::Menu);
  SetCollet(true);
  classic->JobLoaded = 1;
  // In the menu view, enabling after disabling must leave every control as the disabled call left
  // it.
  touch->EnableOperationImages(false);
  const ControlStates before = Snapshot();
  touch->EnableOperationImages(true);
  EXPECT_TRUE(before.ChangedIn(Snapshot()).empty());

  // With only ImageExit disabled by hand, EnableMenuControls(true) must change that one control
  // and nothing else.
  Im("ImageExit")->setEnabled(false);
  const ControlStates locked = Snapshot();
  touch->EnableMenuControls(true);
  EXPECT_EQ(locked.ChangedIn(Snapshot()), std::vector<QString>{"ImageExit"});
  EXPECT_TRUE(Im("ImageExit")->isEnabled());
}

TEST_F(TouchEnableRules, OperationPicturesInTheMenuViewAreCoveredWithTheJobAndColletOverlays) {
  SetView(View::Menu);
  SetCollet(true);
  classic->JobLoaded = 1;
  touch->EnableOperationImages(false);
  // With a job and a collet in the menu view, disabling brings these overlays to the front, shows
  // the four menu overlays and hides exit and edit.
  for (const char* overlay : {"ImageDateiOeffnenDisabledMenue", "ImageDateiZuletztGeoeffnetDisabledMenue",
                              "ImageEditDisabledMenue", "ImageParameterDisabledMenue", "ImageProfilLadenDisabledMenue",
                              "ImageWerkzeugDisabledMenue", "ImageStartPauseDisabledMenue", "ImageSpannzangeDisabled"})
    EXPECT_TRUE(Front(overlay)) << overlay;
  for (const char* shown : {"ImageStartDisabledMenue", "ImageStopDisabledMenue", "ImageStartAbDisabledMenue",
                            "ImageExitDisabled"})
    EXPECT_TRUE(Shown(shown)) << shown;
  EXPECT_FALSE(Shown("ImageExit"));
  EXPECT_FALSE(Shown("ImageEdit"));
  EXPECT_FALSE(Im("ImageWerkzeug")->isEnabled());
}

TEST_F(TouchEnableRules, PostScriptAndDxfKeepTheEditOverlayOutsideTheMenu) {
  struct Case {
    int32_t format;
    bool overlayInFront;
  };
  // Formats 7 and 8 keep the edit overlay in front, while 1 and 9 do not. In every case the edit
  // picture itself stays shown and enabled, through either operation.
  for (const Case c : {Case{7, true}, Case{8, true}, Case{1, false}, Case{9, false}})
    for (Operation op : {&TFNewQuorvex::EnableOperationImages, &TFNewQuorvex::EnableMenuControls}) {
      SetView(View::Overview);
      ParamTable[P::SP].value = c.format;
      (touch.get()->*op)(true);
      EXPECT_EQ(Front("ImageEditDisabledMenue"), c.overlayInFront) << c.format;
      EXPECT_TRUE(Shown("ImageEdit")) << c.format;
      EXPECT_TRUE(Im("ImageEdit")->isEnabled()) << c.format;
    }
}

TEST_F(TouchEnableRules, TheMenuBarShowsTheJobOverlaysOnlyWithoutAJob) {
  const char* const overlays[] = {"ImageStartDisabledMenue", "ImageStartPauseDisabledMenue", "ImageStopDisabledMenue",
                                  "ImageStartAbDisabledMenue"};
  struct Case {
    View view;
    bool loaded, shown;
  };
  for (const Case c : {Case{View::Overview, false, true}, Case{View::Overview, true, false}, Case{View::Menu, false, true}}) {
    SetView(c.view);
    classic->JobLoaded = c.loaded;
    // The overlays are first set to the opposite of the expected result, so the check shows
    // EnableMenuBar set them.
    for (const char* o : overlays) Im(o)->setVisible(!c.shown);
    touch->EnableMenuBar(true);
    for (const char* o : overlays) EXPECT_EQ(Shown(o), c.shown) << o << " loaded " << c.loaded;
    for (const char* b : {"ImageReferenzButton", "ImageNullFahrenButton", "ImageParkButton"}) {
      EXPECT_TRUE(Shown(b));
      EXPECT_FALSE(Shown((std::string(b) + "Disabled").c_str()));
    }
    EXPECT_TRUE(touch->pbMainMenue->isEnabled());
  }
  // Switching off outside the menu leaves start-from and the help overlay as they were.
  SetView(View::Overview);
  // Enabling then disabling in the overview with a job: start-from and help overlays stay hidden,
  // while the start and park overlays come to the front and the menu button is disabled.
  classic->JobLoaded = 1;
  touch->EnableMenuBar(true);
  touch->EnableMenuBar(false);
  EXPECT_FALSE(Shown("ImageStartAbDisabledMenue"));
  EXPECT_FALSE(Shown("ImageHelpDisabled"));
  EXPECT_TRUE(Front("ImageStartDisabledMenue"));
  EXPECT_TRUE(Front("ImageParkButtonDisabled"));
  EXPECT_FALSE(Shown("ImageParkButton"));
  EXPECT_FALSE(touch->pbMainMenue->isEnabled());
}

TEST_F(TouchEnableRules, ARunningJobKeepsTheViewButtonsOfTheGraphicUsable) {
  // Disabling while a job runs leaves the graphic flag at 0 and the six view overlays hidden. The
  // second group of overlays comes to the front either way.
  for (bool running : {true, false}) {
    SetView(View::Graphic);
    classic->JobRunning = running;
    touch->EnableGraphicControls(true);
    touch->EnableGraphicControls(false);
    EXPECT_EQ(touch->GraphicControlsOff, running ? 0 : 1);
    for (const char* o : {"vollbtnDisabled", "zoombtnDisabled", "cbMoveDisabled", "sbOrbitDisabled",
                          "sbDrehenObenDisabled", "ansichtbtnDisabled"})
      EXPECT_EQ(Shown(o), !running) << o;
    for (const char* o : {"drehbtnDisabled", "posbtnDisabled", "sbScaleDisabled", "aundobtnDisabled",
                          "imMoveGitterOffDisabled", "sbWinkelSkalierungDisabled"})
      EXPECT_TRUE(Front(o)) << o;
    EXPECT_EQ(Shown("sbGitterDisabled"), !running);
  }
  // A pending touch start counts as a running job.
  classic->JobRunning = 0;
  // StartPressed set just before disabling also leaves the flag at 0.
  touch->EnableGraphicControls(true);
  touch->StartPressed = 1;
  touch->EnableGraphicControls(false);
  EXPECT_EQ(touch->GraphicControlsOff, 0);
}

TEST_F(TouchEnableRules, TheGraphicViewGreysThePickButtonsUntilTheMachineIsReferenced) {
  SetView(View::Graphic);
  pages->cbDefiniereGrenzen->setChecked(true);
  // With a workpiece size set, the pick, move and angle-scale buttons are grey only while
  // unreferenced. The other buttons stay shown and uncovered in both cases.
  for (bool homed : {false, true}) {
    MachineHomed = homed;
    touch->EnableGraphicControls(true);
    for (const char* b : {"posbtn", "movebtn", "sbWinkelSkalierung"})
      EXPECT_EQ(Front((std::string(b) + "Disabled").c_str()), !homed) << b;
    for (const char* b : {"sbScale", "acenterbtn", "a90btn", "a100btn", "aundobtn", "sbGitter", "imMoveGitterOff"}) {
      EXPECT_TRUE(Shown(b)) << b;
      EXPECT_FALSE(Shown((std::string(b) + "Disabled").c_str())) << b;
    }
    EXPECT_EQ(touch->GraphicControlsOff, 0);
  }
  // Without a workpiece size the fit buttons are grey, undo stays.
  pages->cbDefiniereGrenzen->setChecked(false);
  touch->EnableGraphicControls(true);
  for (const char* b : {"acenterbtnDisabled", "a90btnDisabled", "a100btnDisabled"}) EXPECT_TRUE(Front(b)) << b;
  EXPECT_TRUE(Shown("aundobtn"));
  // Outside the graphic view its own buttons go away; undo itself is left.
  SetView(View::Overview);
  // Outside the graphic view its buttons and overlays are hidden, except undo, which only goes on
  // disabling.
  touch->EnableGraphicControls(true);
  for (const char* b : {"posbtn", "posbtnDisabled", "sbScale", "acenterbtn", "a90btnDisabled", "sbGitter",
                        "imMoveGitterOff", "aundobtnDisabled"})
    EXPECT_FALSE(Shown(b)) << b;
  EXPECT_TRUE(Shown("aundobtn"));
  touch->EnableGraphicControls(false);
  EXPECT_FALSE(Shown("aundobtn"));
  EXPECT_FALSE(Shown("imMoveGitterOffDisabled"));
}

TEST_F(TouchEnableRules, MenuControlsLockTheWindowAndLeaveThePinnedArrowHidden) {
  SetView(View::Overview);
  SetCollet(true);
  // Disabling in the overview brings these overlays to the front and disables the manual opener,
  // the menu button, the X zero picture and exit.
  touch->EnableMenuControls(false);
  for (const char* o : {"ImageExitDisabled", "ImageReferenzButtonDisabled", "ImageParkButtonDisabled",
                        "ImageHelpDisabled", "ImagePfeilRechtsDisabled", "ImageManuellFunctionButtonRechtsDisabled",
                        "ImageSpannzangeDisabled"})
    EXPECT_TRUE(Front(o)) << o;
  EXPECT_FALSE(touch->pOpenManuell->isEnabled());
  EXPECT_FALSE(touch->pbMainMenue->isEnabled());
  EXPECT_FALSE(Im("bMainNullenX")->isEnabled());
  EXPECT_FALSE(Im("ImageExit")->isEnabled());

  for (bool pinned : {false, true}) {
    // Each pass disables, hides the right arrow and sets the pin. Enabling must then show the
    // arrow only when unpinned, never its disabled overlay, and bring the function button and
    // collet to the front.
    touch->EnableMenuControls(false);
    Im("ImagePfeilRechts")->hide();
    Im("ImageManuellPanelLocked")->setVisible(pinned);
    touch->EnableMenuControls(true);
    EXPECT_FALSE(Shown("ImagePfeilRechtsDisabled"));
    EXPECT_EQ(Shown("ImagePfeilRechts"), !pinned);
    EXPECT_TRUE(Front("ImageManuellFunctionButtonRechts"));
    EXPECT_TRUE(touch->pButtonsRight->isEnabled());
    EXPECT_TRUE(Im("bMainNullen4Enabled")->isEnabled());
    EXPECT_TRUE(Front("ImageSpannzange"));
  }
  // Without a collet both collet pictures are hidden.
  SetCollet(false);
  touch->EnableMenuControls(true);
  EXPECT_FALSE(Shown("ImageSpannzange"));
  EXPECT_FALSE(Shown("ImageSpannzangeEnabled"));
}

}  // namespace
