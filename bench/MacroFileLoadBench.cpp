// Loading QUORVEX.MAC: lines per second for generated files of growing size, all commands in
// one macro (the case that walks the longest list) and spread over every macro. A load that
// stays linear keeps the rate flat as the file grows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ProgramGlobals.h"
#include "platform/TextFile.h"
#include "settings/MacroFiles.h"

namespace {

// A program folder of its own holding a generated macro file of the given command lines.
std::string WriteMacroFile(int64_t lines, bool oneMacro) {
  char tmpl[] = "/tmp/qv-macro-bench-XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  ExeDir = dir;
  ExePath = dir + "QUORVEX";
  std::string text;
  text.reserve(static_cast<size_t>(lines) * 16);
  const int64_t perMacro = oneMacro ? lines : (lines + 98) / 99;
  int macro = 0;
  for (int64_t i = 0; i < lines; ++i) {
    if (i % perMacro == 0) {
      if (macro) text += "0\r\n";
      text += "P" + std::to_string(++macro) + "\r\n";
    }
    text += (i % 2 ? "1," : "4,") + std::to_string(i % 5000) + ",-250\r\n";
  }
  text += "0\r\n";
  WriteFileAtomic(ExePath + ".MAC", text);
  return dir;
}

void BM_LoadMacroFile(benchmark::State& state) {
  const int64_t lines = state.range(0);
  const std::string dir = WriteMacroFile(lines, state.range(1) != 0);
  for (auto _ : state) {
    LoadMacroFiles("");
    benchmark::DoNotOptimize(MacroTable[1]);
  }
  for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
  std::filesystem::remove_all(dir);
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadMacroFile)
    ->ArgsProduct({{2000, 20000, 200000}, {1, 0}})
    ->ArgNames({"lines", "one_macro"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
