// What the side-panel machine shows on the classic window's left panel and which of its
// controls a move disables.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "tests/ui/main/CommandFixture.h"

namespace {

// After the base set-up, the left panel is shown so that the hidden and enabled states of its
// children can be checked. Side() reaches the side-panel object through the global
// LeftManuellClass.
class LeftPanelManualWindow : public qvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    W().pLeft->show();
  }
  TLeftManuellClass& Side() { return *LeftManuellClass; }
  static std::string Text(const QLabel* l) { return l->text().toStdString(); }
};

TEST_F(LeftPanelManualWindow, TheJogCaptionsFollowTheKeyOrientation) {
  struct Case {
    int32_t to, korvanit;
    std::vector<std::string> labels;  // Label8, Label3, Label4, lYMinus
  };
  // The four captions rotate with TO. KORVANIT matters only in the TO 3 rows, where it swaps
  // Label4 and lYMinus (X-, X+ becomes X+, X-).
  const Case cases[] = {{0, 0, {"X-", "X+", "Y+", "Y-"}}, {1, 0, {"Y+", "Y-", "X+", "X-"}},
                        {2, 0, {"X+", "X-", "Y-", "Y+"}}, {3, 0, {"Y-", "Y+", "X-", "X+"}},
                        {3, 1, {"Y-", "Y+", "X+", "X-"}}};
  for (const Case& c : cases) {
    ParamTable[P::TO].value = c.to;
    ParamTable[P::KORVANIT].value = c.korvanit;
    Side().ShowJogLabels();
    // The captions are looked up by object name under FahrPanel.
    const auto caption = [&](const char* name) { return Text(W().FahrPanel->findChild<QLabel*>(name)); };
    EXPECT_EQ((std::vector<std::string>{caption("Label8"), caption("Label3"), caption("Label4"), caption("lYMinus")}),
              c.labels)
        << c.to << " " << c.korvanit;
  }
}

TEST_F(LeftPanelManualWindow, PositionsGoToTheReadoutsAndTheTargetFieldsOnlyWhenChanged) {
  ParamTable[P::UX].value = 2000;
  MachinePosition[0] = 12345;
  W().AbsoluteDisplay = 0;
  W().GoToPageOpen = 1;
  W().RadioButton4->setChecked(true);
  Side().ShowPosition(0);
  // In relative display, 12345 minus the zero point 2000 gives 10345, which is shown as 10.345.
  EXPECT_EQ(Text(W().RPosX), "10.345") << "workpiece coordinates";
  // With RadioButton4 checked on the open go-to page, the target field takes the machine value
  // 12.345 and not the relative one.
  EXPECT_DOUBLE_EQ(W().vGezPosX->GetErgebnis().toDouble(), 12.345) << "the machine value for machine coordinates";

  // The same machine value is not written again; a zero point set makes it written.
  W().RPosX->setText("stale");
  W().AbsoluteDisplay = 1;
  // The machine value 12345 is unchanged, so switching to absolute display alone does not rewrite
  // the readout.
  Side().ShowPosition(0);
  EXPECT_EQ(Text(W().RPosX), "stale");
  Side().SidePanelState = 6;
  // In state 6, zero point 2 stores the machine position 12345 in UX. This counts as a change, so
  // the absolute readout is rewritten to 12.345.
  Side().SetZeropoint(2);
  EXPECT_EQ(ParamTable[P::UX].value, 12345);
  EXPECT_EQ(Text(W().RPosX), "12.345");
  qvtest::BackToIdle();
}

