/*
 * Drives a job run against the played controller and checks how override and torch-height requests
 * become "@O", "@C" and "@GZ" lines. Each test builds a job with Job, starts it and waits for a
 * running state. It then sets the globals the run reads and posts JobOverrideRequest. Request
 * keeps only the lines the request caused, so the parameterized rows can pair a request and
 * starting values with the expected lines and values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "run/RunControl.h"
#include "settings/PrintMode.h"
#include "tests/run/JobRunPlayed.h"

namespace {

class Override : public JobRunPlayed {
 protected:
  // One rapid move to (1000, 1000), then moves-1 work moves 100 apart along X; with 400 moves the
  // last one ends at X40900.
  void Job(int moves) {
    Move(1000, 1000, 1);
    for (int i = 1; i < moves; ++i) Move(1000 + 100 * i, 1000, 0);
  }
  bool RunUntilState(int32_t s, int beats = 3000) {
    return RunUntil([s] { return plzustand == s; }, beats);
  }
  // Sends one request from the given state of a running job and returns the lines of 700.
  std::vector<std::string> Request(int32_t request) {
    sent.clear();
    JobOverrideRequest = request;
    // Done once the run has left the override states 700 and 701 and cleared the request; 200
    // beats bound the wait.
    EXPECT_TRUE(RunUntil([] { return plzustand != 700 && plzustand != 701 && JobOverrideRequest == 0; }, 200));
    std::vector<std::string> out;
    for (const std::string& l : Lines())
      if (l.rfind("@O", 0) == 0 || l.rfind("@C", 0) == 0 || l.rfind("@GZ", 0) == 0) out.push_back(l);
    return out;
  }
};

// One row: the overrides before, the request, the lines expected, and the overrides after. In the
// rows, a request of ±1 steps the feed and ±2 steps the spindle by 5, a value of 100 goes out as
// 0, and an inverted spindle of 145 goes out as @C55.
struct OverrideCase {
  int32_t feed, spindle;
  uint8_t inverted;
  int32_t request;
  std::vector<std::string> lines;
  int32_t feedAfter, spindleAfter;
};

class OverrideEdges : public Override, public testing::WithParamInterface<OverrideCase> {};

TEST_P(OverrideEdges, StepAndSendTheOverride) {
  const OverrideCase& c = GetParam();
  Job(400);
  ParamTable[P::OVRRESET].value = 1;
  InvertSpindleOverride(c.inverted != 0);
  Start();
  ASSERT_TRUE(RunUntil([] { return plzustand >= 100 && plzustand <= 112; }));
  FeedOverride = c.feed;
  SpindleOverride = c.spindle;
  EXPECT_EQ(Request(c.request), c.lines);
  EXPECT_EQ(FeedOverride, c.feedAfter);
  EXPECT_EQ(SpindleOverride, c.spindleAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverrideEdges,
    testing::Values(OverrideCase{200, 100, 0, 1, {"@O200\r"}, 200, 100}, OverrideCase{95, 100, 0, 1, {"@O0\r"}, 100, 100},
                    OverrideCase{10, 100, 0, -1, {"@O10\r"}, 10, 100},
                    OverrideCase{100, 95, 1, 2, {"@C0\r"}, 100, 100},
                    OverrideCase{100, 150, 1, -2, {"@C55\r"}, 100, 145},
                    OverrideCase{100, 120, 0, 2, {"@C125\r"}, 100, 125}),
    qvtest::CaseIndexName);

TEST_F(Override, WhileTheBufferIsFullTheStreamHoldsButOverridesAreServed) {
  Job(400);
  Start();
  ASSERT_TRUE(RunUntil([] { return plzustand >= 100 && plzustand <= 112; }));
  // Plays the controller's XOFF: the run moves to state 22 and holds the stream.
  XoffReceived = 1;
  ASSERT_TRUE(RunUntilState(22, 100));
  sent.clear();
  JobOverrideRequest = 1;
  for (int i = 0; i < 40; ++i) Beat();
  // The override is still served: feed 100 plus one step goes out as @O105, along with a count
  // query.
  EXPECT_TRUE(WasSent("@O105\r"));
  EXPECT_TRUE(WasSent("@N\r"));
  EXPECT_TRUE(plzustand == 22 || plzustand == 23) << plzustand;
  // While XOFF holds, only "@" lines may leave and no stream line.
  for (const std::string& l : Lines()) EXPECT_TRUE(l[0] == '@') << l;
  XonReceived = 1;
  ASSERT_TRUE(RunWhile(ZsJobRun, 20000));
  // After XON the stream resumes and reaches the job's last move, 1000 + 100 × 399 = 40900.
  EXPECT_TRUE(WasSent("X40900,Y1000\r"));
}

struct CorrectionCase {
  int32_t request, correction, variant;
  std::vector<std::string> lines;
};

class TorchHeightLines : public Override, public testing::WithParamInterface<CorrectionCase> {};

// The torch-height requests become "@GZ" lines on a controller of variant 0 only, and a
// correction of 0 moves nothing.
TEST_P(TorchHeightLines, FollowTheRequestAndTheCorrection) {
  const CorrectionCase& c = GetParam();
  Job(400);
  Start();
  ASSERT_TRUE(RunUntil([] { return plzustand >= 100 && plzustand <= 112; }));
  ControllerVariant = c.variant;
  ThcCorrection = c.correction;
  EXPECT_EQ(Request(c.request), c.lines);
}

// Request 10 sends @GZ0 even with a zero correction, while ±3 with a zero correction sends
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, TorchHeightLines,
                         testing::Values(CorrectionCase{3, 25, 0, {"@GZ25\r"}}, CorrectionCase{-3, 25, 0, {"@GZ-25\r"}},
                                         CorrectionCase{3, 0, 0, {}}, CorrectionCase{-3, 0, 0, {}},
                                         CorrectionCase{10, 0, 0, {"@GZ0\r"}}, CorrectionCase{3, 25, 1, {}}),
                         qvtest::CaseIndexName);

TEST_F(Override, TheFourthAxisJogStartsOnlyFromAResumeAndStopsAtTheResumePoint) {
  Printing3DActive = 1;
  ParamTable[P::RESUME].value = 1;
  ParamTable[P::X4GM2].value = 700;
  Job(4);
  // With RESUME on, a nonzero saved count makes the start wait in state 80.
  JobCommandCount = 3;
  ResumeU = 1234;
  Start();
  ASSERT_TRUE(RunUntilState(80));
  SpindleButtonHold(1);
  ASSERT_TRUE(RunUntilState(805, 50));
  // Holding the button jogs the fourth axis; the 700 comes from X4GM2.
  for (const char* l : {"@M0\r", "#G87,700\r", "@M1\r", "$E87,u9999999\r"}) EXPECT_TRUE(WasSent(l)) << l;
  sent.clear();
  SpindleButtonHold(0);
  ASSERT_TRUE(RunUntilState(80, 100));
  // Releasing ends the jog and sets the axis back to ResumeU (1234) before the wait resumes.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"@B\r", "@X\r", "@M0\r", "#PU,1234\r", "@M2\r"}));
  Printing3DActive = 0;
  CancelJob();
  RunWhile(ZsJobRun);
}

}  // namespace
