/*
 * Checks positioning-mode lines beginning with "$" on a started core that "@M1" has switched into
 * mode 1. The Positioning fixture clears the link's recorded blocks after the switch, so each test
 * sees only the blocks its own lines queue. MapInput briefly returns to mode 0 to send an "#I"
 * mapping line. SetInputBit changes the first input port image and runs five cycles so the core
 * picks up the level. The tests cover refusals, accepted lines and their blocks, end and reference
 * inputs, probe arming, switch-on counting, waits, clearing positions, braking and stopping.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/OperatingCounters.h"
#include "core/engine/PositioningCommands.h"
#include "core/engine/SignalMap.h"
#include "platform/Clock.h"
#include "tests/support/TestEnv.h"
#include "tests/core/engine/CoreTestSupport.h"

namespace {

class Positioning : public CoreEngineTest {
 protected:
  void OpenInMode1() {
    Open();
    ASSERT_EQ(Send("@M1\r"), "\r");
    link.blocks.clear();
  }
  // Maps the input to bit 0..7 of the first input port and sets its level there.
  void MapInput(int input, int bit) {
    // The "#I" mapping line is sent in mode 0, and the core is then put back into mode 1 for the
    // test.
    ASSERT_EQ(Send("@M0\r"), "\r");
    ASSERT_EQ(Send("#I" + std::to_string(input) + ",1," + std::to_string(bit) + ",0\r"), "\r");
    ASSERT_EQ(Send("@M1\r"), "\r");
  }
  void SetInputBit(int bit, bool on) {
    if (on)
      link.inputImage[1] = static_cast<uint8_t>(link.inputImage[1] | (1u << bit));
    else
      link.inputImage[1] = static_cast<uint8_t>(link.inputImage[1] & ~(1u << bit));
    // Five cycles give the core time to take in the new input level before the next line.
    Cycles(5);
  }
};

// An empty reply means the line must get no answer, as with "$W" given no time.
struct RefusalCase {
  const char* line;
  const char* reply;
};

class PositioningRefusal : public Positioning, public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal names its cause, and none of them moves an axis or its target.
TEST_P(PositioningRefusal, AnswersItsNumberAndLeavesThePositions) {
  OpenInMode1();
  EXPECT_EQ(Send(std::string(GetParam().line) + "\r"), GetParam().reply);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(CorePosition[k], 0) << k;
  EXPECT_EQ(GetPositioningState(), 0);
}

// Each case is named by its index. The same reply "*002" answers the profile numbers 0 and 401,
// and "*043" answers "$D" with 256 or -1.
INSTANTIATE_TEST_SUITE_P(
    Lines, PositioningRefusal,
    ::testing::Values(RefusalCase{"$E", "*003\r"}, RefusalCase{"$E,X100", "*003\r"}, RefusalCase{"$E0,X100", "*002\r"},
                      RefusalCase{"$L401,X100", "*002\r"}, RefusalCase{"$E1", "*003\r"},
                      RefusalCase{"$E1,", "*003\r"}, RefusalCase{"$E1,X100 Q5", "*012\r"},
                      RefusalCase{"$I1,X100,V5", "*012\r"}, RefusalCase{"$HXYX", "*012\r"},
                      RefusalCase{"$A1", "*046\r"}, RefusalCase{"$AG1", "*046\r"}, RefusalCase{"$D", "*003\r"},
                      RefusalCase{"$D256", "*043\r"}, RefusalCase{"$D-1", "*043\r"}, RefusalCase{"$CQ", "*012\r"},
                      RefusalCase{"$Q", "*031\r"}, RefusalCase{"$", "*031\r"}, RefusalCase{"E1,X100", "*001\r"},
                      RefusalCase{"$W", ""}),
                         qvtest::CaseIndexName);

TEST_F(Positioning, AcceptedLinesAnswerACarriageReturn) {
  OpenInMode1();
  for (const char* line : {"$D255\r", "$D0\r", "$C\r", "$CY\r", "$B\r", "$S\r", "$A00\r"})
    EXPECT_EQ(Send(line), "\r") << line;
  // The check is only "at least three" because the other accepted lines may queue blocks of their
  // own. "$D255" and "$D0" queue the first two, and "$A00" queues the last.
  ASSERT_GE(link.blocks.size(), 3u);
  EXPECT_EQ(link.blocks[0], std::make_pair(1, 255));
  EXPECT_EQ(link.blocks[1], std::make_pair(1, 0));
  EXPECT_EQ(link.blocks.back(), std::make_pair(5, 0));
}

TEST_F(Positioning, AZeroLengthMoveAnswersAndReportsMoveDoneAtOnce) {
  OpenInMode1();
  ASSERT_EQ(CoreParamValue(CP_PS), 1);
  // With CP_PS at 1, a zero-length move answers a CR followed by byte 0x01 in the same reply. With
  // CP_PS at 0, only the CR comes back, and lowercase axis letters are accepted as well.
  EXPECT_EQ(Send("$E1,X0\r"), std::string("\r") + '\x01');
  CoreParamTable[CP_PS].value = 0;
  EXPECT_EQ(Send("$L7,x0 Y0\r"), "\r");
}

// A refused move keeps the target it named out of the core's positions.
TEST_F(Positioning, AMoveWhileOneRunsIsRefusedWithoutTakingItsTarget) {
  OpenInMode1();
  EXPECT_EQ(Send("$E1,X1000\r"), "\r");
  // The core takes the target as soon as the move is accepted, before the link reports anything.
  EXPECT_EQ(CorePosition[0], 1000);
  link.motionPending = 1;
  // While link.motionPending is set, two cycles put the positioning state at 2.
  Cycles(2);
  EXPECT_EQ(GetPositioningState(), 2);
  EXPECT_EQ(Send("$E1,X2000 y5\r"), "*030\r");
  EXPECT_EQ(CorePosition[0], 1000);
  EXPECT_EQ(CorePosition[1], 0);
  link.motionPending = 0;
  link.position[0] = AxisRecords[0].numerator;  // wherever the link stands
  // Once the link is no longer pending, the state returns to 0 and the step position takes the
  // link's position.
  Cycles(2);
  EXPECT_EQ(GetPositioningState(), 0);
  EXPECT_EQ(CoreStepPosition[0], link.position[0]);
}

struct LimitCase {
  const char* line;
  int plusBit;   // input 243 + k on bit 0, input 239 + k on bit 1
  int minusBit;
  const char* reply;
};

class EndInputs : public Positioning, public ::testing::WithParamInterface<LimitCase> {};

// The mapping lines' answers are drained first, so only the move line's reply is compared.
TEST_P(EndInputs, RefuseAMoveTowardsAnActiveEndOnly) {
  OpenInMode1();
  MapInput(244, 0);  // Y plus end
  MapInput(240, 1);  // Y minus end
  SetInputBit(0, GetParam().plusBit);
  SetInputBit(1, GetParam().minusBit);
  Replies();
  EXPECT_EQ(Send(std::string(GetParam().line) + "\r"), GetParam().reply);
  // Positions and state are checked only for refused lines, because accepted moves change them.
  if (GetParam().reply[0] == '*') {
    EXPECT_EQ(CorePosition[1], 0);
    EXPECT_EQ(GetPositioningState(), 0);
  }
}

// An active plus end refuses a positive move, but not a negative one. With both ends active, the
// positive move is accepted.
INSTANTIATE_TEST_SUITE_P(Limits, EndInputs,
                         ::testing::Values(LimitCase{"$E1,Y100", 1, 0, "*035\r"}, LimitCase{"$E1,Y-100", 0, 1, "*034\r"},
                                           LimitCase{"$E1,Y-100", 1, 0, "\r"}, LimitCase{"$E1,Y100", 1, 1, "\r"},
                                           LimitCase{"$L1,y100", 1, 0, "*035\r"}),
                         qvtest::CaseIndexName);

// The probe stop is handed to the link only when input 221 has a pin code; without one the
// line is answered and nothing moves.
TEST_F(Positioning, AProbeMoveArmsTheStopOnlyWithAPinCode) {
  OpenInMode1();
  // Without a pin code for input 221, the line still gets a CR, but no block is queued and the Z
  // target stays 0.
  EXPECT_EQ(Send("$I1,Z-500\r"), "\r");
  EXPECT_TRUE(link.blocks.empty());
  EXPECT_EQ(CorePosition[2], 0);
  EXPECT_EQ(GetPositioningState(), 0);
  MapInput(221, 6);
  EXPECT_EQ(Send("$I1,Z-500\r"), "\r");
  ASSERT_EQ(link.blocks.size(), 1u);
  EXPECT_EQ(link.blocks[0], std::make_pair(10, InputPinCode(221)));
  EXPECT_NE(InputPinCode(221), 0);
  EXPECT_EQ(CorePosition[2], -500);
  EXPECT_EQ(ProbeArmed, 1);
  link.blocks.clear();
  Cycles(1);  // the probe move ends
  // The next ordinary move sends a stop block with code 0 and disarms the probe.
  EXPECT_EQ(Send("$E1,Z-1000\r"), "\r");
  ASSERT_EQ(link.blocks.size(), 1u);
  EXPECT_EQ(link.blocks[0], std::make_pair(10, 0));
  EXPECT_EQ(ProbeArmed, 0);
}

struct CountCase {
  int bsz;
  const char* first;
  const char* second;
  int32_t counter0;
  int32_t counter1;
};

class SwitchOnCounting : public Positioning, public ::testing::WithParamInterface<CountCase> {};

// Only a switch from off to on counts, and only for the outputs that BSZ counts.
TEST_P(SwitchOnCounting, CountsByBsz) {
  OpenInMode1();
  CoreParamTable[CP_BSZ].value = GetParam().bsz;
  int32_t v = 0;
  AccessOperatingCounter(0, 0, v);
  AccessOperatingCounter(0, 1, v);
  EXPECT_EQ(Send(std::string(GetParam().first) + "\r"), "\r");
  EXPECT_EQ(Send(std::string(GetParam().second) + "\r"), "\r");
  int32_t c0 = -1, c1 = -1;
  AccessOperatingCounter(2, 0, c0);
  AccessOperatingCounter(2, 1, c1);
  EXPECT_EQ(c0, GetParam().counter0);
  EXPECT_EQ(c1, GetParam().counter1);
}

// "$A01" switches output 0 on and "$A03" switches outputs 0 and 1 on. Switching an output that is
// already on is not counted again: two "$A01" lines count once. BSZ 2 counts output 1 but not
// output 0, and BSZ 3 counts both.
INSTANTIATE_TEST_SUITE_P(Bsz, SwitchOnCounting,
                         ::testing::Values(CountCase{1, "$A01", "$A01", 1, 0}, CountCase{1, "$A01", "$A00", 1, 0},
                                           CountCase{3, "$A03", "$A02", 1, 1}, CountCase{2, "$A01", "$A03", 0, 1},
                                           CountCase{3, "$A00", "$A03", 1, 1}),
                         qvtest::CaseIndexName);

// "$W" answers once the core clock has advanced by t, and the core goes on answering
// queries meanwhile; the line after it waits its turn.
TEST_F(Positioning, AWaitAnswersAfterItsTimeWhileQueriesGoOn) {
  OpenInMode1();
  // "$W100" holds back both its own answer and the queued "$D7".
  EXPECT_EQ(Send("$W100\r$D7\r"), "");
  EXPECT_EQ(GetPositioningState(), kPositioningWaitState);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Send("@X\r"), "@X00\r");
  EXPECT_TRUE(link.blocks.empty());
  std::string out;
  int cycles = 0;
  // Each pass advances the manual clock by 1 ms and runs one cycle, and the loop stops at the
  // first reply. The wait must end between 90 and 100 passes.
  for (; cycles < 200 && out.empty(); ++cycles) {
    qvclock::AdvanceManualClock(1);
    CoreCycle(1);
    out += Replies();
  }
  EXPECT_GE(cycles, 90);
  EXPECT_LE(cycles, 100);
  // One more cycle answers "$D7" and queues its block.
  Cycles(1);
  EXPECT_EQ(out + Replies(), "\r\r");
  ASSERT_EQ(link.blocks.size(), 1u);
  EXPECT_EQ(link.blocks[0], std::make_pair(1, 7));
}

TEST_F(Positioning, ClearingPositionsResetsTheLinkAndTheHomingCount) {
  OpenInMode1();
  for (int k = 0; k < 4; ++k) {
    CorePosition[k] = 100 + k;
    CoreStepPosition[k] = 200 + k;
    link.position[k] = 300 + k;
  }
  HomingCount = 2;
  // The lowercase z clears only the Z axis (index 2): the core, step and link positions, together
  // with the homing count. X, Y and A keep their values.
  EXPECT_EQ(Send("$Cz\r"), "\r");
  EXPECT_EQ(CorePosition[2], 0);
  EXPECT_EQ(CoreStepPosition[2], 0);
  EXPECT_EQ(link.position[2], 0);
  EXPECT_EQ(CorePosition[1], 101);
  EXPECT_EQ(link.position[3], 303);
  EXPECT_EQ(HomingCount, 0);
  EXPECT_EQ(Send("$C\r"), "\r");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(CorePosition[k], 0);
    EXPECT_EQ(link.position[k], 0);
  }
}

// Braking and stopping act only while a move runs or settles.
TEST_F(Positioning, BrakeAndStopActOnlyWhileMoving) {
  OpenInMode1();
  EXPECT_EQ(Send("$B\r"), "\r");
  EXPECT_EQ(Send("$S\r"), "\r");
  // Without a running move, "$B" and "$S" are still answered with a CR, but nothing is sent to the
  // link.
  EXPECT_EQ(link.stops, 0);
  EXPECT_EQ(GetPositioningState(), 0);
  EXPECT_EQ(Send("$E1,X500\r"), "\r");
  link.motionPending = 1;
  Cycles(1);
  EXPECT_EQ(Send("$S\r"), "\r");
  EXPECT_EQ(link.stops, 1);
  // The stop does not end the move by itself: the state stays 2 until the link stops reporting
  // motion.
  EXPECT_EQ(GetPositioningState(), 2);
  link.motionPending = 0;
  link.position[0] = 42;
  Cycles(1);
  EXPECT_EQ(GetPositioningState(), 0);
  // The core position is taken from the link's step position through AxisScale.
  EXPECT_EQ(CorePosition[0], AxisScale(42, 0));
}

// The 63 test runs only for a homing run that was accepted: a refused run leaves a move
// that is being planned alone.
TEST_F(Positioning, ReferenceSwitchOfABothEndsAxisRefusesOnlyAnAcceptedRun) {
  OpenInMode1();
  MapInput(235, 0);  // X reference
  MapInput(229, 1);  // X both ends
  // Only the reference input is set active, so the X reference switch reads as on.
  SetInputBit(0, true);
  Replies();
  // The run is first accepted with a CR, then refused on its own line with "*063", which leaves
  // the state at 0.
  EXPECT_EQ(Send("$HX\r"), "\r*063\r");
  EXPECT_EQ(GetPositioningState(), 0);
  EXPECT_EQ(Send("$E1,Y500\r"), "\r");
  link.motionPending = 1;
  Cycles(1);
  // While the Y move runs, "$HX" is refused with "*030" only and no "*063" follows. The malformed
  // "$HXX" gets "*012", and the move keeps state 2.
  EXPECT_EQ(Send("$HX\r"), "*030\r");
  EXPECT_EQ(Send("$HXX\r"), "*012\r");
  EXPECT_EQ(GetPositioningState(), 2);
}

}  // namespace
