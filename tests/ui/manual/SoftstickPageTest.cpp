// The manual dialog's softstick page: its button, its sticks driving the engine, the axis
// locks and speed levels, and how it looks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "components/Softstick.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/manual/ManuellPanel.h"
#include "tests/support/MouseEvents.h"

namespace {

using qvtest::MouseAt;

// Each test gets a fresh panel. Every fast speed is set to 2000 and every slow one to 1000, so the
// mean level works out to 1500.
class SoftstickPage : public testing::Test {
 protected:
  SoftstickPage() {
    ControllerOffline = 0;
    AxesMoving = 0;
    GuardOpen = 0;
    // Fast twice slow: a target speed shows the deflection and its level.
    for (int p : {P::GM1X, P::GM1Y, P::GM1Z, P::X4GM1}) ParamTable[p].value = 2000;
    for (int p : {P::GM2X, P::GM2Y, P::GM2Z, P::X4GM2}) ParamTable[p].value = 1000;
  }
  // Lowers the touch, lock and fourth-axis flags that single tests raise, so they do not carry
  // into the next test.
  ~SoftstickPage() override {
    TouchUiActive = 0;
    MachineLocked = 0;
    FourthAxisOn = 0;
  }
  // The engine's four target speeds, indexed below as X, Y, Z and fourth axis.
  std::array<int32_t, 4>& Target() { return ManualEngine.Softstick.TargetSpeed; }
  std::unique_ptr<TManuellPanel> panel = std::make_unique<TManuellPanel>();
};

TEST_F(SoftstickPage, TheButtonOpensThePageAndStartsTheModeAndCloses) {
  panel->show();
  // A state outside the softstick range is first made idle, then started, so 42 ends as 200.
  ManuellZustand = 42;
  panel->SoftstickBtnClick();
  EXPECT_TRUE(panel->SoftstickPanel->isVisible());
  EXPECT_EQ(panel->SoftstickShown, 1);
  EXPECT_EQ(ManuellZustand, 200) << "made idle, then started";
  EXPECT_TRUE(panel->SoftstickBtnEnabled->isVisible()) << "its button lit";
  // Closing from a running softstick state sends the end call, leaving 213.
  ManuellZustand = 205;
  panel->SoftstickBtnClick();
  EXPECT_FALSE(panel->SoftstickPanel->isVisible());
  EXPECT_TRUE(panel->FahrPanel->isVisible());
  EXPECT_EQ(panel->SoftstickShown, 0);
  EXPECT_EQ(ManuellZustand, 213) << "the end call";

  // Other pages close it, ending the mode.
  panel->SoftstickBtnClick();
  ManuellZustand = 203;
  // Opening the move page while the softstick page is up closes it and ends the mode the same way.
  panel->GezFahrBtnClick();
  EXPECT_FALSE(panel->SoftstickPanel->isVisible());
  EXPECT_EQ(ManuellZustand, 213);
}

TEST_F(SoftstickPage, TheButtonIsRefusedWhileMovingAndWhenNotReady) {
  panel->show();
  ManuellZustand = 6;
  // Moving axes refuse silently: the state and the controller error stay as they were. A locked
  // machine, below, also sets error 14.
  AxesMoving = 1;
  panel->SoftstickBtnClick();
  EXPECT_FALSE(panel->SoftstickPanel->isVisible());
  EXPECT_EQ(ManuellZustand, 6);
  EXPECT_EQ(ControllerErrorNo, 0);
  AxesMoving = 0;
  MachineLocked = 1;
  panel->SoftstickBtnClick();
  EXPECT_FALSE(panel->SoftstickPanel->isVisible());
  EXPECT_EQ(ManuellZustand, 6);
  EXPECT_EQ(ControllerErrorNo, 14);
  ControllerErrorNo = 0;
}

TEST_F(SoftstickPage, HiddenInTheTouchDesignOnlyTheModeChanges) {
  // In the touch design the panel is never shown, yet both clicks still start and end the mode.
  // The second click does not clear SoftstickShown.
  TouchUiActive = 1;
  ManuellZustand = 6;
  panel->SoftstickBtnClick();
  EXPECT_EQ(panel->SoftstickShown, 1);
  EXPECT_EQ(ManuellZustand, 200);
  ManuellZustand = 203;
  panel->SoftstickBtnClick();
  EXPECT_EQ(panel->SoftstickShown, 1) << "the touch window clears it before each opening";
  EXPECT_EQ(ManuellZustand, 213);
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(SoftstickPage, TheSticksDriveTheEngineWithTheChosenLevelAndLocks) {
  panel->show();
  panel->SoftstickBtnClick();
  QWidget* xy = panel->Image1;
  const int w = xy->width() / 2, h = xy->height() / 2;
  EXPECT_TRUE(panel->RadioButton1->isChecked());
  // A fresh dialog starts on the first radio button. The third selects level 2, which the next
  // drag shows to be the fast speed.
  panel->RadioButton3->click();
  EXPECT_EQ(SoftstickLevel, 2);
  MouseAt(xy, QEvent::MouseButtonPress, QPoint(w, h));
  MouseAt(xy, QEvent::MouseMove, QPoint(xy->width() + 40, -40));  // beyond the corner
  // Dragging past the top-right corner clamps both sticks at 98 % of the level: 0.98 × 2000 = 1960
  // for X and Y.
  EXPECT_EQ(Target(), (std::array<int32_t, 4>{1960, 1960, 0, 0})) << "98 % of fast";
  // "X": only X follows the mouse.
  MouseAt(panel->Label30, QEvent::MouseButtonPress, QPoint(2, 2));
  MouseAt(panel->Label30, QEvent::MouseButtonRelease, QPoint(2, 2));
  EXPECT_EQ(SoftstickHoldY, 1);
  EXPECT_EQ(panel->Label31->text(), "y");
  panel->RadioButton2->click();
  // The mean level is (2000 + 1000) / 2 = 1500. Half a deflection left gives -750 for X, while the
  // held Y keeps its 98 % at the new level: 0.98 × 1500 = 1470.
  MouseAt(xy, QEvent::MouseMove, QPoint(w / 2, xy->height()));
  EXPECT_EQ(Target()[0], -750) << "mean level";
  EXPECT_EQ(Target()[1], 1470) << "Y keeps its deflection at the new level";
  // "Y" holds X instead, "lock" frees both.
  panel->Label31Click();
  EXPECT_EQ(SoftstickHoldX, 1);
  EXPECT_EQ(SoftstickHoldY, 0);
  panel->Label32Click();
  EXPECT_EQ(SoftstickHoldX + SoftstickHoldY, 0);
  EXPECT_EQ(panel->Label30->text(), "X");
  // Releasing the mouse drops every target speed back to zero.
  MouseAt(xy, QEvent::MouseButtonRelease, QPoint(0, 0));
  EXPECT_EQ(Target(), (std::array<int32_t, 4>{0, 0, 0, 0}));

  QWidget* z = panel->Image2;
  MouseAt(z, QEvent::MouseButtonPress, QPoint(z->width() / 2, z->height() / 2));
  // Dragging the Z stick to the top edge gives 98 % of the mean level, negated: -1470.
  MouseAt(z, QEvent::MouseMove, QPoint(0, 0));
  EXPECT_EQ(Target()[2], -1470) << "up is negative";
  MouseAt(z, QEvent::MouseButtonRelease, QPoint(0, 0));
  EXPECT_EQ(Target()[2], 0);

  // Without a fourth axis its picture stays empty and takes no drag.
  QWidget* fourth = panel->Image3;
  EXPECT_FALSE(panel->Image3->HasPicture());
  MouseAt(fourth, QEvent::MouseButtonPress, QPoint(fourth->width() / 2, fourth->height() / 2));
  MouseAt(fourth, QEvent::MouseMove, QPoint(0, 0));
  EXPECT_EQ(Target()[3], 0);
}

TEST_F(SoftstickPage, WithAFourthAxisItsBarIsDrawnAndDrives) {
  FourthAxisOn = 1;
  // The panel is rebuilt after the flag is raised, because the fixture's panel was built without a
  // fourth axis.
  panel = std::make_unique<TManuellPanel>();
  panel->show();
  panel->SoftstickBtnClick();
  ASSERT_TRUE(panel->Image3->HasPicture());
  QWidget* fourth = panel->Image3;
  MouseAt(fourth, QEvent::MouseButtonPress, QPoint(fourth->width() / 2, fourth->height() / 2));
  // Three quarters of the width is half a deflection from the centre. A fresh dialog runs at the
  // slow level, so the result is 0.5 × 1000 = 500.
  MouseAt(fourth, QEvent::MouseMove, QPoint(fourth->width() * 3 / 4, 0));
  EXPECT_EQ(Target()[3], 500) << "slow: the level of a fresh dialog";
  MouseAt(fourth, QEvent::MouseButtonRelease, QPoint(0, 0));
  EXPECT_EQ(Target()[3], 0);
}

// The page as the operator sees it with the shipped texts, the XY knob dragged up and right
// (<build>/tests/ui/manual/artifacts/manual-softstick-page.png).
TEST_F(SoftstickPage, Screenshot) {
  LoadShippedTexts();
  FourthAxisOn = 1;
  panel = std::make_unique<TManuellPanel>();
  panel->show();
  panel->SoftstickBtnClick();
  QWidget* xy = panel->Image1;
  MouseAt(xy, QEvent::MouseButtonPress, QPoint(xy->width() / 2, xy->height() / 2));
  MouseAt(xy, QEvent::MouseMove, QPoint(xy->width() * 3 / 4, xy->height() / 5));
  panel->Label30Click();
  // The picture goes under the test executable's directory. mkpath creates the artifacts folder if
  // it is absent, and a failed save returns false.
  const QString dir = QCoreApplication::applicationDirPath() + "/ui/manual/artifacts";
  QDir().mkpath(dir);
  EXPECT_TRUE(panel->grab().save(dir + "/manual-softstick-page.png"));
  MouseAt(xy, QEvent::MouseButtonRelease, QPoint(0, 0));
}

}  // namespace
