// The plotter-file reader on a generated file of one million coordinate pairs: pen-up moves,
// pen-down runs of many pairs and of one pair, pen changes, and about 0.2 % circles and as
// many arcs. The post-passes on the job read are timed beside it.
#include <string>

#include "bench/ReaderBench.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "ui/params/ToolCount.h"

namespace {

const std::string& PlotterJob() {
  static const std::string path = [] {
    std::string s = "IN;SP1;";
    s.reserve(16u << 20);
    uint32_t seed = 15;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 40000; };
    int pairs = 0;
    while (pairs < 1000000) {
      s += "PU" + std::to_string(next()) + "," + std::to_string(next()) + ";";
      ++pairs;
      if (pairs % 500 == 0) s += "CI" + std::to_string(20 + next() % 1981) + ";";
      if (pairs % 500 == 250) s += "AA" + std::to_string(next()) + "," + std::to_string(next()) + ",90;";
      if (pairs % 20000 == 0) s += "SP" + std::to_string(pairs / 20000 % 8 + 1) + ";";
      const int run = (pairs % 3 == 0) ? 1 : 20;
      s += "PD";
      for (int k = 0; k < run; ++k, ++pairs) s += (k ? "," : "") + std::to_string(next()) + "," + std::to_string(next());
      s += ";";
    }
    s += "PU;SP0;";
    return qvbench::WriteJob("plot.plt", s);
  }();
  return path;
}

void BM_HpglReader(benchmark::State& state) {
  ToolCount = 10;
  ParamTable[P::MA].value = 1;
  qvbench::ReadWholeJob(state, PlotterJob(), 0);
  state.counters["chord share"] = qvbench::ChordShare();
}
BENCHMARK(BM_HpglReader)->Unit(benchmark::kMillisecond);

void BM_HpglPostPasses(benchmark::State& state) {
  ToolCount = 10;
  ParamTable[P::MA].value = 1;
  ParamTable[P::CVMIN].value = 5;
  ParamTable[P::PA00].value = 1;
  for (auto _ : state) {
    state.PauseTiming();
    JobFileName = PlotterJob();
    ParamTable[P::SP].value = 0;
    SelectJobParser();
    OpenJobFile(JobFileName, 0);
    JobReaderInit();
    while (!JobLoadAbort && JobReaderStep()) {
    }
    state.ResumeTiming();
    MergeShortMoves();
    ScaleJobPower();
    DropLeadingUpMoves();
    PlaceJobOrigin();
  }
}
BENCHMARK(BM_HpglPostPasses)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
