#pragma once
// A job run on the real road: the job read from a file, the run's state machine on the
// heartbeat, the command channel, the in-process control core, its link and the simulated
// controller, all on the manual clock. The shipped parameter files are read; the machine is
// homed and the job loaded before a test starts it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "preview/PreviewViewState.h"
#include "run/JobRun.h"
#include "run/JobRunInputs.h"
#include "run/JobStartValues.h"
#include "run/RunControl.h"
#include "run/StepFeeder.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamFiles.h"
#include "sim/SimController.h"
#include "sim/SimRegistration.h"
#include "tests/operations/ThroughTheCore.h"
#include "tests/support/ReaderFuzz.h"
#include "tests/support/SampleFiles.h"
#include "ui/params/ToolCount.h"

class JobRunOnTheSim : public ThroughTheCore {
 protected:
  void SetUp() override {
    ThroughTheCore::SetUp();
    for (const char* f : {"QUORVEX.QVI", "QUORVEX.QVW"})
      std::filesystem::copy_file(qvtest::SourceDir() + "/resources/" + f, ExeDir + f,
                                 std::filesystem::copy_options::overwrite_existing);
    LoadParamFiles("");
    // As the main window's creation sets it from the parameters.
    ToolCount = ParamTable[P::WERK30].value ? 30 : 10;
    // Protocol lines are what the tests read; the position publication would write the store
    // on every beat.
    ParamTable[P::POSTOREGISTRY].value = 0;
  }
  void TearDown() override {
    // The end of the protocol tells what the run did.
    if (HasFailure()) {
      const auto lines = protocol.Texts();
      for (size_t i = lines.size() > 80 ? lines.size() - 80 : 0; i < lines.size(); ++i)
        std::printf("protocol: %s\n", lines[i].c_str());
      std::printf("run state %d, program state %d\n", plzustand, CurrentZustand);
    }
    FreeAllJobLists();
    delete PlottenPanel;
    PlottenPanel = nullptr;
    ThroughTheCore::TearDown();
  }
  SimController& Sim() { return *RegisteredSimController(); }

  // Connects and homes, as a fresh start of the program on the simulated machine would.
  void ConnectAndHome() {
    Connect();
    ZustandOp(PUSH, ZsHoming);
    ASSERT_TRUE(RunWhile(ZsHoming));
    ASSERT_EQ(MachineHomed, 1);
    ASSERT_TRUE(errors.empty());
    // The core's zero lies where homing left it, beside the sim's reference switch.
    for (int a = 0; a < 3; ++a) homeOffset[a] = Sim().MachinePosition(a) - MachinePosition[a];
  }
  // Reads the job file as the loader's reader path does.
  void Load(const std::string& path, int32_t format) {
    const auto run = qvtest::RunJobReader(path, format, 10000000, 60);
    ASSERT_TRUE(run.dataEnd) << path;
    DataFormat = format;
  }
  // The start command once the checks passed: the run goes on the stack.
  void Start() {
    StartWorkOffsetSlot = ActiveWorkOffset;
    RepeatRunsLeft = ParamTable[P::PRGW].value;
    ZustandOp(PUSH, ZsJobRun);
  }
  // One heartbeat with the sim's machine position sampled after it.
  void TracedBeat() {
    Beat();
    // The main window's key timer serves the run's inputs every 50 ms.
    if (CurrentZustand == ZsJobRun && timeGetTime() - lastInputPoll >= 50) {
      lastInputPoll = timeGetTime();
      PollJobRunInputs();
    }
    heldForRoom = heldForRoom || plzustand == 22;
    std::array<int32_t, 3> p{Sim().MachinePosition(0), Sim().MachinePosition(1), Sim().MachinePosition(2)};
    if (trace.empty() || trace.back() != p) trace.push_back(p);
  }
  bool RunTraced(int beats = 2000000) {
    return TraceUntil([] { return !OnStack(ZsJobRun); }, beats);
  }
  bool TraceUntil(const std::function<bool()>& done, int beats = 2000000) {
    for (int i = 0; i < beats && !done(); ++i) TracedBeat();
    return done();
  }
  static bool OnStack(int32_t state) { return qvtest::StateOnStack(state); }
  // The program's own idea of the machine position against the controller's.
  void ExpectPositionsAgree() {
    for (int a = 0; a < 3; ++a) EXPECT_EQ(MachinePosition[a] + homeOffset[a], Sim().MachinePosition(a)) << "axis " << a;
  }
  // The job's vertices in the core's coordinates, as the feeder hands them out.
  static std::vector<std::array<int32_t, 2>> JobVertices() {
    RewindJobFeed();
    std::vector<std::array<int32_t, 2>> out;
    MachineStep s;
    for (int n = 0; n < 10000000 && FetchPlotStep(s); ++n)
      if ((s.StepType == JrMove2D || s.StepType == JrMove3D) && (out.empty() || out.back() != std::array{s.StepX, s.StepY}))
        out.push_back({s.StepX, s.StepY});
    RewindJobFeed();
    return out;
  }
  // The traced XY point in the core's coordinates.
  std::array<int32_t, 2> TracedXY(size_t i) const {
    return {trace[i][0] - homeOffset[0], trace[i][1] - homeOffset[1]};
  }

  std::vector<std::array<int32_t, 3>> trace;
  int32_t homeOffset[3] = {0, 0, 0};
  uint32_t lastInputPoll = 0;
  // The stream was held while the controller had no room.
  bool heldForRoom = false;
};
