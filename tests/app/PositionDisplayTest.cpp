// The position readouts of the three windows, created offscreen.
#include "app/PositionDisplay.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/SpindleOutput.h"
#include "components/VarEdit.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/PosInfo.h"
#include <QFrame>

#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// Writable reference into ParamTable by key.
int32_t& V(int n) { return ParamTable[n].value; }

// The control's own Visible: its panels may lie hidden in a closed view.
bool Shown(QWidget* w) { return !w->isHidden(); }

class PositionDisplay : public testing::Test {
 protected:
  // The classic window's left panel is shown and the touch interface marked active, since a window
  // that is off keeps its old texts.
  void SetUp() override {
    LeftPanelShown = 1;
    classic.pLeft->show();  // the left panel in use (LEFTP)
    TouchUiActive = true;
  }
  // All three windows exist in each case so that one UpdatePositionDisplay call can be checked in
  // each.
  TQuorvex classic;
  TFNewQuorvex touch;
  TPosInfo info;
};
}  // namespace

TEST_F(PositionDisplay, AxisTextsInEachUnit) {
  // The workpiece text is value minus the zero UX + field, the machine text the raw value, both in
  // thousandths: 5 − 12345 = −12340 gives "-12.340" and " 0.005". EINH 2 shows inches, 12.345 /
  // 25.4 = 0.486, and values below 10 get a leading blank.
  struct Case {
    int32_t einh;
    int field;
    int32_t value, zero;
    const char* workpiece;
    const char* machine;
  } const cases[] = {
      {0, 0, 12345, 0, "12.345", "12.345"},
      {2, 0, 12345, 0, " 0.486", " 0.486"},
      {1, 1, -2500, 500, "-3.000", "-2.500"},
      {0, 2, 5, 12345, "-12.340", " 0.005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    V(P::EINH) = c.einh;
    V(P::UX + c.field) = c.zero;
    UpdatePositionDisplay(c.field, c.value);
    QLabel* const classicLabels[] = {classic.RPosX, classic.RPosY, classic.RPosZ};
    QLabel* const jobLabels[] = {classic.LeftJobPanelRPosX, classic.LeftJobPanelRPosY, classic.LeftJobPanelRPosZ};
    QLabel* const infoMachine[] = {info.PosX, info.PosY, info.PosZ};
    QLabel* const infoWorkpiece[] = {info.RPosX, info.RPosY, info.RPosZ};
    QLabel* const big[] = {touch.lBigPosX, touch.lBigPosY, touch.lBigPosZ};
    QLabel* const menu[] = {touch.lMenuePosX, touch.lMenuePosY, touch.lMenuePosZ};
    EXPECT_EQ(classicLabels[c.field]->text(), c.workpiece);
    EXPECT_EQ(jobLabels[c.field]->text(), c.workpiece);
    EXPECT_EQ(infoMachine[c.field]->text(), c.machine);
    EXPECT_EQ(infoWorkpiece[c.field]->text(), c.workpiece);
    EXPECT_EQ(big[c.field]->text(), c.workpiece);
    EXPECT_EQ(menu[c.field]->text(), c.workpiece);
  }
}

TEST_F(PositionDisplay, MachineCoordinatesAndTheWorkOffsetZero) {
  V(P::UX) = 1000;
  ActiveZeroX = 2000;
  // In machine coordinates the classic window shows 5.000, while the touch window subtracts UX,
  // 5000 − 1000 = 4.000, until USEMULTIPLE0 makes it use ActiveZeroX, 5000 − 2000 = 3.000.
  classic.AbsoluteDisplay = 1;
  UpdatePositionDisplay(0, 5000);
  EXPECT_EQ(classic.RPosX->text(), " 5.000");
  EXPECT_EQ(classic.LeftJobPanelRPosX->text(), " 5.000");
  EXPECT_EQ(touch.RPosX->text(), " 4.000");  // UX
  V(P::USEMULTIPLE0) = 1;
  UpdatePositionDisplay(0, 5000);
  EXPECT_EQ(touch.RPosX->text(), " 3.000");  // the work offset's copy
  EXPECT_EQ(info.RPosX->text(), " 3.000");
}

TEST_F(PositionDisplay, RotaryFourthAxis) {
  V(P::UT) = 1;
  V(P::X4U) = 90000;  // a rotary display ignores the zero point
  V(P::EINH) = 2;     // and the unit
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{370000, "10.000"}, {-1000, "359.000"}, {360000, "360.000"}, {720001, " 0.001"}, {-720000, " 0.000"}};
  // Rotary values wrap at 360000: 370000 shows 10.000 and −1000 shows 359.000, yet exactly 360000
  // stays 360.000.
  for (const auto& c : cases) {
    UpdatePositionDisplay(3, c.value);
    EXPECT_EQ(info.RPos4->text(), c.text) << c.value;
    EXPECT_EQ(info.Pos4->text(), c.text) << c.value;
    EXPECT_EQ(touch.RPos4->text(), c.text) << c.value;
    EXPECT_EQ(classic.RPos4->text(), c.text) << c.value;
  }
  // A main window in machine coordinates shows the plain machine text.
  classic.AbsoluteDisplay = 1;
  // Machine coordinates apply EINH 2 again: 25400 thousandths show as 1.000.
  UpdatePositionDisplay(3, 25400);
  EXPECT_EQ(classic.RPos4->text(), " 1.000");

  // Back on a linear axis, X4U is subtracted, 100000 − 90000 = 10.000 for the workpiece text,
  // while the machine text shows 100.000.
  V(P::UT) = 0;
  V(P::EINH) = 0;
  UpdatePositionDisplay(3, 100000);
  EXPECT_EQ(info.RPos4->text(), "10.000");
  EXPECT_EQ(info.Pos4->text(), "100.000");
}

