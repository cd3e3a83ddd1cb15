// Manual mode through the dialog, the program's command channel, the in-process control core
// and the simulated controller, on the manual clock. The test plays the heartbeat.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/ModalForms.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "operations/ConnectionFacts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/StateDispatcher.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreLink.h"
#include "core/engine/LinkTimer.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "manual/SoftstickState.h"
#include "platform/Clock.h"
#include "platform/DeviceSelection.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "tests/ui/manual/ManualDialogInput.h"
#include "ui/manual/ManuellPanel.h"

namespace {

using qvtest::Mouse;
using qvtest::Shown;

// Each test builds its simulated controller from settings in SetUp; derived fixtures change those
// settings in Configure before the link opens.
class ManualDialogAgainstSim : public testing::Test {
 protected:
  void SetUp() override {
    // The X plus-end limit switch on the controller's line that the simulator trips.
    qvtest::PrepareSimProgramFolder("\r\nI239=001h,7,1\r\n");
    ParamTable[P::TOP].value = 500;
    ParamTable[P::EINH].value = 0;
    // Positions are in thousandths of a millimetre (12.345 typed becomes 12345 below), so the
    // switch trips at X 14 mm; bit 1 matches the I239 line above.
    settings.axes[0].plusLimit = 14000;
    settings.axes[0].plusLimitBit = 1;
    qvtest::BackToIdle();
    // Runs after the defaults above, so Configure can override them; ProbingFrom sets plusLimitBit
    // back to -1.
    Configure();
    ASSERT_TRUE(qvtest::OpenSimLink(settings, sim, driver));
    MachineHomed = 1;
    for (int i = 0; i < 200; ++i) Beat();
  }
  // The machine model of a test, before the simulated controller is made.
  virtual void Configure() {}
  // A probing test: no X limit switch in the way, the machine starting there, a 3-mm tip.
  void ProbingFrom(int32_t x, int32_t y, int32_t z) {
    // With 1000 steps to the millimetre, a radius of 1500 is the 3-mm tip.
    settings.axes[0].plusLimitBit = -1;
    settings.axes[0].start = x;
    settings.axes[1].start = y;
    settings.axes[2].start = z;
    settings.probeTipRadius = 1500;
  }
  void TearDown() override {
    SetModalAnswerer(nullptr);
    qvtest::CloseSimLink();
  }
  void Beat() { qvtest::SimLinkBeat(); }
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 20000) {
    return qvtest::SimLinkBeatUntil(done, maxBeats);
  }
  // Searches the whole capture since the fixture was made, not only recent lines, in the order
  // sent; for example, Sent("@M") lists every mode command.
  std::vector<std::string> Sent(const std::string& start) const {
    std::vector<std::string> out;
    for (const std::string& t : protocol.Texts())
      if (t.rfind(start, 0) == 0) out.push_back(t);
    return out;
  }
  // Enters manual mode with the speed profiles to send and shows the dialog through its
  // timer; inside the dialog the test runs what it is given.
  void EnterAndShow(const std::function<void()>& inside) {
    ParamReloadFlags[2] = 1;
    ZustandOp(PUSH, ZsManual);
    // The dialog can be shown only once manual mode has asked for it, so the answerer and the
    // timer call wait for that.
    ASSERT_TRUE(BeatUntil([] { return DialogShowPending != 0; }));
    SetModalAnswerer([&](QDialog* d) {
      if (auto* box = dynamic_cast<TFahrMeldung*>(d)) {
        errorsShown.push_back(RegInt(RegValueId::ErrorNo));
        box->ImageOKClick();
        return box->result();
      }
      d->show();
      inside();
      return d->result();
    });
    panel.Timer1Timer();
  }

  // After a stop: the machine comes to idle, X stands still, and the simulator, the reply
  // state and the dialog's label agree on where.
  void ExpectXStoppedAndShown() {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }, 60000)) << ManuellZustand;
    // A condition that is never true makes BeatUntil run exactly 500 beats, a fixed wait; X is
    // sampled after it and must be unchanged after 500 more.
    BeatUntil([] { return false; }, 500);
    const int32_t stopped = sim->MachinePosition(0);
    BeatUntil([] { return false; }, 500);
    EXPECT_EQ(sim->MachinePosition(0), stopped);
    EXPECT_EQ(MachinePosition[0], stopped);
    EXPECT_EQ(panel.AbsPosX->text().toStdString(), Shown(stopped));
  }

  SimSettings settings;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
  ProtocolCapture protocol;
  std::vector<int32_t> errorsShown;
  TManuellPanel panel;
};

