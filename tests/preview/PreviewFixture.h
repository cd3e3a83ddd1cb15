#pragma once
// A main window with the recording GL table as its preview, a clean job and the parameters
// the preview reads set to plain values.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "components/Koordinaten.h"
#include "job/JobEmitters.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "preview/OpenGl.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/preview/GlRecorder.h"
#include "tests/support/StateStackReset.h"
#include "ui/main/Quorvex.h"
#include "ui/params/ToolCount.h"

namespace qvtest {

class PreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<TQuorvex>();
    window_->SystemTimer->SetEnabled(false);
    qvtest::BackToIdle();
    window_->Koordinaten->setGeometry(0, 0, 400, 200);
    window_->Preview = new TOpenGl(&RecordingGl());
    ToolCount = 10;
    for (int n = 0; n < kParamCount; ++n)
      if (ParamTable[n].key) ParamTable[n].value = 0;
    ParamTable[P::MA].value = 3;  // file units are micrometres
    for (int p : {P::SX, P::SY, P::SZ}) ParamTable[p].value = 1000;
    ParamTable[P::NUANZX].value = ParamTable[P::NUANZY].value = 1;
    for (int n = 1; n <= 30; ++n) ParamTable[P::WA1 + n - 1].value = 1;
    ParamTable[P::WF1].value = 0x0000FF;      // tool 1 red
    ParamTable[P::WF1 + 1].value = 0x00FF00;  // tool 2 green
    ParamTable[P::WF1 + 4].value = 0xFF0000;  // tool 5 blue
    FreeAllJobLists();
    ResetJobBox();
    for (uint8_t& t : JobToolsUsed) t = 0;
    SelectJobParser();
    DataFormat = 0;
    JobScale = {1, 1, 1};
    JobViewOrigin = {0, 0, 0};
    JobReferenceDisplay = {0, 0, 0};
    JobOrigin = {0, 0, 0};
    PreviewViewMode = 2;
    GlCalls().clear();
  }
  void TearDown() override {
    FreeAllJobLists();
    delete window_->Preview;
    window_->Preview = nullptr;
    window_.reset();
  }
  // A pen-up move to the first point, then cuts through the rest, with tool t.
  static void Cut(int tool, std::initializer_list<std::pair<double, double>> points) {
    SelectTool(tool);
    PenUpMove();
    EmitMove2D(points.begin()->first, points.begin()->second);
    PenDownMove();
    for (auto it = points.begin() + 1; it != points.end(); ++it) EmitMove2D(it->first, it->second);
    PenUpMove();
  }
  TQuorvex& W() { return *window_; }
  std::unique_ptr<TQuorvex> window_;
  ErrorBoxes boxes_;
};

}  // namespace qvtest
