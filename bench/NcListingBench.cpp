// The job-text listing of a generated one-million-line G-code file: time per file, and the
// bytes the listing holds per listed line (the text itself and the line starts).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "job/JobRecords.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/NcListing.h"
#include "ui/main/Quorvex.h"

namespace {
// Created in main because the benchmark reads the listing held by the window.
TQuorvex* window = nullptr;

std::string WriteJob(int lines) {
  char tmpl[] = "/tmp/qv-listing-bench-XXXXXX";
  const std::string path = std::string(::mkdtemp(tmpl)) + "/mill.nc";
  std::string s;
  s.reserve(static_cast<size_t>(lines) * 24);
  char b[64];
  for (int i = 0; i < lines; ++i) {
    // Each line is about 24 bytes with CRLF. i = 1 gives "G1 X1.001 Y7.013\r\n".
    std::snprintf(b, sizeof b, "G1 X%d.%03d Y%d.%03d\r\n", i % 400, i % 1000, (i * 7) % 300, (i * 13) % 1000);
    s += b;
  }
  std::ofstream(path, std::ios::binary) << s;
  return path;
}

void BM_NcListing(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  JobFileName = WriteJob(lines);
  const auto fileBytes = std::filesystem::file_size(JobFileName);
  ParamTable[P::NONCWIN].value = 0;
  for (auto _ : state) {
    JobSourceLine = lines;  // as the reader leaves it
    // Both values are set anew before every load, so each iteration starts from the same state.
    NcListingPending = 1;
    LoadNcListing();
  }
  const double held = static_cast<double>(window->NcLines.BytesHeld());
  state.counters["lines"] = static_cast<double>(window->NcLines.size());
  // Compared with the file's own bytes per line in the next counter.
  state.counters["bytes/line"] = held / lines;
  state.counters["file bytes/line"] = static_cast<double>(fileBytes) / lines;
  state.SetBytesProcessed(static_cast<int64_t>(fileBytes) * state.iterations());
  std::filesystem::remove_all(std::filesystem::path(JobFileName).parent_path());
}
BENCHMARK(BM_NcListing)->Arg(1000000)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  // The QApplication must exist before the window widget is built.
  QApplication app(argc, argv);
  window = new TQuorvex();
  // The timer is stopped and the state stack popped to idle, so nothing else runs between the
  // timed loads.
  window->SystemTimer->SetEnabled(false);
  while (CurrentZustand != ZsIdle) ZustandOp(POP, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete window;
  return 0;
}
