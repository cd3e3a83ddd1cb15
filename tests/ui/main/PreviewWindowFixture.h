#pragma once
// The main window with the recording GL table as its 3D preview and a pick source that
// answers with a plain orthographic view: scene = (pixel − centre) × 100 / half the viewport,
// so that the pixel (300, 50) of the 400 × 200 viewport is the scene point (50, 50, 0).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "core/host/ReceiveState.h"
#include "preview/OpenGl.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/job/JobTestSupport.h"
#include "tests/preview/GlRecorder.h"
#include "tests/support/StateStackReset.h"
#include "ui/main/PreviewPick.h"
#include "ui/main/Quorvex.h"
#include "ui/params/ToolCount.h"

namespace qvtest {

inline PreviewGlView& FakeView() {
  static PreviewGlView view;
  return view;
}
inline float& FakeDepth() {
  static float depth = 0.5f;
  return depth;
}
inline int* FakePointer() {
  static int p[2] = {10, 10};
  return p;
}

inline const PreviewPickSource& FakePicks() {
  static const PreviewPickSource source = {
      [](PreviewGlView& v) {
        v = FakeView();
        return true;
      },
      [](int, int, float& d) {
        d = FakeDepth();
        return true;
      },
      [](int& x, int& y) {
        x = FakePointer()[0], y = FakePointer()[1];
        return true;
      }};
  return source;
}

class PreviewWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<TQuorvex>();
    window_->SystemTimer->SetEnabled(false);
    BackToIdle();
    ToolCount = 10;
    for (int n = 0; n < kParamCount; ++n)
      if (ParamTable[n].key) ParamTable[n].value = ParamTable[n].editValue = 0;
    for (int p : {P::SX, P::SY, P::SZ}) ParamTable[p].value = 1000;
    for (int n = 1; n <= 30; ++n) ParamTable[P::WA1 + n - 1].value = 1;
    PreviewGlView& v = FakeView();
    for (int i = 0; i < 16; ++i) v.ModelView[i] = v.Projection[i] = (i % 5 == 0) ? 1.0 : 0.0;
    v.Projection[0] = v.Projection[5] = 0.01;  // ±100 scene units across the viewport
    v.Viewport[0] = v.Viewport[1] = 0;
    v.Viewport[2] = 400, v.Viewport[3] = 200;
    FakeDepth() = 0.5f;
    SetPreviewPickSource(&FakePicks());
    MachinePosition[0] = MachinePosition[1] = MachinePosition[2] = 0;
    PositionChangedMark = 0;
    MachineHomed = 0;
    GuardOpen = 0;
    ControllerErrorNo = 0;
    ViewMode = 0;
    W().Preview = new TOpenGl(&RecordingGl());
    W().Preview->CreateLists();
    W().Preview->Resize(400, 200);
    W().JobLoaded = 1;
    GlCalls().clear();
  }
  void TearDown() override {
    SetPreviewPickSource(nullptr);
    delete window_->Preview;
    window_->Preview = nullptr;
    window_.reset();
  }
  TQuorvex& W() { return *window_; }
  // The job's box (set A): X, Y and Z from min to max.
  void JobBox(double minX, double maxX, double minY, double maxY, double minZ = 0, double maxZ = 0) {
    W().DrawnExtents[kExtentsDown] = {maxX, minX, maxY, minY, maxZ, minZ};
  }
  // The calls of one frame drawn now.
  std::vector<GlCall> Frame() {
    GlCalls().clear();
    W().RefreshPreview();
    return GlCalls();
  }
  static std::vector<GlCall> Named(const std::vector<GlCall>& calls, const std::string& name) {
    std::vector<GlCall> out;
    for (const GlCall& c : calls)
      if (c.name == name) out.push_back(c);
    return out;
  }
  std::unique_ptr<TQuorvex> window_;
  ErrorBoxes boxes_;
};

}  // namespace qvtest
