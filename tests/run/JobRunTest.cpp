/*
 * Runs small jobs through the job run against the played controller and checks the lines it sends.
 * The checks cover the start queue's order and conditions, the form of rapid, work, relative and
 * plunge moves, repetitions and copies, a macro call with no macro, the count query in the stream,
 * and input messages. Each test fills the job with Move or Square, sets the parameters and globals
 * it needs, calls Start and runs while ZsJobRun is on top. The assertions then find lines in the
 * sent list by their index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "run/JobRunFrame.h"
#include "run/RunControl.h"
#include "operations/Macro.h"
#include "settings/ParamTextStores.h"
#include "operations/ConnectionFacts.h"
#include "tests/run/JobRunPlayed.h"

namespace {

using LineList = std::vector<std::string>;

class JobRun : public JobRunPlayed {
 protected:
  // A square drawn from (1000, 1000): up to its corner, three sides down.
  void Square() {
    Move(1000, 1000, 1);
    Move(5000, 1000, 0);
    Move(5000, 4000, 0);
    Move(1000, 4000, 0);
  }
  bool RunToEnd(int beats = 5000) { return RunWhile(ZsJobRun, beats); }
};

TEST_F(JobRun, StartLinesGoOutInOrderEachAfterTheReplyToTheOneBefore) {
  Square();
  ParamTable[P::WE1].value = 800, ParamTable[P::WV1].value = 2000, ParamTable[P::WAU1].value = 900;
  ParamTable[P::WBD1].value = 30;
  // An empty scripted reply leaves the first @M0 unanswered, so the sequencer stalls in state 4;
  // the PutReplyByte below supplies the carriage return it waits for.
  script["@M0\r"] = {""};  // the first "@M0" goes unanswered for now
  Start();
  for (int i = 0; i < 30; ++i) Beat();
  EXPECT_EQ(Lines(), (LineList{"@O0\r", "@C0\r", "@M0\r"}));
  EXPECT_EQ(plzustand, 4);
  PutReplyByte('\r');
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(IndexOf("@O0\r"), 0);
  // The tool's three #E lines carry WE1, WV1 and WAU1, each with WBD1 (30), and follow the
  // answered @M0 in that order.
  EXPECT_LT(IndexOf("@M0\r"), IndexOf("#E101,800,30\r"));
  EXPECT_LT(IndexOf("#E101,800,30\r"), IndexOf("#E201,2000,30\r"));
  EXPECT_LT(IndexOf("#E201,2000,30\r"), IndexOf("#E301,900,30\r"));
  EXPECT_LT(IndexOf("#E301,900,30\r"), IndexOf("#G1,10000\r"));
  EXPECT_LT(IndexOf("#G86,1000\r"), IndexOf("#C2,4\r"));
  EXPECT_LT(IndexOf("#C14,1\r"), IndexOf("@N0\r"));
  EXPECT_LT(IndexOf("@N0\r"), IndexOf("@I176\r"));
  EXPECT_LT(IndexOf("@I175\r"), IndexOf("@M2\r"));
  EXPECT_TRUE(protocol.Has("Start job"));
  EXPECT_TRUE(protocol.Has("End job"));
}

TEST_F(JobRun, AMessageDismissedWhileItsInputStaysActiveComesBackAtTheStart) {
  for (int32_t featureOn : {1, 0}) {
    SCOPED_TRACE(featureOn ? "with the input messages" : "without them");
    InputMessagesOn = featureOn;
    InputMessageTable[0] = {};
    // With the feature on, the dismissed message comes back active; with it off, it stays
    // inactive, so active equals featureOn.
    InputMessageTable[0].acknowledged = 1;  // dismissed, its input still active
    InputMessageTable[1] = {};
    Square();
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(InputMessageTable[0].active, featureOn);
    EXPECT_EQ(InputMessageTable[1].active, 0);
  }
  // These are globals, so they are put back for the tests that follow.
  InputMessagesOn = 0;
  InputMessageTable[0] = InputMessageTable[1] = {};
}

struct QueueCase {
  int32_t version, variant, feed, spindle;
  uint8_t inverted;
  const char* present;
  const char* absent;
};

class StartQueue : public JobRunPlayed, public testing::WithParamInterface<QueueCase> {};

TEST_P(StartQueue, HoldsEachLineOnlyUnderItsCondition) {
  const QueueCase& c = GetParam();
  Move(1000, 1000, 1);
  Move(2000, 1000, 0);
  ControllerVersion = c.version;
  ControllerVariant = c.variant;
  ParamTable[P::OVRRESET].value = 1;
  FeedOverride = c.feed;
  SpindleOverride = c.spindle;
  if (c.inverted) InvertSpindleOverride(true);
  Start();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  if (*c.present) EXPECT_TRUE(WasSent(c.present)) << c.present;
  if (*c.absent) EXPECT_FALSE(WasSent(c.absent)) << c.absent;
}

// An empty string skips that check. In the rows, #C43,1 appears from version 15000 and #C61,0 from
// 16060. Variant 1 sends #C499,0 instead of #C61,0. Feed 120 goes out as @O120, and an inverted
// spindle of 150 goes out as @C50.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartQueue,
    testing::Values(QueueCase{14999, 0, 100, 100, 0, "", "#C43,1\r"}, QueueCase{15000, 0, 100, 100, 0, "#C43,1\r", ""},
                    QueueCase{16059, 0, 100, 100, 0, "", "#C61,0\r"}, QueueCase{16060, 0, 100, 100, 0, "#C61,0\r", ""},
                    QueueCase{16060, 1, 100, 100, 0, "#C499,0\r", "#C61,0\r"},
                    QueueCase{16070, 0, 100, 100, 0, "", "#C499,0\r"}, QueueCase{14000, 0, 120, 100, 0, "@O120\r", "@O0\r"},
                    QueueCase{14000, 0, 100, 150, 1, "@C50\r", "@C150\r"},
                    QueueCase{14000, 0, 100, 195, 1, "@C10\r", ""}, QueueCase{14000, 0, 100, 100, 1, "@C0\r", ""}),
    qvtest::CaseIndexName);

TEST_F(JobRun, PathModeAndTorchHeightKindsPickTheirLines) {
  Move(1000, 1000, 1);
  ParamTable[P::BAHNFAKTOR].value = 10;
  PathFactorAvailable = 1;
  ParamTable[P::GMX].value = 100000, ParamTable[P::GMY].value = 60000;
  ParamTable[P::GSX].value = 50, ParamTable[P::GSY].value = 50;
  ThcActive = 1;
  ParamTable[P::ZHKENA].value = 4;
  Start();
  ASSERT_TRUE(RunToEnd());
  PathFactorAvailable = 0;
  ThcActive = 0;
  for (const char* l : {"#C14,3\r", "#C21,80000\r", "#C20,50\r", "#C24,30\r", "#C28,1\r", "#Q216,0,0,0\r", "#C60,2\r",
                        "@Q116,0\r", "#Q216,079h,2,0\r"})
    EXPECT_TRUE(WasSent(l)) << l;
}

TEST_F(JobRun, RapidMovesTieToProfileTwoAndWorkMovesNameTheirProfileOnce) {
  Move(2000, 2000, 1);
  Move(6000, 2000, 0);
  Move(6000, 5000, 0);
  Start();
  ASSERT_TRUE(RunToEnd());
  const LineList l = Lines();
  // The rapid move to (2000, 2000) names profile 2.
  EXPECT_NE(IndexOf("V2,X2000,Y2000\r"), -1);
  const int work = IndexOf("V201,X6000,Y2000\r");
  ASSERT_NE(work, -1);
  // Only the first work move names profile 201. The next one is plain X/Y, placed directly after
  // it or after one E line.
  EXPECT_EQ(IndexOf("X6000,Y5000\r", work), work + 1 + (IndexOf("E\r", work) == work + 1 ? 1 : 0));
  // The plunge to WT1 (-2000) with profile 101 comes before the first work move.
  EXPECT_LT(IndexOf("V101,Z-2000\r"), work);
}

TEST_F(JobRun, RelativeWorkMovesSendDeltas) {
  // With REL on, work moves go out as lowercase deltas: 1000→4000 gives y3000, and 4000→6000 gives
  // y2000.
  ParamTable[P::REL].value = 1;
  Move(1000, 1000, 1);
  Move(1000, 4000, 0);
  Move(1000, 6000, 0);
  Start();
  ASSERT_TRUE(RunToEnd());
  const int first = IndexOf("V201,y3000\r");
  ASSERT_NE(first, -1);
  EXPECT_NE(IndexOf("y2000\r", first), -1);
}

TEST_F(JobRun, RepetitionsCutDeeperEachPassAndCopiesRunTheListAgain) {
  // Two repetitions give three passes, each one WZK1 (500) deeper than WT1: -2000, -2500 and
  // -3000, with no fourth pass.
  ParamTable[P::QVW1].value = 2;
  ParamTable[P::WZK1].value = -500;
  Move(1000, 1000, 1);
  Move(3000, 1000, 0);
  Move(3000, 3000, 1);
  Start();
  ASSERT_TRUE(RunToEnd());
  for (const char* z : {"V101,Z-2000\r", "V101,Z-2500\r", "V101,Z-3000\r"}) EXPECT_TRUE(WasSent(z)) << z;
  EXPECT_FALSE(WasSent("V101,Z-3500\r"));
  // The repetition counter is back at 0 when the run ends.
  EXPECT_EQ(RepeatCount, 0);
}

TEST_F(JobRun, SixCopiesEndAfterTheSixthPass) {
  // This makes 2 × 3 copies; each copy plunges once with V101, so six plunges are expected.
  ParamTable[P::NUANZX].value = 2;
  ParamTable[P::NUANZY].value = 3;
  Move(1000, 1000, 1);
  Move(2000, 1000, 0);
  Start();
  // Six passes need more beats than the default 5000.
  ASSERT_TRUE(RunToEnd(20000));
  const LineList l = Lines();
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("V101,", 0) == 0; }), 6);
}

TEST_F(JobRun, AMacroCallWithoutItsMacroSendsNothing) {
  Move(1000, 1000, 1);
  // The call's macro is absent, so nothing is sent for it: the next move still goes out and
  // PendingMacro ends at 0.
  EmitMacroCall(3);
  Move(2000, 1000, 0);
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(WasSent("V201,X2000,Y1000\r"));
  EXPECT_EQ(PendingMacro, 0);
}

TEST_F(JobRun, TheStreamQueriesTheCountAfterMbsMovesOrASecond) {
  // With MBS at 2, the first @N comes after the third move counted from the first work move:
  // V201,X2000 and two plain moves.
  ParamTable[P::MBS].value = 2;
  for (int i = 0; i < 8; ++i) Move(1000 + 1000 * i, 1000, i == 0);
  Start();
  ASSERT_TRUE(RunToEnd());
  const int stream = IndexOf("V201,X2000,Y1000\r");
  ASSERT_NE(stream, -1);
  const int query = IndexOf("@N\r", stream);
  ASSERT_NE(query, -1);
  const LineList l = Lines();
  int moves = 0;
  for (int i = stream; i < query; ++i) moves += l[i][0] == 'X' || l[i][0] == 'V';
  EXPECT_EQ(moves, 3);
}

}  // namespace
