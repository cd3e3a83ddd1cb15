// The DXF, drill and PostScript readers on generated files shaped like real output: one
// drawing as R12 (POLYLINE/VERTEX/SEQEND) and as R2000 (LWPOLYLINE), a drill file of 200k
// holes, and an Illustrator-style file of 500k path segments.
#include <chrono>
#include <string>

#include "bench/ReaderBench.h"
#include "job/JobRecords.h"
#include "ui/params/ToolCount.h"

namespace {

// Formats a coordinate with six fixed decimals into a 32-byte buffer, so 2.5 becomes "2.500000"
// and 12.345 becomes "12.345000".
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6f", v);
  return b;
}

// Appends one DXF group as two lines: the code right-aligned to three characters, then the value.
// Code 8 gives "  8", 70 gives " 70" and 330 gives "330".
void G(std::string& s, int code, const std::string& value) {
  s += (code < 10 ? "  " : code < 100 ? " " : "") + std::to_string(code) + "\n" + value + "\n";
}

// 200k entities: 40 % LINE, 20 % ARC, 10 % CIRCLE, 30 % polylines with some bulges.
std::string Drawing(bool r12) {
  std::string s;
  // Reserves 64 MiB up front so the 200k entities are appended without repeated reallocation of
  // the growing string.
  s.reserve(64u << 20);
  // The $ACADVER value is the one thing that differs in the header: AC1009 marks R12 and AC1015
  // marks R2000.
  G(s, 0, "SECTION"), G(s, 2, "HEADER"), G(s, 9, "$ACADVER"), G(s, 1, r12 ? "AC1009" : "AC1015");
  G(s, 9, "$EXTMIN"), G(s, 10, "0.0"), G(s, 20, "0.0"), G(s, 0, "ENDSEC");
  G(s, 0, "SECTION"), G(s, 2, "TABLES"), G(s, 0, "TABLE"), G(s, 2, "LAYER");
  for (int l = 0; l < 4; ++l) G(s, 0, "LAYER"), G(s, 2, "L" + std::to_string(l)), G(s, 70, "0"), G(s, 62, "7");
  G(s, 0, "ENDTAB"), G(s, 0, "ENDSEC");
  G(s, 0, "SECTION"), G(s, 2, "BLOCKS"), G(s, 0, "BLOCK"), G(s, 8, "0"), G(s, 2, "*Model_Space"), G(s, 10, "0.0"),
      G(s, 20, "0.0"), G(s, 0, "ENDBLK"), G(s, 0, "ENDSEC");
  G(s, 0, "SECTION"), G(s, 2, "ENTITIES");
  for (int i = 0; i < 200000; ++i) {
    // x runs over 0 to 999.5 and y over 0 to 749.5 in half steps. For example, i = 3 gives x = 111
    // % 2000 × 0.5 = 55.5 and y = 273 × 0.5 = 136.5.
    const double x = (i * 37) % 2000 * 0.5, y = (i * 91) % 1500 * 0.5;
    const std::string layer = "L" + std::to_string(i % 4);
    // kind 0–3 is LINE, 4–5 ARC, 6 CIRCLE and 7–9 polyline. Over 200k entities this makes 80k
    // lines, 40k arcs, 20k circles and 60k polylines, which ReportDxf relies on.
    const int kind = i % 10;
    if (kind < 4) {
      G(s, 0, "LINE"), G(s, 8, layer), G(s, 10, Num(x)), G(s, 20, Num(y)), G(s, 30, "0.0"), G(s, 11, Num(x + 5)),
          G(s, 21, Num(y + 3)), G(s, 31, "0.0");
    } else if (kind < 6) {
      G(s, 0, "ARC"), G(s, 8, layer), G(s, 10, Num(x)), G(s, 20, Num(y)), G(s, 30, "0.0"), G(s, 40, Num(2 + i % 7)),
          G(s, 50, "10.0"), G(s, 51, "135.0");
    } else if (kind < 7) {
      G(s, 0, "CIRCLE"), G(s, 8, layer), G(s, 10, Num(x)), G(s, 20, Num(y)), G(s, 30, "0.0"), G(s, 40, Num(1 + i % 5));
    } else if (r12) {
      // Group 66 = 1 says VERTEX entities follow until SEQEND, and 70 = 1 marks the polyline
      // closed.
      G(s, 0, "POLYLINE"), G(s, 8, layer), G(s, 66, "1"), G(s, 10, "0.0"), G(s, 20, "0.0"), G(s, 30, "0.0"),
          G(s, 70, "1");
      for (int v = 0; v < 4; ++v) {
        // (v & 1) and (v >> 1) give corner offsets (0,0), (4,0), (0,4) and (4,4) in that order.
        G(s, 0, "VERTEX"), G(s, 8, layer), G(s, 10, Num(x + (v & 1) * 4)), G(s, 20, Num(y + (v >> 1) * 4)),
            G(s, 30, "0.0");
        // Every third polyline gets a bulge (group 42) after its second vertex. 0.414214 is
        // tan(22.5°), a quarter-circle segment.
        if (v == 1 && i % 3 == 0) G(s, 42, "0.414214");
      }
      G(s, 0, "SEQEND"), G(s, 8, layer);
    } else {
      // The R2000 form carries its vertices inline: group 90 gives the count of 4, and each pair
      // of 10/20 groups is one vertex.
      G(s, 0, "LWPOLYLINE"), G(s, 5, "1A"), G(s, 100, "AcDbEntity"), G(s, 8, layer), G(s, 100, "AcDbPolyline"),
          G(s, 90, "4"), G(s, 70, "1");
      for (int v = 0; v < 4; ++v) {
        G(s, 10, Num(x + (v & 1) * 4)), G(s, 20, Num(y + (v >> 1) * 4));
        if (v == 1 && i % 3 == 0) G(s, 42, "0.414214");
      }
    }
  }
  G(s, 0, "ENDSEC");
  G(s, 0, "SECTION"), G(s, 2, "OBJECTS"), G(s, 0, "DICTIONARY"), G(s, 5, "C"), G(s, 102, "{ACAD_REACTORS"),
      G(s, 330, "0"), G(s, 102, "}"), G(s, 3, "ACAD_GROUP"), G(s, 350, "D"), G(s, 0, "ENDSEC");
  G(s, 0, "EOF");
  return s;
}

