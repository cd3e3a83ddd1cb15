// The touch window's keys as the toolkit delivers them: the key cycle through the window's
// event routing, the shielded fields and the handwheel page, the switches and the work-offset
// store of the real window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <fstream>

#include "app/DocumentOpen.h"
#include "app/WorkOffsets.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMove.h"
#include "platform/VirtualKeys.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/SplitView.h"

namespace {

// Counts the key presses that reach a control past the window's routing.
class PressCounter : public QObject {
 public:
  // The filter stays on the control for the counter's lifetime; Qt drops it by itself when the
  // counter is destroyed at the end of the test.
  explicit PressCounter(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) ++presses;
    // Returning false only counts the press and lets it go on to the control, so the count shows
    // what the window's routing passed through without changing it.
    return false;
  }
  int presses = 0;
};

// Fixture with a shown touch window at its design size, a homed machine, keypad parameter 3 and a
// manual panel, so keys run through the real window's routing.
class TouchKeyWindow : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    MachineHomed = 1;
    HandwheelInput = THandwheelInput{};
    // Every test here starts with keypad parameter 3; the work-offset test sets 4 before it opens
    // the panel.
    ParamTable[P::USBKEYPAD].value = 3;
    KeyCodeTable[100] = VK_NUMLOCK;
    MakeTouchAtDesignSize();
    manual = std::make_unique<TManuellPanel>();
    ShowTouch();
  }
  void TearDown() override {
    // The manual panel is released before the base fixture tears down the window and the shared
    // state.
    manual.reset();
    TouchWindowTest::TearDown();
  }
  // A key event as the window system delivers it: to the window's focused control.
  void Send(QEvent::Type type, int qtKey, Qt::KeyboardModifiers mods = {}, bool repeat = false) {
    // Like the window system, this targets the focused control and falls back to the window
    // itself, so the window's routing sees the event before the control does.
    QWidget* to = touch->focusWidget() ? touch->focusWidget() : touch.get();
    // The event carries no text; repeat marks the release and press pairs that auto-repeat
    // produces.
    QKeyEvent e(type, qtKey, mods, QString(), repeat);
    QApplication::sendEvent(to, &e);
  }
  void Press(int qtKey, Qt::KeyboardModifiers mods = {}) { Send(QEvent::KeyPress, qtKey, mods); }
  void Release(int qtKey, Qt::KeyboardModifiers mods = {}) { Send(QEvent::KeyRelease, qtKey, mods); }
  void Tap(int qtKey, Qt::KeyboardModifiers mods = {}) {
    Press(qtKey, mods);
    Release(qtKey, mods);
  }
  void OpenPanel() {
    touch->Panel3Click(touch->Control("bManuellOpen"));
    // ASSERT_TRUE in a helper returns only from the helper, so a test calling it goes on after a
    // failure.
    ASSERT_TRUE(touch->svManuell->Opened());
  }
  QCheckBox* Box(const char* name) const { return qobject_cast<QCheckBox*>(touch->Control(name)); }
  // A control of the open panel that takes the focus and no typed values.
  QWidget* FocusOnSwitch() {
    // Takes the first visible, enabled, tab-focusable child that is not a line edit or combo box,
    // and keeps it only once the window reports that the child really has the focus.
    for (QWidget* w : touch->svManuell->findChildren<QWidget*>()) {
      if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) continue;
      w->setFocus();
      if (touch->focusWidget() == w) return w;
    }
    // The failure is non-fatal, so the window is returned to give PressCounter a widget to watch.
    ADD_FAILURE() << "no control of the side panel takes the focus";
    return touch.get();
  }

  std::unique_ptr<TManuellPanel> manual;
};