TEST_F(ManualDialogAgainstSim, EnteringSendsTheSetUpAndTheDialogShowsTheControllersPositions) {
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    // The profiles went in parameter mode, then back to positioning mode.
    const std::vector<std::string> modes = Sent("@M");
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(modes[0], "@M0");
    EXPECT_EQ(modes.back(), "@M1");
    EXPECT_FALSE(Sent("#G80,").empty());
    EXPECT_FALSE(Sent("#G84,").empty());
    BeatUntil([] { return false; }, 300);
    // A nonzero position keeps the label checks below from passing on zeros alone.
    ASSERT_NE(MachinePosition[0], 0);
    QLabel* const machine[4] = {panel.AbsPosX, panel.AbsPosY, panel.AbsPosZ, panel.AbsPos4};
    QLabel* const work[4] = {panel.RelPosX, panel.RelPosY, panel.RelPosZ, panel.RelPos4};
    // The work position is the machine position minus the zero point: with UX at 2000, a machine X
    // of 12345 shows as 10345. Only the first three axes are checked.
    static const int kZero[3] = {P::UX, P::UY, P::UZ};
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(machine[axis]->text().toStdString(), Shown(MachinePosition[axis])) << axis;
      EXPECT_EQ(work[axis]->text().toStdString(), Shown(MachinePosition[axis] - ParamTable[kZero[axis]].value)) << axis;
    }
    // Closing the dialog ends the modal call so that EnterAndShow returns.
    panel.ImageEnde->Click();
  });
  EXPECT_FALSE(panel.isVisible());
  // The outputs go off through the sequencer, then the program is idle.
  EXPECT_TRUE(BeatUntil([] { return ZustandDepth == 0; }));
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_TRUE(errorsShown.empty());
}

TEST_F(ManualDialogAgainstSim, ALimitSwitchDuringAJogClosesTheDialogAndLeavesManualMode) {
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    // A fast X-plus jog runs into the 14-mm limit switch set up in SetUp.
    Mouse(panel.BtnXPlusFast, QEvent::MouseButtonPress);
    // The dialog closes itself; the error box shown meanwhile is acknowledged by the answerer.
    ASSERT_TRUE(BeatUntil([&] { return !panel.isVisible(); }, 60000)) << "state " << ManuellZustand;
  });
  ASSERT_EQ(errorsShown.size(), 1u);
  EXPECT_EQ(errorsShown[0], 232);
  EXPECT_FALSE(Sent("@X").empty());
  EXPECT_EQ(ManuellZustand, 0);
  EXPECT_EQ(MachineHomed, 0);
  // Manual mode popped; the sequencer may still be sending the outputs off.
  EXPECT_NE(CurrentZustand, ZsManual);
  EXPECT_FALSE(panel.Timer1->isActive());
}

TEST_F(ManualDialogAgainstSim, HoldingAJogButtonJogsTheSimulatedAxisUntilItIsReleased) {
  // Without the switch, the jog runs until the button is released.
  settings.axes[0].plusLimitBit = -1;
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    BeatUntil([] { return false; }, 200);
    const int32_t start = sim->MachinePosition(0);
    Mouse(panel.BtnXPlusSlow, QEvent::MouseButtonPress);
    // 2000 steps is 2 mm of travel while the button is held.
    ASSERT_TRUE(BeatUntil([&] { return sim->MachinePosition(0) > start + 2000; }, 60000));
    Mouse(panel.BtnXPlusSlow, QEvent::MouseButtonRelease);
    ExpectXStoppedAndShown();
    panel.ImageEnde->Click();
  });
  EXPECT_TRUE(errorsShown.empty());
}

