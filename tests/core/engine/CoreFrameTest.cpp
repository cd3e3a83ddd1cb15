#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreState.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/QueryLines.h"
#include "core/engine/SignalMap.h"
#include "tests/core/engine/CoreTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

TEST_F(CoreEngineTest, WithoutAControllerTheHostGetsError400OnceAndThenSilence) {
  SetCoreLink(nullptr);
  Open();
  EXPECT_EQ(Replies(), "*400\r");
  EXPECT_EQ(Send("&G1\r"), "");
  Cycles(10);
  EXPECT_EQ(Replies(), "");
  Close();
  Open();
  EXPECT_EQ(Send("&G1\r"), "");
}

TEST_F(CoreEngineTest, StartTracesItsStepsAndSetsUpTheMachine) {
  Open();
  const std::vector<std::string> expected = {"Velkor : InitFunc",        "Velkor : InitIO done",
                                             "Velkor : GetParamDLL done", "Velkor : InitReal Start",
                                             "Velkor : InitReal End",     "Velkor : InitFunc End"};
  EXPECT_EQ(CoreProtocolLines(), expected);
  EXPECT_EQ(CoreVersionText, "Version 1.80/64U");
  EXPECT_EQ(OutputState(255), 1);
  // With RES12 0 the start queues one dwell block.
  EXPECT_NE(std::find(link.blocks.begin(), link.blocks.end(), std::make_pair(6, 1)), link.blocks.end());
  EXPECT_EQ(Replies(), "");
}

TEST_F(CoreEngineTest, TheCoreLogHoldsLinesAndRepliesInTheirFormats) {
  Open();
  SetCoreLogOn(true);
  ASSERT_EQ(Send("&G1\r#G1,0\r"), "&G1,1000\r*004\r");
  const std::string log = CoreLogText();
  EXPECT_NE(log.find("--- &G1 \r\n---    &G1,1000\r \r\n"), std::string::npos);
  // The error text is an 8-bit (Windows-1252) line before the error reply.
  EXPECT_NE(log.find("--- #G1,0 \r\n--- Geschwindigkeit ung\xFCltig \r\n---    *004\r \r\n"), std::string::npos);
}

TEST_F(CoreEngineTest, AfterAReloadQueriesAreStillAnsweredAndTheLogSwitchKept) {
  SetQueryLineInterpreter([](const char* line) { PutReplyString((std::string(line) + "!\r").c_str()); });
  Open();
  CoreParamTable[CP_DEBUG].value = 1;
  SetCoreLogOn(true);
  ASSERT_EQ(Send("#X\r"), "\r");
  EXPECT_EQ(CoreParamValue(CP_DEBUG), 1);
  EXPECT_TRUE(CoreLogOn());
  EXPECT_NE(CoreLogText().find("--- ======= \r\n--- Restart \r\n--- ======= \r\n"), std::string::npos);
  EXPECT_EQ(Send("@M\r"), "@M!\r");
  SetQueryLineInterpreter(nullptr);
}

// Limit switches: the error comes once per hit; ESRAMP brakes and keeps the homed mark,
// without it the stop is immediate and the mark is cleared.
struct LimitCase {
  const char* name;
  bool esramp;
};

class LimitSwitch : public CoreEngineTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitSwitch, RaisesItsErrorOncePerHit) {
  Open();
  if (GetParam().esramp) {
    ASSERT_EQ(Send("#C49,1\r"), "\r");
  }
  ASSERT_EQ(Send("#I243,1,0,0\r"), "\r");  // X plus end
  CoreHomed = 1;
  link.motionPending = 1;
  link.inputImage[1] = 0x01;
  Cycles(5);
  EXPECT_EQ(Replies(), "*033\r");
  if (GetParam().esramp) {
    EXPECT_EQ(BrakeRequest, 1);
    EXPECT_EQ(CoreHomed, 1);
    EXPECT_EQ(link.stops, 0);
  } else {
    EXPECT_EQ(StopRequest, 1);
    EXPECT_EQ(CoreHomed, 0);
    EXPECT_EQ(link.stops, 1);
  }
  // Still pressed while moving on: no second error.
  link.motionPending = 1;
  Cycles(20);
  EXPECT_EQ(Replies(), "");
  // Released and hit again.
  link.inputImage[1] = 0;
  Cycles(5);
  link.inputImage[1] = 0x01;
  Cycles(5);
  EXPECT_EQ(Replies(), "*033\r");
}