TEST_F(TouchKeyWindow, AHeldKeyIsDispatchedOnceItsRepeatsReachTheControlAndOnlyTheReleaseEndsIt) {
  OpenPanel();
  PressCounter focused(FocusOnSwitch());
  Press(Qt::Key_4, Qt::KeypadModifier);
  // The first press is taken by the window's routing: it starts the jog and never reaches the
  // control.
  EXPECT_EQ(focused.presses, 0);
  EXPECT_EQ(touch->JogKeyDown, 1);
  EXPECT_EQ(touch->LastKeyCode, VK_NUMPAD0 + 4);
  EXPECT_TRUE(protocol.Has("Numeric Keypad New Design100X langsam fahren links"));
  for (int i = 0; i < 3; ++i) {
    // Qt reports auto-repeat as a release followed by a press, both flagged as repeats; three such
    // pairs pass through to the control, but the jog stays down.
    Send(QEvent::KeyRelease, Qt::Key_4, Qt::KeypadModifier, true);
    Send(QEvent::KeyPress, Qt::Key_4, Qt::KeypadModifier, true);
  }
  EXPECT_EQ(focused.presses, 3);
  EXPECT_EQ(touch->JogKeyDown, 1) << "auto-repeat releases are not releases";
  Release(Qt::Key_4, Qt::KeypadModifier);
  EXPECT_EQ(touch->JogKeyDown, 0);
  EXPECT_EQ(touch->LastKeyCode, 0);
  // A go-to key's move outlives the release by one key-up.
  Press(Qt::Key_X);
  EXPECT_EQ(touch->NoStopOnKeyUp, 1);
  Release(Qt::Key_X);
  EXPECT_EQ(touch->NoStopOnKeyUp, 0);
  // Neither X event reached the control, so the count is still the 3 repeat presses.
  EXPECT_EQ(focused.presses, 3);
}

TEST_F(TouchKeyWindow, F1OpensTheHelpAndEveryKeyReachesTheWorkOffsetField) {
  std::vector<std::string> opened;
  // The document opener is replaced by a recorder, so F1 only records the path it would open.
  SetDocumentOpener([&](const std::string& path) { opened.push_back(path); });
  PdfDir += "/";
  const std::string help = PdfDir + "10200a.pdf";
  // The temporary stream writes the file and closes it at the end of the statement, so the help
  // file exists before F1 is pressed.
  std::ofstream(help) << "%PDF";
  touch->cbMainMenueClick();
  touch->cbParameterClick();
  QWidget* field = touch->vNull1X;
  field->setFocus();
  ASSERT_EQ(touch->focusWidget(), field);
  PressCounter presses(field);
  Tap(Qt::Key_Q);
  EXPECT_TRUE(opened.empty());
  Tap(Qt::Key_F1);
  EXPECT_EQ(opened, std::vector<std::string>{help});
  // Both Q and F1 also reached the work-offset field, so F1 opens the help without taking the key
  // away from the field.
  EXPECT_EQ(presses.presses, 2);
  SetDocumentOpener(nullptr);
}

TEST_F(TouchKeyWindow, TypedFieldsKeepTheirKeysAndTheHandwheelPageGoesBackToJogging) {
  OpenPanel();
  touch->sbGezieltFahrenClick(touch.get());
  touch->VarEdit1->setFocus();
  PressCounter field(touch->VarEdit1);
  // All four keys go to the typed field: arrows and digits start no jog, and Escape leaves the
  // go-to page.
  for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_5, Qt::Key_Escape}) Tap(key);
  EXPECT_EQ(field.presses, 4);
  EXPECT_EQ(touch->JogKeyDown, 0);
  EXPECT_EQ(touch->LastKeyCode, 0);
  EXPECT_FALSE(protocol.Has("Numeric Keypad New Design37X langsam fahren links"));
  EXPECT_TRUE(protocol.Has("MainformNew:WndProc"));

  touch->sbHandradClick(touch.get());
  ASSERT_FALSE(touch->HandradPanel->isHidden());
  PressCounter focused(FocusOnSwitch());
  // On the handwheel page Escape reaches the focused control and leaves the page open.
  Tap(Qt::Key_Escape);
  EXPECT_EQ(focused.presses, 1);
  EXPECT_FALSE(touch->HandradPanel->isHidden());
  // Left is taken by the window: the press count stays at 1, the handwheel page hides and the jog
  // page returns, but no jog starts.
  Tap(Qt::Key_Left);
  EXPECT_EQ(focused.presses, 1);
  EXPECT_TRUE(touch->HandradPanel->isHidden());
  EXPECT_FALSE(touch->FahrPanel->isHidden());
  EXPECT_EQ(touch->JogKeyDown, 0);
}

