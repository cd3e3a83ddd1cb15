// The key map: which side-panel call or command each key makes by keypad kind, panel,
// orientation and state, what is consumed, the fast key's life and the release.
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPushButton>

#include "components/Image.h"
#include "components/VarEdit.h"
#include "manual/LeftManuell.h"
#include "platform/VirtualKeys.h"
#include "run/JobRun.h"
#include "run/ThcKeys.h"
#include "settings/KeyFile.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/manual/ManualPageState.h"

namespace {
using qvtest::CommandTest;
using qvtest::Stack;
using Calls = std::vector<std::string>;

// The side panel's requests as they are made.
class RecordingSidePanel : public TLeftManuellClass {
 public:
  // Each request is recorded as text, for example "slow 0 1" for axis 0 with plus 1, so the tests
  // compare the calls as strings.
  void JogSlow(int32_t a, int32_t p) override { Add("slow", a, p); }
  void JogFast(int32_t a, int32_t p) override { Add("fast", a, p); }
  void JogDiagonal(int32_t d, int32_t f) override { Add("diagonal", d, f); }
  // Zero requests carry one number; the -1 makes Add leave out the second one.
  void SetZeropoint(int32_t k) override { Add("set", k, -1); }
  void MoveToZeropoint(int32_t k) override { Add("move", k, -1); }
  // The plain stop and the stop button are recorded apart, because the job page's Enter uses the
  // button form.
  void StopMan() override { calls.push_back("stop"); }
  void StopManBtn() override { calls.push_back("stop button"); }
  Calls calls;

 private:
  // The second number is appended only when it is 0 or more, so "set 1" is recorded rather than
  // "set 1 -1".
  void Add(const char* what, int32_t a, int32_t b) {
    calls.push_back(std::string(what) + " " + std::to_string(a) + (b >= 0 ? " " + std::to_string(b) : ""));
  }
};

class KeyMap : public CommandTest {
 protected:
  // Replaces the global side-panel control with the recorder; TearDown puts the saved one back so
  // later tests get the real control.
  void SetUp() override {
    CommandTest::SetUp();
    saved_ = LeftManuellClass;
    LeftManuellClass = &side;
    W().show();
    // Only the manual panel's chain is visible at first, because the key map depends on which
    // panel is shown; tests switch to other panels with ShowChain.
    ShowChain(W().pLeftManuell);
    W().pLeftJob->hide();
    W().HandradPanel->hide();
    MachineHomed = 1;
    // Default: keypad kind 3 with the left panel on.
    Keypad(3, 1);
  }
  void TearDown() override {
    LeftManuellClass = saved_;
    CommandTest::TearDown();
  }
  // Writes both parameters and then rebuilds KeyCodeTable; a change to either parameter needs this
  // call to take effect.
  void Keypad(int kind, int leftPanel) {
    ParamTable[P::USBKEYPAD].value = kind;
    ParamTable[P::LEFTP].value = leftPanel;
    W().SetKeypadKeyCodes();
  }
  void ShowChain(QWidget* w) {
    // Shows the widget and each ancestor below the window, because a widget stays hidden while any
    // parent is hidden.
    for (; w && w != &W(); w = w->parentWidget()) w->show();
  }
  // A press and its release, as a key from a control of the window.
  bool Tap(int32_t key) {
    // ChildKey reports whether the key was consumed. The release that follows is what produces the
    // "stop" recorded after a jog.
    const bool consumed = W().ChildKey(key);
    W().FormKeyUp(key);
    return consumed;
  }
  RecordingSidePanel side;
  TLeftManuellClass* saved_ = nullptr;
};

TEST_F(KeyMap, KeypadCodesOfTheNumericSet) {
  Keypad(3, 1);
  EXPECT_EQ(KeyCodeTable[100], VK_NUMLOCK);
  // With kind 3, entry 113 is numpad 5 and entries 117 and 124 are Backspace and Enter.
  EXPECT_EQ(KeyCodeTable[113], VK_NUMPAD0 + 5);
  EXPECT_EQ(KeyCodeTable[117], VK_BACK);
  EXPECT_EQ(KeyCodeTable[124], VK_RETURN);
  EXPECT_EQ(KeyCodeTable[128], VK_DELETE);
  // Kind 4 puts F3 and Escape in entries 117 and 124.
  Keypad(4, 1);
  EXPECT_EQ(KeyCodeTable[117], VK_F1 + 2);
  EXPECT_EQ(KeyCodeTable[124], VK_ESCAPE);
}

TEST_F(KeyMap, OrientationRotatesArrowsAndDiagonals) {
  const int32_t keys[8] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_PRIOR, VK_NEXT, VK_END, VK_HOME};
  // Rows are indexed by TO. Each row is the previous one moved one key to the left, among the
  // arrows and among the diagonals: VK_LEFT gives "slow 0 0" at TO 0 and "slow 1 1" at TO 1.
  const char* const expected[4][8] = {
      {"slow 0 0", "slow 1 1", "slow 0 1", "slow 1 0", "diagonal 0 0", "diagonal 3 0", "diagonal 2 0", "diagonal 1 0"},
      {"slow 1 1", "slow 0 1", "slow 1 0", "slow 0 0", "diagonal 3 0", "diagonal 2 0", "diagonal 1 0", "diagonal 0 0"},
      {"slow 0 1", "slow 1 0", "slow 0 0", "slow 1 1", "diagonal 2 0", "diagonal 1 0", "diagonal 0 0", "diagonal 3 0"},
      {"slow 1 0", "slow 0 0", "slow 1 1", "slow 0 1", "diagonal 1 0", "diagonal 0 0", "diagonal 3 0", "diagonal 2 0"}};
  // Both keypad kinds share one table.
  for (int keypad : {3, 4})
    for (int to = 0; to < 4; ++to) {
      Keypad(keypad, 1);
      ParamTable[P::TO].value = to;
      for (int k = 0; k < 8; ++k) {
        side.calls.clear();
        EXPECT_TRUE(Tap(keys[k]));
        // Each tap gives exactly one jog and then the release's stop.
        EXPECT_EQ(side.calls, (Calls{expected[to][k], "stop"})) << "keypad " << keypad << " TO " << to << " key " << keys[k];
      }
    }
}

