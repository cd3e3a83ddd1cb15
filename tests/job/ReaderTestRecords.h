#pragma once
// The records of a reader run as rows a test can compare, and a fixture that gives each test
// its own listing and log folder.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "job/JobRecords.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/support/ReaderFuzz.h"
#include "tests/support/SampleFiles.h"
#include "tests/support/TestEnv.h"
#include "ui/params/ToolCount.h"

namespace qvtest {

// A record as type, pen-up bit, tool and the two coordinates.
struct Row {
  uint32_t type;
  bool up;
  int32_t tool;
  double v1, v2;
  bool operator==(const Row& o) const {
    return type == o.type && up == o.up && tool == o.tool && std::fabs(v1 - o.v1) < 1e-6 && std::fabs(v2 - o.v2) < 1e-6;
  }
};
inline std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{" << r.type << (r.up ? " up" : " down") << " T" << r.tool << " " << r.v1 << "," << r.v2 << "}";
}

inline std::vector<Row> JobRows() {
  std::vector<Row> out;
  for (const JobRecord* r = JobList; r; r = r->Next)
    out.push_back({r->TypeWord & 0xFF, (r->TypeWord & kJobPenUpBit) != 0, r->Tool, r->V1, r->V2});
  return out;
}

// The pen-down moves only (what is cut).
inline std::vector<Row> CutRows() {
  std::vector<Row> out;
  for (const Row& r : JobRows())
    if (r.type == 0 && !r.up) out.push_back(r);
  return out;
}

inline int CountUpMoves() {
  int n = 0;
  for (const Row& r : JobRows()) n += r.type == 0 && r.up;
  return n;
}

class ReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("reader");
    JobListingFileName = dir_ + "QUORVEX.NCF";
    ExePath = dir_ + "QUORVEX";
    ToolCount = 30;
    for (unsigned p : {P::UX, P::UY, P::UZ, P::SPX, P::SPY, P::NCDREHEN, P::NOAMDXF, P::NOAMAI, P::DJ})
      ParamTable[p].value = 0;
    ParamTable[P::MA].value = 0;
    ParamTable[P::KR].value = 200;
  }
  void TearDown() override { FreeAllJobLists(); }
  ReaderRun Read(int32_t format, const std::string& name, const std::string& content) {
    return RunJobReader(WriteFile(dir_ + name, content), format, 10000000, 60);
  }
  std::string Listing() const { return ReadFile(JobListingFileName); }
  std::string dir_;
  ErrorBoxes boxes_;
};

}  // namespace qvtest
