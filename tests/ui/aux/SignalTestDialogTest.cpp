// The signal test window: what its lamps pass on in either test, the hood and special-input
// refusals, and Esc ending the test as the end controls do.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>

#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "tests/ui/aux/SignalTestFixture.h"

namespace {

// Fixture that wires input 239 and outputs 100 and 242, opens the signal test, waits out one whole
// poll and shows the window, so each test starts with a shown window and the query list already
// answered.
class SignalTestWindowTest : public SignalTestRun {
 protected:
  // The base SetUp resets every signal to unwired, so Wire must come after it and before
  // OpenSignalTest, whose query list reads the wiring.
  void SetUp() override {
    SignalTestRun::SetUp();
    Wire({239}, {100, 242});
    OpenSignalTest();
    Poll();
    W()->show();
  }
  // sendEvent delivers synchronously, so the key's effect is already done when Press returns.
  void Press(int qtKey) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    // The window previews keys over its controls.
    QApplication::sendEvent(W()->ScrollBar1, &press);
  }
};

// What the sequencer made of a click in the signal test: the output line it put up, the
// spindle or coolant request, the collet operation, or nothing.
std::string ActionTaken() {
  // The checks run in a fixed order. State 40 is read first and gives the first line in
  // TestCommandSlots. A collet command comes next. State 38 falls back to "?" when neither flag is
  // set, for example a spindle request with SpindleOn 1 gives "spindle". Anything else gives "".
  if (SpecialFunctionState == 40) return TestCommandSlots[0];
  if (CurrentZustand == ZsCommand && CommandOp == 30) return "collet";
  if (SpecialFunctionState == 38) return SpindleOn ? "spindle" : CoolantOn ? "coolant" : "?";
  return "";
}

// Each lamp is clicked twice. With selector 2 and state 35 it must give its action and leave
// IoTestAction at 0. With selector 5 and state 307 it must record only its entry.
TEST_F(SignalTestWindowTest, EachLampPassesItsActionInTheSignalTestAndItsEntryInTheIoTest) {
  // This widens the wiring beyond SetUp's, and reopening reruns the query list, so the output
  // lamps in the table are not greyed.
  Wire({239}, {100, 107, 243, 244, 245, 246, 248});
  OpenSignalTest();
  Poll();
  const struct {
    int lamp;
    const char* action;
    int32_t entry;
  } cases[] = {{1, "", 1},
               {7, "", 7},
               {26, "", 10},
               {29, "", 11},
               {10, "spindle", 12},
               {11, "coolant", 13},
               {20, "@Q244,1\r", 14},
               {21, "@Q245,1\r", 15},
               {22, "@Q246,1\r", 16},
               {27, "collet", 17},
               {28, "", 18},
               {25, "", 19},
               {30, "", 20},
               {24, "", 21},
               {23, "", 22},
               {12, "@Q100,1\r", 23},
               {19, "@Q107,1\r", 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "AutoLed" << c.lamp);
    // Each case starts idle with the special functions pushed again, so an operation pushed by the
    // previous lamp cannot carry over.
    qvtest::BackToIdle();
    ZustandOp(PUSH, ZsSpecialFunctions);
    SpecialFunctionSelector = 2;
    SpecialFunctionState = 35;
    // ActionTaken tells spindle from coolant by these flags, so they must start cleared.
    SpindleOn = CoolantOn = 0;
    TestOutputBits = 0;
    IoTestAction = 0;
    W()->AutoLedClick(W()->AutoLed[c.lamp]);
    EXPECT_EQ(ActionTaken(), c.action);
    EXPECT_EQ(IoTestAction, 0);
    SpecialFunctionSelector = 5;
    SpecialFunctionState = 307;
    W()->AutoLedClick(W()->AutoLed[c.lamp]);
    EXPECT_EQ(IoTestAction, c.entry);
    EXPECT_EQ(SpecialFunctionState, 307) << "nothing but the entry";
  }
}

