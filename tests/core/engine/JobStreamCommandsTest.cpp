#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/engine/CoreFrame.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/JobStreamCommands.h"
#include "core/engine/MoveState.h"
#include "core/engine/OperatingCounters.h"
#include "core/engine/SignalMap.h"
#include "tests/support/TestEnv.h"
#include "tests/core/engine/CoreTestSupport.h"

namespace {

using Blocks = std::vector<std::pair<int32_t, int32_t>>;

class JobStream : public CoreEngineTest {
 protected:
  void OpenInMode2(const std::vector<std::string>& mappings = {}) {
    Open();
    for (const std::string& m : mappings) ASSERT_EQ(Send(m + "\r"), "\r") << m;
    ASSERT_EQ(Send("@@\r"), "\r");
    ASSERT_EQ(Send("@M2\r"), "\r");
    CoreParamTable[CP_INCCM].value = 1;
    link.blocks.clear();
  }
};

struct RefusalCase {
  const char* line;
  const char* reply;
};

class JobStreamRefusal : public JobStream, public ::testing::WithParamInterface<RefusalCase> {};

// Accepted lines are not answered; a refusal answers its number and moves nothing.
TEST_P(JobStreamRefusal, AnswersOnlyARefusal) {
  OpenInMode2();
  EXPECT_EQ(Send(std::string(GetParam().line) + "\r"), GetParam().reply);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(CoreStepPosition[k], 0) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, JobStreamRefusal,
    ::testing::Values(RefusalCase{"V", "*003\r"}, RefusalCase{"V0,X100", "*002\r"}, RefusalCase{"L401,X100", "*002\r"},
                      RefusalCase{"V1", "*003\r"}, RefusalCase{"V1,Q100", "*012\r"},
                      RefusalCase{"V1,X100,Y5,x7", "*003\r"}, RefusalCase{"x100,X5", "*003\r"},
                      RefusalCase{"K1,X100", "*003\r"}, RefusalCase{"K1,P100", "*003\r"},
                      RefusalCase{"K1,x100,Q5,P100", "*012\r"}, RefusalCase{"D", "*003\r"},
                      RefusalCase{"D256", "*043\r"}, RefusalCase{"G", "*003\r"}, RefusalCase{"G0,100", "*002\r"},
                      RefusalCase{"G1", "*003\r"}, RefusalCase{"G1,9", "*004\r"}, RefusalCase{"A1", "*046\r"},
                      RefusalCase{"Q", "*003\r"}, RefusalCase{"Q128,1", "*009\r"}, RefusalCase{"Q5", "*011\r"},
                      RefusalCase{"Q5,2", "*011\r"}, RefusalCase{"W", "*003\r"}, RefusalCase{"W1000001", "*045\r"},
                      RefusalCase{"I", "*003\r"}, RefusalCase{"I-256", "*066\r"}, RefusalCase{"C1", "*003\r"},
                      RefusalCase{"T", "*003\r"}, RefusalCase{"J5", "*031\r"}, RefusalCase{"E", ""},
                      RefusalCase{"G7,5000", ""}, RefusalCase{"Q5,1", ""}, RefusalCase{"W100", ""}),
                         qvtest::CaseIndexName);

// A bad letter ends the targets, but those before it still move.
TEST_F(JobStream, TargetsBeforeABadLetterStillMove) {
  OpenInMode2();
  EXPECT_EQ(Send("L1,x100,Q5,y7\r"), "*012\r");
  EXPECT_EQ(CoreStepPosition[0], 100);
  EXPECT_EQ(CoreStepPosition[1], 0);
}

struct BlockCase {
  const char* name;
  int32_t inccm;
  int32_t m2tz;
  std::vector<std::string> lines;
  Blocks blocks;
};

class JobStreamBlocks : public JobStream, public ::testing::WithParamInterface<BlockCase> {};

// The short blocks each line hands to the link: line marks by INCCM, the start pause by
// M2TZ, dwells, outputs and spindle values.
TEST_P(JobStreamBlocks, AreQueuedInOrder) {
  OpenInMode2();
  CoreParamTable[CP_INCCM].value = GetParam().inccm;
  CoreParamTable[CP_M2TZ].value = GetParam().m2tz;
  for (const std::string& line : GetParam().lines) {
    EXPECT_EQ(Send(line + "\r"), "") << line;
    Cycles(3);
  }
  EXPECT_EQ(link.blocks, GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, JobStreamBlocks,
    ::testing::Values(BlockCase{"StartPauseOfFour", 0, 200, {"V1,X100"}, {{2, 0}, {6, 4}}},
                      BlockCase{"NoPauseForVWithoutM2tz", 0, 0, {"V1,X100"}, {{2, 0}}},
                      BlockCase{"ContinuationAlwaysPauses", 0, 0, {"X100"}, {{2, 0}, {6, 1}}},
                      BlockCase{"NoStartPauseFlag", 0, 200, {"C01\rV1,X100"}, {{2, 0}}},
                      BlockCase{"NoStartPauseLastsOnlyUntilIdle", 0, 200, {"C01", "V1,X100"}, {{2, 0}, {6, 4}}},
                      BlockCase{"MarksOnlyByE", 1, 200, {"V1,X100", "E", "D7"}, {{6, 4}, {2, 0}, {1, 7}}},
                      BlockCase{"DwellOf99", 0, 200, {"W99"}, {{6, 1}, {2, 0}}},
                      BlockCase{"DwellOf49", 0, 200, {"W49"}, {{6, 0}, {2, 0}}},
                      BlockCase{"UnmappedOutput", 0, 200, {"Q5,1"}, {{2, 0}}},
                      BlockCase{"OutputByteAndSpindle", 0, 200, {"A03", "D255"}, {{5, 3}, {2, 0}, {1, 255}, {2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobStream, AMappedOutputSwitchesInStepWithTheMotion) {
  OpenInMode2({"#Q5,1,3,0"});
  EXPECT_EQ(Send("Q5,1\rQ5,0\r"), "");
  EXPECT_EQ(link.blocks, (Blocks{{4, 5}, {4, -5}}));
}

TEST_F(JobStream, TheOutputByteCountsSwitchOnsAgainstTheStateBefore) {
  OpenInMode2();
  CoreParamTable[CP_BSZ].value = 3;
  int32_t v = 0;
  AccessOperatingCounter(0, 0, v);
  AccessOperatingCounter(0, 1, v);
  OutputOn(243);
  EXPECT_EQ(Send("A03\r"), "");
  int32_t c0 = -1, c1 = -1;
  AccessOperatingCounter(2, 0, c0);
  AccessOperatingCounter(2, 1, c1);
  EXPECT_EQ(c0, 1);
  EXPECT_EQ(c1, 0);
}

// An input wait holds back the lines after it until the input has the level it waits for.
TEST_F(JobStream, AnInputWaitHoldsTheLinesUntilTheInputIsReached) {
  for (const char* wait : {"I228", "I-228"}) {
    SCOPED_TRACE(wait);
    const bool positive = wait[1] != '-';
    Open();
    ASSERT_EQ(Send("#I228,1,0,0\r"), "\r");
    if (!positive) link.inputImage[1] = 0x01;
    ASSERT_EQ(Send("@@\r"), "\r");
    ASSERT_EQ(Send("@M2\r"), "\r");
    link.blocks.clear();
    EXPECT_EQ(Send(std::string(wait) + "\rD9\r"), "");
    Cycles(20);
    EXPECT_EQ(link.blocks, (Blocks{{6, 1}})) << "the spindle line waits";
    EXPECT_NE(InputWait, 0);
    link.inputImage[1] = positive ? 0x01 : 0x00;
    Cycles(20);
    EXPECT_EQ(InputWait, 0);
    EXPECT_EQ(link.blocks, (Blocks{{6, 1}, {1, 9}}));
    Close();
  }
}

TEST_F(JobStream, AnInputWaitOnAnUnmappedInputIsPassed) {
  OpenInMode2();
  EXPECT_EQ(Send("I100\rD9\r"), "");
  EXPECT_EQ(InputWait, 0);
  EXPECT_EQ(link.blocks, (Blocks{{1, 9}}));
}

// V targets are micrometres, L targets steps, and continuation lines follow the last.
TEST_F(JobStream, MoveLinesKeepMicrometresAndSteps) {
  OpenInMode2({"#ZX,200"});  // two steps per micrometre on X
  EXPECT_EQ(Send("V1,X1000,y-20\r"), "");
  EXPECT_EQ(CorePosition[0], 1000);
  EXPECT_EQ(CoreStepPosition[0], 2000);
  EXPECT_EQ(CoreStepPosition[1], -20);
  Cycles(3);  // at standstill the step positions come from the link, which stands at 0
  EXPECT_EQ(Send("x500\r"), "");
  EXPECT_EQ(CorePosition[0], 1500);
  EXPECT_EQ(CoreStepPosition[0], 3000);
  Cycles(3);
  EXPECT_EQ(Send("L2,x10\r"), "");
  EXPECT_EQ(CoreStepPosition[0], 10);
  EXPECT_EQ(CorePosition[0], 5);
  Cycles(3);
  EXPECT_EQ(Send("Y40\r"), "");
  EXPECT_EQ(CoreStepPosition[1], 40);
  EXPECT_EQ(CorePosition[1], 40);
}

struct FlagCase {
  const char* line;
  uint8_t rampFlag;
};

class JobFlags : public JobStream, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(JobFlags, SetTheRampFlagByBit5) {
  OpenInMode2();
  EXPECT_EQ(Send(std::string(GetParam().line) + "\r"), "");
  EXPECT_EQ(JobStreamRampFlag, GetParam().rampFlag);
}

INSTANTIATE_TEST_SUITE_P(Bytes, JobFlags,
                         ::testing::Values(FlagCase{"C01", 0}, FlagCase{"C20", 1}, FlagCase{"C21", 1},
                                           FlagCase{"C21\rC00", 0}, FlagCase{"C21\rC01", 1}),
                         qvtest::CaseIndexName);

// The probe stop of flag bit 7 goes to the link only when input 221 has a pin code.
TEST_F(JobStream, FlagBit7ArmsTheProbeStopWithAPinCode) {
  OpenInMode2();
  EXPECT_EQ(Send("C80\r"), "");
  EXPECT_TRUE(link.blocks.empty());
  Close();
  OpenInMode2({"#I221,1,6,0"});
  EXPECT_EQ(Send("C80\r"), "");
  EXPECT_EQ(link.blocks, (Blocks{{10, InputPinCode(221)}}));
}

// The corner test turns by the principal directions exactly and keeps its memory when the
// counts give no direction.
TEST(CornerAngles, TurnByThePrincipalDirections) {
  SpeedProfile[0].angleRad = 3.14159265358979323846 / 4;
  EXPECT_EQ(CornerAngleXY(100, 0, 0), 0);
  EXPECT_DOUBLE_EQ(XYTurnAngle, 0.0);
  EXPECT_EQ(CornerAngleXY(100, 100, 0), 0);  // exactly 45 degrees: not above
  EXPECT_EQ(CornerAngleXY(0, 0, 0), 0);
  EXPECT_EQ(CornerAngleXY(0, 50, 0), 0);
  EXPECT_EQ(CornerAngleXY(-7, 0, 0), 1);
  EXPECT_EQ(CornerAngleXY(7, -7, 0), 1);  // from 180 to -45 degrees: 135
  EXPECT_DOUBLE_EQ(XYTurnAngle, 3 * 3.14159265358979323846 / 4);
  EXPECT_EQ(CornerAngleZ(100, 0, 0, 0), 0);
  EXPECT_EQ(CornerAngleZ(100, 50, -100, 0), 0);  // horizontal 100, down 100
  EXPECT_EQ(CornerAngleZ(0, 0, 10, 0), 1);       // from -45 to 90 degrees
}

// An arc of any size is planned one segment at a time: nothing of it is refused, and it
// runs until it is braked.
TEST_F(JobStream, AHugeArcRunsSegmentBySegmentUntilBraked) {
  OpenInMode2();
  CoreParamTable[CP_KF].value = 100;
  EXPECT_EQ(Send("K1,x100000000,y0,P6283185\r"), "");  // millions of segments
  Cycles(2000);
  EXPECT_EQ(Replies(), "");
  const int32_t state = GetJobStreamState();
  EXPECT_TRUE(state == 7 || state == 8) << state;
  EXPECT_EQ(MoveState.ArcRadius, 100000000);
  link.motionPending = 1;
  EXPECT_EQ(Send("@B\r"), "\r");
  link.motionPending = 0;
  Cycles(3);
  EXPECT_EQ(GetJobStreamState(), 0);
  EXPECT_EQ(MoveState.ArcRadius, 0);
}

// A brake drops what is still waiting of the stream and takes the positions from the link.
TEST_F(JobStream, ABrakeDropsTheRestOfTheStream) {
  OpenInMode2();
  link.motionPending = 5;
  EXPECT_EQ(Send("V1,X100\r"), "");
  Cycles(2);
  ASSERT_EQ(GetJobStreamState(), 2);
  link.position[0] = 33;
  vk_comm_puts("V1,X200\rV1,X300\rD5\r");
  ASSERT_EQ(Send("@B\r"), "\r");
  link.motionPending = 0;
  Cycles(3);
  EXPECT_EQ(GetJobStreamState(), 0);
  EXPECT_EQ(CommandRingCount(), 0);
  EXPECT_EQ(CoreStepPosition[0], 33);
  EXPECT_TRUE(link.blocks.empty() || link.blocks.back() != std::make_pair(1, 5));
}

}  // namespace
