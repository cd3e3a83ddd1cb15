// The ISEL NCP reader on a generated file of 300,000 lines: speeds, rapid and feed moves,
// relative arcs, tool changes and drilling blocks, with integer and with decimal coordinates.
#include <string>

#include "bench/ReaderBench.h"
#include "job/readers/NcpReader.h"
#include "tests/support/GeneratedJobFiles.h"
#include "ui/params/ToolCount.h"

namespace {

void BM_NcpReader(benchmark::State& state) {
  const bool decimal = state.range(0) != 0;
  const std::string path =
      qvbench::WriteJob(decimal ? "dec.ncp" : "int.ncp", qvtest::GenerateNcp(300000, 31, decimal));
  ToolCount = 10;
  ParamTable[P::KR].value = 200;
  NcpLengthFactor = decimal ? 1000.0 : 1.0;
  NcpAngleFactor = decimal ? 3600.0 : 3.6;
  qvbench::ReadWholeJob(state, path, 6);
  state.counters["chord share"] = qvbench::ChordShare();
}
BENCHMARK(BM_NcpReader)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
