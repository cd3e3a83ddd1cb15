#pragma once
// G-code jobs read through the loader's reader path, with their records as short texts that a
// table of cases can spell out.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "operations/ConnectionFacts.h"
#include "job/JobLoadFlags.h"
#include "job/readers/GCodeReader.h"
#include "settings/PrintMode.h"
#include "tests/job/ReaderTestRecords.h"

namespace qvtest {

inline std::string Num(double v) {
  char b[40];
  if (v == 0) v = 0;  // no "-0"
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

// One record: moves as "mv<mask> x,y,z,u" with " up" for the pen up, the rest by kind.
inline std::string RecordText(const JobRecord& r) {
  const uint32_t type = r.TypeWord & 0xFF;
  const uint32_t mask = (r.TypeWord >> 8) & 0xF;
  const std::string v1 = Num(r.V1);
  switch (type) {
    case 0: return "mv2d " + v1 + "," + Num(r.V2) + (r.TypeWord & kJobPenUpBit ? " up" : "");
    case 1:
      return "mv" + std::to_string(mask) + " " + v1 + "," + Num(r.V2) + "," + Num(r.V3) + "," + Num(r.V4) +
             (r.TypeWord & kJobPenUpBit ? " up" : "");
    case 2: return "feed " + v1;
    case 3: return "power " + v1;
    case 4: return "wait " + v1;
    case 5: return "dwell " + v1;
    case 6: return "out " + v1;
    case 7: return "abs " + v1;
    case 8: return "stop@" + std::to_string(r.SourceLine);
    case 9: return "call " + v1;
    case 11: {
      char b[40];
      std::snprintf(b, sizeof b, "%.4f", r.V4);
      return "arc " + v1 + "," + Num(r.V2) + "," + Num(r.V3) + " " + b;
    }
    case 12: return "arcend";
    case 15: return "offset " + std::to_string(r.Tool);
    case 16: return "macro " + v1;
    case 17: return "offsetmark";
    default: return "type " + std::to_string(type);
  }
}

inline std::vector<std::string> ListTexts(const JobRecord* head) {
  std::vector<std::string> out;
  for (const JobRecord* r = head; r; r = r->Next) out.push_back(RecordText(*r));
  return out;
}

// The records of the main list, without the absolute-mode record that opens every job.
inline std::vector<std::string> Texts() {
  std::vector<std::string> out = ListTexts(JobList);
  if (!out.empty() && out.front() == "abs 1") out.erase(out.begin());
  return out;
}

// Only the records that are not moves.
inline std::vector<std::string> NonMoves() {
  std::vector<std::string> out;
  for (const std::string& t : Texts())
    if (t.rfind("mv", 0) != 0) out.push_back(t);
  return out;
}

// Only the moves.
inline std::vector<std::string> Moves() {
  std::vector<std::string> out;
  for (const std::string& t : Texts())
    if (t.rfind("mv", 0) == 0) out.push_back(t);
  return out;
}

class GCodeTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    for (unsigned p : {P::KORVANIT, P::SINUMERIK, P::ZINV, P::VARNO, P::GCKN, P::UL, P::AUTOLASGX, P::OEM,
                       P::REFPOSZ, P::X4U, P::U3, P::MC3})
      ParamTable[p].value = 0;
    ParamTable[P::INVDINR].value = 1;
    ParamTable[P::X4PROG].value = 3;
    ParamTable[P::DREH].value = 24000;
    FourthAxisOn = 0;
    Printing3DActive = 0;
  }
  void TearDown() override {
    SetGCodeSegmentLimitForTest(0);
    ReaderTest::TearDown();
  }
  ReaderRun Load(const std::string& content, const std::string& name = "job.nc") { return Read(3, name, content); }
};

}  // namespace qvtest