TEST_F(ManualDialogAgainstSim, AHeldArrowKeyJogsTheSimulatedAxisAndItsReleaseStopsIt) {
  settings.axes[0].plusLimitBit = -1;
  ParamTable[P::USBKEYPAD].value = 0;
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    BeatUntil([] { return false; }, 200);
    panel.setFocus();
    const int32_t start = sim->MachinePosition(0);
    qvtest::SendKey(&panel, QEvent::KeyPress, Qt::Key_Right);
    // X11 repeats a held key as release and press pairs; they must not stop the jog.
    int beats = 0;
    ASSERT_TRUE(BeatUntil([&] {
      // A repeat pair every 30 beats, flagged as repeats; the @B check below shows they sent no
      // stop while the key was held.
      if (++beats % 30 == 0) {
        qvtest::SendKey(&panel, QEvent::KeyRelease, Qt::Key_Right, {}, true);
        qvtest::SendKey(&panel, QEvent::KeyPress, Qt::Key_Right, {}, true);
      }
      return sim->MachinePosition(0) > start + 3000;
    }, 60000));
    EXPECT_TRUE(Sent("@B").empty());
    qvtest::SendKey(&panel, QEvent::KeyRelease, Qt::Key_Right);
    ExpectXStoppedAndShown();
    // Only the real release sends @B.
    EXPECT_FALSE(Sent("@B").empty());
    EXPECT_TRUE(protocol.Has("ManuellForm:WndProc"));
    EXPECT_TRUE(protocol.Has("FormKeyDown"));
    panel.ImageEnde->Click();
  });
  EXPECT_TRUE(errorsShown.empty());
}

TEST_F(ManualDialogAgainstSim, HoldingAJogKeyTowardsALimitSwitchEndsManualMode) {
  ParamTable[P::USBKEYPAD].value = 4;
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    panel.setFocus();
    // Shift goes down before Right, and Right carries the Shift modifier, which makes the jog
    // fast, as the protocol line shows.
    qvtest::SendKey(&panel, QEvent::KeyPress, Qt::Key_Shift);
    qvtest::SendKey(&panel, QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    // The limit bit is still 1 here, so this jog reaches the switch at 14 mm.
    EXPECT_TRUE(protocol.Has("Pavlen Keypad 39X schnell fahren rechts"));
    ASSERT_TRUE(BeatUntil([&] { return !panel.isVisible(); }, 60000)) << "state " << ManuellZustand;
    // The key comes up after the dialog went: it stops nothing.
    qvtest::SendKey(&panel, QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
  });
  ASSERT_EQ(errorsShown.size(), 1u);
  EXPECT_EQ(errorsShown[0], 232);
  EXPECT_EQ(ManuellZustand, 0);
  EXPECT_NE(CurrentZustand, ZsManual);
}

TEST_F(ManualDialogAgainstSim, ATargetedMoveReachesTheTypedTarget) {
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    panel.RadioButton4->setChecked(true);
    // Millimetres: 12.345 and 6.000 are expected as 12345 and 6000 steps.
    panel.VarEdit1->setText("12.345");
    panel.VarEdit2->setText("6.000");
    panel.VarEdit3->setText("0.000");
    panel.VarEdit4->setText("0.000");
    panel.VarEdit5->setText("20");
    panel.VarEdit6->setText("0");
    panel.StartBtnClick();
    // The move starts at once: the state is 300 before any beat runs.
    ASSERT_EQ(ManuellZustand, 300);
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }, 200000)) << ManuellZustand;
    EXPECT_EQ(sim->MachinePosition(0), 12345);
    EXPECT_EQ(sim->MachinePosition(1), 6000);
    EXPECT_EQ(MachinePosition[0], 12345);
    EXPECT_EQ(panel.AbsPosX->text().toStdString(), Shown(12345));
    panel.ImageEnde->Click();
  });
  EXPECT_TRUE(errorsShown.empty());
}

