// The own data format's reader on a generated file shaped like the 2D CAM's output: long runs
// of cuts between moves, tool lines and comments, one million lines.
#include <string>

#include "bench/ReaderBench.h"
#include "job/JobRecordPool.h"
#include "job/JobRecords.h"
#include "ui/params/ToolCount.h"

namespace {

const std::string& CamShapedJob() {
  static const std::string path = [] {
    std::string s = "* QUORVEX DATA\r\n* 15.12.2026   10:52:00\r\n* contour engine\r\n";
    s.reserve(24u << 20);
    int line = 3, tool = 1;
    while (line < 1000000) {
      if (line % 50000 == 3) s += "T " + std::to_string(tool++ % 10 + 1) + "\r\n", ++line;
      if (line % 20000 == 7) s += "* contour " + std::to_string(line) + "\r\n", ++line;
      s += "M " + std::to_string(line * 7 % 400000) + " " + std::to_string(line * 13 % 300000) + "\r\n";
      ++line;
      for (int k = 0; k < 40 && line < 1000000; ++k, ++line)
        s += "L " + std::to_string((line * 37) % 400000) + " " + std::to_string((line * 91) % 300000 - 150000) + "\r\n";
    }
    s += "T 0\r\n";
    return qvbench::WriteJob("cam.opt", s);
  }();
  return path;
}

void BM_OptReader(benchmark::State& state) {
  ToolCount = 10;
  qvbench::ReadWholeJob(state, CamShapedJob(), 9);
}
BENCHMARK(BM_OptReader)->Unit(benchmark::kMillisecond);

// Run alone (--benchmark_filter=BM_OptJobMemory) so that the process is fresh.
void BM_OptJobMemory(benchmark::State& state) {
  ToolCount = 10;
  const std::string& path = CamShapedJob();
  const int64_t before = qvbench::ResidentBytes();
  qvbench::ReadWholeJob(state, path, 9);
  const int64_t after = qvbench::ResidentBytes();
  state.counters["resident MB"] = static_cast<double>(after) / (1 << 20);
  state.counters["bytes/record"] =
      LiveJobRecords() > 0 ? static_cast<double>(after - before) / static_cast<double>(LiveJobRecords()) : 0;
  state.counters["records"] = static_cast<double>(LiveJobRecords());
}
BENCHMARK(BM_OptJobMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
