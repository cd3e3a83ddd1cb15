// The G-code reader on a generated job of one million lines as CAM programs write them: tool
// changes with T M6 and M3 S, rapids and plunges, about 55 % modal "X Y" lines, 26 % G1 lines,
// 18 % arcs with I and J (radius 0.5 to 15 mm, sweep 0.2 to 3 rad) and comment lines.
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/ReaderBench.h"
#include "job/JobRecordPool.h"
#include "ui/params/ToolCount.h"

namespace {

const std::string& MillingJob() {
  static const std::string path = [] {
    std::string s = "%\n";
    s.reserve(40u << 20);
    uint32_t seed = 28;
    auto unit = [&seed] {
      // Linear congruential step with a fixed seed, so every run generates the same file.
      seed = seed * 1103515245u + 12345u;
      // Takes 16 bits from bits 8–23 and scales them into [0, 1).
      return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    };
    double x = 0, y = 0;
    char b[160];
    auto line = [&](const char* text) {
      s += text;
      s += '\n';
    };
    auto xy = [&](bool withG) {
      x += (unit() - 0.5) * 20;
      y += (unit() - 0.5) * 20;
      // 30 % of G1 lines also carry a depth between 0 and -3.
      if (withG && unit() < 0.3)
        std::snprintf(b, sizeof b, "G1 X%.3f Y%.3f Z%.3f", x, y, -unit() * 3);
      else
        std::snprintf(b, sizeof b, "%sX%.3f Y%.3f", withG ? "G1 " : "", x, y);
      line(b);
    };
    int lines = 1, tool = 1;
    while (lines < 999990) {
      // Each loop adds 5 to 8 lines. A jump of 7 or 8 can skip the six-line window, so not every
      // 20000-line band gets a tool change.
      if (lines % 20000 < 6) {
        // tool starts at 1, so the first change is T2, cycling through T2…T8, T1.
        std::snprintf(b, sizeof b, "T%d M6", tool++ % 8 + 1);
        line(b);
        line("M3 S12000");
        std::snprintf(b, sizeof b, "G0 X%.3f Y%.3f Z5", x, y);
        line(b);
        line("G1 Z-1 F300");
        lines += 4;
      }
      const double r = 0.5 + unit() * 14.5, sweep = 0.2 + unit() * 2.8, a0 = unit() * 6.283;
      const bool cw = unit() < 0.5;
      const double cx = x - r * std::cos(a0), cy = y - r * std::sin(a0);
      const double a1 = cw ? a0 - sweep : a0 + sweep;
      const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
      std::snprintf(b, sizeof b, "G%d X%.3f Y%.3f I%.3f J%.3f", cw ? 2 : 3, ex, ey, cx - x, cy - y);
      line(b);
      x = ex, y = ey;
      xy(true);
      for (int k = 0; k < 3; ++k) xy(false);
      lines += 5;
      if (unit() < 0.444) xy(true), ++lines;
      if (unit() < 0.056) xy(false), ++lines;
      if (unit() < 0.05) line("(contour pass)"), ++lines;
    }
    line("M5");
    line("M30");
    line("%");
    return qvbench::WriteJob("mill.nc", s);
  }();
  return path;
}

void Report(benchmark::State& state) {
  int64_t segments = 0, inArc = 0;
  for (const JobRecord* r = JobList; r; r = r->Next) {
    // Records between a type-11 and the next type-12 record in the low byte are counted as
    // segments.
    const uint32_t t = r->TypeWord & 0xFF;
    if (t == 11) inArc = 1;
    else if (t == 12) inArc = 0;
    else if (inArc) ++segments;
  }
  state.counters["segment share"] = JobRecordCount ? static_cast<double>(segments) / JobRecordCount : 0;
  state.counters["records"] = static_cast<double>(JobRecordCount);
}

void BM_GCodeReader(benchmark::State& state) {
  ToolCount = 10;
  qvbench::ReadWholeJob(state, MillingJob(), 3);
  Report(state);
}
BENCHMARK(BM_GCodeReader)->Unit(benchmark::kMillisecond);

// Run alone (--benchmark_filter=BM_GCodeJobMemory) so that the process is fresh.
void BM_GCodeJobMemory(benchmark::State& state) {
  ToolCount = 10;
  const std::string& path = MillingJob();
  const int64_t before = qvbench::ResidentBytes();
  qvbench::ReadWholeJob(state, path, 3);
  const int64_t after = qvbench::ResidentBytes();
  Report(state);
  state.counters["peak resident MB"] = static_cast<double>(qvbench::PeakResidentBytes()) / (1 << 20);
  // The resident growth covers everything the read allocated, divided by the live record count.
  state.counters["bytes/record"] =
      LiveJobRecords() > 0 ? static_cast<double>(after - before) / static_cast<double>(LiveJobRecords()) : 0;
}
// One iteration so that before and after bracket a single read.
BENCHMARK(BM_GCodeJobMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
