// The program's own windows and heartbeat against the simulated controller, in real time:
// with a 3D mouse chosen (JSTCK 4) and its library missing, the joystick command shows error
// 69, the dialog closes itself and the program is idle again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/JoystickJog.h"
#include "operations/CommandSequencer.h"
#include "platform/SpaceMouse.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/ui/main/screens/RunUntil.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/main/Quorvex.h"
#include "manual/ManJoyPanel.h"

namespace {
using qvtest::RunUntil;

// A loader that always reports failure, so the space-mouse library counts as missing.
bool NoLibrary(spacemouse::Functions&) { return false; }

TEST(JoystickModeProgram, WithoutTheSpaceMouseLibraryTheCommandShowsError69AndReturnsToIdle) {
  UseInternalCore = 1;
  LoadShippedTexts();
  spacemouse::UseLoader(NoLibrary);
  TQuorvex classic;
  classic.show();
  // Waits in real time for the startup check and an empty state stack before the test changes
  // anything.
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }, 20000));
  ASSERT_EQ(ControllerOffline, 0);
  MachineHomed = 1;
  ParamTable[P::JSTCK].value = 4;
  std::vector<int32_t> errors;
  int shown = 0;
  // Error boxes are recorded and acknowledged; the only other dialog expected is the joystick
  // panel. The test does not close it: it must hide itself within the wait below.
  SetModalAnswerer([&](QDialog* d) {
    if (auto* box = dynamic_cast<TFahrMeldung*>(d)) {
      errors.push_back(RegInt(RegValueId::ErrorNo));
      box->ImageOKClick();
      return box->result();
    }
    EXPECT_EQ(d, ManJoyPanel);
    ++shown;
    d->show();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui/manual/artifacts";
    QDir().mkpath(dir);
    EXPECT_TRUE(d->grab().save(dir + "/joystick-dialog-no-3d-mouse.png"));
    EXPECT_TRUE(RunUntil([d] { return !d->isVisible(); }, 5000)) << ManjoyZustand;
    return d->result();
  });
  classic.joystickbtnClick();
  EXPECT_TRUE(RunUntil([] { return CurrentZustand == ZsIdle && ZustandDepth == 0 && !ManJoyPanel; }, 10000))
      << CurrentZustand << " " << ManjoyZustand;
  // Exactly one error box, number 69, and exactly one showing of the dialog.
  EXPECT_EQ(errors, (std::vector<int32_t>{69}));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ManjoyZustand, 0);
  // The answerer and loader are global, so both are reset here; the main window's timer is stopped
  // before the window goes out of scope.
  SetModalAnswerer(nullptr);
  spacemouse::UseLoader(nullptr);
  classic.SystemTimer->SetEnabled(false);
}

}  // namespace
