// The 3D preview on a generated job of 1,000,000 pen-down segments in 10 tool layers with
// pen-ups among them: compiling all lists (DrawJob) and redrawing the full frame at 1280×800
// while the view pans and zooms (the main window's refresh, as the refresh timer runs it). Run under xvfb-run -a with Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "job/JobEmitters.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "job/JobRecords.h"
#include "preview/DrawJob.h"
#include "preview/OpenGl.h"
#include "preview/PreviewPanel.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/ToolCount.h"

namespace {
TQuorvex* window = nullptr;

void MakeJob() {
  FreeAllJobLists();
  ResetJobBox();
  SelectJobParser();
  DataFormat = 0;
  ParamTable[P::MA].value = 3;
  uint32_t seed = 7;
  auto next = [&seed](uint32_t range) { return seed = seed * 1103515245u + 12345u, double((seed >> 8) % range); };
  // Strokes of short steps, as drawings have: segments spanning the whole plot would measure
  // the rasteriser's fill rate, not the preview.
  int segments = 0;
  while (segments < 1000000) {
    SelectTool(segments / 100000 + 1);
    PenUpMove();
    double x = next(400000), y = next(400000);
    EmitMove2D(x, y);
    PenDownMove();
    for (int k = 0; k < 50; ++k, ++segments) {
      x = std::clamp(x + next(4001) - 2000, 0.0, 400000.0);
      y = std::clamp(y + next(4001) - 2000, 0.0, 400000.0);
      EmitMove2D(x, y);
    }
    PenUpMove();
  }
}

void BM_DrawJob(benchmark::State& state) {
  for (auto _ : state) {
    DrawJob();
    window->PanelOpenGl->makeCurrent();
    glFinish();
  }
}

void BM_RedrawPanZoom(benchmark::State& state) {
  TPreviewPanel* panel = window->PanelOpenGl;
  int frame = 0;
  // The driver turns freshly compiled lists into buffers on their first replay; that belongs
  // to loading the job, not to redrawing it.
  panel->makeCurrent();
  window->RefreshPreview();
  glFinish();
  window->ZoomUsed = 1;
  for (auto _ : state) {
    panel->makeCurrent();
    // Pan and zoom a little each frame, as the mouse does.
    window->PanX = frame % 20;
    window->ZoomFactor = 1.0 + 0.01 * (frame % 10);
    window->RefreshPreview();
    glFinish();
    ++frame;
  }
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ToolCount = 10;
  window = new TQuorvex();
  window->SystemTimer->SetEnabled(false);
  while (CurrentZustand != ZsIdle) ZustandOp(POP, 0);
  for (int n = 0; n < 10; ++n) {
    ParamTable[P::WA1 + n].value = 1;
    ParamTable[P::WF1 + n].value = 0x2040C0 + n * 0x10;
  }
  ParamTable[P::NUANZX].value = ParamTable[P::NUANZY].value = 1;
  for (int p : {P::SX, P::SY, P::SZ}) ParamTable[p].value = 1000;
  window->show();
  window->InitPreview(false);
  TPreviewPanel* panel = window->PanelOpenGl;
  if (!panel || !window->Preview) {
    std::fprintf(stderr, "no GL panel: run under xvfb-run -a\n");
    return 1;
  }
  panel->setParent(nullptr);
  panel->resize(1280, 800);
  panel->show();
  QElapsedTimer t;
  t.start();
  while (!panel->isValid() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  panel->makeCurrent();
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("GL renderer: %s\nLP_NUM_THREADS: %s\n", renderer ? renderer : "?", threads ? threads : "(unset)");
  MakeJob();
  window->JobLoaded = 1;
  window->Preview->Resize(1280, 800);
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("DrawJob/1M segments, 10 layers", BM_DrawJob)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("Redraw/1280x800 pan and zoom", BM_RedrawPanZoom)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeAllJobLists();
  delete panel;
  window->PanelOpenGl = nullptr;
  delete window;
  return 0;
}
