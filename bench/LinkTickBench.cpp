// The link tick's cost per timer period while a dense sequence of short moves streams to
// the simulated controller: median and 99.9th percentile of one tick, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkTick.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/SpeedPlanning.h"
#include "core/engine/UsbLink.h"
#include "platform/Clock.h"
#include "platform/DeviceSelection.h"
#include "platform/ProgramPaths.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"

namespace {

void BM_LinkTickStreamingShortMoves(benchmark::State& state) {
  // The manual clock starts at 1000 and moves one unit per iteration, so the run never depends on
  // wall time.
  qvclock::UseManualClock(1000);
  char folder[] = "/tmp/quorvex-bench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  SetCoreFolder(std::string(folder) + "/");
  SimController sim;
  SimFtDriver driver(sim);
  // The simulated driver must be installed before the link is set and the channel is opened.
  UseFtDriver(&driver);
  SetCoreLink(&ControllerLink());
  vk_comm_open();
  CoreParamTable[CP_RES12].value = 1;
  SpeedProfile[0].speed = 8000;
  SpeedProfile[0].prepared = 0;

  int32_t counts[4] = {0, 0, 0, 0};
  int direction = 1;
  std::vector<double> samples;
  samples.reserve(1 << 20);
  for (auto _ : state) {
    qvclock::AdvanceManualClock(1);
    // The core keeps the ring fed with short moves of a few steps each.
    for (int m = 0; m < 4 && QueuedBlockCount() < 20000; ++m) {
      // A new move of 7 and -3 steps starts only when both counts are zero, with its sign flipped
      // each time: 7,-3 then -7,3. Otherwise the planner is called with 0 as the last argument.
      if (counts[0] == 0 && counts[1] == 0) {
        counts[0] = 7 * direction;
        counts[1] = -3 * direction;
        direction = -direction;
        PlanLinearMoveSpeed(counts[0], counts[1], counts[2], counts[3], 1);
      } else {
        PlanLinearMoveSpeed(counts[0], counts[1], counts[2], counts[3], 0);
      }
    }
    // Only LinkTick is timed. The manual time given to the framework leaves the planning above out
    // of the figures.
    const auto start = std::chrono::steady_clock::now();
    LinkTick(1);
    const auto end = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(end - start).count();
    samples.push_back(us);
    state.SetIterationTime(us / 1e6);
  }
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) {
    state.counters["median_us"] = samples[samples.size() / 2];
    // With 20000 samples the index is 19980 and the median index is 10000. min keeps the index
    // inside the vector.
    state.counters["p99.9_us"] = samples[std::min(samples.size() - 1, samples.size() * 999 / 1000)];
    state.counters["max_us"] = samples.back();
  }
  state.counters["packets"] = static_cast<double>(sim.Journal().size());
  // Teardown undoes the setup, leaving no driver or link installed.
  vk_comm_close();
  UseFtDriver(nullptr);
  SetCoreLink(nullptr);
}
BENCHMARK(BM_LinkTickStreamingShortMoves)->UseManualTime()->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
