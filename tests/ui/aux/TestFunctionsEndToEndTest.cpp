// The motor test and the spindle warm-up on the real road: sequencer, command channel,
// in-process control core, link and simulated controller, on the manual clock.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <memory>

#include "app/MotionMessageBox.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/SpindleOutput.h"
#include "app/StateDispatcher.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/LinkTimer.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "platform/Clock.h"
#include "platform/DeviceSelection.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/ui/aux/ErrorBoxAnswers.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/StateStackReset.h"
#include "ui/aux/MotorTest.h"
#include "ui/aux/MotorTestDialog.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SpindleWarmup.h"
#include "ui/aux/SpindleWarmupDialog.h"
#include "ui/main/Quorvex.h"

namespace {

// Drives the test functions through a simulated controller behind SimFtDriver. ErrorBoxAnswers
// answers each error box and keeps its number in errors, so tests check that errors stays empty or
// holds exactly the controller's error.
class TestFunctionsOnTheLink : public testing::Test {
 protected:
  void SetUp() override {
    // The X plus-end limit switch on the controller's line that the simulator trips.
    qvtest::PrepareSimProgramFolder("\r\nI239=001h,7,1\r\n");
    ParamTable[P::TOP].value = 500;
    // The other tests expect no error, so their short moves must stay clear of this switch; the
    // limit test's longer travel reaches it.
    settings.axes[0].plusLimit = 200000;
    settings.axes[0].plusLimitBit = 1;
    // The program state stack goes back to idle before the simulated controller and the channel
    // are built.
    qvtest::BackToIdle();
    sim = std::make_unique<SimController>(settings);
    driver = std::make_unique<SimFtDriver>(*sim);
    UseFtDriver(driver.get());
    // The channel opens through the driver registered on the line above, so UseFtDriver must come
    // first; Open returns 1 on success.
    ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    ControllerOffline = 0;
    MachineLocked = 0;
    FourthAxisOn = 0;
    // The link runs 200 beats before any test acts.
    for (int i = 0; i < 200; ++i) Beat();
  }
  void TearDown() override {
    // The sequencer makes these windows as globals. Deleting them and nulling the pointers keeps
    // the next test from finding a stale window.
    delete Motortestform;
    Motortestform = nullptr;
    delete SpindelWarmlaufForm;
    SpindelWarmlaufForm = nullptr;
    qvtest::CloseSimLink();
  }
  void Beat() { qvtest::SimLinkBeat(); }
  // Bounded at 40000 beats by default; the result is false when the condition never became true.
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 40000) {
    return qvtest::SimLinkBeatUntil(done, maxBeats);
  }
  // Pushes the special-functions state for the given selector and beats until the sequencer
  // reaches that function's idle state. The tests use 61 for the motor test (selector 3) and 279
  // for the warm-up (selector 22). A failed ASSERT here leaves only this helper, so callers should
  // check the window it made.
  void Open(int32_t selector, int32_t idleState) {
    SpecialFunctionSelector = selector;
    SpecialFunctionState = 0;
    ZustandOp(PUSH, ZsSpecialFunctions);
    ASSERT_TRUE(BeatUntil([idleState] { return SpecialFunctionState == idleState; }));
  }
  // A function has ended only when the sequencer has left the special-functions state and its
  // state is back at 0.
  static bool Ended() { return CurrentZustand != ZsSpecialFunctions && SpecialFunctionState == 0; }
  TMotortestform* Motor() const { return qobject_cast<TMotortestform*>(Motortestform); }
  TSpindelWarmlaufForm* Warmup() const { return qobject_cast<TSpindelWarmlaufForm*>(SpindelWarmlaufForm); }
  // The core's speed, start speed and ramp of X.
  static std::vector<int32_t> CoreX() {
    return {CoreParamValue(CP_MG1), CoreParamValue(CP_SG1), CoreParamValue(CP_RZ1)};
  }

  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  ProtocolCapture protocol;
  ErrorBoxAnswers answered;
  std::vector<int32_t>& errors = answered.errors;
};

