/*
 * Loads each sample G-code file with the DIN/ISO reader and compares what it yields with a table.
 * The table holds record, arc and pen-down move counts, the tools of those moves, and how many
 * times box 58 is shown. Every sample file must have an entry. Each load must finish without
 * aborting and leave the unit setting at 3.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/job/GCodeTestSupport.h"

namespace {

// What a sample yields as DIN/ISO.
struct Yield {
  size_t records = 0, arcs = 0, cuts = 0;
  std::set<int32_t> tools;
  std::vector<int32_t> errors;
  bool aborted = false;
};

class GCodeSamples : public qvtest::GCodeTest {
 protected:
  // Runs the reader on one file and walks the record list once. It counts arcs by their start
  // record, and cuts as records of type 0 or 1 without the pen-up bit.
  Yield ReadSample(const std::string& path) {
    boxes_.Clear();
    const auto run = qvtest::RunJobReader(path, 3, 10000000, 60);
    // Either the data end was reached or the load aborted.
    EXPECT_TRUE(run.dataEnd || run.aborted) << path;
    Yield y;
    y.aborted = run.aborted;
    for (const JobRecord* r = JobList; r; r = r->Next) {
      ++y.records;
      const uint32_t type = r->TypeWord & 0xFF;
      if (type == JrArcStart) ++y.arcs;
      if (type <= 1 && !(r->TypeWord & kJobPenUpBit)) {
        ++y.cuts;
        y.tools.insert(r->Tool);
      }
    }
    y.errors = boxes_.Shown();
    return y;
  }
};

struct Expected {
  const char* file;
  size_t records, arcs, cuts;
  std::set<int32_t> tools;
  // How many boxes 58 the sample shows; no other box is accepted.
  size_t errors58;
  const char* what;
};

// Per sample: all records, arc records, pen-down moves, the tools of those, and how many
// errors 58 the reader's limits give (named parameters and bracket expressions).
const Expected kSamples[] = {
    {"asyncgcode_example1_hello_world.gcode", 381, 5, 325, {1}, 0, "lower case; full circles by I or J alone; R arcs"},
    {"asyncgcode_example3_canned_cycles.gcode", 149, 0, 34, {1}, 0,
     "G81-G83 in three planes; G84-G89 and L repeats are silent motion codes"},
    {"camotics_genes-encoder.ngc", 47, 0, 7, {1, 7}, 92, "bracket expressions give error 58 and zero values"},
    {"camotics_heart.ngc", 5972, 144, 5657, {1}, 64, "named parameters give error 58; the I/J arcs are read"},
    {"gcodes_371373P_foam_cutter_dialect.gcode", 61, 0, 18, {1}, 0, "G91 moves; G98 C1 blocks; G22 is a silent motion code"},
    {"gcodes_simple_mill.gcode", 27, 0, 8, {1}, 0, "BOM; O word ignored; T1 M6; G43 accepted"},
    {"pcb2gcode_slots-with-drill_drill.ngc", 446, 0, 134, {1, 2, 3}, 0, "G81 repeated by X Y lines; tools; M0 stops"},
    {"straight_circle_d10mm.nc", 179, 1, 160, {1}, 0, "a full circle by I and J without end point"},
    {"straight_circles_with_R.nc", 20147, 10, 20083, {4}, 0, "R arcs, negative R for the long halves"},
    {"ugs_arc_rword_test.gcode", 963, 168, 610, {1}, 0, "inch G20 is a silent motion code: axis-only lines after it move nothing"},
    {"ugs_no_spaces.gcode", 306, 0, 151, {1}, 0, "words without blanks; G94 is a silent motion code"},
};

TEST_F(GCodeSamples, EverySampleLoadsAsDinIso) {
  QV_SKIP_WITHOUT_SAMPLES("gcode");
  std::map<std::string, const Expected*> byName;
  for (const Expected& e : kSamples) byName[e.file] = &e;
  for (const std::string& path : qvtest::SampleFiles("gcode")) {
    const auto it = byName.find(std::filesystem::path(path).filename().string());
    // A sample file without a table entry fails the test instead of being passed over.
    if (it == byName.end()) {
      ADD_FAILURE() << "no expectation for " << path;
      continue;
    }
    const Expected& e = *it->second;
    const Yield y = ReadSample(path);
    EXPECT_FALSE(y.aborted) << e.file;
    EXPECT_EQ(y.records, e.records) << e.file << ": " << e.what;
    EXPECT_EQ(y.arcs, e.arcs) << e.file << ": " << e.what;
    EXPECT_EQ(y.cuts, e.cuts) << e.file << ": " << e.what;
    EXPECT_EQ(y.tools, e.tools) << e.file << ": " << e.what;
    // The shown boxes must be exactly that many 58s, and none at all where the entry gives 0.
    EXPECT_EQ(y.errors, std::vector<int32_t>(e.errors58, 58)) << e.file << ": " << e.what;
    EXPECT_EQ(ParamTable[P::MA].value, 3) << e.file;
  }
}

}  // namespace
