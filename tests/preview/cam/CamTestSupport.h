#pragma once
// Small jobs for the contour engine, built through the emitters, and the model read back as
// plain rows that a test can compare.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramGlobals.h"
#include "job/JobEmitters.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "job/JobRecords.h"
#include "preview/cam/CamDialogHooks.h"
#include "preview/cam/CamModel.h"
#include "preview/cam/CamReading.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/support/TestEnv.h"
#include "ui/params/ToolCount.h"

namespace qvtest {

using Seg = std::array<int32_t, 4>;  // X1, Y1, X2, Y2
using Pt = std::pair<double, double>;

inline std::vector<Seg> RingSegs(const CamLine* first, bool chain = false) {
  std::vector<Seg> out;
  if (!first) return out;
  const CamLine* l = first;
  do {
    out.push_back({l->X1, l->Y1, l->X2, l->Y2});
    l = chain ? l->ChainNext : l->Next;
  } while (l != first && out.size() < 100000);
  return out;
}
inline std::vector<Seg> RowLines(int row) { return RingSegs(CamModel.Rows[row].Lines->Next == CamModel.Rows[row].Lines ? nullptr : CamModel.Rows[row].Lines->Next, false); }
// The single lines without the sentinel.
inline std::vector<Seg> SingleLines(int row) {
  std::vector<Seg> out;
  const CamLine* s = CamModel.Rows[row].Lines;
  for (const CamLine* l = s->Next; l != s; l = l->Next) out.push_back({l->X1, l->Y1, l->X2, l->Y2});
  return out;
}
inline std::vector<std::vector<Seg>> Contours(int row) {
  std::vector<std::vector<Seg>> out;
  const CamContour* s = CamModel.Rows[row].Contours;
  for (const CamContour* c = s->Next; c != s; c = c->Next) out.push_back(RingSegs(c->First));
  return out;
}
inline std::vector<std::vector<Seg>> Paths(int row) {
  std::vector<std::vector<Seg>> out;
  const CamPath* s = CamModel.Rows[row].Paths;
  for (const CamPath* p = s->Next; p != s; p = p->Next) out.push_back(RingSegs(p->First));
  return out;
}
inline std::vector<CamContour*> ContourRecords(int row) {
  std::vector<CamContour*> out;
  CamContour* s = CamModel.Rows[row].Contours;
  for (CamContour* c = s->Next; c != s; c = c->Next) out.push_back(c);
  return out;
}

// The registry value NewFile, "(none)" when missing.
inline std::string NewFileValue() {
  std::string v;
  if (!RegReadValue(RegValueId::NewFile, nullptr, nullptr, &v)) return "(none)";
  return v;
}

// A dialog that notes what the engine shows and can cancel at a given pump.
class FakeCamDialog : public CamDialogHooks {
 public:
  FakeCamDialog() { CamDialog = this; }
  ~FakeCamDialog() override { CamDialog = nullptr; }
  void SetResultCaption(int row, const std::string& text, bool visible) override {
    captions[row] = visible ? text : std::string("(hidden)");
  }
  void SetResultValue(int row, const std::string& text, bool visible) override {
    values[row] = visible ? text : std::string("(hidden)");
  }
  void ShowFailedContours(const std::string& text) override { failedText = text; }
  bool StepsFieldVisible() const override { return stepsVisible; }
  void PumpMessages() override {
    if (++pumps == cancelAtPump) CamCancelled = 1;
  }
  std::string captions[10], values[10], failedText;
  bool stepsVisible = false;
  int pumps = 0, cancelAtPump = -1;
};

// A fresh engine setting: every switch off, file units of micrometres, a plotter job.
class CamTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetParamTable();
    ToolCount = 30;
    ParamTable[P::MA].value = 3;
    ParamTable[P::SP].value = 0;
    DataFormat = 0;
    CamCancelled = 0;
    dir_ = MakeTempDir("cam");
    JobFileName = dir_ + "part.plt";
    SelectJobParser();
  }
  void TearDown() override {
    FreeCamModel();
    FreeAllJobLists();
  }
  static void Set(int key, int32_t v) { ParamTable[key].value = v; }
  // A pen-up move to the first point, then pen-down moves through the rest, with tool t.
  static void Polyline(int32_t tool, std::initializer_list<Pt> pts) {
    bool first = true;
    for (const Pt& p : pts) {
      AppendJobRecord(JrMove2D, p.first, p.second, 0, 0, first ? 1 : 0, tool);
      first = false;
    }
  }
  static void Move(int32_t tool, double x, double y, bool up) { AppendJobRecord(JrMove2D, x, y, 0, 0, up, tool); }
  static void Square(int32_t tool, double x, double y, double side) {
    Polyline(tool, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}});
  }
  // A closed polygon through the points, back to the first.
  static void Closed(int32_t tool, const std::vector<Pt>& pts) {
    bool first = true;
    for (const Pt& p : pts) {
      AppendJobRecord(JrMove2D, p.first, p.second, 0, 0, first ? 1 : 0, tool);
      first = false;
    }
    AppendJobRecord(JrMove2D, pts.front().first, pts.front().second, 0, 0, 0, tool);
  }
  // The engine's first stages: the model holds the job's lines in their rows.
  static void ReadModel() {
    InitCamModel();
    ReadCamLines();
    NumberCamLines();
    DistributeCamLines();
  }
  std::string dir_;
};

}  // namespace qvtest
