// Jobs run through the whole chain against the simulated controller on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/support/JobRunOnTheSim.h"

namespace {

using Vertex = std::array<int32_t, 2>;

double Distance(const Vertex& p, const Vertex& a, const Vertex& b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double len = dx * dx + dy * dy;
  double t = len > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

class JobRunOnTheMachine : public JobRunOnTheSim {
 protected:
  void SetUp() override {
    JobRunOnTheSim::SetUp();
    if (!std::filesystem::is_directory(qvtest::SampleFolder("hpgl"))) GTEST_SKIP() << "no hpgl samples";
    if (!coreLines.empty()) {
      std::ofstream file(ExeDir + "resources/WVELKOR.SYS", std::ios::app | std::ios::binary);
      file << coreLines;
    }
    ConnectAndHome();
    Load(qvtest::SampleFolder("hpgl") + "/gcodeplot_test_inkscape_style.hpgl", 0);
    path = JobVertices();
    ASSERT_GT(path.size(), 100u);
    from = {MachinePosition[0], MachinePosition[1]};
  }
  // How many of the path's vertices from first on the trace reaches in order, from point at.
  size_t ReachedInOrder(size_t first, size_t at, double tol) const {
    size_t next = first;
    for (size_t i = at; i < trace.size() && next < path.size(); ++i) {
      const Vertex p = TracedXY(i);
      while (next < path.size() && std::hypot(p[0] - path[next][0], p[1] - path[next][1]) <= tol) ++next;
    }
    return next;
  }
  // Runs until a third of the job's commands ran, then stops the run as the Stop button does.
  void StopAThirdIn() {
    Start();
    ASSERT_TRUE(TraceUntil([] { return CurrentNcLine > 130; }));
    CancelJob();
    ASSERT_TRUE(RunTraced());
  }
  // The machine stands: nothing moves over a second of beats.
  void ExpectStanding() {
    const size_t before = trace.size();
    for (int i = 0; i < 1000; ++i) TracedBeat();
    EXPECT_EQ(trace.size(), before);
  }
  // Runs until the controller executed this many commands.
  void RunTill(int32_t commands) {
    Start();
    ASSERT_TRUE(TraceUntil([commands] { return CurrentNcLine > commands; }));
  }
  bool Shown(int32_t error) const { return std::find(errors.begin(), errors.end(), error) != errors.end(); }

  std::vector<Vertex> path;
  Vertex from{0, 0};
  // Lines added to the core file before the program connects.
  std::string coreLines;

  // Each vertex is reached in order, and no traced point lies farther from the path than tol.
  // The controller runs each move packet as a straight line of whole steps and the corner
  // adaptation changes only the speed at a corner, never the path: the stray is the
  // rounding of a packet's steps, a few micrometres at one step per micrometre.
  void ExpectTraceFollows(const std::vector<Vertex>& path, Vertex from, double tol) {
    std::vector<Vertex> poly{from};
    poly.insert(poly.end(), path.begin(), path.end());
    size_t seg = 0;
    double worst = 0;
    size_t reached = 1;
    for (size_t i = 0; i < trace.size(); ++i) {
      const Vertex p = TracedXY(i);
      // The nearest of the segments from the current one on (the path never jumps back).
      double best = 1e18;
      size_t bestSeg = seg;
      for (size_t k = seg; k + 1 < poly.size() && k < seg + 4; ++k) {
        const double d = Distance(p, poly[k], poly[k + 1]);
        if (d < best) best = d, bestSeg = k;
      }
      seg = bestSeg;
      worst = std::max(worst, best);
      while (reached < poly.size() && std::hypot(p[0] - poly[reached][0], p[1] - poly[reached][1]) <= tol &&
             reached <= seg + 1)
        ++reached;
    }
    EXPECT_LE(worst, tol);
    EXPECT_EQ(reached, poly.size()) << "first vertex not reached: " << reached;
  }
};

TEST_F(JobRunOnTheMachine, AnHpglSampleRunsToItsEndAlongItsPath) {
  Start();
  ASSERT_TRUE(RunTraced());
  EXPECT_TRUE(errors.empty());
  ExpectTraceFollows(path, from, 5.0);
  EXPECT_EQ(TracedXY(trace.size() - 1), path.back());
  ExpectPositionsAgree();
  EXPECT_TRUE(protocol.Has("Start job"));
  EXPECT_TRUE(protocol.Has("End job"));
}

TEST_F(JobRunOnTheMachine, StopSavesTheControllersCountAndTheResumeRunsTheRest) {
  ParamTable[P::RESUME].value = 1;
  StopAThirdIn();
  ExpectStanding();
  ExpectPositionsAgree();
  const size_t reached = ReachedInOrder(0, 0, 5.0);
  ASSERT_LT(reached, path.size());
  ASSERT_GT(JobCommandCount, 130);
  EXPECT_TRUE(protocol.Has("Saved command = " + std::to_string(JobCommandCount)));

  const size_t second = trace.size();
  Start();
  ASSERT_TRUE(TraceUntil([] { return plzustand == 80; }));
  for (int i = 0; i < 200; ++i) TracedBeat();
  EXPECT_EQ(plzustand, 80);  // waits for Continue
  EXPECT_EQ(trace.size(), second);
  RequestJobResume();
  ASSERT_TRUE(RunTraced());
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(protocol.Has("Resume job"));
  EXPECT_EQ(ReachedInOrder(reached, second, 5.0), path.size());
  // The resume starts near where the stop left off, not at the job's start.
  EXPECT_LT(ReachedInOrder(0, second, 5.0), path.size());
  ExpectPositionsAgree();
}

TEST_F(JobRunOnTheMachine, RestartAfterAStopRunsTheWholeJob) {
  ParamTable[P::RESUME].value = 1;
  StopAThirdIn();
  const size_t second = trace.size();
  Start();
  ASSERT_TRUE(TraceUntil([] { return plzustand == 80; }));
  RequestJobRestart();
  ASSERT_TRUE(RunTraced());
  EXPECT_TRUE(protocol.Has("Restart job"));
  EXPECT_EQ(ReachedInOrder(0, second, 5.0), path.size());
  ExpectPositionsAgree();
}

TEST_F(JobRunOnTheMachine, TheStopInputAtTheControllerCancelsTheRun) {
  Start();
  ASSERT_TRUE(TraceUntil([] { return CurrentNcLine > 50; }));
  Sim().ForceInput(Sim().Settings().stopBit, 1);
  ASSERT_TRUE(RunTraced(200000));
  Sim().ForceInput(Sim().Settings().stopBit, -1);
  EXPECT_TRUE(protocol.Has("Stop vom Controller, Keypad oder Eingang"));
  EXPECT_LT(ReachedInOrder(0, 0, 5.0), path.size());
  EXPECT_EQ(JobCommandCount, CurrentNcLine);
  ExpectStanding();
  ExpectPositionsAgree();
}

TEST_F(JobRunOnTheMachine, TheGuardOpenedAtTheControllerStopsTheRunWithError12) {
  RunTill(50);
  Sim().ForceInput(Sim().Settings().guardBit, 1);
  ASSERT_TRUE(RunTraced(200000));
  EXPECT_TRUE(Shown(12));
  EXPECT_LT(ReachedInOrder(0, 0, 5.0), path.size());
  ExpectStanding();
  Sim().ForceInput(Sim().Settings().guardBit, -1);
  ExpectPositionsAgree();
}

// A controller that goes silent mid-job: the run must not end as if the job were done.
TEST_F(JobRunOnTheMachine, AControllerThatGoesSilentEndsTheRunWithTheWatchdogError) {
  RunTill(50);
  Sim().SetSilent(true);
  const bool ended = RunTraced(20000);
  Sim().SetSilent(false);
  ASSERT_TRUE(ended) << "run state " << plzustand;
  // The error path: the recovery ran and the watchdog's error shows.
  EXPECT_TRUE(protocol.Has("@Q107,0")) << testing::PrintToString(errors);
  EXPECT_TRUE(Shown(603)) << testing::PrintToString(errors);
}

// The X limit switch on a free controller line.
class JobRunHittingALimit : public JobRunOnTheMachine {
 protected:
  static constexpr int kLimitLine = 9;
  void SetUp() override {
    coreLines = "I229=002h,3,0\r\n";
    JobRunOnTheMachine::SetUp();
  }
};

TEST_F(JobRunHittingALimit, TheRecoveryRunsAndTheMachineLosesItsReference) {
  RunTill(50);
  Sim().ForceInput(kLimitLine, 1);
  ASSERT_TRUE(RunTraced(200000));
  Sim().ForceInput(kLimitLine, -1);
  // The errors of the limit switches: 32..40 for one end, 62 for the switch of both ends.
  EXPECT_TRUE(Shown(232) || Shown(233) || Shown(262)) << testing::PrintToString(errors);
  EXPECT_EQ(MachineHomed, 0);
  EXPECT_LT(ReachedInOrder(0, 0, 5.0), path.size());
  ExpectStanding();
  ExpectPositionsAgree();
}

// A zigzag of millimetre steps: more lines than the controller plans ahead and the command
// ring holds together.
TEST_F(JobRunOnTheMachine, ALongJobHoldsTheStreamUntilTheControllerHasRoom) {
  std::string job = "IN;SP1;PU0,0;PD";
  for (int i = 1; i <= 9000; ++i) job += (i > 1 ? "," : "") + std::to_string(i * 40 % 320000) + "," + std::to_string(i % 2 * 40);
  job += ";PU0,0;";
  FreeAllJobLists();
  Load(qvtest::WriteFile(qvtest::MakeTempDir("long") + "zigzag.plt", job), 0);
  path = JobVertices();
  Start();
  ASSERT_TRUE(RunTraced(5000000));
  EXPECT_TRUE(heldForRoom);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ReachedInOrder(0, 0, 5.0), path.size());
  ExpectPositionsAgree();
}

}  // namespace

