// The firmware update on the real road: the main window's heartbeat and connection check,
// the in-process control core, the link on an ST-kind simulated controller over a
// pseudo-terminal, the synthetic images in the program's resources, on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QDialog>
#include <QLabel>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "core/engine/FirmwareUpdate.h"
#include "core/engine/LinkTimer.h"
#include "operations/ConnectionFacts.h"
#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "sim/SimController.h"
#include "sim/SimRegistration.h"
#include "sim/SimSettings.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/FirmwareImages.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

namespace {

class FirmwareUpdateEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVEX_DEVICE", "sim", 1);
    qvclock::UseManualClock(1000);
    UseInternalCore = 1;
    ExeDir = qvtest::MakeProgramFolderWithCoreFile();
    qvtest::WriteUpdateFiles(ExeDir + "resources/");
    SimSettings settings;
    settings.kind = SimKind::St;
    settings.firmware = 18030000;  // below the carried 18040002: the check offers the update
    settings.bootLoader = 104;
    OverrideSimSettings(&settings);
  }
  void TearDown() override {
    window.reset();
    TQuorvex::ControllerChannel.Close();
    OverrideSimSettings(nullptr);
    FirmwareUpdatePending = 0;
  }
  static bool AwaitsAnswer() {
    const int32_t s = FirmwareUpdateState();
    return s == 12 || s == 21 || s == 1002 || s == 1006 || s == 1011 || s == 1023;
  }
  // One link tick and one heartbeat at a time, until done (bounded).
  bool BeatUntil(const std::function<bool()>& done, int maxBeats) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      TickLinkTimerByHand();
      CheckLinkTimer();
      if (!window) return done();
      window->SystemTimerTimer();
      if (timeGetTime() - lastShow >= 100 && window) {
        lastShow = timeGetTime();
        window->ShowTimerW1Timer();
        window->ShowTimerW2Timer();
      }
      // The controller on the pseudo-terminal answers in real time.
      if (AwaitsAnswer()) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }

  uint32_t lastShow = 0;
  ProtocolCapture protocol;
  std::vector<std::string> boxTexts;
  ModalAnswers answers{[this](QDialog* d) {
    if (dynamic_cast<TFrage*>(d)) {
      d->done(QuestionOk);
      return static_cast<int>(QuestionOk);
    }
    if (auto* box = dynamic_cast<TFahrMeldung*>(d))
      boxTexts.push_back(box->Label1->text().toStdString() + " / " + box->Label2->text().toStdString());
    d->done(1);
    return 1;
  }};
  std::unique_ptr<TQuorvex> window;
};

TEST_F(FirmwareUpdateEndToEnd, TheOfferedUpdateRunsAgainstTheControllerAndEndsTheProgram) {
  window = std::make_unique<TQuorvex>();
  window->SystemTimer->SetEnabled(false);
  ParamTable[P::POSTOREGISTRY].value = 0;
  ParamTable[P::CLOSECONFIRM].value = 0;
  window->show();
  // After the window has loaded its language files.
  SetText(6, 273, "Firmware updated");
  SetText(6, 274, "The program ends now");
  ASSERT_TRUE(BeatUntil([] { return FirmwareUpdatePending.load() == 1; }, 40000))
      << "the connection check offers the update";
  EXPECT_TRUE(protocol.Has("Firmware-Update durchf\xC3\xBChren"));
  ASSERT_TRUE(BeatUntil([this] { return protocol.Has("Firmware-Update erfolgreich"); }, 120000));
  EXPECT_TRUE(protocol.Has("Update Done 1021"));
  EXPECT_EQ(FirmwareUpdateResult.load(), 1);
  EXPECT_EQ(FirmwareUpdatePending.load(), 0);
  SimController* sim = RegisteredSimController();
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(sim->UpdateFrames().size(), 85u);
  EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), "Firmware updated / The program ends now"), boxTexts.end());
  EXPECT_FALSE(window->isVisible()) << "the main window closed";
}

}  // namespace