INSTANTIATE_TEST_SUITE_P(Core, LimitSwitch, ::testing::Values(LimitCase{"Stop", false}, LimitCase{"Brake", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreEngineTest, OneSwitchForBothEndsRaisesError62) {
  Open();
  ASSERT_EQ(Send("#I230,1,0,0\r"), "\r");  // Y, both ends
  link.motionPending = 1;
  link.inputImage[1] = 0x01;
  Cycles(5);
  EXPECT_EQ(Replies(), "*062\r");
  EXPECT_EQ(LimitSwitchBits, 0x0C);
}

TEST_F(CoreEngineTest, HomingIgnoresTheMinusLimitWhileTheReferenceInputIsActive) {
  Open();
  ASSERT_EQ(Send("#I239,1,0,0\r#I235,1,1,0\r"), "\r\r");  // X minus end, X reference
  HomingActive = 1;
  HomingDirections = 0x02;
  link.motionPending = 1;
  link.inputImage[1] = 0x03;
  Cycles(10);
  EXPECT_EQ(Replies(), "");
  link.inputImage[1] = 0x01;
  Cycles(5);
  EXPECT_EQ(Replies(), "*032\r");
  EXPECT_EQ(link.stops, 1);
}

TEST_F(CoreEngineTest, TheStopInputBrakesAMoveOnce) {
  Open();
  ASSERT_EQ(Send("#C40,1\r#I254,1,4,0\r"), "\r\r");
  OutputOn(3);
  link.motionPending = 1;
  link.inputImage[1] = 0x10;
  Cycles(10);
  EXPECT_EQ(Replies(), "*040\r");
  EXPECT_EQ(BrakeRequest, 1);
  // Error 40 switches no output, whatever SIGEA holds.
  EXPECT_EQ(OutputState(3), 1);
}

// The watched inputs count from the load (or "#W") that maps them.
TEST_F(CoreEngineTest, ADriveAlarmCountsOnlyWhileTheMachineWorks) {
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"), SystemFileText({"I223=1,2,0"}));
  Open();
  link.inputImage[1] = 0x04;
  Cycles(100);
  EXPECT_EQ(Replies(), "");
  // An output starts while the alarm has lasted longer than RDYTO: error 14 at once.
  OutputOn(5);
  Cycles(1);
  EXPECT_EQ(Replies(), "*014\r");
  EXPECT_EQ(OutputState(5), 1);  // SIGEA 0 switches nothing
}

TEST_F(CoreEngineTest, ADriveAlarmStopsAMoveAfterItsDelay) {
  Open();
  ASSERT_EQ(Send("#I224,1,2,0\r#W\r"), "\r\r");
  link.motionPending = 1;
  link.spindle = 120;
  CoreHomed = 1;
  link.inputImage[1] = 0x04;
  Cycles(15);
  EXPECT_EQ(Replies(), "");
  Cycles(15);
  EXPECT_EQ(Replies(), "*014\r");
  EXPECT_EQ(link.stops, 1);
  EXPECT_EQ(link.spindle, 0);
  EXPECT_EQ(CoreHomed, 0);
  Cycles(30);
  EXPECT_EQ(Replies(), "");
}

TEST_F(CoreEngineTest, AUsbTimeoutIsReportedOnceAndBrakes) {
  Open();
  UsbTimeoutState = 1;
  link.motionPending = 1;
  Cycles(1);
  EXPECT_EQ(Replies(), "*413\r");
  EXPECT_EQ(BrakeRequest, 1);
  EXPECT_EQ(UsbTimeoutState.load(), 2);
  Cycles(1);
  EXPECT_EQ(UsbTimeoutState.load(), 3);
  Cycles(1);
  EXPECT_EQ(UsbTimeoutState.load(), 0);
  CoreParamTable[CP_USBNOWD].value = 1;
  BrakeRequest = 0;
  LastCoreError = 0;
  UsbTimeoutState = 1;
  Cycles(1);
  EXPECT_EQ(Replies(), "");
  EXPECT_EQ(BrakeRequest, 1);
}

TEST_F(CoreEngineTest, EventBytesFollowTheProbeTheGuardAndTheLockInput) {
  Open();
  ASSERT_EQ(Send("#I221,1,0,0\r#I222,1,1,0\r#I247,1,2,0\r"), "\r\r\r");
  link.inputImage[1] = 0x01;
  Cycles(5);
  EXPECT_EQ(Replies(), "\x06");
  link.inputImage[1] = 0x02;
  Cycles(5);
  EXPECT_EQ(Replies(), "\x07\x08");
  link.inputImage[1] = 0;
  Cycles(5);
  EXPECT_EQ(Replies(), "\x09");
  // Input 247 toggling faster than every 20 ms sends nothing.
  for (int i = 0; i < 10; ++i) {
    link.inputImage[1] = (i % 2) ? 0 : 0x04;
    Cycles(10);
  }
  EXPECT_EQ(Replies(), "");
  link.inputImage[1] = 0x04;
  Cycles(30);
  EXPECT_EQ(Replies(), "\x0a");
  link.inputImage[1] = 0;
  Cycles(30);
  EXPECT_EQ(Replies(), "\x0b");
}

TEST_F(CoreEngineTest, WithSqZeroNoEventBytesAreSent) {
  Open();
  ASSERT_EQ(Send("#C35,0\r#I221,1,0,0\r#I222,1,1,0\r"), "\r\r\r");
  link.inputImage[1] = 0x03;
  Cycles(10);
  EXPECT_EQ(Replies(), "");
}

TEST_F(CoreEngineTest, PositionReportsByPossend) {
  Open();
  // Kind 1 every 201 ms: all four axes, only when something changed.
  ASSERT_EQ(Send("#C52,201\r"), "\r");
  link.position[0] = 10;
  link.position[3] = -40;
  Cycles(205);
  EXPECT_EQ(Replies(), "!X10Y0Z0U-40\r");
  Cycles(1000);
  EXPECT_EQ(Replies(), "");
  // Kind 0 every 200 ms: one axis at a time, only when it changed.
  ASSERT_EQ(Send("#C52,200\r"), "\r");
  link.position[1] = 7;
  Cycles(1000);
  EXPECT_EQ(Replies(), "!Y7\r");
  // Kind 3: the changed values only, as soon as 3 ms have passed since the last report.
  ASSERT_EQ(Send("#C52,3\r"), "\r");
  link.position[2] = 5;
  link.pwm = 9;
  Cycles(5);
  EXPECT_EQ(Replies(), "!Z5S9\r");
  // Kind 2 with the spindle and analog values.
  ASSERT_EQ(Send("#C52,202\r"), "\r");
  link.analog = 3;
  Cycles(210);
  EXPECT_EQ(Replies(), "!X10Y7Z5U-40S9F3\r");
  ASSERT_EQ(Send("#C52,0\r"), "\r");
  link.position[0] = 11;
  Cycles(2000);
  EXPECT_EQ(Replies(), "");
}

TEST_F(CoreEngineTest, MoveDoneByteWhenTheLinkFinishesAMove) {
  Open();
  link.moveMark = 1;
  Cycles(1);
  EXPECT_EQ(OutputState(251), 1);
  EXPECT_EQ(OutputState(231), 0);
  link.moveMark = 0;
  Cycles(1);
  EXPECT_EQ(OutputState(251), 0);
  EXPECT_EQ(OutputState(231), 1);
  // In parameter mode the end of a move is not reported.
  EXPECT_EQ(Replies(), "");
  CoreMode = 1;
  link.moveMark = 1;
  Cycles(1);
  link.moveMark = 0;
  Cycles(1);
  EXPECT_EQ(Replies(), "\x01");
}

TEST_F(CoreEngineTest, TheStallCheckRunsEvery200Milliseconds) {
  Open();
  Cycles(1);
  const int before = link.stallChecks;
  Cycles(41, 10);
  EXPECT_EQ(link.stallChecks - before, 2);
}
}  // namespace
