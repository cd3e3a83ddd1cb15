// The motor test window's keys, previewed over its fields, and its click guard.
#include "ui/aux/MotorTestDialog.h"

#include <QApplication>
#include <QKeyEvent>

#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "operations/ConnectionFacts.h"
#include "tests/ui/aux/TestRunFixture.h"
#include "ui/aux/MotorTest.h"

namespace {

// Each test starts from a shown window. FourthAxisOn is cleared before Start(3), and SetUp stops
// if state 61 is not reached within the limit of 10.
class MotorTestWindow : public TestRunFixture {
 protected:
  void SetUp() override {
    TestRunFixture::SetUp();
    FourthAxisOn = 0;
    Start(3);
    ASSERT_TRUE(BeatUntilState(61, 10));
    W()->show();
  }
  TMotortestform* W() const { return qobject_cast<TMotortestform*>(Motortestform); }
  // A key typed into the speed field: the window previews it.
  bool Press(int qtKey) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    // sendEvent delivers the key synchronously, so the window has reacted by the time Press
    // returns and the checks can follow at once.
    QApplication::sendEvent(W()->ges, &press);
    return press.isAccepted();
  }
};

TEST_F(MotorTestWindow, EscStopsAMovingAxisAndEndsAnIdleTest) {
  // Only the moving flag differs between the cases. Moving keeps the window open with state 61 and
  // halt mode 1; idle closes it as Accepted with state 73. Both send "@B\r" alone.
  const struct {
    uint8_t moving;
    bool closes;
    int32_t stateAfter;
  } cases[] = {{1, false, 61}, {0, true, 73}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.moving));
    // The window is shown again and its result cleared each round because the idle case hides it
    // and sets Accepted.
    W()->show();
    W()->setResult(0);
    SpecialFunctionState = 61;
    TestHaltMode = 0;
    AxesMoving = c.moving;
    // Mark and SentSince frame only the lines this key caused.
    const size_t from = Mark();
    Press(Qt::Key_Escape);
    AnswerSentLines();
    EXPECT_EQ(SentSince(from), std::vector<std::string>{"@B\r"});
    EXPECT_EQ(W()->isVisible(), !c.closes);
    EXPECT_EQ(W()->result(), c.closes ? QDialog::Accepted : 0);
    EXPECT_EQ(TestHaltMode, c.moving ? 1 : 0);
    EXPECT_EQ(SpecialFunctionState, c.stateAfter);
  }
}

TEST_F(MotorTestWindow, EnterAlwaysStopsAndIsConsumed) {
  // Unlike Esc, Return always sets halt mode 1 and keeps the window open, whether or not an axis
  // moves.
  for (uint8_t moving : {0, 1}) {
    AxesMoving = moving;
    TestHaltMode = 0;
    const size_t from = Mark();
    Press(Qt::Key_Return);
    AnswerSentLines();
    EXPECT_EQ(SentSince(from), std::vector<std::string>{"@B\r"});
    EXPECT_EQ(TestHaltMode, 1);
    EXPECT_TRUE(W()->isVisible());
  }
}

TEST_F(MotorTestWindow, EveryClickSetsTheGuardAndTheTextTwinsAct) {
  const struct {
    const char* name;
    int32_t state;
    int32_t halt;
  } cases[] = {{"FahrBtn", 62, 0}, {"HaltBtn", 61, 1}, {"StopBtn", 61, 1}, {"EndeBtn", 73, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpecialFunctionState = 61;
    TestHaltMode = 0;
    // Tick moves on by 1000 and GuardTick is zeroed, so GuardTick equal to Tick proves that this
    // click wrote the current tick and not an earlier one.
    Tick += 1000;
    GuardTick = 0;
    // These names must match the object names of the window's buttons; findChild returns null for
    // any other name.
    W()->BitBtnClick(W()->findChild<QObject*>(c.name));
    EXPECT_EQ(GuardTick, Tick);
    EXPECT_EQ(SpecialFunctionState, c.state);
    EXPECT_EQ(TestHaltMode, c.halt);
  }
}

TEST_F(MotorTestWindow, TheStartHoverStaysLitWhileARunGoes) {
  W()->ImageStartMouseEnter();
  EXPECT_FALSE(W()->ImageStartEnabled->isHidden());
  W()->ImageStartEnabledMouseLeave();
  EXPECT_TRUE(W()->ImageStartEnabled->isHidden());
  EXPECT_FALSE(W()->ImageStart->isHidden());
  W()->ImageStartMouseEnter();
  // A shown ImageStartDisabled is part of RunningLook in the run tests. While it is shown, leaving
  // must not hide the lit start image.
  W()->ImageStartDisabled->show();
  W()->ImageStartEnabledMouseLeave();
  EXPECT_FALSE(W()->ImageStartEnabled->isHidden());
}

}  // namespace