TEST_F(TestFunctionsOnTheLink, TheMotorTestRunsTheAxisOutAndBackAndTheCoreGetsItsOwnValuesBack) {
  // The axis's own speed, start speed and ramp. The core must hold these again once the test
  // stops.
  ParamTable[P::GMX].value = 40000, ParamTable[P::GSX].value = 2500, ParamTable[P::RMPX].value = 300;
  Open(3, 61);
  TMotortestform* w = Motor();
  ASSERT_NE(w, nullptr);
  w->achse->setCurrentIndex(0);
  w->ges->SetInitialWert(20);
  w->rampe->SetInitialWert(100);
  w->weg->SetInitialWert(5);
  w->pause->SetInitialWert(200);
  const int32_t home = sim->MachinePosition(0);
  w->BitBtnClick(w->ImageStartEnabled);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 66; }));
  // While the test runs (state 66), the core holds the test's values: the entered speed of 20
  // arrives as 20000 and the ramp of 100 as entered.
  EXPECT_EQ(CoreX(), (std::vector<int32_t>{20000, 1000, 100}));
  // Out: the axis stands away from where it started; then the pause; then back.
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 68; }));
  const int32_t out = sim->MachinePosition(0);
  EXPECT_NE(out, home);
  // timeGetTime reads the manual clock, so the 200 ms pause entered above is measured in beats,
  // not wall time.
  const uint32_t pauseBegan = timeGetTime();
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 66; }));
  EXPECT_GE(timeGetTime() - pauseBegan, 200u);
  EXPECT_EQ(sim->MachinePosition(0), out) << "stands during the pause";
  // The pause picture sends the axis back. In state 61 it stands at home again and the core has
  // its own values back.
  w->BitBtnClick(w->ImagePauseEnabled);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 61; }));
  EXPECT_EQ(sim->MachinePosition(0), home);
  EXPECT_EQ(CoreX(), (std::vector<int32_t>{40000, 2500, 300}));
  w->BitBtnClick(w->ImageEnde);
  ASSERT_TRUE(BeatUntil(Ended));
  EXPECT_TRUE(errors.empty());
}

TEST_F(TestFunctionsOnTheLink, EndingTheMotorTestMidMoveLeavesTheAxisOwnValuesInTheCore) {
  ParamTable[P::GMX].value = 40000, ParamTable[P::GSX].value = 2500, ParamTable[P::RMPX].value = 300;
  Open(3, 61);
  TMotortestform* w = Motor();
  w->ges->SetInitialWert(5);
  w->weg->SetInitialWert(50);
  w->BitBtnClick(w->ImageStartEnabled);
  // Waits for state 66 with the axes moving, so the end arrives in the middle of a move.
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 66 && AxesMoving; }));
  w->BitBtnClick(w->ImageEnde);
  ASSERT_TRUE(BeatUntil(Ended));
  EXPECT_EQ(CoreX(), (std::vector<int32_t>{40000, 2500, 300}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(TestFunctionsOnTheLink, ALimitSwitchDuringAMoveEndsTheMotorTestWithTheControllersError) {
  // Leaves the axis parameters at their defaults. Speed 50 over travel 300 runs into the X
  // plus-end switch set up in SetUp.
  Open(3, 61);
  TMotortestform* w = Motor();
  // The window is shown first so that its closing by the error can be observed.
  w->show();
  w->ges->SetInitialWert(50);
  w->weg->SetInitialWert(300);
  w->BitBtnClick(w->ImageStartEnabled);
  ASSERT_TRUE(BeatUntil(Ended));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], 232);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(TestFunctionsOnTheLink, TheWarmupStepsShowInTheSpindleValueAndItIsOffInEachPauseAndAtTheEnd) {
  ParamTable[P::DREH].value = 24000;
  ParamTable[P::MINDREH].value = 3000;
  // Only the first two steps have a time, so the warm-up runs 12000 and then 24000, with a pause
  // of 1 between them.
  const int32_t speeds[5] = {12000, 24000, 0, 0, 0}, times[5] = {1, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    ParamTable[P::DREHTEST1 + i].value = speeds[i];
    ParamTable[P::DREHTESTZEIT1 + i].value = times[i];
  }
  ParamTable[P::DREHTESTPAUSE].value = 1;
  Open(22, 279);
  TSpindelWarmlaufForm* w = Warmup();
  w->FormShow();
  w->BitBtnClick(w->ImageStart);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 283 && WarmupStep == 1; }));
  ASSERT_TRUE(BeatUntil([this] { return sim->Spindle() != 0; }, 2000));
  // The simulated output for 12000 comes from SpindleSpeedToOutput.
  EXPECT_EQ(sim->Spindle(), SpindleSpeedToOutput(12000));
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 286; }));
  ASSERT_TRUE(BeatUntil([this] { return sim->Spindle() == 0; }, 2000)) << "off in the pause";
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 283 && WarmupStep == 2; }));
  // 24000 is the spindle's maximum (DREH), and the output reads 255.
  ASSERT_TRUE(BeatUntil([this] { return sim->Spindle() == 255; }, 2000));
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 279; }));
  // The result is ignored here; the EXPECT on the next line reports a spindle that stays on.
  BeatUntil([this] { return sim->Spindle() == 0; }, 2000);
  EXPECT_EQ(sim->Spindle(), 0);
  w->BitBtnClick(w->ImageEnde);
  ASSERT_TRUE(BeatUntil(Ended));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
