// Joystick jogging through the joystick component on a fake device, the dialog, the program's
// command channel, the in-process control core and the simulated controller, on the manual
// clock. The dialog is saved as a picture while X runs
// (<build>/tests/ui/manual/artifacts/joystick-dialog.png).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramStateStack.h"
#include "components/Joystick.h"
#include "manual/JoystickInput.h"
#include "manual/JoystickJog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/components/FakeJoystickSource.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/manual/ManualDialogInput.h"
#include "tests/ui/params/ShippedTexts.h"
#include "manual/ManJoyPanel.h"

namespace {

// With the centre at 32768 (see Deflect), full deflection gives 32768 + 20 * 1638 = 65528, still
// within a 16-bit axis range.
constexpr int32_t kStepsPerUnit = 1638;  // 20 units from the centre to the end

class JoystickJogAgainstSim : public testing::Test {
 protected:
  // Order matters here: the parameters and the fake device are set before the stick is activated
  // and the link opened, and 200 beats run with the machine marked homed before any test starts.
  void SetUp() override {
    LoadShippedTexts();
    qvtest::PrepareSimProgramFolder();
    qvtest::BackToIdle();
    ParamTable[P::TOP].value = 500;
    ParamTable[P::JSTCK].value = 1;
    ParamTable[P::JSNR].value = 20;
    ParamTable[P::JSMIN].value = 5;
    ParamTable[P::GM1X].value = ParamTable[P::GM1Y].value = 10000;
    // -1 leaves X without a plus-end limit switch, so a long jog is not cut off.
    settings.axes[0].plusLimitBit = -1;
    // The fake source goes in before the stick is activated and is taken out in TearDown after the
    // stick is deactivated.
    joy::UseSource(&fake);
    // The main window's joystick, calibrated to 20 units a side, and its move handler.
    stick.SetNotifyRange(20);
    stick.SetPollRate(50);
    for (int k = 2; k < 6; ++k) stick.SetValue(k, kStepsPerUnit);
    // The move handler only stores x and y in SpaceMouseMotion[0] and [1]; it takes no other
    // action.
    stick.OnJoyMove = [](QObject*, int32_t& x, int32_t& y) {
      SpaceMouseMotion[0] = x;
      SpaceMouseMotion[1] = y;
    };
    stick.Activate();
    // OpenSimLink fills sim and driver; if it fails, SetUp stops here and the test body does not
    // run.
    ASSERT_TRUE(qvtest::OpenSimLink(settings, sim, driver));
    MachineHomed = 1;
    for (int i = 0; i < 200; ++i) Beat();
    // Error boxes are recorded by their error number and acknowledged with OK, so none waits for a
    // user. Any other dialog is shown, and the test's inside runs before its result is returned,
    // so inside must be set before the dialog is opened.
    SetModalAnswerer([this](QDialog* d) {
      if (auto* box = dynamic_cast<TFahrMeldung*>(d)) {
        errors.push_back(RegInt(RegValueId::ErrorNo));
        box->ImageOKClick();
        return box->result();
      }
      d->show();
      inside();
      return d->result();
    });
  }
  void TearDown() override {
    SetModalAnswerer(nullptr);
    stick.DeActivate();
    joy::UseSource(nullptr);
    qvtest::CloseSimLink();
  }
  // One beat is a link heartbeat followed by one poll of the stick, so the stick is read on the
  // test's clock and not by its own timer.
  void Beat() {
    qvtest::SimLinkBeat();
    stick.PollTimer()->Poll();
  }
  // Checks done before each beat and once more after the last one, so at most maxBeats beats run;
  // false means it timed out.
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 20000) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      Beat();
    }
    return done();
  }
  void Beats(int n) {
    for (int i = 0; i < n; ++i) Beat();
  }
  // Only the X reading of the first device moves: Deflect(20) sets 65528, Deflect(0) sets the
  // centre 32768, and Y stays untouched.
  void Deflect(int32_t units) { fake.pos[0].x = static_cast<uint32_t>(32768 + units * kStepsPerUnit); }
  int32_t X() const { return sim->MachinePosition(0); }

  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  FakeJoystickSource fake;
  TJoystick stick;
  std::vector<int32_t> errors;
  std::function<void()> inside;
};

TEST_F(JoystickJogAgainstSim, ADeflectionJogsXAndCentringTheStickStopsIt) {
  // Pushing the joystick state starts the program's side; the dialog is opened only once
  // ManjoyZustand reaches 6 and the panel exists.
  ZustandOp(PUSH, ZsJoystickDrive);
  ASSERT_TRUE(BeatUntil([] { return ManjoyZustand == 6 && ManJoyPanel; }));
  inside = [this] {
    ASSERT_TRUE(BeatUntil([] { return ManjoyZustand == 5; }));
    const int32_t start = X();
    Deflect(20);
    // 2000 steps beyond the start is taken as proof that the stick drives X.
    ASSERT_TRUE(BeatUntil([&] { return X() > start + 2000; })) << "the stick drives X";
    EXPECT_TRUE(ManJoyPanel->stopbtn->isEnabled());
    const QString dir = QCoreApplication::applicationDirPath() + "/ui/manual/artifacts";
    QDir().mkpath(dir);
    EXPECT_TRUE(ManJoyPanel->grab().save(dir + "/joystick-dialog.png"));

    // After centring, 1000 beats let the axis brake, and X must then stay still over another 1000
    // beats.
    Deflect(0);
    Beats(1000);
    const int32_t stopped = X();
    Beats(1000);
    EXPECT_EQ(X(), stopped) << "centred, X stands";
    EXPECT_GT(stopped, start + 2000);
    EXPECT_EQ(MachinePosition[0], stopped);
    EXPECT_EQ(ManJoyPanel->AbsPosX->text().toStdString(), qvtest::Shown(stopped));
    EXPECT_TRUE(ManJoyPanel->endebtn->isEnabled());
    // The end button closes the dialog; the modal call returns, and so does ShowJoystickDialog.
    ManJoyPanel->endebtn->click();
  };
  ShowJoystickDialog();
  // Once the dialog has closed, the state leaves joystick drive; the panel pointer is then
  // cleared, and no error box may have appeared.
  ASSERT_TRUE(BeatUntil([] { return CurrentZustand != ZsJoystickDrive; }));
  EXPECT_EQ(ManjoyZustand, 0);
  EXPECT_EQ(ManJoyPanel, nullptr);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
