/*
 * Drives the core engine's command interpreter with single '@' lines and checks the exact reply
 * text, using the CoreEngineTest fixture's Open and Send. A parameterized table pairs each line
 * with its expected reply: a value answer, an error of the form '*NNN\r', a bare '\r'
 * acknowledgement, or nothing at all. The other tests call Open first. They then mix direct writes
 * to engine globals such as CoreMode, CoreHomed, CoreLinkMode, link fields and CoreParamTable with
 * sent lines. Some also check side effects beyond the reply: output state, queued link blocks,
 * files in the core folder, and inputs taken in after Cycles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreState.h"
#include "core/engine/MoveState.h"
#include "core/engine/SignalMap.h"
#include "tests/core/engine/CoreTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

// One table row: the full line sent, carriage return included, and the exact reply expected; an
// empty reply means the line is answered with nothing.
struct QueryCase {
  const char* line;
  const char* reply;
};

// Fixture for the table: the engine fixture plus one QueryCase per instance.
class QueryLine : public CoreEngineTest, public ::testing::WithParamInterface<QueryCase> {};

// Each case calls Open before its single line, so the reply is the one given in the state Open
// leaves.
TEST_P(QueryLine, IsAnsweredAsTheCoreAnswers) {
  Open();
  EXPECT_EQ(Send(GetParam().line), GetParam().reply);
}

// Arguments change the answer for the same letter: '@M' alone reports the mode, '@M0' is
// acknowledged with a bare '\r', and '@M2' and '@M3' are refused with different codes. '@H'
// answers while '@Hx' gets no reply at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, QueryLine,
    ::testing::Values(QueryCase{"@M\r", "@M00\r"}, QueryCase{"@M3\r", "*027\r"}, QueryCase{"@M2\r", "*041\r"},
                      QueryCase{"@M0\r", "\r"}, QueryCase{"@X\r", "@X00\r"}, QueryCase{"@E\r", "@E0\r"},
                      QueryCase{"@PQ\r", "*012\r"}, QueryCase{"@H\r", "@H50\r"}, QueryCase{"@Hx\r", ""},
                      QueryCase{"@Z\r", "*029\r"}, QueryCase{"@K\r", "*012\r"}, QueryCase{"@Q\r", "*003\r"},
                      QueryCase{"@Q7\r", "@Q7,0\r"}, QueryCase{"@I300\r", "@I300,0\r"}, QueryCase{"@DZ1\r", "*003\r"},
                      QueryCase{"@GZ5\r", "\r"}, QueryCase{"@GX\r", "*003\r"}, QueryCase{"@V6\r", "@V\r"},
                      QueryCase{"@V3\r", "*029\r"}, QueryCase{"@V5\r", "@V00000\r"}, QueryCase{"@V1\r", "@V1.80/64U\r"},
                      QueryCase{"@N\r", "@N0\r"}, QueryCase{"@O\r", "@O0\r"}));

TEST_F(CoreEngineTest, TheModeSwitchKeepsItsRules) {
  Open();
  // Setting CoreMode directly puts the engine in mode 2 without sending a mode line, with
  // CoreHomed still 0.
  CoreMode = 2;
  EXPECT_EQ(Send("@M2\r"), "\r");  // already in mode 2: acknowledged even when not homed
  CoreMode = 0;
  CoreHomed = 1;
  // With motionPending set, the switch is refused with *028 even though homed; once it clears,
  // @M12 is taken and @M reports 12.
  link.motionPending = 1;
  EXPECT_EQ(Send("@M1\r"), "*028\r");
  link.motionPending = 0;
  EXPECT_EQ(Send("@M12\r"), "\r");
  EXPECT_EQ(CoreMode, 12);
  EXPECT_EQ(Send("@M\r"), "@M12\r");
}

TEST_F(CoreEngineTest, StatusFlagsAndTheLinkModeShowInTheStatusWord) {
  Open();
  EXPECT_EQ(Send("@D09\r"), "\r");
  EXPECT_EQ(CoreHomed, 0);  // bit 3 after bit 0
  EXPECT_EQ(Send("@D01\r"), "\r");
  // After @D01 the status word reads 04; setting CoreLinkMode to 1 alone changes it to 06, so the
  // link mode shows in the same word.
  EXPECT_EQ(Send("@X\r"), "@X04\r");
  CoreLinkMode.store(1);
  EXPECT_EQ(Send("@X\r"), "@X06\r");
  CoreLinkMode.store(2);
  // With CoreLinkMode 2, @D04 raises BrakeRequest.
  EXPECT_EQ(Send("@D04\r"), "\r");
  EXPECT_EQ(BrakeRequest, 1);
}

// @C0 and the out-of-range @C5 are both acknowledged, yet @C still reads 100 after each.
TEST_F(CoreEngineTest, SpindleOverrideLimitsAndAcknowledgement) {
  Open();
  EXPECT_EQ(Send("@C0\r"), "\r");
  EXPECT_EQ(Send("@C\r"), "@C100\r");
  EXPECT_EQ(Send("@C5\r"), "\r");  // out of range: kept, still acknowledged
  EXPECT_EQ(Send("@C\r"), "@C100\r");
  // @OS50 leaves 64 in CoreSpindleOverride while @OS answers 50, so the stored value is not the
  // one sent back.
  EXPECT_EQ(Send("@OS50\r"), "\r");
  EXPECT_EQ(CoreSpindleOverride, 64);
  EXPECT_EQ(Send("@OS\r"), "@OS50\r");
}

// @Q7,1 changes OutputState at once but queues no link block while output 7 is unmapped; after #Q7
// maps it, the next switch queues exactly one block.
TEST_F(CoreEngineTest, AnOutputSwitchedByQueryReachesThePortsOnlyWhenMapped) {
  Open();
  link.blocks.clear();
  EXPECT_EQ(Send("@Q7,1\r"), "\r");
  EXPECT_EQ(OutputState(7), 1);
  EXPECT_TRUE(link.blocks.empty());
  EXPECT_EQ(Send("#Q7,1,2,0\r"), "\r");
  link.blocks.clear();
  EXPECT_EQ(Send("@Q7,0\r"), "\r");
  EXPECT_EQ(link.blocks.size(), 1u);
  EXPECT_EQ(Send("@Q7,x\r"), "\r");  // switches nothing
  EXPECT_EQ(OutputState(7), 0);
}

TEST_F(CoreEngineTest, AllInputsAreSixtyFourDigitsFromInput255Down) {
  Open();
  ASSERT_EQ(Send("#I254,1,6,0\r#I3,1,5,0\r"), "\r\r");
  link.inputImage[1] = 0x40 | 0x20;
  Cycles(5);
  const std::string reply = Send("@I\r");
  // The reply is '@I,', then 64 hex digits, then '\r'. Digit k from the left covers inputs 255-4k
  // down to 252-4k. So input 254 puts 4 in the first digit and input 3 puts 8 in the last.
  ASSERT_EQ(reply.size(), 3u + 64 + 1);
  EXPECT_EQ(reply.substr(0, 4), "@I,4");
  EXPECT_EQ(reply[3 + 63], '8');
  EXPECT_EQ(reply.substr(4, 63), std::string(62, '0') + "8");
}

}  // namespace

namespace {

// @+ answers p, o and s fields and a last character, without a trailing '\r'. Mode 1 with $W50
// (itself unanswered) and @@ moves o to 20. Mode 4 with !X10 moves s to 2 and o back to 0.
// Meanwhile the last character turns from '-' to 'r'.
TEST_F(CoreEngineTest, TheStateLineFollowsEachInterpreterAndTheHomedFlag) {
  Open();
  EXPECT_EQ(Send("@+\r"), "@+p0o0s0g-");
  EXPECT_EQ(Send("@M1\r"), "\r");
  EXPECT_EQ(Send("$W50\r"), "");
  EXPECT_EQ(Send("@@\r"), "\r");
  EXPECT_EQ(Send("@+\r"), "@+p0o20s0gr");
  EXPECT_EQ(Send("@M4\r"), "\r");
  EXPECT_EQ(Send("!X10\r"), "\r");
  EXPECT_EQ(Send("@+\r"), "@+p0o0s2gr");
}

// The value stored through lower-case y reads back through upper-case Y; an axis never set reads 0
// and the letter Q is refused with *012.
TEST_F(CoreEngineTest, AxisValuesAreStoredAndAnsweredPerAxis) {
  Open();
  EXPECT_EQ(Send("@Ky-75\r"), "\r");
  EXPECT_EQ(Send("@KY\r"), "@KY-75\r");
  EXPECT_EQ(Send("@KX\r"), "@KX0\r");
  EXPECT_EQ(Send("@KQ5\r"), "*012\r");
}

TEST_F(CoreEngineTest, TheStreamFileNeedsRes7AndLiesInTheCoreFolder) {
  Open();
  EXPECT_EQ(Send("@A1\r"), "*001\r");
  EXPECT_EQ(Send("@A\r"), "@A0\r");
  CoreParamTable[CP_RES7].value = 1;
  EXPECT_EQ(Send("@A1\r"), "\r");
  EXPECT_EQ(Send("@A\r"), "@A1\r");
  EXPECT_TRUE(std::filesystem::exists(CoreFile("VELKOR.STR")));
  EXPECT_EQ(Send("@A0\r"), "\r");
  EXPECT_EQ(Send("@A\r"), "@A0\r");
  EXPECT_EQ(Send("@A2\r"), "*001\r");
}

// The dumps answer nothing, are written into the core folder whatever the current folder
// is, and never through a link planted in their place.
TEST_F(CoreEngineTest, TestDumpsGoToTheCoreFolderOnly) {
  Open();
  // The current folder is switched to an empty subfolder while @. runs and restored right after; a
  // dump written relative to it would leave that subfolder non-empty.
  const std::filesystem::path elsewhere = std::filesystem::path(folder) / "cwd";
  std::filesystem::create_directories(elsewhere);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere);
  EXPECT_EQ(Send("@.\r"), "");
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  const std::string ramps = qvtest::ReadFile(CoreFile("VELKOR.TST"));
  EXPECT_EQ(ramps.rfind("Rampenwerte\n\n1: speed=", 0), 0u);
  EXPECT_NE(ramps.find("4: inenner="), std::string::npos);
  // A symlink is planted at VELKOR.TST pointing at a file holding 'keep'; after @=5 that file must
  // still hold 'keep'.
  const std::string target = folder + "victim";
  qvtest::WriteFile(target, "keep");
  std::filesystem::remove(CoreFile("VELKOR.TST"));
  std::filesystem::create_symlink(target, CoreFile("VELKOR.TST"));
  EXPECT_EQ(Send("@=5\r"), "");
  EXPECT_EQ(qvtest::ReadFile(target), "keep");
}

// @* answers four lines, each ended by '\r', the first starting '1 : ' and the last '4 : '.
TEST_F(CoreEngineTest, AxisRecordsAreFourLines) {
  Open();
  const std::string lines = Send("@*\r");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\r'), 4);
  EXPECT_EQ(lines.rfind("1 : ", 0), 0u);
  EXPECT_NE(lines.find("\r4 : "), std::string::npos);
}

}  // namespace
