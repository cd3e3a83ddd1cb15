// The contour engine's building stages on 10,000 polygons of 275 lines each (2.75 million
// lines, one tool row): a grid of parts, every third with a hole, read, cleaned, chained,
// nested, ordered and written. Each stage's time is a counter of its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/ProgramGlobals.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "preview/cam/CamCleaning.h"
#include "preview/cam/CamModel.h"
#include "preview/cam/CamReading.h"
#include "preview/cam/ContourNesting.h"
#include "preview/cam/ContourSearch.h"
#include "preview/cam/ContourShaping.h"
#include "preview/cam/EmptyMoveOrder.h"
#include "preview/cam/OptFileWriter.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/ToolCount.h"

namespace {

void EmitPolygon(double cx, double cy, double r, int sides) {
  for (int k = 0; k <= sides; ++k) {
    // k runs up to sides and k % sides maps the last point back to angle 0, so the outline closes
    // on its start point.
    const double a = 6.283185307179586 * (k % sides) / sides;
    AppendJobRecord(JrMove2D, std::round(cx + r * std::cos(a)), std::round(cy + r * std::sin(a)), 0, 0, k == 0, 1);
  }
}

void BuildJob(int polygons, int sides) {
  FreeAllJobLists();
  // perRow is the square root rounded up, e.g. 32 for 1000 polygons, so parts fill a square grid
  // with cells 10000 apart.
  const int perRow = static_cast<int>(std::ceil(std::sqrt(polygons)));
  for (int i = 0; i < polygons; ++i) {
    // Every fourth polygon is a hole in the part before it.
    const int cell = i % 4 == 3 ? i - 1 : i;
    const double cx = (cell % perRow) * 10000.0, cy = (cell / perRow) * 10000.0;
    // A hole has radius 2000 and shares the previous part's cell centre, so it lies inside that
    // part's radius of 4500.
    EmitPolygon(cx, cy, i % 4 == 3 ? 2000 : 4500, sides);
  }
}

template <typename F>
double Seconds(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ContourBuildingStages(benchmark::State& state) {
  const int polygons = static_cast<int>(state.range(0));
  // The table is reset and the tool count, MA and data format are fixed, so every run starts from
  // the same settings.
  ResetParamTable();
  ToolCount = 10;
  ParamTable[P::MA].value = 3;
  DataFormat = 0;
  JobFileName = (std::filesystem::temp_directory_path() / "contour-bench.plt").string();
  BuildJob(polygons, 275);
  for (auto _ : state) {
    // Reset before the stages so each iteration starts uncancelled.
    CamCancelled = 0;
    state.counters["read s"] = Seconds([] {
      InitCamModel();
      ReadCamLines();
      NumberCamLines();
      DistributeCamLines();
    });
    state.counters["clean s"] = Seconds([] {
      RemoveNullVectors();
      RemoveDuplicateLines();
    });
    state.counters["chain s"] = Seconds([] {
      SearchContours();
      StartContoursAtLongest();
      NumberCamElements();
      SimplifyContours();
      NumberCamElements();
    });
    state.counters["nest s"] = Seconds([] { DetectNesting(); });
    state.counters["order s"] = Seconds([] { OrderEmptyMoves(); });
    state.counters["write s"] = Seconds([] { WriteOptFile(); });
    // Freed inside the loop so each iteration rebuilds the model; the job lists stay until after
    // the loop.
    FreeCamModel();
  }
  state.counters["lines"] = polygons * 275.0;
  // Removes the result file named by CamResultFileName, then the job lists built before the loop.
  std::filesystem::remove(CamResultFileName());
  FreeAllJobLists();
}
// One iteration each for 1000 and 10000 polygons, reported in seconds.
BENCHMARK(BM_ContourBuildingStages)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
