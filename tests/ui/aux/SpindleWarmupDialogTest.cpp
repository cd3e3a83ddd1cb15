// The warm-up window's speed limits, its saving of the eleven values and its keys.
#include "ui/aux/SpindleWarmupDialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "components/Image.h"
#include "components/VarEdit.h"
#include "tests/ui/aux/TestRunFixture.h"
#include "ui/aux/SpindleWarmup.h"

namespace {

// Fixture for the warm-up window: the spindle range is 3000 to 24000, the eleven stored values are
// 100 to 110, and special function 22 is started until the window is open in state 279.
class WarmupWindow : public TestRunFixture {
 protected:
  void SetUp() override {
    TestRunFixture::SetUp();
    // Cuts the trailing "QUORVEX" off ExePath by length, so this expects ExePath to end in that
    // name; what remains is the directory.
    ExeDir = ExePath.substr(0, ExePath.size() - std::string("QUORVEX").size());
    ParamTable[P::DREH].value = 24000;
    ParamTable[P::MINDREH].value = 3000;
    // The eleven parameters sit at consecutive indexes after DREHTEST1. The first test's
    // expectations show the order: five speeds (100 to 104), five times (105 to 109), then the
    // pause (110).
    for (int i = 0; i < 11; ++i) ParamTable[P::DREHTEST1 + i].value = 100 + i;
    Start(22);
    ASSERT_TRUE(BeatUntilState(279, 10));
    W()->show();
  }
  TSpindelWarmlaufForm* W() const { return qobject_cast<TSpindelWarmlaufForm*>(SpindelWarmlaufForm); }
  // Sends only the key press, with no release, and delivers it synchronously to the given widget.
  void Press(QWidget* target, int qtKey) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
};

TEST_F(WarmupWindow, TheFieldsShowTheStoredValues) {
  EXPECT_EQ(FieldNumber(W()->vSpindelWarmlaufDrehzahl1), 100);
  EXPECT_EQ(FieldNumber(W()->vSpindelWarmlaufZeit5), 109);
  EXPECT_EQ(FieldNumber(W()->vSpindelWarmlaufPause), 110);
}

TEST_F(WarmupWindow, ASpeedFieldLeftOutsideTheSpindleRangeShowsItsLimit) {
  const struct {
    int32_t entered, shown;
  } cases[] = {{30000, 24000}, {1000, 3000}, {0, 3000}, {12000, 12000}, {24000, 24000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entered);
    TVarEdit* field = W()->vSpindelWarmlaufDrehzahl3;
    field->SetInitialWert(c.entered);
    // The limit is applied when the field loses focus, so a focus-out is delivered after each
    // value is set.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
    EXPECT_EQ(FieldNumber(field), c.shown);
  }
}

// 50000 is held to 24000 and 10 to 3000. The time of 7 is stored as entered, so only speeds are
// limited. The sequence then moves to state 280.
TEST_F(WarmupWindow, StartClampsAllFiveSpeedsAndStoresThem) {
  W()->vSpindelWarmlaufDrehzahl1->SetInitialWert(50000);
  W()->vSpindelWarmlaufDrehzahl5->SetInitialWert(10);
  W()->vSpindelWarmlaufZeit2->SetInitialWert(7);
  W()->BitBtnClick(W()->ImageStart);
  EXPECT_EQ(ParamTable[P::DREHTEST1].value, 24000);
  EXPECT_EQ(ParamTable[P::DREHTEST5].value, 3000);
  EXPECT_EQ(ParamTable[P::DREHTESTZEIT1 + 1].value, 7);
  EXPECT_EQ(SpecialFunctionState, 280);
}

// Ending hides the window and leaves state 290. DREHTEST1=100 is still the value from SetUp, which
// shows that all eleven values are written to the .QVI file, not just the edited ones.
TEST_F(WarmupWindow, EndingWritesTheElevenValuesIntoTheParameterFilesWithoutARun) {
  W()->vSpindelWarmlaufDrehzahl2->SetInitialWert(15000);
  W()->vSpindelWarmlaufZeit4->SetInitialWert(90);
  W()->vSpindelWarmlaufPause->SetInitialWert(12);
  W()->BitBtnClick(W()->ImageEnde);
  EXPECT_FALSE(W()->isVisible());
  EXPECT_EQ(SpecialFunctionState, 290);
  const std::string qvi = qvtest::ReadFile(ExePath + ".QVI");
  for (const char* line : {"DREHTEST2=15000", "DREHTESTZEIT4=90", "DREHTESTPAUSE=12", "DREHTEST1=100"})
    EXPECT_NE(qvi.find(line), std::string::npos) << line;
}

// Tick is moved off its start so the guard stamp can be told apart from the zeroed GuardTick. Esc
// only stamps the guard, while Return takes the sequence to 272 and leaves the window open.
TEST_F(WarmupWindow, EscOnlySetsTheGuardAndEnterStops) {
  Tick += 1000;
  GuardTick = 0;
  Press(W(), Qt::Key_Escape);
  EXPECT_TRUE(W()->isVisible());
  EXPECT_EQ(SpecialFunctionState, 279);
  EXPECT_EQ(GuardTick, Tick);
  Press(W(), Qt::Key_Return);
  EXPECT_EQ(SpecialFunctionState, 272);
  EXPECT_TRUE(W()->isVisible());
}

// Entering the dark start picture shows its lit twin, and leaving the lit one shows the dark
// picture again.
TEST_F(WarmupWindow, HoverBringsTheLitPictureToTheFront) {
  W()->ImageStartMouseEnter();
  EXPECT_FALSE(W()->ImageStartEnabled->isHidden());
  W()->ImageStartEnabledMouseLeave();
  EXPECT_FALSE(W()->ImageStart->isHidden());
}

}  // namespace
