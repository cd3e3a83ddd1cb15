// Hover of the touch window's picture buttons.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>

#include "run/JobRun.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

// Hover is driven by sending plain Enter and Leave events straight to the named controls.
// Highlighting shows the picture's "Enabled" twin and hides the picture itself.
class TouchHover : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    MakeTouch();
  }
  void Send(const QString& name, QEvent::Type type) {
    QEvent e(type);
    // sendEvent delivers synchronously, so the picture states can be checked right after the call.
    QApplication::sendEvent(touch->Control(name), &e);
  }
  void Enter(const QString& name) { Send(name, QEvent::Enter); }
  void Leave(const QString& name) { Send(name, QEvent::Leave); }
  // Both helpers are false when base and twin are both shown or both hidden, so that state fails
  // either check.
  bool Lit(const QString& name) {
    return !touch->Control(name + "Enabled")->isHidden() && touch->Control(name)->isHidden();
  }
  bool AtRest(const QString& name) {
    return touch->Control(name + "Enabled")->isHidden() && !touch->Control(name)->isHidden();
  }
};

// Each guarded variant highlights while its guard is free and changes nothing while it holds.
TEST_F(TouchHover, EachVariantActsOnlyWhileItsGuardIsFree) {
  TFNewQuorvex& t = *touch;
  struct Case {
    const char* picture;
    std::function<void(bool hold)> guard;
  };
  // Each guard sets the condition that must block hover, and ImageHelp has none. For the left
  // arrows the guard is inverted, since they act only while their panel or strip is open.
  const Case cases[] = {
      {"ImageHelp", nullptr},
      {"ImageDateiOeffnen", [&](bool h) { t.Control("ImageDateiOeffnen")->setEnabled(!h); }},
      {"ImageG53", [&](bool h) { t.SideImagesRefreshing = h; }},
      {"ImageG57", [&](bool h) { t.SideImagesRefreshing = h; }},
      {"posbtn", [&](bool h) { t.GraphicControlsOff = h; }},
      {"drehbtn", [&](bool h) { t.GraphicControlsOff = h; }},
      {"ImageStart", [&](bool h) { classic->JobRunning = h; }},
      {"ImageStartPause", [&](bool h) { t.PausePressed = h; }},
      {"ImageStop", [&](bool h) { t.StopPressed = h; }},
      {"ImagePfeilRechts", [&](bool h) { TouchSidePanelOpen = h; }},
      {"ImagePfeilLinks", [&](bool h) { TouchSidePanelOpen = !h; }},
      {"ImageManuellFunctionButtonRechts", [&](bool h) { t.FunctionStripOpen = h; }},
      {"ImageManuellFunctionLinks", [&](bool h) { t.FunctionStripOpen = !h; }},
  };
  for (const Case& c : cases) {
    const QString n = c.picture;
    t.Control(n)->show();
    // Wraps the guard so cases without one skip the call.
    const auto guard = [&c](bool hold) {
      if (c.guard) c.guard(hold);
    };
    // A held guard must leave the picture at rest on enter.
    if (c.guard) {
      guard(true);
      Enter(n);
      EXPECT_TRUE(AtRest(n)) << c.picture << " held";
    }
    guard(false);
    Enter(n);
    EXPECT_TRUE(Lit(n)) << c.picture;
    // The enabled check holds the enter only; the others hold the leave too.
    if (c.guard && n != "ImageDateiOeffnen") {
      guard(true);
      // The leave goes to the twin, because that is the picture under the pointer once lit.
      Leave(n + "Enabled");
      EXPECT_TRUE(Lit(n)) << c.picture << " held on leave";
      guard(false);
    }
    Leave(n + "Enabled");
    EXPECT_TRUE(AtRest(n)) << c.picture;
  }
}

TEST_F(TouchHover, GuardsThatOnlySomeButtonsHave) {
  TFNewQuorvex& t = *touch;
  // Locked graphic buttons: the plain ones still highlight.
  t.GraphicControlsOff = 1;
  Enter("zoombtn");
  EXPECT_TRUE(Lit("zoombtn"));
  // A job waiting for Start lets the Start picture highlight.
  classic->JobRunning = 1;
  JobAwaitingContinue = 1;
  Enter("ImageStart");
  EXPECT_TRUE(Lit("ImageStart"));
  EXPECT_TRUE(Im("ImageStartEnabled")->InFront());
  // Rotate and view also hide their grey picture.
  t.GraphicControlsOff = 0;
  Im("ansichtbtnDisabled")->show();
  Enter("ansichtbtn");
  EXPECT_TRUE(Im("ansichtbtnDisabled")->isHidden());
}

// Both pictures are disabled while lit, yet the leave must still hide the twin and show the base.
TEST_F(TouchHover, ALeaveRestoresAButtonDisabledMeanwhile) {
  Enter("ImageEdit");
  ASSERT_TRUE(Lit("ImageEdit"));
  Im("ImageEdit")->setEnabled(false);
  Im("ImageEditEnabled")->setEnabled(false);
  Leave("ImageEditEnabled");
  EXPECT_TRUE(AtRest("ImageEdit"));
}