// An open hood shows error 12 once per click and leaves the controller error at 0. The special
// input alone shows no box and sets controller error 14. With both, the hood's 12 wins. In every
// case neither click changes SpindleOn, TestOutputBits or state 35.
TEST_F(SignalTestWindowTest, AnOpenHoodOrTheSpecialInputRefuseEveryClick) {
  const struct {
    uint8_t hood, locked;
    std::vector<int32_t> shown;
    int32_t controllerError;
  } cases[] = {{1, 0, {12, 12}, 0}, {0, 1, {}, 14}, {1, 1, {12, 12}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hood " << int(c.hood) << " locked " << int(c.locked));
    // The error list keeps growing across cases, so it is cleared for each one.
    errors.clear();
    ControllerErrorNo = 0;
    GuardOpen = c.hood;
    MachineLocked = c.locked;
    SpecialFunctionState = 35;
    W()->AutoLedClick(W()->AutoLed[10]);
    W()->AutoLedClick(W()->AutoLed[12]);
    EXPECT_EQ(errors, c.shown);
    EXPECT_EQ(ControllerErrorNo, c.controllerError);
    EXPECT_EQ(SpindleOn, 0);
    EXPECT_EQ(TestOutputBits, 0);
    EXPECT_EQ(SpecialFunctionState, 35);
  }
  // The slider too reports the special input and passes nothing.
  GuardOpen = 0;
  // The hood is closed first, so only the special input can refuse the slider.
  MachineLocked = 1;
  ControllerErrorNo = 0;
  W()->ScrollBar1->setValue(30);
  EXPECT_EQ(ControllerErrorNo, 14);
  EXPECT_EQ(TestSpindlePercent, 0);
}

// Each road must hide the window, accept it, end the function within 400 beats and send the same
// four lines besides polls. The Esc road uses the window SetUp showed, and the other roads reopen
// the test.
TEST_F(SignalTestWindowTest, EscEndsTheTestExactlyAsTheEndControls) {
  enum Road { Esc, Button, Picture, LitPicture, CloseIcon };
  for (Road road : {Esc, Button, Picture, LitPicture, CloseIcon}) {
    SCOPED_TRACE(static_cast<int>(road));
    if (road != Esc) {
      OpenSignalTest();
      Poll();
      W()->show();
    }
    // The mark is taken after any reopening, so the query list's lines are not compared.
    const size_t from = Mark();
    switch (road) {
      case Esc: Press(Qt::Key_Escape); break;
      case Button: W()->BitBtn1->click(); break;
      case Picture: W()->ImageEnde->OnClick(W()->ImageEnde); break;
      case LitPicture: W()->ImageEndeEnabled->OnClick(W()->ImageEndeEnabled); break;
      case CloseIcon: W()->close(); break;
    }
    EXPECT_FALSE(W()->isVisible());
    EXPECT_EQ(W()->result(), QDialog::Accepted);
    ASSERT_TRUE(BeatUntil(Ended, 400));
    std::vector<std::string> after = SentSince(from);
    EXPECT_EQ(after, (std::vector<std::string>{"@Q242,0\r", "@Q243,0\r", "$D0\r", "$D0\r"}));
  }
}

// Hovering the plain end picture hides it and shows the lit one, and leaving the lit one swaps
// them back.
TEST_F(SignalTestWindowTest, TheEndPicturesSwapOnHover) {
  W()->ImageEnde->show();
  W()->ImageEnde->OnMouseEnter(W()->ImageEnde);
  EXPECT_TRUE(W()->ImageEnde->isHidden());
  EXPECT_FALSE(W()->ImageEndeEnabled->isHidden());
  W()->ImageEndeEnabled->OnMouseLeave(W()->ImageEndeEnabled);
  EXPECT_FALSE(W()->ImageEnde->isHidden());
  EXPECT_TRUE(W()->ImageEndeEnabled->isHidden());
}

}  // namespace