TEST_F(PositionDisplay, FourthAxisLetterShowsAndHidesItsFields) {
  // Field 4 carries the fourth axis letter as a character code, 65 being 'A'; a nonzero letter
  // shows the fourth-axis fields, and 0 hides them together with their labels.
  UpdatePositionDisplay(4, 65);
  EXPECT_EQ(info.Label13->text(), "A");
  EXPECT_EQ(info.Label19->text(), "A");
  EXPECT_EQ(touch.Label19->text(), "A");
  for (QWidget* w : {static_cast<QWidget*>(info.Pos4), static_cast<QWidget*>(info.RPos4),
                     static_cast<QWidget*>(touch.RPos4), static_cast<QWidget*>(touch.lMenuePos4),
                     static_cast<QWidget*>(classic.RPos4)})
    EXPECT_TRUE(Shown(w)) << w->objectName().toStdString();
  UpdatePositionDisplay(4, 0);
  for (QWidget* w : {static_cast<QWidget*>(info.Pos4), static_cast<QWidget*>(info.RPos4),
                     static_cast<QWidget*>(info.Label13), static_cast<QWidget*>(info.Label19),
                     static_cast<QWidget*>(touch.RPos4), static_cast<QWidget*>(touch.Label19),
                     static_cast<QWidget*>(touch.lMenuePos4), static_cast<QWidget*>(classic.RPos4)})
    EXPECT_FALSE(Shown(w)) << w->objectName().toStdString();
}

TEST_F(PositionDisplay, SpeedAndSpindleTexts) {
  V(P::EINH) = 1;
  // Field 5 is the feed: 10000 shows 600.00 with EINH 1 and 600.00 / 25.4 = 23.62 with EINH 2.
  UpdatePositionDisplay(5, 10000);
  EXPECT_EQ(classic.lVorchubGeschwindigkeit->text(), "600.00");
  V(P::EINH) = 2;
  UpdatePositionDisplay(5, 10000);
  EXPECT_EQ(touch.lVorchubGeschwindigkeit->text(), "23.62");
  V(P::DREH) = 24000;
  // The spindle map is reset after DREH changes, so output 255 shows the full 24000 and 0 shows a
  // five-character zero.
  ResetSpindleOutputMap();
  UpdatePositionDisplay(6, 255);
  EXPECT_EQ(classic.lSpindelDrehzahl->text(), "24000");
  UpdatePositionDisplay(6, 0);
  EXPECT_EQ(touch.lSpindelDrehzahl->text(), "    0");
}

TEST_F(PositionDisplay, HiddenWindowsKeepTheirTexts) {
  UpdatePositionDisplay(0, 1000);
  // With the left panel and the touch interface off, the classic and touch texts keep 1.000 and
  // the classic feed is never written, while the info window still takes 2.000.
  LeftPanelShown = 0;
  TouchUiActive = false;
  UpdatePositionDisplay(0, 2000);
  UpdatePositionDisplay(5, 2000);
  EXPECT_EQ(classic.RPosX->text(), " 1.000");
  EXPECT_EQ(touch.RPosX->text(), " 1.000");
  EXPECT_EQ(classic.lVorchubGeschwindigkeit->text(), "");
  EXPECT_EQ(info.RPosX->text(), " 2.000");
  for (int field : {-1, 7}) UpdatePositionDisplay(field, 3000);  // writes nothing
  EXPECT_EQ(info.RPosX->text(), " 2.000");
}

TEST_F(PositionDisplay, TargetMoveFields) {
  // Only with the targeted-move page shown and a radio choice made is VarEdit2's initial value
  // written: RadioButton4 takes the machine value 4.0, RadioButton5 subtracts UY, 4000 − 1000 =
  // 3.0.
  touch.TargetedMovePageShown = 1;
  V(P::UY) = 1000;
  touch.VarEdit2->SetInitialWert(-1.0);
  UpdatePositionDisplay(1, 4000);
  EXPECT_DOUBLE_EQ(touch.VarEdit2->InitialWert().toDouble(), -1.0);  // neither choice: nothing
  touch.RadioButton4->setChecked(true);
  UpdatePositionDisplay(1, 4000);
  EXPECT_DOUBLE_EQ(touch.VarEdit2->InitialWert().toDouble(), 4.0);
  touch.RadioButton5->setChecked(true);
  UpdatePositionDisplay(1, 4000);
  EXPECT_DOUBLE_EQ(touch.VarEdit2->InitialWert().toDouble(), 3.0);
}

TEST_F(PositionDisplay, RefreshShowsThePositionsAndAsksTheController) {
  MachinePosition[0] = 1500;
  MachinePosition[3] = 2500;
  ControllerOffline = 0;
  ControllerVariant = 3;
  const QString designText = info.PosX->text();
  ProcessPositionRefresh();  // no request: nothing
  EXPECT_EQ(info.PosX->text(), designText);
  // A set request is cleared, pushes the command state with CommandOp 15 and writes
  // MachinePosition into the info window's X and fourth-axis fields.
  PositionRefreshRequest = 1;
  ProcessPositionRefresh();
  EXPECT_EQ(PositionRefreshRequest, 0);
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 15);
  EXPECT_EQ(info.PosX->text(), " 1.500");  // the left panel pLeft is up
  EXPECT_EQ(info.Pos4->text(), " 2.500");
}
