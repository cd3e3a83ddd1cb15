// Loading QUORVEX.QVI: lines per second for generated files of growing size. Each line names
// a numeric parameter in turn, so every line costs a key lookup; a load that stays linear
// keeps the rate flat as the file grows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ProgramGlobals.h"
#include "platform/TextFile.h"
#include "settings/ParamFileLine.h"
#include "settings/ParamFiles.h"
#include "settings/ParamTable.h"

namespace {

std::string WriteParamFile(int64_t lines) {
  char tmpl[] = "/tmp/qv-param-bench-XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  ExeDir = dir;
  ExePath = dir + "QUORVEX";
  std::string text;
  text.reserve(static_cast<size_t>(lines) * 20);
  int n = 0;
  for (int64_t i = 0; i < lines; ++i) {
    while (IsTextParam(n) || IsSecretParam(n)) n = (n + 1) % kParamCount;
    text += std::string(ParamTable[n].key) + "=" + std::to_string(ParamTable[n].value) + "\r\n";
    n = (n + 1) % kParamCount;
  }
  WriteFileAtomic(ExePath + ".QVI", text);
  return dir;
}

void BM_LoadParamFile(benchmark::State& state) {
  const int64_t lines = state.range(0);
  const std::string dir = WriteParamFile(lines);
  for (auto _ : state) {
    LoadParamFiles("");
    benchmark::DoNotOptimize(ParamTable[0].value);
  }
  std::filesystem::remove_all(dir);
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadParamFile)->Arg(1073)->Arg(10000)->Arg(100000)->ArgName("lines")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
