// A scripted XHC2 handwheel against the manual machine, the command channel, the in-process
// control core and the simulated controller, on the manual clock: the test plays the
// heartbeat and hands the handwheel's reports to its form.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramStateStack.h"
#include "manual/HidForm.h"
#include "platform/FakeHidBackend.h"
#include "tests/manual/ScriptedManual.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"

namespace {

// With HANDRAD 3 the form takes a device with these vendor and product ids as the handwheel.
const HidDeviceInfo kXhc2{"/dev/hidraw4", 0x10CE, 0xEB70};

class HandwheelOnTheSim : public testing::Test {
 protected:
  void SetUp() override {
    qvtest::PrepareSimProgramFolder();
    ParamTable[P::TOP].value = 500;
    // HANDRAD 3 selects the XHC2 kind, so the plugged kXhc2 is found on the first DrainEvents.
    ParamTable[P::HANDRAD].value = 3;
    HandwheelInput = THandwheelInput{};
    saved_ = THidForm::BackendFactory;
    auto backend = std::make_unique<FakeHidBackend>();
    fake = backend.get();
    fake->Plug(kXhc2);
    // std::function needs a copyable callable and unique_ptr is not copyable, so the backend sits
    // in a shared holder; the first call moves it out, and any later call would get an empty
    // pointer.
    auto shared = std::make_shared<std::unique_ptr<FakeHidBackend>>(std::move(backend));
    THidForm::BackendFactory = [shared]() -> std::unique_ptr<HidBackend> { return std::move(*shared); };
    form = std::make_unique<THidForm>(nullptr);
    form->DrainEvents();
    ASSERT_EQ(HandwheelInput.Present, 1);
    settings.axes[0].plusLimitBit = -1;
    ASSERT_TRUE(qvtest::OpenSimLink(settings, sim, driver));
    // Motion message boxes are confirmed with OK; any other dialog returns its current result.
    SetModalAnswerer([](QDialog* d) {
      if (auto* box = dynamic_cast<TFahrMeldung*>(d)) box->ImageOKClick();
      return d->result();
    });
    // 200 sim link beats run before the manual window is attached and the manual state is pushed.
    for (int i = 0; i < 200; ++i) qvtest::SimLinkBeat();
    ManualEngine.SetWindow(&window);
    ZustandOp(PUSH, ZsManual);
    ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 6; }));
    // The first four reports are the selectors' baseline: axis X.
    for (int i = 0; i < 4; ++i) Send({0, 0, 0x11, 0, 0, 0});
  }
  // The form is destroyed before the saved factory is put back, and the sim link is closed last.
  void TearDown() override {
    SetModalAnswerer(nullptr);
    RestoreProgramManualWindow();
    form.reset();
    THidForm::BackendFactory = saved_;
    qvtest::CloseSimLink();
  }

  // Checks first, then drains the form's events and plays one beat; the check after the loop lets
  // a condition met on the last beat still count.
  bool Until(const std::function<bool()>& done, int maxBeats = 20000) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      form->DrainEvents();
      qvtest::SimLinkBeat();
    }
    return done();
  }
  // One report, handed over once the reading thread has delivered it.
  void Send(std::vector<uint8_t> report) {
    // Delivery shows as a change in either LastReportTick or the form's ReportCount; up to 400
    // beats with 1 ms sleeps give the reading thread time, after which the test is marked failed
    // but goes on.
    const int32_t before = HandwheelInput.LastReportTick;
    const int reports = form->ReportCount;
    fake->Push(kXhc2.path, std::move(report));
    for (int i = 0; i < 400; ++i) {
      qvtest::SimLinkBeat();
      form->DrainEvents();
      if (HandwheelInput.LastReportTick != before || form->ReportCount != reports) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the report did not arrive";
  }
  int32_t X() const { return sim->MachinePosition(0); }

  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  std::unique_ptr<THidForm> form;
  FakeHidBackend* fake = nullptr;
  FakeManualWindow window;

 private:
  std::function<std::unique_ptr<HidBackend>()> saved_;
};

TEST_F(HandwheelOnTheSim, InStepModeEachCountMovesTheAxisByOneStep) {
  // Key 13 steps the distance to 0.1 mm; a count wakes the machine into handwheel mode.
  Send({13, 0, 0x11, 1, 0, 0});
  ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 501; }));
  const int32_t start = X();
  for (int step = 1; step <= 3; ++step) {
    Send({0, 0, 0x11, 1, 0, 0});
    ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 560; }));
    ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 501; }));
    // Distance 0.1 mm is 100 µm per count, so X has moved 100, 200 and 300 after the three steps.
    EXPECT_EQ(X() - start, 100 * step);
    // A second apart: the wheel turns slowly.
    Until([] { return false; }, 1000);
  }
}

TEST_F(HandwheelOnTheSim, ContinuousModeRunsAndComesToRestWhenTurnedBackOrUnplugged) {
  Send({14, 0, 0x11, 1, 0, 0});  // continuous mode
  ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 501; }));
  ASSERT_EQ(HandwheelInput.Mode, 1);
  const int32_t start = X();
  // Four counts start the run; in state 542 the axis moves.
  Send({0, 0, 0x11, 4, 0, 0});
  ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 542; }));
  Until([] { return false; }, 1000);
  EXPECT_GT(X(), start + 100) << "the axis runs in direct mode";
  // −4 as a byte is 0xFC; the wheel turned back brings the state to 500 and the axis to rest.
  Send({0, 0, 0x11, static_cast<uint8_t>(-4), 0, 0});
  ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 500; }));
  const int32_t rest = X();
  Until([] { return false; }, 500);
  EXPECT_EQ(X(), rest) << "turned back, the axis stands";

  ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 501; }));
  Send({0, 0, 0x11, 4, 0, 0});
  ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 542; }));
  Until([] { return false; }, 500);
  // Rescan makes the fake's unplug visible to the form; the running axis must then stop and
  // handwheel mode finish.
  fake->Unplug(kXhc2.path);
  form->HidController->Rescan();
  ASSERT_TRUE(Until([] { return HandwheelInput.Present == 0; }));
  ASSERT_TRUE(Until([] { return ManualEngine.ManuellZustand == 6; }));
  const int32_t stopped = X();
  Until([] { return false; }, 500);
  EXPECT_EQ(X(), stopped) << "unplugged, the axis came to rest";
  EXPECT_EQ(window.endPressed, 1) << "handwheel mode finished";
}

}  // namespace
