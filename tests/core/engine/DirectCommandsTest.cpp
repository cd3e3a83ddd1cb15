/*
 * Tests the mode 4 direct-move commands through the channel: the reply to single lines, the stored
 * profile number, two-axis moves braked to standstill, end-switch refusals, brake and stop, and
 * the output byte with its switch-on counters. Each test opens the core in a fresh folder through
 * the fixture and switches to mode 4 with "@M4". Link fields stand in for pending motion, axis
 * positions and the input image.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/DirectCommands.h"
#include "core/engine/OperatingCounters.h"
#include "core/engine/SignalMap.h"
#include "tests/support/TestEnv.h"
#include "tests/core/engine/CoreTestSupport.h"

namespace {

class DirectMoves : public CoreEngineTest {
 protected:
  // Any mapping line goes in before the mode switch, and each must be answered by a bare CR; a
  // failed ASSERT only leaves this helper, so the calling test keeps running.
  void OpenInMode4(const char* mapping = nullptr) {
    Open();
    if (mapping) {
      ASSERT_EQ(Send(mapping), "\r");
    }
    ASSERT_EQ(Send("@M4\r"), "\r");
  }
};

struct LineCase {
  const char* line;
  const char* reply;
};

class DirectLine : public DirectMoves, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DirectLine, IsAnsweredAsTheCoreAnswers) {
  OpenInMode4();
  // The CR is appended here, so case lines carry none.
  EXPECT_EQ(Send(std::string(GetParam().line) + "\r"), GetParam().reply);
}

// Command letters are upper case only; axis letters either case.
INSTANTIATE_TEST_SUITE_P(
    Lines, DirectLine,
    ::testing::Values(LineCase{"!G99", "\r"}, LineCase{"!G", "*003\r"}, LineCase{"!Gx", "*003\r"},
                      LineCase{"!G0", "*002\r"}, LineCase{"!G401", "*002\r"}, LineCase{"!g5", "*031\r"},
                      LineCase{"!b", "*031\r"}, LineCase{"!s", "*031\r"}, LineCase{"!a3F", "*031\r"},
                      LineCase{"!B", "\r"}, LineCase{"!S", "\r"}, LineCase{"!A3F", "\r"}, LineCase{"!A3", "*046\r"},
                      LineCase{"!Q", "*031\r"}, LineCase{"!", "*031\r"}, LineCase{"X100", "*001\r"},
                      LineCase{"!X", "*067\r"}, LineCase{"!Xa", "*067\r"}, LineCase{"!X+", "*067\r"},
                      LineCase{"!x-5", "\r"}, LineCase{"!X100,Q5", "*012\r"}, LineCase{"!X 5", "*067\r"}),
                         qvtest::CaseIndexName);

TEST_F(DirectMoves, TheProfileNumberIsKeptOnlyWhenValid) {
  OpenInMode4();
  EXPECT_EQ(Send("!G99\r"), "\r");
  // The stored profile is one below the number sent, so 99 gives 98.
  EXPECT_EQ(DirectMoveProfile, 98);
  EXPECT_EQ(Send("!G0\r"), "*002\r");
  // Refused numbers, 0 and 401 here, leave the stored 98 in place.
  EXPECT_EQ(Send("!G401\r"), "*002\r");
  EXPECT_EQ(DirectMoveProfile, 98);
}

// Two axis lines move diagonally, at the speed of the larger value; the values stay from
// line to line.
TEST_F(DirectMoves, TwoAxisLinesRunDiagonallyAtTheLargerValue) {
  OpenInMode4();
  EXPECT_EQ(Send("!G3\r"), "\r");
  EXPECT_EQ(Send("!X100\r"), "\r");
  EXPECT_EQ(GetDirectMoveState(), 2);
  // "!G3" selects index 2, one below the number sent, and its speed takes the absolute axis value:
  // 100, then 250 after "!y-250".
  EXPECT_EQ(SpeedProfile[2].speed, 100);
  EXPECT_EQ(Send("!y-250\r"), "\r");
  EXPECT_EQ(SpeedProfile[2].speed, 250);
  EXPECT_EQ(GetDirectMoveState(), 2);
  // X 0 with Y still moving keeps the move; both 0 brake.
  EXPECT_EQ(Send("!X0\r"), "\r");
  EXPECT_EQ(GetDirectMoveState(), 2);
  // With motion still pending, the all-zero line brings the state to 4 after one cycle.
  link.motionPending = 1;
  EXPECT_EQ(Send("!Y0\r"), "\r");
  Cycles(1);
  EXPECT_EQ(GetDirectMoveState(), 4);
  // Once nothing is pending, the next cycle reaches state 0 and takes the link's X position, 1234,
  // as the core step position.
  link.motionPending = 0;
  link.position[0] = 1234;
  Cycles(1);
  EXPECT_EQ(GetDirectMoveState(), 0);
  EXPECT_EQ(CoreStepPosition[0], 1234);
}

struct LimitCase {
  const char* line;
  uint8_t image;  // bit 0: X plus end 243, bit 1: X minus end 239
  const char* reply;
};

class DirectLimits : public DirectMoves, public ::testing::WithParamInterface<LimitCase> {};

// An active end refuses a move towards it, unless both ends are active.
TEST_P(DirectLimits, RefuseTowardsAnActiveEnd) {
  Open();
  ASSERT_EQ(Send("#I243,1,0,0\r"), "\r");
  ASSERT_EQ(Send("#I239,1,1,0\r"), "\r");
  ASSERT_EQ(Send("@M4\r"), "\r");
  // Input image byte 1 carries both end bits; five cycles let the core read them, and the replies
  // of those cycles are thrown away.
  link.inputImage[1] = GetParam().image;
  Cycles(5);
  Replies();
  EXPECT_EQ(Send(std::string(GetParam().line) + "\r"), GetParam().reply);
  // A refused line, whose reply starts with '*', leaves the move state at 0; an accepted one
  // reaches 2.
  EXPECT_EQ(GetDirectMoveState(), GetParam().reply[0] == '*' ? 0 : 2);
}

// Image 3 sets both end bits, so "!X10" passes; with image 1 only the plus end is active, so a
// minus move passes and a plus move is refused even in lower case with a second axis.
INSTANTIATE_TEST_SUITE_P(Ends, DirectLimits,
                         ::testing::Values(LimitCase{"!X10", 1, "*033\r"}, LimitCase{"!X-10", 2, "*032\r"},
                                           LimitCase{"!X10", 3, "\r"}, LimitCase{"!X-10", 1, "\r"},
                                           LimitCase{"!x10,Y5", 1, "*033\r"}),
                         qvtest::CaseIndexName);

TEST_F(DirectMoves, BrakeAndStopActOnlyWhileMoving) {
  OpenInMode4();
  EXPECT_EQ(Send("!B\r"), "\r");
  EXPECT_EQ(Send("!S\r"), "\r");
  // With nothing moving, "!B" and "!S" change nothing, and no stop reaches the link.
  EXPECT_EQ(link.stops, 0);
  EXPECT_EQ(GetDirectMoveState(), 0);
  EXPECT_EQ(Send("!Z50\r"), "\r");
  link.motionPending = 1;
  // With motion pending, "!S" calls the link's StopAtOnce, which in the stub also clears
  // motionPending, and the state becomes 4.
  EXPECT_EQ(Send("!S\r"), "\r");
  EXPECT_EQ(link.stops, 1);
  EXPECT_EQ(GetDirectMoveState(), 4);
  EXPECT_EQ(Send("!Z50\r"), "\r");
  EXPECT_EQ(Send("!B\r"), "\r");
  // "!B" after a new "!Z50" leads to state 1 rather than the 4 that "!S" gives.
  EXPECT_EQ(GetDirectMoveState(), 1);
}

TEST_F(DirectMoves, TheOutputByteSwitchesAndCountsSwitchOns) {
  OpenInMode4();
  // "!A3F" sets the low six bits of the byte, so outputs 242 to 247 go on and 248 and 249 stay
  // off.
  CoreParamTable[CP_BSZ].value = 3;
  int32_t v = 0;
  // Counters 0 and 1 are first accessed with mode 0 and read back with mode 2; each shows one
  // switch-on, because the second "!A3F" finds the outputs already on.
  AccessOperatingCounter(0, 0, v);
  AccessOperatingCounter(0, 1, v);
  EXPECT_EQ(Send("!A3F\r"), "\r");
  for (int n = 242; n <= 249; ++n) EXPECT_EQ(OutputState(n), n <= 247 ? 1 : 0) << n;
  EXPECT_EQ(Send("!A3F\r"), "\r");
  int32_t c0 = -1, c1 = -1;
  AccessOperatingCounter(2, 0, c0);
  AccessOperatingCounter(2, 1, c1);
  EXPECT_EQ(c0, 1);
  EXPECT_EQ(c1, 1);
}

}  // namespace