TEST_F(ManualDialogAgainstSim, DraggingTheSoftstickRunsXAndYInDirectModeAndReleasingStopsThem) {
  settings.axes[0].plusLimitBit = -1;
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    BeatUntil([] { return false; }, 200);
    panel.SoftstickBtnClick();
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand >= 203 && ManuellZustand <= 210; }));
    EXPECT_FALSE(Sent("@M4").empty());
    EXPECT_FALSE(Sent("!G99").empty());
    const int32_t x0 = sim->MachinePosition(0), y0 = sim->MachinePosition(1);
    panel.RadioButton3->click();
    QWidget* xy = panel.Image1;
    const auto mouse = [xy](QEvent::Type type, QPoint at) { qvtest::MouseAt(xy, type, at); };
    // Widget y grows downward, so moving to three quarters of the width and one quarter of the
    // height is up and to the right, and both X and Y increase.
    mouse(QEvent::MouseButtonPress, QPoint(xy->width() / 2, xy->height() / 2));
    mouse(QEvent::MouseMove, QPoint(xy->width() * 3 / 4, xy->height() / 4));  // up and right
    ASSERT_TRUE(BeatUntil([&] { return sim->MachinePosition(0) > x0 + 3000 && sim->MachinePosition(1) > y0 + 3000; },
                          60000));
    EXPECT_EQ(AxesMoving, 1);
    mouse(QEvent::MouseButtonRelease, QPoint(xy->width() * 3 / 4, xy->height() / 4));
    // After release, the mode waits in state 203 with all four sent speeds at zero and no axis
    // being polled.
    ASSERT_TRUE(BeatUntil([] {
      const SoftstickState& s = ManualEngine.Softstick;
      return ManuellZustand == 203 && s.SentSpeed == std::array<int32_t, 4>{} && s.PolledAxis == 0;
    }));
    EXPECT_FALSE(Sent("!X0").empty());
    EXPECT_FALSE(Sent("!Y0").empty());
    // Once braked the axes stand, and the controller, the reply state and the dialog agree.
    BeatUntil([] { return false; }, 3000);
    const int32_t x = sim->MachinePosition(0), y = sim->MachinePosition(1);
    BeatUntil([] { return false; }, 500);
    EXPECT_EQ(sim->MachinePosition(0), x);
    EXPECT_EQ(sim->MachinePosition(1), y);
    EXPECT_EQ(MachinePosition[0], x);
    EXPECT_EQ(MachinePosition[1], y);
    EXPECT_EQ(panel.AbsPosX->text().toStdString(), Shown(x));
    EXPECT_EQ(panel.AbsPosY->text().toStdString(), Shown(y));
    EXPECT_EQ(AxesMoving, 0);
    // Closing the page ends the mode: the controller back in positioning mode.
    panel.SoftstickBtnClick();
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    EXPECT_EQ(Sent("@M").back(), "@M1");
    panel.ImageEnde->Click();
  });
  EXPECT_TRUE(errorsShown.empty());
}

// The edge finder against a simulated block and bore, with a controller that stops at the
// probe input itself, so that the contact is where the tip touched.
class EdgeFinderAgainstSim : public ManualDialogAgainstSim {
 protected:
  void Configure() override {
    // The start is X 10, Y 20, Z 20 mm.
    ProbingFrom(10000, 20000, 20000);
    settings.blockCount = 1;
    // In the layout the probe-plate fixture describes, the block spans X 30 to 60 mm; probing from
    // X 10 reaches its near edge at 30000.
    settings.blocks[0] = {30000, 60000, 0, 40000, 15000};
    // The bore's centre is at X 120 mm, Y 9 mm, where probe 44 ends.
    settings.bore = {true, 120000, 9000, 6000, 15000};
  }
  void SetUp() override {
    ManualDialogAgainstSim::SetUp();
    ParamTable[P::TASTDIA].value = 3000;
    ParamTable[P::TASTGES].value = 10000;
    ParamTable[P::MAXKTAST].value = 30000;
    ParamTable[P::TLIFT].value = 10000;
    ControllerInputMoves = 1;
  }
  // MoveToZeropoint starts the probing at once, in state 400; the tests use kind 40 for the edge
  // and kind 44 for the bore.
  void Probe(int32_t kind) {
    MoveToZeropoint(kind);
    ASSERT_EQ(ManuellZustand, 400);
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }, 400000)) << ManuellZustand;
  }
  // A targeted move in machine coordinates (millimetres).
  void MoveTo(const char* x, const char* y, const char* z) {
    panel.RadioButton4->setChecked(true);
    panel.VarEdit1->setText(x);
    panel.VarEdit2->setText(y);
    panel.VarEdit3->setText(z);
    panel.VarEdit4->setText("0.000");
    panel.VarEdit5->setText("50");
    panel.VarEdit6->setText("0");
    panel.StartBtnClick();
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }, 400000)) << ManuellZustand;
  }
};

