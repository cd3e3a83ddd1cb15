// The touch window's keys on the real road: key events to the window offscreen, the manual
// side panel, the manual-move engine, the command channel, the in-process control core and
// the simulated controller, on the manual clock. The test plays the heartbeat.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <functional>
#include <memory>

#include "app/ModalForms.h"
#include "app/ThreadedTimer.h"
#include "components/ClockTimer.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMove.h"
#include "platform/DeviceSelection.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"

namespace {

// Fixture that wires a simulated controller, its driver, the classic window, the command channel
// and the touch window. Only Beat advances the link, so every movement happens inside the test's
// beat loops.
class TouchKeysAgainstSim : public testing::Test {
 protected:
  void SetUp() override {
    qvtest::PrepareSimProgramFolder();
    ParamTable[P::TOP].value = 500;
    ParamTable[P::EINH].value = 0;
    ParamTable[P::USBKEYPAD].value = 3;
    qvtest::BackToIdle();
    settings.axes[0].plusLimitBit = -1;
    sim = std::make_unique<SimController>(settings);
    // The driver is built over the simulator and installed before the classic window is created.
    // sim is declared before driver, so the driver is destroyed first.
    driver = std::make_unique<SimFtDriver>(*sim);
    UseFtDriver(driver.get());
    classic = std::make_unique<TQuorvex>();
    // With the system timer off, nothing polls the controller except the beats run by the test.
    classic->SystemTimer->SetEnabled(false);
    // The classic window chooses the help folder by language; the touch window needs one.
    PdfDir = qvtest::MakeTempDir("pdf");
    qvtest::BackToIdle();
    ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    ControllerOffline = 0;
    MachineHomed = 1;
    // 200 beats let the link settle before the touch window is made.
    for (int i = 0; i < 200; ++i) Beat();
    TouchUiActive = true;
    HandwheelInput = THandwheelInput{};
    // The monitor size is set before the touch window is constructed, so it lays itself out at its
    // design size.
    MonitorWidth = TFNewQuorvex::kDesignWidth;
    MonitorHeight = TFNewQuorvex::kDesignHeight;
    touch = std::make_unique<TFNewQuorvex>();
    manual = std::make_unique<TManuellPanel>();
    touch->show();
    touch->MirrorTimer->SetEnabled(false);
    // Entering manual mode sends the speed profiles.
    ParamReloadFlags[2] = 1;
    // No box may come up on this road; one that does is recorded and closed.
    SetModalAnswerer([this](QDialog* d) {
      modalShown.push_back(d->metaObject()->className());
      if (auto* box = qobject_cast<TFahrMeldung*>(d)) box->ImageOKClick();
      else d->done(QDialog::Rejected);
      return d->result();
    });
  }
  void TearDown() override {
    // The answerer is cleared and the link closed before the windows go; the windows are released
    // panel, touch, classic, and the driver and simulator follow with the members.
    SetModalAnswerer(nullptr);
    qvtest::CloseSimLink();
    manual.reset();
    touch.reset();
    classic.reset();
  }
  void Beat() { qvtest::SimLinkBeat(); }
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 60000) {
    return qvtest::SimLinkBeatUntil(done, maxBeats);
  }
  // The predicate is never true, so this runs exactly the given number of beats.
  void Idle(int beats) { BeatUntil([] { return false; }, beats); }
  void Send(QEvent::Type type, int qtKey) {
    QWidget* to = touch->focusWidget() ? touch->focusWidget() : touch.get();
    QKeyEvent e(type, qtKey, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
  }
  // The panel open and the engine ready for a jog.
  void OpenPanelAndWait() {
    touch->Panel3Click(touch->Control("bManuellOpen"));
    ASSERT_TRUE(touch->svManuell->Opened());
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }, 20000)) << ManuellZustand;
    Idle(200);
    // gtest evaluates the streamed message only on failure, so front() runs only when the list is
    // not empty.
    EXPECT_TRUE(modalShown.empty()) << modalShown.front();
  }
  // Reads the simulator's own axis position, while MachinePosition holds what the host has been
  // told; the tests compare the two.
  int32_t X() const { return sim->MachinePosition(0); }

  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  ProtocolCapture protocol;
  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TFNewQuorvex> touch;
  std::unique_ptr<TManuellPanel> manual;
  std::vector<std::string> modalShown;
};

TEST_F(TouchKeysAgainstSim, AHeldArrowKeyJogsTheAxisUntilItIsReleased) {
  OpenPanelAndWait();
  const int32_t start = X();
  Send(QEvent::KeyPress, Qt::Key_Right);
  const int32_t reportedStart = MachinePosition[0];
  // At least 2000 units of movement shows that the held key keeps jogging over many beats.
  ASSERT_TRUE(BeatUntil([&] { return X() > start + 2000; })) << "state " << ManuellZustand;
  EXPECT_EQ(touch->JogKeyDown, 1);
  Send(QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; })) << ManuellZustand;
  Idle(500);
  const int32_t stopped = X();
  // A further 500 idle beats with no change show that the release really stopped the axis.
  Idle(500);
  EXPECT_EQ(X(), stopped);
  // The distance the host reports equals the distance the simulator moved.
  EXPECT_EQ(MachinePosition[0] - reportedStart, stopped - start);
}

TEST_F(TouchKeysAgainstSim, AGoToKeysMoveRunsToItsEndAfterTheRelease) {
  OpenPanelAndWait();
  const int32_t start = X();
  // The target is 3000 beyond the host's reported position, and start comes from the simulator, so
  // the two must agree for the wait below to end.
  ParamTable[P::UX].value = MachinePosition[0] + 3000;
  Send(QEvent::KeyPress, Qt::Key_X);
  // The release comes right away; the move must still reach the target.
  Send(QEvent::KeyRelease, Qt::Key_X);
  ASSERT_TRUE(BeatUntil([&] { return X() == start + 3000 && ManuellZustand == 6; })) << ManuellZustand << " at " << X();
  Idle(200);
  EXPECT_EQ(MachinePosition[0], ParamTable[P::UX].value);
}

TEST_F(TouchKeysAgainstSim, WithThePanelClosedTheFirstArrowKeyOpensItAndMovesNothing) {
  const int32_t start = X();
  // With the panel closed, the first arrow press only opens the panel; no jog starts.
  Send(QEvent::KeyPress, Qt::Key_Right);
  EXPECT_TRUE(touch->svManuell->Opened());
  EXPECT_EQ(touch->JogKeyDown, 0);
  EXPECT_TRUE(protocol.Has("Numeric Keypad - Main- New Design 39Manuell Fenster öffnen"));
  ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }, 20000)) << ManuellZustand;
  Idle(500);
  // The release of that first press starts nothing either, and X stays at start.
  Send(QEvent::KeyRelease, Qt::Key_Right);
  Idle(500);
  EXPECT_EQ(X(), start);
  QDir().mkpath(TOUCH_ARTIFACT_DIR);
  // A screenshot of the opened panel is saved as a test artifact.
  const QImage shot = touch->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString(TOUCH_ARTIFACT_DIR) + "touch-key-opened-side-panel.png"));
  // Pressed again, with the panel open, the key jogs.
  Send(QEvent::KeyPress, Qt::Key_Right);
  ASSERT_TRUE(BeatUntil([&] { return X() > start + 1000; }));
  Send(QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
}

}  // namespace