TEST_F(LeftPanelManualWindow, AMoveDisablesTheMoveSensitiveControlsAndItsEndEnablesThem) {
  Side().DisableManualControls();
  for (QWidget* c : std::initializer_list<QWidget*>{W().RasterBox, W().SpindelSignal, W().cbEndlosReset, W().SoftstickBtn,
                                                    W().GezFahrBtn, W().bMainNullenX, W().bG[0], W().Panel1,
                                                    W().KantenTasterBtn, W().HandradBtn})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  // The disabled picture of the go-to start replaces the normal one while controls are off.
  EXPECT_FALSE(W().ImageStartGezieltFahrenDisabled->isHidden());
  EXPECT_TRUE(W().ImageStartGezieltFahren->isHidden());
  EXPECT_EQ(Side().Machine.ManualControlsEnabled, 0);

  Side().EnableManualControls();
  for (QWidget* c : std::initializer_list<QWidget*>{W().RasterBox, W().SpindelSignal, W().cbEndlosReset, W().SoftstickBtn,
                                                    W().GezFahrBtn, W().bMainNullenX, W().bG[0], W().Panel1})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  // Without the probe input and without a handwheel these stay off.
  EXPECT_FALSE(W().KantenTasterBtn->isEnabled());
  EXPECT_FALSE(W().HandradBtn->isEnabled());
  EXPECT_TRUE(W().ImageStartGezieltFahrenDisabled->isHidden());
}

TEST_F(LeftPanelManualWindow, TheFourthAxisControlsFollowTheConfigurationAtEverySetUp) {
  ControllerOffline = 1;  // the set-up rests in the offline idle
  ParamTable[P::X4PROG].value = 3;
  // The sequence 1, 0, 1 checks both directions. Each ClearState and step must reapply
  // FourthAxisOn rather than keep what the last set-up showed.
  for (uint8_t fourth : {1, 0, 1}) {
    FourthAxisOn = fourth;
    Side().ClearState();
    Side().SidePanelStep();
    // Offline, the set-up step lands in state 74. The assert stops the test before checking
    // widgets for a set-up that went elsewhere.
    ASSERT_EQ(Side().GetState(), 74);
    for (QWidget* c : std::initializer_list<QWidget*>{W().Btn4PlusFast, W().Btn4MinusSlow, W().RPos4, W().bMainNullen4,
                                                      W().lManuellAchsbezeichnungAchse4})
      EXPECT_EQ(c->isHidden(), fourth == 0) << c->objectName().toStdString();
  }
  // X4PROG 3 names the fourth axis A.
  EXPECT_EQ(Text(W().lManuellAchsbezeichnungAchse4), "A");
  EXPECT_EQ(Text(W().lManuellAchsbezeichnungPlusAchse4), "A+");
  FourthAxisOn = 0;
}

TEST_F(LeftPanelManualWindow, AStopWithTheGuardOpenUnderFirkDisablesTheXYJogButtons) {
  ParamTable[P::FIRK].value = 1;
  GuardOpen = 1;
  // With FIRK set and the guard open, StopMan disables the X and Y, diagonal and fourth-axis jogs
  // and the go-to button, but not the Z jogs.
  Side().StopMan();
  EXPECT_FALSE(W().BtnXPlusSlow->isEnabled());
  EXPECT_FALSE(W().BtnXPYMFast->isEnabled());
  EXPECT_FALSE(W().Btn4MinusFast->isEnabled());
  EXPECT_FALSE(W().GezFahrBtn->isEnabled());
  EXPECT_TRUE(W().BtnZPlusSlow->isEnabled());
  EXPECT_TRUE(protocol.Has("StopMan : Sidepanel"));
  GuardOpen = 0;
}

TEST_F(LeftPanelManualWindow, TheMeasuringDeviceOffsetAppliesToZeroPointsOnlyWhileItsBoxIsTicked) {
  ParamTable[P::XNULLOFFS].value = 300;
  MachinePosition[0] = 5000;
  for (bool device : {false, true}) {
    {
      // The blocker ends with this scope, so the box's handler never runs and SetZeropoint sees
      // only its checked state.
      const QSignalBlocker quiet(W().cbUseMessgeraet);  // the box would open the camera view
      W().cbUseMessgeraet->setChecked(device);
    }
    Side().SidePanelState = 6;
    Side().SetZeropoint(2);
    // With the box ticked, X's offset 300 is subtracted: 5000 - 300 = 4700. Unticked, the zero
    // point is the bare 5000.
    EXPECT_EQ(ParamTable[P::UX].value, device ? 4700 : 5000) << device;
    qvtest::BackToIdle();
  }
}

}  // namespace