TEST_F(TouchKeyWindow, NumpadSlashTogglesTheSwitchWithItsPicturesAndOutputWhileSAndKOnlyTick) {
  OpenPanel();
  ControllerOffline = 0;
  FocusOnSwitch();
  struct Step {
    Qt::KeyboardModifiers modifier;
    const char *box, *on, *off;
    uint8_t* output;
  };
  for (const Step& s : {Step{{}, "KuehlerSignal", "ImageKuehlungEin", "ImageKuehlungAus", &CoolantOn},
                        Step{Qt::ShiftModifier, "SpindelSignal", "ImageSpindelEin", "ImageSpindelAus", &SpindleOn}}) {
    SCOPED_TRACE(s.box);
    ManuellZustand = 0;
    const bool shift = s.modifier == Qt::ShiftModifier;
    // Shift is pressed first so the window sees it held while the numpad slash is tapped.
    if (shift) Press(Qt::Key_Shift, Qt::ShiftModifier);
    Tap(Qt::Key_Slash, Qt::KeypadModifier | s.modifier);
    EXPECT_TRUE(Box(s.box)->isChecked());
    EXPECT_TRUE(Im(s.on)->InFront());
    EXPECT_TRUE(Im(s.off)->isHidden());
    EXPECT_EQ(*s.output, 1) << "the dialog's handler switched the output";
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    Tap(Qt::Key_Slash, Qt::KeypadModifier | s.modifier);
    EXPECT_FALSE(Box(s.box)->isChecked());
    EXPECT_TRUE(Im(s.off)->InFront());
    EXPECT_TRUE(Im(s.on)->isHidden());
    EXPECT_EQ(*s.output, 0);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    if (shift) Release(Qt::Key_Shift);
  }
  // S and K invert their boxes and nothing else.
  const bool spindleImageHidden = Im("ImageSpindelEin")->isHidden();
  Tap(Qt::Key_S);
  Tap(Qt::Key_K);
  EXPECT_TRUE(Box("SpindelSignal")->isChecked());
  EXPECT_TRUE(Box("KuehlerSignal")->isChecked());
  EXPECT_EQ(Im("ImageSpindelEin")->isHidden(), spindleImageHidden);
  EXPECT_EQ(SpindleOn, 0);
  EXPECT_EQ(CoolantOn, 0);
  EXPECT_TRUE(protocol.Has("Numeric Keypad New Design83Spinde an/aus"));
}

TEST_F(TouchKeyWindow, SettingTheZeroPointByKeyStoresTheActiveWorkOffset) {
  ParamTable[P::USBKEYPAD].value = 4;
  OpenPanel();
  FocusOnSwitch();
  // The key stores a work offset only while this button is visible.
  touch->Control("bMultipleZero")->show();
  ActiveWorkOffset = 2;
  // Comma expressions set UX, UY and UZ to 12000, 34000 and -5000.
  ParamTable[P::UX].value = 12000, ParamTable[P::UY].value = 34000, ParamTable[P::UZ].value = -5000;
  ParamsModified = 0;
  Tap(Qt::Key_N);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(classic->StoringWorkOffset, 0);
  // With work offset 2 active, the three values go to N3X and the two entries after it, and they
  // also become the active zero point.
  EXPECT_EQ(ParamTable[P::N3X].value, 12000);
  EXPECT_EQ(ParamTable[P::N3X + 1].value, 34000);
  EXPECT_EQ(ParamTable[P::N3X + 2].value, -5000);
  EXPECT_EQ(ActiveZeroX, 12000);
  EXPECT_EQ(ActiveZeroY, 34000);
  EXPECT_EQ(ActiveZeroZ, -5000);
  // Without the work-offset button the key only sets the zero point.
  touch->Control("bMultipleZero")->hide();
  ParamsModified = 0;
  // UX is changed so that a store would show up, yet N3X keeps 12000 and no parameter is marked
  // modified.
  ParamTable[P::UX].value = 1;
  Tap(Qt::Key_N);
  EXPECT_EQ(ParamsModified, 0);
  EXPECT_EQ(ParamTable[P::N3X].value, 12000);
}

TEST(TouchXYTest, ComparesTheReportedPositionWithTheZeroPointInUse) {
  const struct {
    const char* name;
    int32_t multiple, x, y;
    bool away;
  } cases[] = {
      {"at UX, UY", 0, 1000, 2000, false},
      {"X one micrometre off", 0, 1001, 2000, true},
      {"Y off", 0, 1000, -2000, true},
      {"at the work offset", 1, 7000, 8000, false},
      {"at UX with work offsets in use", 1, 1000, 2000, true},
  };
  // UX and UY form the zero point while USEMULTIPLE0 is 0, and ActiveZeroX and ActiveZeroY while
  // it is 1. For example, X 1001 against UX 1000 is away, and 1000, 2000 against 7000, 8000 is
  // away.
  ParamTable[P::UX].value = 1000, ParamTable[P::UY].value = 2000;
  ActiveZeroX = 7000, ActiveZeroY = 8000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParamTable[P::USEMULTIPLE0].value = c.multiple;
    ReportedPosition[0] = c.x, ReportedPosition[1] = c.y;
    EXPECT_EQ(XYAwayFromZeroPoint(), c.away);
  }
}

}  // namespace