TEST_F(KeyMap, FastKeyLivesUntilUsedOnPavlenAndUntilReleasedOnNumeric) {
  Keypad(4, 1);
  // On kind 4, Shift speeds up only the next jog: the second left is slow again.
  W().ChildKey(VK_SHIFT);
  W().ChildKey(VK_LEFT);
  W().ChildKey(VK_LEFT);
  EXPECT_EQ(side.calls, (Calls{"fast 0 0", "slow 0 0"}));
  side.calls.clear();
  Keypad(3, 1);
  // On kind 3, Shift stays in effect until its own release, so two jogs are fast and the third is
  // slow.
  W().ChildKey(VK_SHIFT);
  W().ChildKey(VK_NUMPAD0 + 4);
  W().ChildKey(VK_NUMPAD0 + 4);
  W().FormKeyUp(VK_SHIFT);
  W().ChildKey(VK_NUMPAD0 + 4);
  EXPECT_EQ(side.calls, (Calls{"fast 0 0", "fast 0 0", "slow 0 0"}));
  // Z on the numeric keypad: the lower key (+) moves down; ZAXDIS turns it round.
  side.calls.clear();
  // Shift is released first, so the Z presses below are slow.
  W().FormKeyUp(VK_SHIFT);
  W().ChildKey(VK_ADD);
  // The same key then gives plus 0 instead of 1.
  ParamTable[P::ZAXDIS].value = 1;
  W().ChildKey(VK_ADD);
  EXPECT_EQ(side.calls, (Calls{"slow 2 1", "slow 2 0"}));
}

