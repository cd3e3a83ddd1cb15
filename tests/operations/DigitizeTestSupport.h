#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreLink.h"
#include "core/engine/LinkTimer.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/Digitize.h"
#include "operations/MessForm.h"
#include "platform/Clock.h"
#include "platform/DeviceSelection.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

// Closes every error box with its OK picture and keeps the numbers shown.
class ErrorsShown {
 public:
  ErrorsShown()
      : answers_([this](QDialog* d) {
          ++count;
          numbers.push_back(RegInt(RegValueId::ErrorNo));
          static_cast<TFahrMeldung*>(d)->ImageOKClick();
          return d->result();
        }) {}
  int count = 0;
  std::vector<int32_t> numbers;

 private:
  ModalAnswers answers_;
};

// Digitizing through the program's command channel, the in-process control core and the
// simulated controller, on the manual clock. The test plays the heartbeat.
class DigitizeAgainstSim : public testing::Test {
 protected:
  void SetUp() override {
    qvtest::PrepareSimProgramFolder();
    ParamTable[P::TOP].value = 500;
    ParamTable[P::REFPOSZ].value = 0;
    ParamTable[P::EINH].value = 0;
    // The working area reaches below the simulated plane: the probing moves end on it.
    ParamTable[P::MZ].value = 100000;
    ParamTable[P::AC].value = 1;
    settings.probeSlopeX = 20;
    settings.probeSlopeY = -10;
    ControllerVersion = 18064;
    ControllerVariant = 3;
    qvtest::BackToIdle();
    DigitizeSubstate = 0;
  }
  void TearDown() override {
    delete MessForm;
    MessForm = nullptr;
    TQuorvex::ControllerChannel.Close();
    UseFtDriver(nullptr);
    SetCoreLink(nullptr);
  }
  void Open() {
    sim = std::make_unique<SimController>(settings);
    driver = std::make_unique<SimFtDriver>(*sim);
    UseFtDriver(driver.get());
    ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    // The connection check has run: the controller is online.
    ControllerOffline = 0;
    for (int i = 0; i < 200; ++i) Beat();
  }
  void Beat() {
    TickLinkTimerByHand();
    Tick = static_cast<int32_t>(timeGetTime());
    if (pumpReplies) ReceivePump();
    if (CurrentZustand == ZsDigitize) DigitizeStep();
  }
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 200000) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      Beat();
    }
    return done();
  }
  // Enters digitizing and runs the start-up list; the dialog counts as shown.
  void Enter() {
    ZustandOp(PUSH, ZsDigitize);
    Beat();
    ASSERT_NE(MessForm, nullptr);
    DialogPending = 0;
    ASSERT_TRUE(BeatUntil([] { return DigitizeSubstate == 10; }, 5000));
  }
  // The dialog's area in micrometres.
  void Area(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t step, bool circle = false) {
    TMessForm& f = *MessForm;
    f.ShowMicrons(f.minx, x1);
    f.ShowMicrons(f.miny, y1);
    f.ShowMicrons(f.maxx, x2);
    f.ShowMicrons(f.maxy, y2);
    f.ShowMicrons(f.diffx, step);
    f.ShowMicrons(f.diffy, step);
    (circle ? f.rbKreis : f.rbQuadrat)->setChecked(true);
  }
  // Starts a run and steps it to its end (idle again).
  bool Run() {
    RequestDigitizeStart();
    Beat();
    return BeatUntil([] { return DigitizeSubstate == 10; });
  }
  // The lines sent to the controller, from the protocol, of the kinds given by their starts.
  std::vector<std::string> Sent(const std::vector<std::string>& starts) const {
    std::vector<std::string> out;
    for (const std::string& t : protocol.Texts())
      for (const std::string& s : starts)
        if (t.rfind(s, 0) == 0) {
          out.push_back(t);
          break;
        }
    return out;
  }

  // The simulated plane's height at a point (its positions are micrometres of the core).
  int32_t Plane(int32_t x, int32_t y) const {
    return settings.probeSurface + x * settings.probeSlopeX / 1000 + y * settings.probeSlopeY / 1000;
  }
  // The moves sent ("$E" and "$I" lines).
  std::vector<std::string> Moves() const { return Sent({"$E", "$I"}); }
  // The lines of the given kinds from the run's first move on; with fromSpeed from the
  // preparation's measuring speed on.
  std::vector<std::string> RunLines(std::vector<std::string> starts, bool fromSpeed = false) const {
    const std::string first = fromSpeed ? "#G88" : "$E";
    starts.push_back(first);
    std::vector<std::string> all = Sent(starts);
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].rfind(first, 0) == 0) return std::vector<std::string>(all.begin() + static_cast<long>(i), all.end());
    return {};
  }

  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  bool pumpReplies = true;
  ProtocolCapture protocol;
  ErrorsShown errors;
};