namespace {
// "Start ab..." at 50 %: the run seeks into the job and draws only its second half.
TEST_F(JobRunOnTheMachine, StartFromHalfWayRunsTheSecondHalfOnly) {
  for (const char* sample : {"gcodeplot_test_inkscape_style.hpgl", "ezhpgl_linework.hpgl"}) {
    SCOPED_TRACE(sample);
    FreeAllJobLists();
    Load(qvtest::SampleFolder("hpgl") + "/" + sample, 0);
    path = JobVertices();
    trace.clear();
    StartFromMode = 1;
    StartFromValue = 5000;
    Start();
    const bool ended = RunTraced(400000);
    StartFromMode = 0;
    ASSERT_TRUE(ended) << "run state " << plzustand;
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(protocol.Has("Start from... (1) : 5000"));
    EXPECT_LT(ReachedInOrder(0, 0, 5.0), path.size() / 4);
    EXPECT_EQ(ReachedInOrder(path.size() * 3 / 4, 0, 5.0), path.size());
    EXPECT_EQ(TracedXY(trace.size() - 1), path.back());
  }
}
}  // namespace

namespace {
// A MultiCAM job with three coordinates runs in its own record loop: the machine plunges, draws
// the rectangle of the file (4 by 3) and ends.
TEST_F(JobRunOnTheSim, AMultiCamJobRunsItsRectangleOnTheController) {
  ConnectAndHome();
  const std::string job =
      "IN;ZZ1;SP1;ZU5000;ZD-1000;SF20,5;PU;PA1000,1000,0;PD;"
      "PA5000,1000,-500,5000,4000,-500,1000,4000,-500,1000,1000,-500;PU;SP0;";
  Load(qvtest::WriteFile(qvtest::MakeTempDir("mcam") + "rect.plt", job), 4);
  const int32_t z0 = Sim().MachinePosition(2);
  Start();
  ASSERT_TRUE(RunTraced(400000)) << "run state " << plzustand;
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(protocol.Has("End job"));
  int32_t lowZ = z0;
  for (const auto& p : trace) lowZ = std::min(lowZ, p[2]);
  ASSERT_LT(lowZ, z0);
  // The drawn part: from the rectangle's first corner, where the job also ends, on.
  const std::array<int32_t, 2> corner{MachinePosition[0], MachinePosition[1]};
  size_t first = 0;
  while (first < trace.size() && TracedXY(first) != corner) ++first;
  ASSERT_LT(first, trace.size());
  int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  for (size_t i = first; i < trace.size(); ++i) {
    const auto p = TracedXY(i);
    minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]), minY = std::min(minY, p[1]), maxY = std::max(maxY, p[1]);
  }
  EXPECT_EQ(minX, corner[0]);
  EXPECT_EQ(minY, corner[1]);
  ASSERT_GT(maxY - minY, 0);
  EXPECT_NEAR(static_cast<double>(maxX - minX) / (maxY - minY), 4.0 / 3.0, 0.01);
  ExpectPositionsAgree();
}
}  // namespace
