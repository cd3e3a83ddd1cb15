// The signal test on the real road: sequencer, command channel, in-process control core,
// link and simulated controller, on the manual clock, its window shown by the main window's
// 100 ms timer while the heartbeat keeps polling.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <memory>

#include "app/MotionMessageBox.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/HemisphereButton.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "platform/Clock.h"
#include "platform/DeviceSelection.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/StateStackReset.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SignalTest.h"
#include "ui/aux/SignalTestDialog.h"
#include "ui/main/Quorvex.h"

namespace {

class SignalTestOnTheLink : public testing::Test {
 protected:
  void SetUp() override {
    // One more output beside the shipped map's reference switches, spindle and coolant.
    qvtest::PrepareSimProgramFolder("\r\nQ100=002h,3,0\r\n");
    ParamTable[P::TOP].value = 500;
    qvtest::BackToIdle();
    ASSERT_TRUE(qvtest::OpenSimLink(settings, sim, driver));
    GuardOpen = 0;
    SpindleOn = CoolantOn = AuxOutputOn = 0;
    for (int i = 0; i < 200; ++i) Beat();
  }
  void TearDown() override {
    delete SignaltestformNeu;
    SignaltestformNeu = nullptr;
    qvtest::CloseSimLink();
  }
  // A heartbeat, and every 100 ms the main window's display timer.
  void Beat() {
    qvtest::SimLinkBeat();
    if (timeGetTime() - lastShow >= 100) {
      lastShow = timeGetTime();
      ShowPendingTestWindows();
    }
  }
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 20000) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      Beat();
    }
    return done();
  }
  // Beats until count more polls have gone out and come back.
  bool Polls(int count) {
    for (int i = 0; i < count; ++i)
      if (!BeatUntil([] { return SpecialFunctionState == 36; }) ||
          !BeatUntil([] { return SpecialFunctionState == 44; }))
        return false;
    return true;
  }
  static bool Ended() { return CurrentZustand != ZsSpecialFunctions && SpecialFunctionState == 0; }
  uint32_t OutputWord() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= static_cast<uint32_t>(sim->OutputByte(i)) << (8 * i);
    return w;
  }

  uint32_t lastShow = 0;
  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  std::vector<int32_t> errors;
  // What the test does with the window while it is shown.
  std::function<void(TSignaltestformNeu*)> whileShown;
  ModalAnswers boxes{[this](QDialog* d) {
    if (auto* box = qobject_cast<TFahrMeldung*>(d)) {
      errors.push_back(RegInt(RegValueId::ErrorNo));
      box->ImageOKClick();
    } else if (auto* w = qobject_cast<TSignaltestformNeu*>(d); w && whileShown) {
      w->show();
      whileShown(w);
    } else {
      d->done(QDialog::Accepted);
    }
    return d->result();
  }};
};

TEST_F(SignalTestOnTheLink, TheLampsFollowTheControllerAndTheOutputsSwitchOnIt) {
  AnalogSpindleOutput = 1;
  bool shown = false;
  whileShown = [&](TSignaltestformNeu* w) {
    shown = true;
    ASSERT_TRUE(Polls(2));
    // Mapped in the system file: the reference switches, the spindle, coolant and Q100.
    for (int lamp : {7, 8, 9, 10, 11, 12}) EXPECT_NE(w->LampColour(lamp), kLampSilver) << "lamp " << lamp;
    for (int lamp : {1, 2, 13, 19, 20, 29}) EXPECT_EQ(w->LampColour(lamp), kLampSilver) << "lamp " << lamp;
    EXPECT_EQ(w->LampColour(7), kLampBlack);

    // The reference switch of X closes in the machine: red at the next poll.
    sim->ForceInput(settings.axes[0].referenceBit, 1);
    ASSERT_TRUE(Polls(2));
    EXPECT_EQ(w->LampColour(7), kLampRed);
    sim->ForceInput(settings.axes[0].referenceBit, -1);

    // The extra output, switched by its lamp.
    const uint32_t before = OutputWord();
    w->AutoLedClick(w->AutoLed[12]);
    ASSERT_TRUE(Polls(1));
    EXPECT_NE(OutputWord(), before) << "Q100 switched in the controller";
    EXPECT_EQ(w->LampColour(12), kLampLime);

    // The spindle by the slider, with its speed.
    w->ScrollBar1->setValue(40);
    ASSERT_TRUE(BeatUntil([this] { return sim->Spindle() == 102; }));
    EXPECT_EQ(SpindleOn, 1);
    EXPECT_EQ(w->LampColour(10), kLampLime);
    ASSERT_TRUE(Polls(1));

    w->BitBtn1->click();
    EXPECT_FALSE(w->isVisible());
  };
  SpecialFunctionSelector = 2;
  SpecialFunctionState = 0;
  ZustandOp(PUSH, ZsSpecialFunctions);
  ASSERT_TRUE(BeatUntil(Ended));
  EXPECT_TRUE(shown);
  EXPECT_EQ(SignaltestformNeu, nullptr) << "freed once closed";
  EXPECT_EQ(SpindleOn + CoolantOn + AuxOutputOn, 0);
  BeatUntil([this] { return sim->Spindle() == 0; }, 2000);
  EXPECT_EQ(sim->Spindle(), 0) << "the end's speed line";
  EXPECT_TRUE(errors.empty());
}

}  // namespace
