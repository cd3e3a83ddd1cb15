#pragma once
#include <memory>
#include <string>

#include "job/JobEmitters.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "operations/ConnectionFacts.h"
#include "preview/PreviewViewState.h"
#include "run/JobOverrides.h"
#include "run/JobRun.h"
#include "run/JobStartValues.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedOperation.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

// The job run against a controller played by the test: every "@", "#" and "$" line gets an
// answer ("@X" standing, "@N" the executed count the test sets), stream lines none.
class JobRunPlayed : public PlayedOperation {
 protected:
  void SetUp() override {
    PlayedOperation::SetUp();
    answers.clear();
    otherwise.clear();
    replyFor = [this](const std::string& l) -> std::string {
      if (l == "@X\r") return moving > 0 ? (--moving, "@X05\r") : "@X04\r";
      if (l == "@N\r") return "@N" + std::to_string(executed >= 0 ? executed : StreamLines()) + "\r";
      if (l == "@M\r") return "@M02\r";
      if (l.size() == 4 && l.rfind("@P", 0) == 0) return l.substr(0, 3) + std::to_string(position[AxisOf(l[2])]) + "\r";
      if (l[0] == '@' || l[0] == '#' || l[0] == '$') return "\r";
      return "";
    };
    ToolCount = 10;
    for (int n = 0; n < 30; ++n) {
      ParamTable[P::WA1 + n].value = 1;
      ParamTable[P::QVW1 + n].value = 0;
      ParamTable[P::WT1 + n].value = -2000;
      ParamTable[P::WZK1 + n].value = 0;
    }
    for (unsigned p : {P::WW, P::REL, P::MBC, P::UL, P::UX, P::UY, P::UZ, P::NOZD, P::LVZ, P::SEP, P::RESUME, P::REFJOB,
                       P::OVRRESET, P::TLIFT, P::ZAXDIS, P::OVRALL, P::AW, P::WST, P::JOBANDSAVE, P::MONMAG,
                       P::WLENA, P::ENDLOSX, P::ENDLOSY, P::ENDLOSZ, P::ENDLOSU, P::BAHNFAKTOR, P::WNH, P::WNS,
                       P::FARB3D, P::SZDZ, P::OEM})
      ParamTable[p].value = 0;
    ParamTable[P::TLIFT].value = 5000;
    ParamTable[P::TOP].value = 500;
    ParamTable[P::MBS].value = 50;
    ParamTable[P::MA].value = 3;
    ParamTable[P::NUANZX].value = ParamTable[P::NUANZY].value = 1;
    ParamTable[P::STARTVOR].value = ParamTable[P::STARTSPIN].value = 100;
    JobScale = {1, 1, 1};
    DataFormat = 0;
    JobDataEnd = 1;
    CurrentJobTool = 1;
    for (int n = 0; n < 32; ++n) JobToolsUsed[n] = n == 1;
    ControllerVersion = 14000;
    ControllerVariant = 0;
    HomingAvailable = 1;
    FeedOverride = SpindleOverride = 100;
    ActiveTool = JobTool = CurrentPen = 1;
    JobCommandCount = 0;
  }
  void TearDown() override {
    pages.reset();
    FreeAllJobLists();
    delete PlottenPanel;
    PlottenPanel = nullptr;
    PlayedOperation::TearDown();
  }
  // A move of the job in micrometres; up: a tool-up (rapid) move.
  void Move(double x, double y, uint8_t up, int32_t tool = 1) {
    PenUp = up;
    CurrentJobTool = tool;
    ++JobSourceLine;
    EmitMove2D(x, y);
  }
  void Start() {
    ZustandOp(PUSH, ZsJobRun);
    sent.clear();
  }
  // The stream lines sent so far: what the played controller reports as executed.
  int StreamLines() const {
    int n = 0;
    for (const std::string& l : sent) n += l[0] != '@' && l[0] != '#' && l[0] != '$';
    return n;
  }

  // The controller takes the spindle override inverted (or not): its PWM line 218 assigned
  // with or without the invert mark, on a controller of variant 2 with the kind flag.
  void InvertSpindleOverride(bool on) {
    if (!pages) pages = std::make_unique<TPagesDlg>();
    pages->OutputAssignments[0] = {"", 218, 1, 2, on ? 0 : 1, 0, 0};
    ControllerVariant = 2;
    ControllerKindFlag = 1;
  }

  static int AxisOf(char c) { return c == 'X' ? 0 : c == 'Y' ? 1 : c == 'Z' ? 2 : 3; }

  // The machine position that "@P" reports.
  int32_t position[4] = {0, 0, 0, 0};
  int moving = 0;
  // The count "@N" reports; -1: the stream lines sent.
  int executed = -1;
  std::unique_ptr<TPagesDlg> pages;
};