// The share of records that are chords of arcs and curves is not counted apart by the
// records; cuts beyond one per straight entity are reported as that share.
void ReportDxf(benchmark::State& state, const std::string& path) {
  ToolCount = 10;
  ParamTable[P::KR].value = 200;
  // The last argument matches the value the end-marker benchmark below stores in P::SP before
  // SelectJobParser.
  qvbench::ReadWholeJob(state, path, 8);
  int64_t cuts = 0;
  // A record counts as a cut when its pen-up bit is clear.
  for (const JobRecord* r = JobList; r; r = r->Next) cuts += (r->TypeWord & kJobPenUpBit) == 0;
  // LINE: 80k cuts; polylines: 60k × 4 sides (some as arcs, counted as chords).
  const double straight = 80000 + 60000 * 4;
  // The cuts expected from straight entities (320k) are subtracted before dividing. If 400k cuts
  // were read, the share would be 80k / 400k = 0.2. Zero cuts reports 0 instead of dividing by
  // zero.
  state.counters["chord share"] = cuts > 0 ? (static_cast<double>(cuts) - straight) / static_cast<double>(cuts) : 0;
  state.counters["records"] = static_cast<double>(JobRecordCount);
}

void BM_DxfReaderR12(benchmark::State& state) {
  // The static local builds and writes the drawing only once per process, however often the
  // benchmark body is entered.
  static const std::string path = qvbench::WriteJob("r12.dxf", Drawing(true));
  ReportDxf(state, path);
}
BENCHMARK(BM_DxfReaderR12)->Unit(benchmark::kMillisecond);

void BM_DxfReaderR2000(benchmark::State& state) {
  static const std::string path = qvbench::WriteJob("r2000.dxf", Drawing(false));
  ReportDxf(state, path);
}
BENCHMARK(BM_DxfReaderR2000)->Unit(benchmark::kMillisecond);

