// The parallel-port signal test on the real road: the parameters dialog's pin-test button,
// the sequencer, command channel, in-process control core, link and simulated controller,
// on the manual clock, with the controller kind forced.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/MotionMessageBox.h"
#include "app/ModalForms.h"
#include "app/ProgramStateStack.h"
#include "components/HemisphereButton.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreSystemFile.h"
#include "core/engine/SignalMap.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/StateStackReset.h"
#include "ui/aux/LptTestState.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SigTestRK.h"
#include "ui/aux/SigTestRK2.h"
#include "ui/aux/SignalTestDialog.h"
#include "ui/params/PagesDlg.h"

namespace {

class LptSignalTestOnTheLink : public testing::Test {
 protected:
  void SetUp() override {
    qvtest::PrepareSimProgramFolder();
    ParamTable[P::TOP].value = 500;
    qvtest::BackToIdle();
    ASSERT_TRUE(qvtest::OpenSimLink(settings, sim, driver));
    for (int i = 0; i < 200; ++i) qvtest::SimLinkBeat();
    dialog = std::make_unique<TPagesDlg>();
  }
  // The controller the in-process core stands for, forced, and the assistant rebuilt for it.
  void Controller(int32_t variant, int32_t usbType, int32_t hardware, int32_t version) {
    ControllerVariant = variant;
    ControllerIsUsbType = usbType;
    ControllerHardwareNumber = hardware;
    ControllerVersion = version;
    ParamTable[P::EAKARTE].value = 0;
    dialog->LPT1EditExit();
  }
  void TearDown() override {
    dialog.reset();
    ControllerVariant = 0;
    qvtest::CloseSimLink();
  }
  static bool BeatUntil(const std::function<bool()>& done, int maxBeats = 20000) {
    return qvtest::SimLinkBeatUntil(done, maxBeats);
  }
  static bool Mapped(bool output, int n) {
    int32_t port = 0;
    int bit = 0, invert = 0;
    return (output ? GetOutputMapping(n, port, bit, invert) : GetInputMapping(n, port, bit, invert)) != 0;
  }

  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  std::unique_ptr<TPagesDlg> dialog;
  std::vector<int32_t> errors;
  std::function<void(TPinTestWindow*)> whileShown;
  ModalAnswers boxes{[this](QDialog* d) {
    if (auto* box = qobject_cast<TFahrMeldung*>(d)) {
      errors.push_back(RegInt(RegValueId::ErrorNo));
      box->ImageOKClick();
    } else if (auto* w = qobject_cast<TPinTestWindow*>(d); w && whileShown) {
      w->show();
      whileShown(w);
    } else {
      d->done(QDialog::Accepted);
    }
    return d->result();
  }};
};

TEST_F(LptSignalTestOnTheLink, PinsMappedPolledSwitchedAndUnmappedAgain) {
  const struct {
    const char* name;
    int32_t variant, usbType, hardware, version;
    const char* window;
    int32_t port;  // test input 0's port in the core's map
    int lastInput, lastOutput;
  } cases[] = {
      {"the network controller", 5, 1, 60000, 0, "SigTestRK2", 1, 9, 15},
      {"the extension controller, CPU only", 0, 0, 0, 16100, "SigTestRK", 1, 4, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Controller(c.variant, c.usbType, c.hardware, c.version);
    std::string shown;
    whileShown = [&](TPinTestWindow* w) {
      shown = w->objectName().toStdString();
      ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 102; }));
      // The mapping reached the core's signal map: LPT1 status pin 10 is test input 0.
      int32_t port = 0;
      int bit = 0, invert = 0;
      ASSERT_TRUE(GetInputMapping(0, port, bit, invert));
      EXPECT_EQ(port, c.port);
      EXPECT_EQ(bit, 6);
      EXPECT_TRUE(Mapped(false, c.lastInput));
      EXPECT_TRUE(Mapped(true, c.lastOutput));

      // The simulated controller's first input pin closes: input 0's lamp turns red.
      sim->ForceInput(0, 1);
      ASSERT_TRUE(BeatUntil([w] { return w->Lamp("AutoLed1")->FaceColor() == kLampRed; }, 2000));
      EXPECT_EQ(LptTestState[LptInputState + 0], 1);
      sim->ForceInput(0, -1);
      ASSERT_TRUE(BeatUntil([w] { return w->Lamp("AutoLed1")->FaceColor() == kLampBlack; }, 2000));

      // LPT1 pin 1 (output 0) clicked: the controller's output and the lamp follow.
      ASSERT_EQ(sim->OutputByte(0) & 1, 0);
      w->Lamp("AutoLed6")->OnClick(w->Lamp("AutoLed6"));
      ASSERT_TRUE(BeatUntil([this] { return (sim->OutputByte(0) & 1) != 0; }, 2000));
      ASSERT_TRUE(BeatUntil([w] { return w->Lamp("AutoLed6")->FaceColor() == kLampLime; }, 2000));

      w->fertigbtn->click();
      ASSERT_TRUE(BeatUntil([w] { return !w->isVisible(); }));
    };
    // Whatever lies in the core's folder now, the end's "#W" writes the file anew.
    std::filesystem::remove(CoreFilePath(kCoreSystemFile));
    dialog->EATestBtnClick();
    ASSERT_EQ(shown, c.window);
    EXPECT_EQ(SigTestRK2, nullptr) << "freed once closed";
    EXPECT_EQ(SigTestRK, nullptr);
    EXPECT_EQ(SpecialFunctionState, 0);
    EXPECT_FALSE(qvtest::StateOnStack(ZsSpecialFunctions));
    EXPECT_TRUE(errors.empty());
    for (int n = 0; n <= 15; ++n) EXPECT_FALSE(Mapped(true, n)) << "output " << n;
    for (int n = 0; n <= 20; ++n) EXPECT_FALSE(Mapped(false, n)) << "input " << n;
    BeatUntil([this] { return (sim->OutputByte(0) & 1) == 0; }, 2000);
    EXPECT_EQ(sim->OutputByte(0) & 1, 0) << "the test output switched off";

    // The stored map holds the machine's own signals and none of the test's.
    const std::string system = qvtest::ReadFile(CoreFilePath(kCoreSystemFile));
    EXPECT_NE(system.find("I235=001h,6,0\r\n"), std::string::npos);
    for (const char* test : {"\nI0=", "\nI9=", "\nQ0=", "\nQ15="})
      EXPECT_EQ(system.find(test), std::string::npos) << test;
  }
}

}  // namespace