TEST_F(KeyMap, ZeroAndParkKeysAndTheReleaseThatKeepsThemRunning) {
  struct Case {
    int keypad;
    bool fast;
    int32_t key;
    Calls calls;
  } cases[] = {
      {3, false, 'N', {"move 1"}},          {3, true, 'N', {"set 1", "stop"}},
      {3, false, VK_MULTIPLY, {"move 4"}},  {3, true, VK_MULTIPLY, {"set 4"}},
      {3, false, 'W', {"move 20"}},         {3, false, VK_F1 + 8, {"move 5"}},
      {3, true, VK_F1 + 2, {"set 5"}},      {4, false, 'X', {"move 2"}},
      {4, true, VK_F1 + 2, {"set 5"}},      {4, false, VK_F1 + 8, {"move 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keypad) + " key " + std::to_string(c.key));
    Keypad(c.keypad, 1);
    side.calls.clear();
    // Sets the fast state directly instead of pressing Shift.
    W().FastJogKey = c.fast;
    // A positioning move or a zero setting that lifts Z outlives its key; a plain zero
    // setting is stopped by the release like a jog.
    EXPECT_TRUE(Tap(c.key));
    // "stop" appears only after the plain zero setting ("set 1"). Moves and the Z-lifting settings
    // survive the release.
    EXPECT_EQ(side.calls, c.calls);
  }
  // Without a lift the Z zero is set alone.
  Keypad(3, 1);
  // With TLIFT 0, the fast multiply key gives kind 24 instead of 4, and the release stops it.
  ParamTable[P::TLIFT].value = 0;
  side.calls.clear();
  W().FastJogKey = 1;
  Tap(VK_MULTIPLY);
  EXPECT_EQ(side.calls, (Calls{"set 24", "stop"}));
}

TEST_F(KeyMap, AfterStepWritesOneLinePerPress) {
  const std::string line = "Numeric Keypad Left Panel 100 X langsam fahren links";
  // Repeated presses without a release log the jog line once; after the release, the next press
  // logs it again.
  W().ChildKey(VK_NUMPAD0 + 4);
  W().ChildKey(VK_NUMPAD0 + 4);
  W().ChildKey(VK_NUMPAD0 + 4);
  auto lines = protocol.WithoutTraces();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1);
  W().FormKeyUp(VK_NUMPAD0 + 4);
  W().ChildKey(VK_NUMPAD0 + 4);
  lines = protocol.WithoutTraces();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 2);
  // Each of the four ChildKey calls logs "Mainform:WndProc".
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Mainform:WndProc"), 4);
  EXPECT_EQ(W().KeyGuard, 1);
}

TEST_F(KeyMap, UnreferencedLeftPanelConsumesEveryKeyButKeepsTheStops) {
  MachineHomed = 0;
  for (int keypad : {3, 4}) {
    Keypad(keypad, 1);
    for (int32_t key : {int32_t(VK_LEFT), int32_t('A'), int32_t('N'), int32_t(VK_F1 + 7)}) {
      // Set before each key, to show that every key clears it.
      W().ReferenceAsked = 1;
      EXPECT_TRUE(W().ChildKey(key)) << key;
      EXPECT_EQ(W().ReferenceAsked, 0);
    }
  }
  // No side-panel call and no state came from any key while unreferenced.
  EXPECT_TRUE(side.calls.empty());
  EXPECT_EQ(Stack(), std::vector<int32_t>{0});
  // A job run that homes by itself moves an unreferenced machine: Esc and Enter still stop.
  Keypad(3, 1);
  AxesMoving = 1;
  // The manual page's Esc records no side-panel call; the only call expected below comes from
  // Enter.
  W().ChildKey(VK_ESCAPE);
  W().pLeftManuell->hide();
  ShowChain(W().pLeftJob);
  const size_t mark = Mark();
  // On the job page, Enter calls StopManBtn and logs "Numeric Keypad Left Panel 13 Stop plotten".
  W().ChildKey(VK_RETURN);
  EXPECT_EQ(side.calls, Calls{"stop button"});
  EXPECT_TRUE(LoggedSince(mark, "Numeric Keypad Left Panel 13 Stop plotten"));
}

TEST_F(KeyMap, DuringAJobRunTheArrowsAndZKeysServeTheRun) {
  W().JobRunning = 1;
  ZustandOp(PUSH, ZsJobRun);
  // During a run, numpad 6 and 9 are consumed without a jog; only their releases call stop.
  EXPECT_TRUE(Tap(VK_NUMPAD0 + 6));
  EXPECT_TRUE(Tap(VK_NUMPAD0 + 9));
  // No jog, only the releases' stops.
  EXPECT_EQ(side.calls, (Calls{"stop", "stop"}));
  side.calls.clear();
  // With ZHKENA on and the axes moving, the plus key drives the THC Z keys instead of the side
  // panel.
  ParamTable[P::ZHKENA].value = 1;
  AxesMoving = 1;
  EXPECT_TRUE(W().ChildKey(VK_ADD));
  EXPECT_EQ(ThcZDown, 1);
  EXPECT_EQ(ThcKeyDirection, 1);
  EXPECT_EQ(ThcKeysReleased, 0);
  // The release clears ThcZDown and sets ThcKeysReleased, with no stop call.
  W().FormKeyUp(VK_ADD);
  EXPECT_EQ(ThcZDown, 0);
  EXPECT_EQ(ThcKeysReleased, 1);
  EXPECT_TRUE(side.calls.empty());
}