TEST_F(TouchHover, ExtraBindings) {
  TFNewQuorvex& t = *touch;
  // The opener strip's focus highlights its arrow.
  QFocusEvent focus(QEvent::FocusIn);
  QApplication::sendEvent(t.pOpenManuell, &focus);
  EXPECT_TRUE(Lit("ImagePfeilRechts"));
  // Leaving the grey park picture shows the park picture behind it.
  Enter("ImageParkButton");
  Im("ImageParkButtonDisabled")->show();
  Leave("ImageParkButtonDisabled");
  EXPECT_TRUE(AtRest("ImageParkButton"));
  // The file list's stop picture has its own highlight name.
  Im("ImageStopLoad")->show();
  Enter("ImageStopLoad");
  EXPECT_FALSE(Im("ImageStopLoadFocus")->isHidden());
  EXPECT_TRUE(Im("ImageStopLoad")->isHidden());
  Leave("ImageStopLoadFocus");
  EXPECT_TRUE(Im("ImageStopLoadFocus")->isHidden());
  EXPECT_FALSE(Im("ImageStopLoad")->isHidden());
}

// Each switch has Ein and Aus pictures with EinEnabled and AusEnabled highlights. On enter the
// highlight follows the checkbox state, and on leave the matching plain picture returns.
TEST_F(TouchHover, SwitchesShowTheirStateAndSkipOneEnterAfterTheProgramSwitchedOff) {
  TFNewQuorvex& t = *touch;
  struct Case {
    const char* picture;
    const char* box;
    // skip points to the window's flag that swallows one enter. The camera switch has none.
    uint8_t TFNewQuorvex::*skip;
  };
  const Case cases[] = {{"ImageSpindel", "SpindelSignal", &TFNewQuorvex::SpindleHoverSkip},
                        {"ImageKuehlung", "KuehlerSignal", &TFNewQuorvex::CoolantHoverSkip},
                        {"ImageKamera", "cbUseMessgeraet", nullptr}};
  for (const Case& c : cases) {
    const QString n = c.picture;
    auto* box = qobject_cast<QCheckBox*>(t.Control(c.box));
    // Blocking the box's signals lets the test set its state without running its handlers.
    box->blockSignals(true);
    for (bool on : {false, true}) {
      box->setChecked(on);
      Enter(n + (on ? "Ein" : "Aus"));
      EXPECT_EQ(Shown(qPrintable(n + "EinEnabled")), on) << c.picture;
      EXPECT_EQ(Shown(qPrintable(n + "AusEnabled")), !on) << c.picture;
      EXPECT_FALSE(Shown(qPrintable(n + "Ein")));
      EXPECT_FALSE(Shown(qPrintable(n + "Aus")));
      Leave(n + (on ? "EinEnabled" : "AusEnabled"));
      EXPECT_EQ(Shown(qPrintable(n + "Ein")), on) << c.picture;
      EXPECT_EQ(Shown(qPrintable(n + "Aus")), !on) << c.picture;
      EXPECT_FALSE(Shown(qPrintable(n + "EinEnabled")));
      EXPECT_FALSE(Shown(qPrintable(n + "AusEnabled")));
    }
    if (!c.skip) continue;
    // A set skip flag swallows exactly one enter and is cleared by it. The next enter highlights
    // again.
    t.*c.skip = 1;
    Enter(n + "Ein");
    EXPECT_FALSE(Shown(qPrintable(n + "EinEnabled"))) << c.picture << " skipped";
    EXPECT_EQ(t.*c.skip, 0);
    Enter(n + "Ein");
    EXPECT_TRUE(Shown(qPrintable(n + "EinEnabled"))) << c.picture;
  }
  // The held spindle picture shows "off" on leave although the box is checked.
  t.SpindleImageHeld = 1;
  Leave("ImageSpindelEinEnabled");
  EXPECT_TRUE(Shown("ImageSpindelAus"));
  EXPECT_FALSE(Shown("ImageSpindelEin"));
}

// After creation the job, pick and side-panel pictures and the highlight twins are hidden, while
// the help, zoom and right-arrow pictures show.
TEST_F(TouchHover, HighlightsAndTheListedPicturesStartHidden) {
  for (const char* name : {"ImageStart", "ImageStartAb", "ImageStartPause", "ImageStop", "posbtn", "movebtn",
                           "sbScale", "acenterbtn", "sbZAxis", "ImagePfeilLinks", "ImageManuellFunctionLinks",
                           "ImageStartGezieltFahren", "ImageHelpEnabled", "zoombtnEnabled"})
    EXPECT_FALSE(Shown(name)) << name;
  for (const char* name : {"ImageHelp", "zoombtn", "ImagePfeilRechts"}) EXPECT_TRUE(Shown(name)) << name;
}

}  // namespace
