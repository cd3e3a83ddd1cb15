/*
 * Plays simulated job runs against a scripted controller and checks how each run ends. It covers
 * the commands of a normal end with and without end markers, the stop path and saved count after a
 * cancel from different states, recovery after controller errors, replies that never come and end
 * the run with error 100, the offline progress count, stop records, and resume or restart of a
 * saved command. Each test builds a row of moves with Job or Move, calls Start, then steps the run
 * with the JobRunPlayed helpers until it leaves ZsJobRun or reaches a given plzustand. It then
 * inspects the sent lines, the protocol, the errors and the globals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "run/RunControl.h"
#include "run/RunTimeouts.h"
#include "tests/run/JobRunPlayed.h"

namespace {

class RunEnd : public JobRunPlayed {
 protected:
  // The first move has its third argument 1 and the rest 0. The moves step along x at y 1000, for
  // example 4 moves give x 1000, 2000, 3000, 4000. The second move, X2000,Y1000, is the line later
  // tests look for.
  void Job(int moves = 4) {
    Move(1000, 1000, 1);
    for (int i = 1; i < moves; ++i) Move(1000 + 1000 * i, 1000, 0);
  }
  // Returns false if plzustand has not reached s within the given number of beats.
  bool RunUntilState(int32_t s, int beats = 3000) {
    return RunUntil([s] { return plzustand == s; }, beats);
  }
};

TEST_F(RunEnd, WithoutEndMarkersTheEndSendsOnlySpindleOff) {
  Job();
  Start();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  // Later searches start from the end sequence, so commands sent earlier in the run cannot satisfy
  // them.
  const int end = IndexOf("@@\r");
  ASSERT_NE(end, -1);
  const int spindleOff = IndexOf("D0\r", end);
  EXPECT_LT(IndexOf("C10\r", end), spindleOff);
  EXPECT_EQ(IndexOf("V3,Z-5000\r", end), -1);
  EXPECT_NE(IndexOf("Q107,0\r", end), -1);
  EXPECT_NE(IndexOf("W100\r", end), -1);
  EXPECT_NE(IndexOf("@-\r", end), -1);
  EXPECT_TRUE(protocol.Has("Saved Pos. X = 0"));
  // After a complete run the saved command count is back to 0.
  EXPECT_EQ(JobCommandCount, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

TEST_F(RunEnd, WithEndMarkersTheEndLiftsZFirst) {
  // With this controller version the run uses end markers: it sends "#C43,1" and lifts Z right
  // before the spindle goes off.
  ControllerVersion = 15000;
  Job();
  Start();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_TRUE(WasSent("#C43,1\r"));
  const int end = IndexOf("@@\r");
  ASSERT_NE(end, -1);
  const int lift = IndexOf("V3,Z-5000\r", end);
  ASSERT_NE(lift, -1);
  EXPECT_EQ(IndexOf("D0\r", end), lift + 1);
  EXPECT_GT(EndMarkerCount, 0);
}

struct CancelFrom {
  int32_t state;
  // The state in which the cancel is issued, and the first line the stop path for that state must
  // send.
  const char* firstLine;
};

class CancelGroups : public RunEnd, public testing::WithParamInterface<CancelFrom> {};

// Every group of states ends through the stop path it belongs to, and the resume point is the
// controller's executed count.
TEST_P(CancelGroups, EndsThroughItsStopPathAndKeepsTheControllersCount) {
  Job(40);
  Start();
  ASSERT_TRUE(RunUntilState(GetParam().state));
  // sent is cleared so that Lines()[0] is the first line of the stop path. executed set to 7
  // stands for the controller's own count, which becomes the resume point.
  sent.clear();
  executed = 7;
  CancelJob();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines()[0], GetParam().firstLine);
  EXPECT_NE(IndexOf("@@\r"), -1);
  EXPECT_EQ(JobCommandCount, 7);
  EXPECT_TRUE(protocol.Has("Saved command = 7"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelGroups,
                         testing::Values(CancelFrom{3, "@X\r"}, CancelFrom{91, "@B\r"}, CancelFrom{112, "@B\r"},
                                         CancelFrom{21, "@B\r"}),
                         qvtest::CaseIndexName);

TEST_F(RunEnd, AControllerErrorRunsTheRecoveryAndShowsItsNumberPlus200) {
  Job(40);
  Start();
  ASSERT_TRUE(RunUntil([] { return plzustand >= 100 && plzustand <= 112; }));
  MachineHomed = 1;
  // Controller error 35 is reported as 235. The reply "@X00" to "@X" clears MachineHomed and the
  // reference monitor.
  ControllerErrorNo = 35;
  answers["@X\r"] = "@X00\r";  // after a limit switch the controller reports itself unhomed too
  sent.clear();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  // The recovery sends "@B", then "@Q100,0" through "@Q107,0", then "@X", "@M1", "$D0" and "$A40",
  // in that order.
  const std::vector<std::string> want = {"@B\r",      "@Q100,0\r", "@Q101,0\r", "@Q102,0\r", "@Q103,0\r", "@Q104,0\r",
                                         "@Q105,0\r", "@Q106,0\r", "@Q107,0\r", "@X\r",      "@M1\r",     "$D0\r",
                                         "$A40\r"};
  const auto l = Lines();
  ASSERT_GE(l.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(want.size())), want);
  EXPECT_EQ(errors, std::vector<int32_t>{235});
  EXPECT_EQ(MachineHomed, 0);
  EXPECT_EQ(ReferenceMonitorOn, 0);
}

TEST_F(RunEnd, AnErrorThatKeepsTheReferenceLeavesTheMachineHomed) {
  Job(40);
  Start();
  ASSERT_TRUE(RunUntil([] { return plzustand >= 100 && plzustand <= 112; }));
  MachineHomed = 1;
  // Error 41 is reported as 241 and leaves MachineHomed at 1.
  ControllerErrorNo = 41;
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_EQ(errors, std::vector<int32_t>{241});
  EXPECT_EQ(MachineHomed, 1);
}

struct Withheld {
  int32_t state;
  // The state being tested, and the line whose replies are withheld so the run times out there.
  const char* line;
};

class TimeOutRouting : public RunEnd, public testing::WithParamInterface<Withheld> {};

// A reply that never comes outside the stream ends the run with error 100; the job is not
// streamed a second time.
TEST_P(TimeOutRouting, EndsTheRunWithError100) {
  // State 608 is reached by a cancel during streaming, so that job needs 40 moves to still be
  // streaming when the cancel comes. The other states need only 3.
  Job(GetParam().state == 608 ? 40 : 3);
  // The recovery runs after a controller error.
  if (GetParam().state == 450) ControllerErrorNo = 35;
  // Four empty replies stand for a controller that never answers this line.
  script[GetParam().line] = {"", "", "", ""};
  Start();
  // A cancel ends the run through the reset queue of the recovery.
  if (GetParam().state == 608) {
    ASSERT_TRUE(RunUntil([] { return plzustand >= 100 && plzustand <= 112; }));
    CancelJob();
  }
  ASSERT_TRUE(RunWhile(ZsJobRun, 6000));
  EXPECT_NE(std::find(errors.begin(), errors.end(), 100), errors.end()) << GetParam().line;
  EXPECT_EQ(plzustand, 0);
  const auto l = Lines();
  // The second move may appear at most once, which shows the time-out does not stream the job
  // again.
  EXPECT_LE(std::count(l.begin(), l.end(), std::string("V201,X2000,Y1000\r")), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeOutRouting,
                         testing::Values(Withheld{3, "@M0\r"}, Withheld{4, "@I176\r"}, Withheld{52, "@N\r"},
                                         Withheld{450, "@Q100,0\r"}, Withheld{608, "@M\r"}, Withheld{611, "@M\r"}),
                         qvtest::CaseIndexName);

TEST_F(RunEnd, OfflineTheRunCountsFromZeroToAHundredInHalfSeconds) {
  Job(2);
  ControllerOffline = 1;
  Start();
  // Offline the receive side would start its connection checks; the run alone is stepped.
  const auto step = [] {
    Tick += 10;
    ZustandDispatch();
  };
  // Each step advances the tick by 10 and dispatches the states once. At most five steps are
  // allowed to reach the counting state 502.
  for (int i = 0; i < 5 && plzustand != 502; ++i) step();
  ASSERT_EQ(plzustand, 502);
  const int32_t started = Tick;
  std::vector<int32_t> seen;
  // seen records each new progress value. The cap of 200 ends the loop if the run never leaves
  // ZsJobRun.
  while (CurrentZustand == ZsJobRun && seen.size() < 200) {
    step();
    if (seen.empty() || OfflineProgress != seen.back()) seen.push_back(OfflineProgress);
  }
  EXPECT_EQ(CurrentZustand, ZsIdle);
  ASSERT_EQ(seen.size(), 102u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen[100], 100);
  // 101 steps of progress at 500 ticks each is 50500. The tolerance of 20 per step is two of the
  // 10-tick steps.
  EXPECT_NEAR(Tick - started, 101 * 500, 101 * 20);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(RunEnd, AStopRecordPausesUntilContinue) {
  Move(1000, 1000, 1);
  Move(2000, 1000, 0);
  EmitStop();
  Move(3000, 1000, 0);
  Start();
  // 744 is the pause at the stop record. The move after the stop must not be sent yet, and 20
  // beats must not leave the pause.
  ASSERT_TRUE(RunUntilState(744));
  EXPECT_EQ(JobAwaitingContinue, 1);
  EXPECT_FALSE(WasSent("X3000,Y1000\r"));
  for (int i = 0; i < 20; ++i) Beat();
  EXPECT_EQ(plzustand, 744);
  RequestJobResume();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_TRUE(WasSent("X3000,Y1000\r"));
  EXPECT_EQ(JobAwaitingContinue, 0);
}

TEST_F(RunEnd, ResumeSetsTheCounterOneBelowTheSavedCommand) {
  Job(6);
  ParamTable[P::RESUME].value = 1;
  // With resume on and a saved count of 4, Continue sends "@N3", one below the saved command.
  JobCommandCount = 4;
  CommandsPerCopy = 6;
  Start();
  ASSERT_TRUE(RunUntilState(80));
  for (int i = 0; i < 5; ++i) Beat();
  EXPECT_EQ(plzustand, 80);
  RequestJobResume();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_TRUE(WasSent("@N3\r"));
  EXPECT_TRUE(protocol.Has("Resume job"));
  EXPECT_FALSE(protocol.Has("Start job"));
}

TEST_F(RunEnd, RestartRunsTheJobFromItsStart) {
  Job(6);
  ParamTable[P::RESUME].value = 1;
  JobCommandCount = 4;
  Start();
  ASSERT_TRUE(RunUntilState(80));
  RequestJobRestart();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_TRUE(protocol.Has("Restart job"));
  // Restart ignores the saved count: no "@N3" is sent and the moves are streamed from the second
  // one on.
  EXPECT_FALSE(WasSent("@N3\r"));
  EXPECT_TRUE(WasSent("V201,X2000,Y1000\r"));
}

TEST_F(RunEnd, WithResumeOffASavedCommandStartsAfresh) {
  Job(6);
  JobCommandCount = 4;
  Start();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_TRUE(protocol.Has("Start job"));
  EXPECT_FALSE(WasSent("@N3\r"));
}

}  // namespace
