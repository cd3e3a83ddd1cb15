// How many command lines a second the in-process core interprets in parameter mode: the
// lines go through the channel, one full core cycle takes every waiting line, and the
// replies are read back as the receive side would. A baseline for the link's time budget.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLink.h"
#include "core/engine/InProcessChannel.h"
#include "platform/Clock.h"

namespace {
// A controller that is always there and never moves.
class BenchLink : public NoDeviceLink {
 public:
  void InitReal() override { SetCoreConnectionState(10); }
};

BenchLink link;

void StartCore() {
  static bool started = false;
  if (started) return;
  started = true;
  qvclock::UseManualClock(0);
  char folder[] = "/tmp/quorvex-bench-XXXXXX";
  if (::mkdtemp(folder)) SetCoreFolder(folder);
  SetCoreLink(&link);
  vk_comm_open();
}

void DrainReplies() {
  while (vk_comm_avail()) benchmark::DoNotOptimize(vk_comm_getc());
}

// Puts the lines in batches that fit the reply ring, one core cycle per batch.
void RunLines(benchmark::State& state, const std::vector<std::string>& lines) {
  StartCore();
  const size_t batch = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    for (size_t i = 0; i < batch; ++i) vk_comm_puts(lines[i % lines.size()].c_str());
    qvclock::AdvanceManualClock(1);
    CoreCycle(1);
    DrainReplies();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch));
  state.SetLabel("lines");
}

void BM_ParameterSetLines(benchmark::State& state) {
  RunLines(state, {"#G5,2500\r", "#C46,2\r", "#RX,300\r", "#I5,889,7,0\r", "#E12,4000,30\r", "#ZY,800\r",
                   "#Q242,1,4,0\r", "#DX,1,5,6,7\r"});
}
BENCHMARK(BM_ParameterSetLines)->Arg(1)->Arg(16)->Arg(64);

void BM_ParameterQueries(benchmark::State& state) {
  RunLines(state, {"&G5\r", "&C46\r", "&RX\r", "&I5\r", "&E12\r", "&ZY\r", "&Q242\r", "&DX\r"});
}
BENCHMARK(BM_ParameterQueries)->Arg(1)->Arg(16)->Arg(64);

// Job-stream lines a second: straight lines and arcs streamed in mode 2, cycles run until
// the command ring is empty. The link here plans into no ring, so this is the interpreter's
// own cost per line (parsing, corner rules, arc segments).
void RunJobStream(benchmark::State& state, const std::vector<std::string>& lines) {
  StartCore();
  vk_comm_puts("@@\r");
  vk_comm_puts("@M2\r");
  qvclock::AdvanceManualClock(1);
  CoreCycle(1);
  DrainReplies();
  const size_t batch = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    for (size_t i = 0; i < batch; ++i) vk_comm_puts(lines[i % lines.size()].c_str());
    for (int guard = 0; guard < 1000000 && CommandRingCount() > 0; ++guard) {
      qvclock::AdvanceManualClock(1);
      CoreCycle(1);
    }
    DrainReplies();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch));
  state.SetLabel("lines");
}

void BM_JobStreamStraightLines(benchmark::State& state) {
  RunJobStream(state, {"V1,x100,y50\r", "x-30,y80\r", "V2,X0,Y0,Z-50\r", "z50\r"});
}
BENCHMARK(BM_JobStreamStraightLines)->Arg(64)->Arg(512);

void BM_JobStreamArcs(benchmark::State& state) {
  RunJobStream(state, {"K1,x1000,y0,P1570796\r", "K1,x0,y-1000,P-1570796\r"});
}
BENCHMARK(BM_JobStreamArcs)->Arg(16)->Arg(64);

// One core cycle with nothing to interpret: the frame's own checks.
void BM_IdleCoreCycle(benchmark::State& state) {
  StartCore();
  for (auto _ : state) {
    qvclock::AdvanceManualClock(1);
    CoreCycle(1);
  }
  DrainReplies();
}
BENCHMARK(BM_IdleCoreCycle);
}  // namespace

BENCHMARK_MAIN();
