#pragma once
// The classic main window on the real road: its heartbeat and command channel, the
// in-process control core, the link and the simulated controller, on the manual clock.
#include <gtest/gtest.h>

#include <QDialog>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "core/engine/LinkTimer.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

class ProgramOnTheLink : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVEX_DEVICE", "sim", 1);
    qvclock::UseManualClock(1000);
    UseInternalCore = 1;
    ExeDir = qvtest::MakeTempDir("program");
    std::filesystem::create_directories(ExeDir + "resources");
    std::filesystem::copy_file(qvtest::SourceDir() + "/resources/WVELKOR.SYS", ExeDir + "resources/WVELKOR.SYS",
                                std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    window.reset();
    TQuorvex::ControllerChannel.Close();
  }
  void StartProgram() {
    window = std::make_unique<TQuorvex>();
    window->SystemTimer->SetEnabled(false);
    // The position publication would write the store on every beat.
    ParamTable[P::POSTOREGISTRY].value = 0;
  }
  // One link tick and one heartbeat at a time, until done (bounded).
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 20000) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      TickLinkTimerByHand();
      window->SystemTimerTimer();
      // The window's 100 ms show timers, on the same clock.
      if (timeGetTime() - lastShow >= 100) {
        lastShow = timeGetTime();
        window->ShowTimerW1Timer();
        window->ShowTimerW2Timer();
      }
      // The start-up notices wait for boxes that no one answers here.
      if (popNotices && CurrentZustand != ZsCommand && CurrentZustand != ZsIdle &&
          CurrentZustand != ZsJobLoaded && CurrentZustand != ZsSpecialFunctions)
        ZustandOp(POP, 0);
    }
    return done();
  }
  void BeatFor(uint32_t ms) {
    const uint32_t end = timeGetTime() + ms;
    BeatUntil([end] { return static_cast<int32_t>(timeGetTime() - end) >= 0; });
  }
  bool CheckDone() { return BeatUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }); }

  uint32_t lastShow = 0;
  // Off once the start-up notices are done, for tests whose own states must not be popped.
  bool popNotices = true;
  ProtocolCapture protocol;
  // Any box that would wait for a user is closed (the welcome window), unless a test
  // answers it first.
  std::function<int(QDialog*)> answer;
  ModalAnswers answers{[this](QDialog* d) {
    if (answer) return answer(d);
    d->done(1);
    return 1;
  }};
  std::unique_ptr<TQuorvex> window;
};