// The step that writes the whole job at the end marker, alone (no heartbeat runs inside it).
void BM_DxfEndMarkerStep(benchmark::State& state) {
  static const std::string path = qvbench::WriteJob("r12e.dxf", Drawing(true));
  ToolCount = 10;
  ProtocolFileName.clear();
  JobListingFileName = qvbench::ScratchDir() + "QUORVEX.NCF";
  double longest = 0;
  for (auto _ : state) {
    // The whole open sequence is repeated in each iteration: file name, SP, parser selection,
    // open, then reader init.
    JobFileName = path;
    ParamTable[P::SP].value = 8;
    SelectJobParser();
    OpenJobFile(path, 0);
    JobReaderInit();
    double last = 0;
    for (;;) {
      const auto t0 = std::chrono::steady_clock::now();
      // Only the last step's time is kept. That is the step returning 0, the one the comment above
      // calls the end-marker step.
      const int32_t more = JobReaderStep();
      last = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (!more) break;
    }
    longest = std::max(longest, last);
    CloseJobFile();
  }
  state.counters["end step ms"] = longest;
}
// A single iteration, so the counter is the end step of one full read.
BENCHMARK(BM_DxfEndMarkerStep)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrillReader(benchmark::State& state) {
  static const std::string path = [] {
    std::string s = "M48\nMETRIC,TZ\n";
    // Tool table entries T1C0.100 through T7C0.700.
    for (int t = 1; t <= 7; ++t) s += "T" + std::to_string(t) + "C0." + std::to_string(t * 1) + "00\n";
    s += "%\nG90\nG05\n";
    for (int t = 1; t <= 7; ++t) {
      s += "T" + std::to_string(t) + "\n";
      // 200000 = 7 × 28571 + 3, so tools 1–3 get 28572 holes and tools 4–7 get 28571, exactly 200k
      // in total.
      for (int i = 0; i < 200000 / 7 + (t <= 200000 % 7); ++i)
        s += "X" + Num((i * 37 % 100000) / 1000.0).substr(0, 7) + "Y-" + Num((i * 91 % 80000) / 1000.0).substr(0, 6) + "\n";
    }
    s += "T0\nM30\n";
    return qvbench::WriteJob("holes.drl", s);
  }();
  ToolCount = 10;
  qvbench::ReadWholeJob(state, path, 2);
  state.counters["chord share"] = 0;
}
BENCHMARK(BM_DrillReader)->Unit(benchmark::kMillisecond);

void BM_EpsReader(benchmark::State& state) {
  static const std::string path = [] {
    std::string s = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Adobe Illustrator\n%%BeginProlog\n";
    for (int i = 0; i < 200; ++i) s += "/_" + std::to_string(i) + " { 0 0 moveto } def\n";
    s += "%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    // Each path wanders from its moveto in small steps, as drawn outlines do.
    double x = 0, y = 0;
    for (int i = 0; i < 500000; ++i) {
      // Every 50 segments a new path starts at a fresh point. A colour setting precedes it,
      // alternating between the two k lines every 50 segments.
      if (i % 50 == 0) x = (i * 37) % 600 * 0.5, y = (i * 91) % 800 * 0.5;
      if (i % 50 == 0) s += (i % 100 ? "0 0 0 1 k\n" : "0.2 0.5 0 0 k\n") + Num(x) + " " + Num(y) + " m\n";
      // Seven of every ten segments are lines (350k) and three are curves (150k).
      if (i % 10 < 7) {
        s += Num(x + 3) + " " + Num(y + 1) + " l\n";
        x += 3, y += 1;
      } else {
        s += Num(x + 1) + " " + Num(y + 2) + " " + Num(x + 2) + " " + Num(y + 3) + " " + Num(x + 4) + " " +
             Num(y + 1) + " c\n";
        x += 4, y += 1;
      }
      // Each 50-segment path is closed and stroked.
      if (i % 50 == 49) s += "h S\n";
    }
    s += "%%Trailer\n%%EOF\n";
    return qvbench::WriteJob("paths.eps", s);
  }();
  ToolCount = 10;
  ParamTable[P::KR].value = 200;
  qvbench::ReadWholeJob(state, path, 7);
  // Lines give one record each (350k); the rest are the pieces of the curves.
  state.counters["chord share"] =
      JobRecordCount > 0 ? (JobRecordCount - 350000.0 - 20000.0) / static_cast<double>(JobRecordCount) : 0;
}
BENCHMARK(BM_EpsReader)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
