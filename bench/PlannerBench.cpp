// The planner's throughput: motion blocks queued per second for straight moves of two,
// three and four axes, from the first step to the block ring.
#include <benchmark/benchmark.h>

#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/SpeedPlanning.h"
#include "platform/Clock.h"

namespace {

void BM_PlanStraightMoves(benchmark::State& state) {
  qvclock::UseManualClock(1000);
  AllocateLinkWorkArea();
  ResetLinkState();
  CoreLinkMode.store(2);
  CoreParamTable[CP_RES12].value = 1;
  SpeedProfile[0].speed = 8000;
  SpeedProfile[0].prepared = 0;
  const int axes = static_cast<int>(state.range(0));
  int64_t blocks = 0;
  int direction = 1;
  for (auto _ : state) {
    int32_t c[4] = {1000 * direction, 600 * direction, axes >= 3 ? -300 * direction : 0,
                    axes >= 4 ? 150 * direction : 0};
    direction = -direction;
    const int32_t before = pAppPtr->inzeiger;
    PlanLinearMoveSpeed(c[0], c[1], c[2], c[3], 1);
    blocks += (pAppPtr->inzeiger - before) & kBlockRingMask;
    // The link has sent and released everything.
    pAppPtr->outzeiger = pAppPtr->outUSB = pAppPtr->inzeiger;
    pAppPtr->bufcnt = 0;
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(blocks);
  state.counters["blocks_per_s"] = benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kIsRate);
  FreeLinkWorkArea();
}
BENCHMARK(BM_PlanStraightMoves)->Arg(2)->Arg(3)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