TEST_F(KeyMap, EditFieldsAndTheHandwheelPagePassKeysOn) {
  for (TVarEdit* field : {W().vGezPosX, W().vGezDrehzahl, W().vAbtastPlatteDia, W().vWinkel}) {
    SCOPED_TRACE(field->objectName().toStdString());
    ShowChain(field);
    field->setEnabled(true);
    field->setFocus();
    // Precondition: focus is on the field or inside it. Only then is a key that is passed on
    // meaningful.
    ASSERT_TRUE(W().focusWidget() == field || field->isAncestorOf(W().focusWidget()));
    // A focused edit field gets the arrow key itself: ChildKey returns false.
    EXPECT_FALSE(W().ChildKey(VK_LEFT));
  }
  // Keys passed on are still logged as "Mainform:WndProc".
  EXPECT_TRUE(protocol.Has("Mainform:WndProc"));
  W().setFocus();
  ShowChain(W().HandradPanel);
  // A jog key on the handwheel page brings up the jog page.
  EXPECT_TRUE(W().ChildKey(VK_UP));
  EXPECT_TRUE(W().HandradPanel->isHidden());
  EXPECT_FALSE(W().FahrPanel->isHidden());
  // Back on the handwheel page, Esc and '5' are passed on.
  ShowChain(W().HandradPanel);
  EXPECT_FALSE(W().ChildKey(VK_ESCAPE));
  EXPECT_FALSE(W().ChildKey('5'));
  EXPECT_TRUE(side.calls.empty());
}

TEST_F(KeyMap, WithoutTheLeftPanelJogKeysOpenTheManualMode) {
  // With LEFTP 0, the result is the same for keypad kinds 4, 1 and 3.
  for (int keypad : {4, 1, 3}) {
    SCOPED_TRACE(keypad);
    Keypad(keypad, 0);
    qvtest::BackToIdle();
    ManualByKey = 0;
    EXPECT_TRUE(W().ChildKey(VK_LEFT));
    // A jog key pushes manual mode (4) and marks it as opened by key.
    EXPECT_EQ(Stack(), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(ManualByKey, 1);
    // The fourth-axis keys only with a fourth axis.
    FourthAxisOn = 0;
    // Without a fourth axis, Insert is consumed but pushes nothing.
    EXPECT_TRUE(W().ChildKey(VK_INSERT));
    EXPECT_EQ(Stack().size(), 2u);
    // Park by F9.
    W().ChildKey(VK_F1 + 8);
    // F9 pushes state 6 with PosMoveKind 5, as event code 549 does in KeyTimerTest.
    EXPECT_EQ(Stack(), (std::vector<int32_t>{0, 4, 6}));
    EXPECT_EQ(PosMoveKind, 5);
  }
  EXPECT_TRUE(side.calls.empty());
}

TEST_F(KeyMap, NoKeypadServesOnlyTheJobPage) {
  Keypad(2, 1);
  // Kind 2 on the manual page does not consume Enter.
  EXPECT_FALSE(W().ChildKey(VK_RETURN));
  ShowChain(W().pLeftJob);
  W().JobRunning = 1;
  // With a running job in plzustand 80, the job page consumes Enter, R and Space and logs each
  // one; the left arrow is still passed on.
  plzustand = 80;
  EXPECT_TRUE(W().ChildKey(VK_RETURN));
  EXPECT_TRUE(W().ChildKey('R'));
  EXPECT_TRUE(W().ChildKey(VK_SPACE));
  EXPECT_FALSE(W().ChildKey(VK_LEFT));
  for (const char* line : {"Mainform Taste CR", "Mainform Taste R", "Mainform Taste ESC/BLANK"})
    EXPECT_TRUE(protocol.Has(line)) << line;
  // Set back to 0 at the end of the test.
  plzustand = 0;
}

TEST_F(KeyMap, AKeyJogStopsWhenItsReleaseIsLost) {
  W().ChildKey(VK_LEFT);
  ASSERT_EQ(W().KeyJogActive, 1);
  // A blocked window means the release will not arrive, so the active key jog is stopped and its
  // flag cleared.
  QEvent blocked(QEvent::WindowBlocked);
  QApplication::sendEvent(&W(), &blocked);
  EXPECT_EQ(side.calls, (Calls{"slow 0 0", "stop"}));
  EXPECT_EQ(W().KeyJogActive, 0);
  // The release after a move to zero leaves the move running.
  side.calls.clear();
  // A move to zero is not stopped by its release and leaves PanelMoveActive at 0.
  Tap('N');
  EXPECT_EQ(side.calls, Calls{"move 1"});
  EXPECT_EQ(W().PanelMoveActive, 0);
}

}  // namespace
