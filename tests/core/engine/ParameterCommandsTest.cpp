/*
 * Checks the replies of parameter-mode lines. The conversation table is replayed line by line
 * through Send on a fresh core, so values set early in a conversation are read back later in the
 * same one. Stand-alone tests then cover several lines answered in one cycle, the cut-off of long
 * lines, prepared marks cleared by axis changes, rescaling when the resolution changes, turn
 * wrapping, the homing count, the motion flag and signal mappings reaching the link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/CoreSetupData.h"
#include "core/engine/SignalMap.h"
#include "tests/core/engine/CoreTestSupport.h"

// Each case is a short conversation with a freshly started core in parameter mode: the
// lines go through the channel, one core cycle runs, and the reply ring must hold exactly
// the answer. A refused line must leave every value as it was, which the read-back lines
// after it show.

namespace {
// An empty reply means the line must get no answer at all.
struct Exchange {
  const char* line;   // without its CR
  const char* reply;  // exactly what comes back
};

// The name becomes the suffix of the instantiated test name, so it must be unique and a valid
// identifier.
struct Conversation {
  const char* name;
  std::vector<Exchange> exchanges;
};

// Values persist across the lines of one conversation. In Ramps, "#R300" sets every axis, which
// the uppercase and lowercase U reads show. "&Nz" is answered with the axis letter in uppercase.
// In CoreParams, several values read back differently from what was sent, for example 50 reads as
// 100 and 39 as 33. "0AH" is taken as hexadecimal and reads as 10. Refused lines such as "#C46,51"
// leave the earlier value, as the read-back after them shows.
const Conversation kConversations[] = {
    {"ProfileSpeed",
     {{"#G0,1000", "*002\r"},
      {"#G1,5", "*004\r"},
      {"#G401,1000", "*002\r"},
      {"#G1", "*003\r"},
      {"#G", "*003\r"},
      {"#G1,10000001", "*004\r"},
      {"#G5,2500", "\r"},
      {"&G5", "&G5,2500\r"},
      {"&G1", "&G1,1000\r"},
      {"&G0", "*002\r"},
      {"&G", "*003\r"}}},
    {"ProfileSpeedAndAngle",
     {{"#E7,3000,45", "\r"},
      {"&E7", "&E7,3000,45\r"},
      {"&B7", "&B7,45\r"},
      // A bad angle is refused before the speed is stored.
      {"#E8,3000,91", "*010\r"},
      {"#E8,3000", "*003\r"},
      {"#E8,4,45", "*004\r"},
      {"&E8", "&E8,1000,0\r"},
      {"#B9,30", "\r"},
      {"#B9", "*003\r"},
      {"#B9,-1", "*010\r"},
      {"&E9", "&E9,1000,30\r"}}},
    {"Ramps",
     {{"#RX,800", "\r"},
      {"&RX", "&RX,800\r"},
      {"#RA,250", "*002\r"},
      {"#RX,5", "*006\r"},
      {"#RX", "*003\r"},
      {"#R", "*003\r"},
      {"#R900", "*006\r"},
      {"&RX", "&RX,800\r"},
      {"#R300", "\r"},
      {"&R", "&R300\r"},
      {"&RU", "&RU,300\r"},
      {"&Ru", "&Ru,300\r"}}},
    {"StartAndTopSpeeds",
     {{"#SX,5", "*006\r"},
      {"#S5", "*004\r"},
      {"#SY,2000", "\r"},
      {"&SY", "&SY,2000\r"},
      {"&SX", "&SX,1000\r"},
      {"#MY,20000", "\r"},
      {"#M5", "*004\r"},
      {"#MQ,20000", "*002\r"},
      {"&MY", "&MY,20000\r"},
      {"#M30000", "\r"},
      {"&M", "&M30000\r"},
      {"&MZ", "&MZ,30000\r"},
      {"&Mx", "&Mx,30000\r"},
      // More than one character after the letter gets no answer at all.
      {"&MXY", ""},
      {"&SXY", ""},
      {"&MA", "*002\r"}}},
    {"Resolution",
     {{"#ZQ,100", "*012\r"},
      {"#ZX100", "*003\r"},
      {"#ZX,1", "*013\r"},
      {"#ZX,100001", "*013\r"},
      {"#ZX,800", "\r"},
      {"&ZX", "&ZX,800\r"},
      {"#NY,1", "*015\r"},
      {"#NY,5000", "\r"},
      {"&NY", "&NY,5000\r"},
      {"&Nz", "&NZ,100\r"},
      {"&ZX1", "*003\r"},
      {"&ZA", "*012\r"},
      {"&Z", "*012\r"}}},
    {"BacklashOffsetDirection",
     {{"#UZ,10001", "*017\r"},
      {"#UZ,25", "\r"},
      {"&UZ", "&UZ,25\r"},
      {"#OU,-10000001", "*019\r"},
      {"#OU,-500", "\r"},
      {"&OU", "&OU,-500\r"},
      {"#YX,2", "*003\r"},
      {"#YX", "*003\r"},
      {"#YQ,1", "*012\r"},
      {"#YX,1", "\r"},
      {"&YX", "&YX,1\r"}}},
    {"HomingRecords",
     {{"&DX", "&DX,0,400,400,400\r"},
      {"#D0Y,1", "\r"},
      {"&D0Y", "&D0Y,1\r"},
      {"#D0Y,2", "*003\r"},
      {"#D1Y,0", "*002\r"},
      {"#D2Y", "*003\r"},
      {"#D2Y,17", "\r"},
      {"&D2Y", "&D2Y,17\r"},
      {"#D0Q,1", "*012\r"},
      {"#DX,1,5,6,7", "\r"},
      {"&DX", "&DX,1,5,6,7\r"},
      {"#DX,2,8,8,8", "*003\r"},
      {"#DX,0,8,8", "*003\r"},
      {"#DX,0,8,401,8", "*002\r"},
      {"&DX", "&DX,1,5,6,7\r"},
      {"&D", "*003\r"},
      {"&D4X", "*012\r"},
      {"&D1Q", "*012\r"}}},
    {"SignalMappings",
     {{"#I5,889,7,0", "\r"},
      {"&I5", "&I5,001h,7,0\r"},
      {"#I6,001h,3,1", "\r"},
      {"&I6", "&I6,001h,3,1\r"},
      {"&I7", "&I7,000h,0,0\r"},
      {"#I256,1,0,0", "*055\r"},
      {"#I5,70000,0,0", "*054\r"},
      {"#I5,1,8,0", "*055\r"},
      {"#I5,1,3,2", "*055\r"},
      {"#I5,1,3", "*003\r"},
      {"&I5", "&I5,001h,7,0\r"},
      {"#Q236,2,4,0", "\r"},
      {"&Q236", "&Q236,003h,4,0\r"},
      {"#Q236,634,4,0", "\r"},
      {"&Q236", "&Q236,002h,4,0\r"},
      {"#Q7,0,0,0", "\r"},
      {"&Q7", "&Q7,000h,0,0\r"},
      {"&I256", "*055\r"},
      {"&I", "*003\r"}}},
    {"CoreParams",
     {{"#C8,50", "\r"},
      {"&C8", "&C8,100\r"},
      {"#C8,0", "\r"},
      {"&C8", "&C8,0\r"},
      {"#C14,39", "\r"},
      {"&C14", "&C14,33\r"},
      {"#C14,6", "\r"},
      {"&C14", "&C14,2\r"},
      {"#C46,0AH", "\r"},
      {"&C46", "&C46,10\r"},
      {"#C46,51", "*061\r"},
      {"#C41,-11", "*060\r"},
      {"&C46", "&C46,10\r"},
      {"#C300,1", "*021\r"},
      {"#C0,1", "*021\r"},
      {"#C46", "*003\r"},
      {"#C", "*003\r"},
      {"#C10,5", "\r"},
      {"&C10", "&C10,0,0\r"},
      {"&C18", "&C18,5\r"},
      {"&C37", "&C37,0\r"},
      {"#C477,7,8", "\r"},
      {"&C477", "&C477,7,8,0,0\r"},
      {"#C3,12", "\r"},
      {"&C98", "&C98,12\r"},
      {"&C3", "&C3,12\r"},
      {"&C0", "*021\r"},
      {"&C", "*003\r"},
      {"&C17", "&C17,0,0,0,0\r"}}},
    {"Positions",
     {{"#PX,1000", "\r"},
      {"&PX", "&PX,1000\r"},
      {"&LX", "&LX,1000\r"},
      {"#LY,500", "\r"},
      {"&LY", "&LY,500\r"},
      {"&PY", "&PY,500\r"},
      {"#PQ,5", "*012\r"},
      {"#PX5", "*003\r"},
      {"&PQ", "*012\r"}}},
    {"LineKinds",
     {{"#T1", "*021\r"},
      {"#", "*021\r"},
      {"&T", "*021\r"},
      {"X1", "*001\r"},
      {"", "*001\r"},
      {"#X", "\r"}}},
    {"CountersWithoutBsz", {{"&H1", "&H1,0\r"}, {"&H6", "*003\r"}, {"#H5,1", "*003\r"}, {"#H1", "*003\r"}}},
};

class ParameterConversation : public CoreEngineTest, public ::testing::WithParamInterface<Conversation> {};

// The empty reply ring right after Open shows that startup answers nothing. Each failed check
// reports the line that was sent.
TEST_P(ParameterConversation, AnswersEachLineExactly) {
  Open();
  ASSERT_EQ(Replies(), "");
  for (const Exchange& e : GetParam().exchanges) EXPECT_EQ(Send(std::string(e.line) + "\r"), e.reply) << e.line;
}

INSTANTIATE_TEST_SUITE_P(Core, ParameterConversation, ::testing::ValuesIn(kConversations),
                         [](const auto& info) { return std::string(info.param.name); });

// The refused "#G0" in the middle does not stop the lines after it. Both reads of G1 return 2000.
TEST_F(CoreEngineTest, EveryWaitingLineIsAnsweredInOneCycle) {
  Open();
  EXPECT_EQ(Send("#G1,2000\r&G1\r#G0\r&G1\r"), "\r&G1,2000\r*002\r&G1,2000\r");
}

TEST_F(CoreEngineTest, ALineKeepsItsFirst97Characters) {
  Open();
  // 97 characters: "#C46," then 91 zeros and a 1.
  const std::string kept = "#C46," + std::string(91, '0') + "1";
  ASSERT_EQ(kept.size(), 97u);
  // The 91 leading zeros are accepted, so C46 becomes 1.
  EXPECT_EQ(Send(kept + "\r"), "\r");
  EXPECT_EQ(Send("&C46\r"), "&C46,1\r");
  // The 98th character and every one after it is lost.
  EXPECT_EQ(Send(kept + "2\r"), "\r");
  EXPECT_EQ(Send("&C46\r"), "&C46,1\r");
  EXPECT_EQ(Send(kept + "2345678\r"), "\r");
  EXPECT_EQ(Send("&C46\r"), "&C46,1\r");
}

// Only SpeedProfile[17] among the profile entries is checked.
TEST_F(CoreEngineTest, AxisFormChangesClearPreparedMarksOnlyWhenTheValueChanges) {
  Open();
  for (SpeedProfileEntry& p : SpeedProfile) p.prepared = 1;
  AxisSpeed[0].prepared = 1;
  // Setting RX to 250 keeps every mark, since 250 is the value RX already holds.
  ASSERT_EQ(Send("#RX,250\r"), "\r");  // the value it already had
  EXPECT_EQ(AxisSpeed[0].prepared, 1);
  EXPECT_EQ(SpeedProfile[17].prepared, 1);
  // A real change to one axis clears that axis's mark and the profile entry checked here.
  ASSERT_EQ(Send("#RX,300\r"), "\r");
  EXPECT_EQ(AxisSpeed[0].prepared, 0);
  EXPECT_EQ(SpeedProfile[17].prepared, 0);
  AxisSpeed[1].prepared = 1;
  ASSERT_EQ(Send("#M20000\r"), "\r");  // the all-axes form clears everything
  EXPECT_EQ(AxisSpeed[1].prepared, 0);
  EXPECT_EQ(AxisSpeed[1].speed, 20000);
}

TEST_F(CoreEngineTest, ResolutionChangeRescalesThePositionAndTheLink) {
  Open();
  ASSERT_EQ(Send("#PX,1000\r"), "\r");
  // Before the resolution is changed, the link position equals the value written with "#PX".
  ASSERT_EQ(link.position[0], 1000);
  // 800/5000 reduces to 4/25: 1000 micrometres are 160 steps.
  ASSERT_EQ(Send("#ZX,800\r#NX,5000\r"), "\r\r");
  // The link position is held in steps and is rescaled when the resolution changes, while "&PX"
  // still answers in the unit that was written.
  EXPECT_EQ(link.position[0], 160);
  EXPECT_EQ(Send("&LX\r&PX\r"), "&LX,160\r&PX,1000\r");
}

TEST_F(CoreEngineTest, ZWithinOneTurnWhenDaIsSet) {
  Open();
  // C13 set to 1 makes Z positions read within one turn.
  ASSERT_EQ(Send("#ZZ,400\r#NZ,1000\r#C13,1\r"), "\r\r\r");
  link.position[2] = -100;  // one turn is 400 steps: -100 lies at 300
  EXPECT_EQ(Send("&LZ\r"), "&LZ,300\r");
  // 400/1000 reduces to 2/5: 300 steps are 750.
  EXPECT_EQ(Send("&PZ\r"), "&PZ,750\r");
  // 1300 minus three turns of 400 leaves 100.
  link.position[2] = 1300;
  EXPECT_EQ(Send("&LZ\r"), "&LZ,100\r");
}

// With HomingCount at 2, "&C17" answers -1 for every axis. "&YX" leaves the count alone, while
// "&ZX" resets it to 0, after which the reference positions are answered and unset ones read 0.
TEST_F(CoreEngineTest, ReadingPositionsAndRecordsClearsTheHomingCount) {
  Open();
  HomingCount = 2;
  EXPECT_EQ(Send("&C17\r"), "&C17,-1,-1,-1,-1\r");
  EXPECT_EQ(Send("&YX\r"), "&YX,0\r");
  EXPECT_EQ(HomingCount, 2);
  EXPECT_EQ(Send("&ZX\r"), "&ZX,100\r");
  EXPECT_EQ(HomingCount, 0);
  ReferencePositions[0] = 12;
  ReferencePositions[3] = -4;
  EXPECT_EQ(Send("&C17\r"), "&C17,12,0,0,-4\r");
}

TEST_F(CoreEngineTest, MkbdSetsAndClearsTheMotionFlag) {
  Open();
  ASSERT_EQ(Send("#C36,1\r"), "\r");
  EXPECT_TRUE(link.motionFlag);
  // The refused value 3 leaves the flag as the value 1 set it.
  ASSERT_EQ(Send("#C36,3\r"), "*061\r");
  EXPECT_TRUE(link.motionFlag);
  ASSERT_EQ(Send("#C36,0\r"), "\r");
  EXPECT_FALSE(link.motionFlag);
}

// PortConfigSent must already be true after Open for mappings to go to the link.
TEST_F(CoreEngineTest, SignalMappingReachesTheLinkOnceThePortsWereSent) {
  Open();
  ASSERT_TRUE(PortConfigSent);
  ASSERT_EQ(Send("#I10,2,4,0\r"), "\r");
  EXPECT_EQ(link.inputTypes[2], 2);
  const size_t before = link.blocks.size();
  // Output 20 is switched on before it is remapped, so the remap has to carry its kept state.
  OutputOn(20);
  ASSERT_EQ(Send("#Q20,1,6,0\r"), "\r");
  // The kept state of output 20 reaches its new pin: one output block.
  ASSERT_EQ(link.blocks.size(), before + 1);
  EXPECT_EQ(link.blocks.back(), std::make_pair(4, 0));
  // The mapping puts output 20 on port 1, bit 6, so the port image becomes 1 << 6 = 0x40.
  EXPECT_EQ(OutputPortImage(1), 0x40);
}
}  // namespace
