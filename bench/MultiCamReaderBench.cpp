// The MultiCAM reader on a generated three-coordinate file of about a million points: pen-up
// moves, long pen-down lists, depth, lift and feed changes, and now and then a circle.
#include <string>

#include "bench/ReaderBench.h"
#include "tests/support/GeneratedJobFiles.h"
#include "ui/params/ToolCount.h"

namespace {

void BM_MultiCamReader(benchmark::State& state) {
  static const std::string path = qvbench::WriteJob("job3d.plt", qvtest::GenerateMultiCam3D(1000000, 30));
  ToolCount = 10;
  ParamTable[P::MA].value = 3;
  ParamTable[P::KR].value = 200;
  ParamTable[P::TLIFT].value = 10000;
  qvbench::ReadWholeJob(state, path, 4);
  state.counters["chord share"] = qvbench::ChordShare();
}
BENCHMARK(BM_MultiCamReader)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