TEST_F(EdgeFinderAgainstSim, TheSpindleEndsOverTheBlocksEdgeAndOverTheBoresCentre) {
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    ASSERT_EQ(sim->MachinePosition(2), 20000);  // below the block's top
    // The controller's input states have come in with its status records.
    BeatUntil([] { return false; }, 100);
    Probe(40);
    EXPECT_NEAR(sim->MachinePosition(0), 30000, 1);
    // Z goes from 20000 to 10000: lifted by the 10-mm TLIFT set in SetUp.
    EXPECT_EQ(sim->MachinePosition(2), 10000);  // lifted by TLIFT
    EXPECT_EQ(MachinePosition[0], sim->MachinePosition(0));

    // This starts 2 mm short of the bore's centre in X and 1 mm off in Y, so the probe has to find
    // the centre.
    MoveTo("118.000", "10.000", "20.000");
    Probe(44);
    EXPECT_NEAR(sim->MachinePosition(0), 120000, 1);
    EXPECT_NEAR(sim->MachinePosition(1), 9000, 1);
    EXPECT_EQ(panel.AbsPosX->text().toStdString(), Shown(sim->MachinePosition(0)));
    panel.ImageEnde->Click();
  });
  // The streamed message is built only on failure, when the vector is not empty, so errorsShown[0]
  // exists whenever it is read.
  EXPECT_TRUE(errorsShown.empty()) << errorsShown[0];
}

// The probe plate is a block of the simulator: corner (100, 50) mm, top at Z 20 mm.
class ProbePlateAgainstSim : public ManualDialogAgainstSim {
 protected:
  void Configure() override {
    // This starts at X 110, Y 60, Z 10 mm, over the plate whose corner is at (100, 50) mm.
    ProbingFrom(110000, 60000, 10000);
    settings.blockCount = 1;
    settings.blocks[0] = {100000, 150000, 50000, 90000, 20000};
  }
  void SetUp() override {
    ManualDialogAgainstSim::SetUp();
    // The expected results follow from these offsets: UX = 100000 + 10000 = 110000 and UZ = top
    // 20000 + 2000 = 22000.
    const std::pair<int, int32_t> params[] = {{P::TASTABDIA, 3000}, {P::XABOFFS, 10000}, {P::YABOFFS, 10000},
                                              {P::ZABOFFS, 2000},   {P::ABMESSZ, 0},     {P::TLIFT, 10000},
                                              {P::GABX, 5000},      {P::USEMULTIPLE0, 0}};
    for (const auto& [n, v] : params) ParamTable[n].value = v;
    ControllerInputMoves = 1;
  }
};

TEST_F(ProbePlateAgainstSim, ThePageMeasuresThePlateAndItsTakeOverMovesTheZeroPoint) {
  EnterAndShow([&] {
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }));
    BeatUntil([] { return false; }, 100);
    panel.bAbtastPlatteClick();
    ASSERT_EQ(panel.PlatePageShown, 1);
    panel.ImageStart->Click();
    // The measurement starts at once, in state 1000; up to two million beats are allowed for it.
    ASSERT_EQ(ManuellZustand, 1000);
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }, 2000000)) << ManuellZustand;
    EXPECT_NEAR(panel.PlateResultX, 110000, 1);
    EXPECT_NEAR(panel.PlateResultY, 60000, 1);
    EXPECT_NEAR(panel.PlateResultZ, 20000, 1);
    // Before the take-over, its button and the "not taken over" label are both shown.
    EXPECT_TRUE(panel.ImageUebernehmen->isVisibleTo(&panel));
    EXPECT_TRUE(panel.lMessungNichtUebernommen->isVisibleTo(&panel));
    const QString dir = QCoreApplication::applicationDirPath() + "/ui/manual/artifacts";
    QDir().mkpath(dir);
    EXPECT_TRUE(panel.grab().save(dir + "/probe_plate_measured.png"));

    panel.ImageUebernehmen->Click();
    EXPECT_NEAR(ParamTable[P::UX].value, 110000, 1);
    EXPECT_NEAR(ParamTable[P::UZ].value, 22000, 1);
    BeatUntil([] { return CurrentZustand == ZsManual && ManuellZustand == 6; });
    // Moving to zero point 1 takes X to 110000 and Y to 50000 + 10000 = 60000.
    MoveToZeropoint(1);
    ASSERT_TRUE(BeatUntil([] { return ManuellZustand == 6; }, 400000)) << ManuellZustand;
    // The corner plus the offsets.
    EXPECT_NEAR(sim->MachinePosition(0), 110000, 1);
    EXPECT_NEAR(sim->MachinePosition(1), 60000, 1);
    panel.ImageEnde->Click();
  });
  EXPECT_TRUE(errorsShown.empty()) << errorsShown[0];
}

}  // namespace
