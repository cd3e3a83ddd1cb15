// The touch side panel's jog against the program's command channel, the in-process control
// core and the simulated controller, on the manual clock. The test plays the heartbeat.
#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "platform/DeviceSelection.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/manual/ManuellPanel.h"

namespace {

class TouchSidePanelAgainstSim : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    qvtest::PrepareSimProgramFolder();
    ParamTable[P::TOP].value = 500;
    ParamTable[P::EINH].value = 0;
    TouchUiActive = true;
    HandwheelInput = THandwheelInput{};
    MakeTouchAtDesignSize();
    manual = std::make_unique<TManuellPanel>();
    settings.axes[0].plusLimitBit = -1;
    ASSERT_TRUE(qvtest::OpenSimLink(settings, sim, driver));
    MachineHomed = 1;
    SetModalAnswerer([this](QDialog* d) {
      if (auto* box = dynamic_cast<TFahrMeldung*>(d)) {
        ++errorsShown;
        box->ImageOKClick();
        return box->result();
      }
      return 0;
    });
    for (int i = 0; i < 200; ++i) qvtest::SimLinkBeat();
  }
  void TearDown() override {
    SetModalAnswerer(nullptr);
    qvtest::CloseSimLink();
    manual.reset();
    TouchWindowTest::TearDown();
  }
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 60000) {
    return qvtest::SimLinkBeatUntil(done, maxBeats);
  }

  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  std::unique_ptr<TManuellPanel> manual;
  int errorsShown = 0;
};

TEST_F(TouchSidePanelAgainstSim, AHeldJogButtonMovesTheSimulatedAxisAndItsReleaseStopsIt) {
  ASSERT_TRUE(BeatUntil([] { return ZustandDepth == 0; })) << CurrentZustand;
  ParamReloadFlags[2] = 1;
  touch->Panel3Click(touch->Control("bManuellOpen"));
  ASSERT_TRUE(BeatUntil([] { return CurrentZustand == ZsManual && ManuellZustand == 6; }))
      << CurrentZustand << " " << ManuellZustand;
  // The dialog stays hidden in the touch design; the panel drives it.
  EXPECT_FALSE(manual->isVisible());
  BeatUntil([] { return false; }, 200);
  // Manual mode's entry reset the reference ("Referenz Reset"): the program counts from its
  // own zero, so the two are compared by the offset they have before the jog.
  const int32_t start = sim->MachinePosition(0), reference = start - MachinePosition[0];
  QWidget* button = touch->Control("BtnXPlusSlow");
  touch->BtnXPlusFastMouseActivate(button, Qt::LeftButton, {}, 3, 4);
  ASSERT_TRUE(BeatUntil([&] { return sim->MachinePosition(0) > start + 2000; })) << ManuellZustand;
  touch->BtnXPYPFastMouseUp(button, Qt::LeftButton, {}, 3, 4);
  ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; })) << ManuellZustand;
  BeatUntil([] { return false; }, 500);
  const int32_t stopped = sim->MachinePosition(0);
  BeatUntil([] { return false; }, 500);
  EXPECT_EQ(sim->MachinePosition(0), stopped);
  EXPECT_EQ(MachinePosition[0], stopped - reference);
  EXPECT_GT(stopped, start + 2000);
  EXPECT_TRUE(protocol.Has("@B"));
  EXPECT_EQ(errorsShown, 0);
}

}  // namespace
