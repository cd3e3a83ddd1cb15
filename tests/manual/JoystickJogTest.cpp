// Joystick jogging (program state 10) with the joystick's deflections written as the main
// window's handler writes them, against a played controller.
#include <QLabel>
#include <QPushButton>

#include "app/LanguageTexts.h"
#include "app/WorkOffsets.h"
#include "settings/UserLevels.h"
#include "tests/manual/JoystickJogFixture.h"
#include "ui/main/Quorvex.h"

namespace {

// Each row gives JoystickSpeed's four arguments in call order and the result expected from them.
struct SpeedCase {
  int32_t d, m, n, v, speed;
};

// The rows agree with (first minus second) times the fourth, divided by (third minus second),
// truncated toward zero and with the sign kept. For example, 6, 5, 20, 10000 gives 1*10000/15 =
// 666. A first argument of plus or minus 5 with 5 gives 0, so the edge itself gives no speed. The
// 64-bit rows work out as 4999*9999999/9 ≈ 5.55e9, clamped to 2147483647, and 1990*9999999/4990 =
// 3987975.
TEST(JoystickSpeed, FollowsTheDeadZoneBothSignsAndGoesBeyondFullScale) {
  const SpeedCase cases[] = {
      {20, 5, 20, 10000, 10000}, {5, 5, 20, 10000, 0},      {-5, 5, 20, 10000, 0},      {6, 5, 20, 10000, 666},
      {-12, 5, 20, 10000, -4666}, {40, 5, 20, 10000, 23333}, {-20, 5, 20, 10000, -10000},
      // An empty or reversed range gives no speed rather than a division by zero.
      {20, 20, 20, 10000, 0},    {30, 30, 10, 10000, 0},
      // The product needs 64 bits.
      {5000, 1, 10, 9999999, 2147483647}, {2000, 10, 5000, 9999999, 3987975}};
  // The failure message prints the four inputs so a failing row can be found.
  for (const SpeedCase& c : cases)
    EXPECT_EQ(JoystickSpeed(c.d, c.m, c.n, c.v), c.speed) << c.d << " " << c.m << " " << c.n << " " << c.v;
}

// The empty subclass gives these tests their own suite name over the fixture.
class JoystickJog : public JoystickJogFixture {};

TEST_F(JoystickJog, StartsDirectModeAndWaitsForTheDialogWithoutATimeOut) {
  ZustandOp(PUSH, ZsJoystickDrive);
  // State 6 is the wait for the dialog's first display.
  RunUntil([] { return ManjoyZustand == 6; });
  ASSERT_NE(ManJoyPanel, nullptr);
  EXPECT_EQ(Sent(), (Lines{"@M4\r", "!G99\r"}));
  EXPECT_TRUE(protocol.Has("Joystick move"));
  // The first display comes a second later, after TOP: the wait for it does not time out.
  RunBeats(400);
  EXPECT_EQ(ManjoyZustand, 6);
  EXPECT_TRUE(errors.empty());
  // Clearing DialogPending marks the first display as done, as Enter does with its default
  // argument.
  StickJog.DialogPending = 0;
  RunBeats(2);
  EXPECT_EQ(ManjoyZustand, 10) << "the first pass";
  EXPECT_FALSE(ManJoyPanel->stopbtn->isEnabled());
  EXPECT_TRUE(ManJoyPanel->endebtn->isEnabled());
}

TEST_F(JoystickJog, SendsAnAxisLineOnlyWhenItsDeflectionChanged) {
  Enter();
  // With the fixture's JSMIN 5, JSNR 20 and GM1X 10000, a deflection of 20 gives full speed 10000,
  // as in the first speed row.
  SpaceMouseMotion[0] = 20;
  RunBeats(20);
  EXPECT_EQ(Count("!X10000\r"), 1);
  EXPECT_EQ(Count("!Y0\r"), 0) << "Y did not change";
  // The fake controller answers each "@PX" from axes[0], so the count only grows while passes run.
  EXPECT_GT(Count("@PX\r"), 2) << "the positions are polled on every pass";
  EXPECT_TRUE(ManJoyPanel->stopbtn->isEnabled());
  EXPECT_FALSE(ManJoyPanel->endebtn->isEnabled());
  // -12 gives -(12-5)*10000/15 = -4666, the same as the speed row.
  SpaceMouseMotion[1] = -12;
  RunBeats(20);
  EXPECT_EQ(Count("!Y-4666\r"), 1);
  // Back into the dead zone: speed 0 for each axis, once, and Ende is offered again.
  SpaceMouseMotion[0] = 3;
  SpaceMouseMotion[1] = 0;
  RunBeats(20);
  EXPECT_EQ(Count("!X0\r"), 1);
  EXPECT_EQ(Count("!Y0\r"), 1);
  EXPECT_FALSE(ManJoyPanel->stopbtn->isEnabled());
  EXPECT_TRUE(ManJoyPanel->endebtn->isEnabled());
  // The next "@PX" answer carries 12345. The panel shows it divided by 1000 with three decimals.
  axes[0] = 12345;
  RunBeats(10);
  EXPECT_EQ(MachinePosition[0], 12345);
  EXPECT_EQ(ManJoyPanel->AbsPosX->text(), "12.345");
}

TEST_F(JoystickJog, ZModeStartsOnlyFromStandingXAndY) {
  Enter();
  // X runs: button 1 leaves the stick's Y on Y.
  SpaceMouseMotion[0] = 10;
  RunBeats(10);
  // X is already running, so the held button does not switch the stick's Y to Z.
  StickButton1Down = 1;
  SpaceMouseMotion[1] = 20;
  RunBeats(20);
  EXPECT_EQ(Count("!Y10000\r"), 1);
  EXPECT_EQ(Count("@PZ\r"), 0);
  // X and Y stand: the stick's Y drives Z.
  SpaceMouseMotion[0] = SpaceMouseMotion[1] = 0;
  RunBeats(20);
  SpaceMouseMotion[1] = 20;
  RunBeats(20);
  EXPECT_EQ(Count("!Z10000\r"), 1);
  EXPECT_EQ(Count("!Y10000\r"), 1);
  // "@PZ" appears only after Z mode began; the earlier count was 0.
  EXPECT_GT(Count("@PZ\r"), 1);
  // Z mode lasts, also without the button, until the stick's Y comes back to 0.
  StickButton1Down = 0;
  SpaceMouseMotion[1] = 0;
  RunBeats(20);
  EXPECT_EQ(Count("!Z0\r"), 1);
  SpaceMouseMotion[1] = 20;
  RunBeats(20);
  EXPECT_EQ(Count("!Y10000\r"), 2) << "Y again";
}

TEST_F(JoystickJog, StopBrakesReadsBackAndHoldsUntilTheStickWasCentred) {
  Enter();
  SpaceMouseMotion[0] = 20;
  RunBeats(10);
  // With holdBrake set, "@B" gets its acknowledgement but no move-finished byte, so the brake
  // never ends on its own.
  holdBrake = true;
  axes[0] = 777;
  RequestJoystickStop();
  RunBeats(2);
  EXPECT_EQ(Sent().back(), "@B\r");
  // The brake's end has no time limit.
  RunBeats(300);
  EXPECT_EQ(ManjoyZustand, 24);
  EXPECT_TRUE(errors.empty());
  ClearSent();
  // The byte that Take would have sent after "@B" ends the brake. One read-back of each axis
  // follows.
  PutReplyByte(1);
  RunUntil([] { return ManjoyZustand == 5; });
  EXPECT_EQ(Count("@PX\r"), 1);
  EXPECT_EQ(Count("@PY\r"), 1);
  EXPECT_EQ(Count("@PZ\r"), 1);
  EXPECT_EQ(MachinePosition[0], 777);
  EXPECT_EQ(StickJog.HoldUntilCentred, 1);
  // Still deflected: nothing goes out. Centred once: the next deflection acts.
  ClearSent();
  // 15 is outside the dead zone of 5, but it is ignored while HoldUntilCentred waits for a centred
  // stick.
  SpaceMouseMotion[0] = 15;
  RunBeats(40);
  EXPECT_TRUE(Sent().empty());
  SpaceMouseMotion[0] = 0;
  RunBeats(3);
  SpaceMouseMotion[0] = 20;
  RunBeats(20);
  EXPECT_EQ(Count("!X10000\r"), 1);
}

TEST_F(JoystickJog, ATimeOutBrakesOnlineAndSimulatesOffline) {
  Enter();
  SpaceMouseMotion[0] = 20;
  // With silent set, no line is acknowledged. 150 beats advance Tick by 750 ms, and one box with
  // error 100 is recorded.
  silent = true;
  RunBeats(150);
  EXPECT_EQ(errors, (std::vector<int32_t>{100}));
  EXPECT_EQ(Count("@B\r"), 1) << "the axis is braked, not left running";
  EXPECT_GE(ManjoyZustand, 23);
  EXPECT_LE(ManjoyZustand, 27);

  ControllerOffline = 1;
  // Setting the state back to 10 and WatchedState to -1 starts a fresh pass, this time offline.
  // The second time-out then lands in the offline states 30 to 35.
  ManjoyZustand = 10;
  StickJog.WatchedState = -1;
  RunBeats(150);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_GE(ManjoyZustand, 30);
  EXPECT_LE(ManjoyZustand, 35);
}

TEST_F(JoystickJog, OfflineTheStickMovesTheShownPosition) {
  ControllerOffline = 1;
  Enter();
  ASSERT_EQ(ManjoyZustand, 30);
  MachinePosition[0] = MachinePosition[1] = MachinePosition[2] = 0;
  SpaceMouseMotion[0] = 10;
  SpaceMouseMotion[1] = 4;  // inside the dead zone
  RunBeats(9);              // three passes of 30, 31, 32
  EXPECT_EQ(MachinePosition[0], 270);
  EXPECT_EQ(MachinePosition[1], 0);
  StickButton1Down = 1;
  // Offline, each Z change is a multiple of 54 and nothing is sent to the controller.
  SpaceMouseMotion[1] = -6;
  RunBeats(4);
  EXPECT_LT(MachinePosition[2], 0);
  EXPECT_EQ(MachinePosition[2] % 54, 0);
  EXPECT_TRUE(Sent().empty());
  // The Z label uses the same "%6.3f" of the position over 1000 that the test formats here.
  EXPECT_EQ(ManJoyPanel->AbsPosZ->text().toStdString(), QString::asprintf("%6.3f", MachinePosition[2] * 0.001).toStdString());
}

// A zero function's number and the parameters it is expected to write.
struct FunctionCase {
  int32_t function;
  std::vector<int> written;
};

TEST_F(JoystickJog, TheButtonsSelectAndCarryOutTheZeroFunctions) {
  LoadTexts();
  Enter();
  MachinePosition[0] = axes[0] = 1000;
  MachinePosition[1] = axes[1] = 2000;
  MachinePosition[2] = axes[2] = -3000;
  // Function 6 writes nothing. Function 5 writes the P parameters instead of the U ones.
  const FunctionCase cases[] = {{0, {P::UX, P::UY, P::UZ}}, {1, {P::UX, P::UY}}, {2, {P::UX}},
                                {3, {P::UY}},               {4, {P::UZ}},        {5, {P::PX, P::PY, P::PZ}},
                                {6, {}}};
  for (const FunctionCase& c : cases) {
    // The value 7 marks every parameter the function leaves alone.
    for (int p : {P::UX, P::UY, P::UZ, P::PX, P::PY, P::PZ}) ParamTable[p].value = 7;
    // Click button 2 until the function is selected, then button 1 while 2 is held.
    for (int clicks = 0; clicks < 8 && StickJog.StickFunction != c.function; ++clicks) {
      StickButton2Down = 1;
      ASSERT_TRUE(RunUntil([] { return ManjoyZustand == 20; }));
      StickButton2Down = 0;
      RunBeats(1);
    }
    ASSERT_EQ(StickJog.StickFunction, c.function) << ManjoyZustand;
    // The label reads text 38 plus the function from group 6; for example, function 2 shows text
    // 40.
    EXPECT_EQ(ManJoyPanel->Label1->text().toStdString(), GetText(6, 38 + c.function));
    StickButton2Down = 1;
    ASSERT_TRUE(RunUntil([] { return ManjoyZustand == 20; }));
    // Button 1 pressed while button 2 is held carries out the selected function and waits in state
    // 21 with text 45.
    StickButton1Down = 1;
    RunBeats(1);
    EXPECT_EQ(ManjoyZustand, 21);
    EXPECT_EQ(ManJoyPanel->Label1->text().toStdString(), GetText(6, 45));
    // The release returns to state 5 and sets the selection back to 6.
    StickButton1Down = StickButton2Down = 0;
    RunBeats(1);
    EXPECT_EQ(StickJog.StickFunction, 6);
    EXPECT_EQ(ManjoyZustand, 5);
    const int32_t expected[6] = {1000, 2000, -3000, 1000, 2000, -3000};
    const int params[6] = {P::UX, P::UY, P::UZ, P::PX, P::PY, P::PZ};
    for (int k = 0; k < 6; ++k) {
      const bool written = std::find(c.written.begin(), c.written.end(), params[k]) != c.written.end();
      EXPECT_EQ(ParamTable[params[k]].value, written ? expected[k] : 7) << "function " << c.function << " param " << params[k];
    }
  }
  // Online each value is logged.
  int logged = 0;
  // Lines starting "Param  16 " are counted. Only functions 0, 1 and 2 write UX, so there are
  // three.
  for (const std::string& t : protocol.Texts()) logged += t.rfind("Param  16 ", 0) == 0;
  EXPECT_EQ(logged, 3) << "UX by functions 0, 1 and 2";
}

TEST_F(JoystickJog, TheOperatorMayNotSetZeroPointsWithUserLevelsOn) {
  Enter();
  // User levels on with level 0 refuse the X zero, whether it comes from the buttons or from a
  // direct SetJoystickZeropoint call.
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  MachinePosition[0] = 4242;
  ParamTable[P::UX].value = 7;
  StickJog.StickFunction = 2;
  StickButton2Down = 1;
  ASSERT_TRUE(RunUntil([] { return ManjoyZustand == 20; }));
  StickButton1Down = 1;
  RunBeats(10);
  EXPECT_EQ(ParamTable[P::UX].value, 7);
  EXPECT_EQ(ManjoyZustand, 21) << "waits for the buttons' release";
  EXPECT_FALSE(protocol.Has("SetZeropointX"));
  SetJoystickZeropoint(0);
  EXPECT_EQ(ParamTable[P::UX].value, 7);
  EXPECT_FALSE(protocol.Has("SetZeropointX"));
  UserLevelsOn = 0;
  SetJoystickZeropoint(0);
  EXPECT_EQ(ParamTable[P::UX].value, 4242);
  EXPECT_TRUE(protocol.Has("SetZeropointX"));
}

TEST_F(JoystickJog, WithSeveralWorkOffsetsEvenNoFunctionStoresTheZeroPoint) {
  Enter();
  ParamTable[P::USEMULTIPLE0].value = 1;
  ActiveWorkOffset = 2;
  ParamTable[P::UX].value = 11, ParamTable[P::UY].value = 22, ParamTable[P::UZ].value = 33;
  StickJog.StickFunction = 6;
  StickButton2Down = 1;
  ASSERT_TRUE(RunUntil([] { return ManjoyZustand == 20; }));
  StickButton1Down = 1;
  RunBeats(1);
  // With work offset 2 the U values go to parameters 913+8 = 921, 922 and 923, four parameters per
  // offset.
  EXPECT_EQ(ParamTable[913 + 4 * 2].value, 11);
  EXPECT_EQ(ParamTable[914 + 4 * 2].value, 22);
  EXPECT_EQ(ParamTable[915 + 4 * 2].value, 33);
  EXPECT_EQ(ActiveZeroX, 11);
  ParamTable[P::USEMULTIPLE0].value = 0;
}

// Whether the status reply reports moving axes, and the lines expected on leaving.
struct LeaveCase {
  bool moving;
  Lines lines;
};

TEST_F(JoystickJog, LeavingStopsMovingAxesAndReturnsToPositioningMode) {
  const LeaveCase cases[] = {{false, {"@X\r", "@M1\r"}}, {true, {"@X\r", "@S\r", "@M1\r"}}};
  for (const LeaveCase& c : cases) {
    // Each case enters anew; the previous case has already left state 10.
    Enter();
    moving = c.moving;
    // Ending the dialog moves the machine straight to state 40, the leave sequence.
    JoystickDialogEnded();
    ASSERT_EQ(ManjoyZustand, 40);
    RunUntil([] { return CurrentZustand != ZsJoystickDrive; });
    EXPECT_EQ(Sent(), c.lines);
    EXPECT_EQ(ManjoyZustand, 0);
    EXPECT_EQ(ManJoyPanel, nullptr);
    EXPECT_TRUE(protocol.Has("Joystick move end"));
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(JoystickJog, WithoutAnswersLeavingStillEndsTheMode) {
  Enter();
  silent = true;
  JoystickDialogEnded();
  RunUntil([] { return CurrentZustand != ZsJoystickDrive; });
  EXPECT_EQ(errors, (std::vector<int32_t>{100}));
  EXPECT_EQ(ManjoyZustand, 0);
  EXPECT_EQ(ManJoyPanel, nullptr);
  // The next activation starts afresh.
  silent = false;
  // ControllerOffline is cleared so that Enter takes the online path and stops at 5 rather than
  // 30.
  ControllerOffline = 0;
  Enter();
  EXPECT_EQ(ManjoyZustand, 5);
  ASSERT_NE(ManJoyPanel, nullptr);
}

struct ErrorCase {
  int32_t number;
  bool ends;
};

TEST_F(JoystickJog, LimitSwitchErrorsEndTheModeAndCostTheReference) {
  // A "*N" reply is recorded as box N+200. Only 32, 36, 39 and 62 end the mode and clear
  // MachineHomed.
  const ErrorCase cases[] = {{32, true}, {36, true}, {39, true}, {62, true}, {14, false}, {5, false}};
  for (const ErrorCase& c : cases) {
    Enter();
    errors.clear();
    MachineHomed = 1;
    SpaceMouseMotion[0] = 20;
    RunBeats(6);
    ClearSent();
    Reply("*" + std::to_string(c.number) + "\r");
    RunBeats(3);
    EXPECT_EQ(errors, (std::vector<int32_t>{c.number + 200})) << c.number;
    EXPECT_EQ(ControllerErrorNo, 0);
    if (c.ends) {
      EXPECT_EQ(CurrentZustand, ZsIdle) << c.number;
      EXPECT_EQ(ManjoyZustand, 0);
      EXPECT_EQ(ManJoyPanel, nullptr);
      EXPECT_EQ(MachineHomed, 0);
      // One "@S" is sent after the error.
      EXPECT_EQ(Count("@S\r"), 1);
    } else {
      EXPECT_EQ(CurrentZustand, ZsJoystickDrive) << c.number;
      // Errors that do not end the mode are left through the dialog's end, so the next case's
      // Enter starts from idle.
      JoystickDialogEnded();
      RunUntil([] { return CurrentZustand != ZsJoystickDrive; });
    }
    SpaceMouseMotion[0] = 0;
  }
}

TEST_F(JoystickJog, TheDialogWaitsForAPendingErrorAndItsEndLeaves) {
  // Without the shown flag DialogPending stays set, so ShowDialogWhile can carry out the first
  // display.
  Enter(false);
  ControllerErrorNo = 5;
  // While ControllerErrorNo is set the dialog is not displayed, and DialogPending remains 1.
  ShowDialogWhile([] { ADD_FAILURE() << "shown with an error pending"; });
  EXPECT_EQ(StickJog.DialogPending, 1);
  ControllerErrorNo = 0;
  bool shown = false;
  ShowDialogWhile([&] {
    shown = true;
    RunUntil([] { return ManjoyZustand == 5; });
    ManJoyPanel->endebtn->click();
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(ManjoyZustand, 40);
  RunUntil([] { return CurrentZustand != ZsJoystickDrive; });
  EXPECT_EQ(ManJoyPanel, nullptr);
}

TEST_F(JoystickJog, ALimitSwitchWhileTheDialogIsShownFreesItAndLeavesNoState) {
  Enter(false);
  ShowDialogWhile([&] {
    RunUntil([] { return ManjoyZustand == 5; });
    // Error 34 arrives while the dialog is displayed. It is recorded as 234, and the test waits up
    // to 10 beats for the panel to hide.
    Reply("*34\r");
    RunUntil([] { return !ManJoyPanel->isVisible(); }, 10);
  });
  EXPECT_EQ(errors, (std::vector<int32_t>{234}));
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(ManjoyZustand, 0) << "not the leave sequence of a dialog that ended";
  EXPECT_EQ(ManJoyPanel, nullptr);
  // The next activation gets a fresh dialog.
  Enter();
  EXPECT_EQ(ManjoyZustand, 5);
  EXPECT_NE(ManJoyPanel, nullptr);
}

}  // namespace
