// The manual dialog's working controls: jog buttons, raster box, menus, outputs, the
// targeted-move and edge-finder controls and the work offsets, against the program's engine.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/WorkOffsets.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"

namespace {

// Builds the event at local point (4,4) with its matching global point. A release carries no held
// buttons, while every other type carries the given button as held. sendEvent delivers it
// synchronously, so the panel's handlers have run before the test's next check.
void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
  const QPointF at(4, 4);
  QMouseEvent e(type, at, w->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Members are built in declaration order, protocol before panel, and both exist before the
// constructor body resets the shared globals. The body then leaves each test with the machine
// online and ready, user levels off, the guard closed, TO 0, TLIFT 10000 and machine position
// (1000, 2000, -3000, 0).
class ManualDialogControls : public testing::Test {
 protected:
  ManualDialogControls() {
    ControllerOffline = 0;
    UserLevelsOn = 0;
    GuardOpen = 0;
    MachineStopLatched = 0;
    ParamTable[P::TO].value = 0;
    ParamTable[P::TLIFT].value = 10000;
    MachinePosition[0] = 1000, MachinePosition[1] = 2000, MachinePosition[2] = -3000, MachinePosition[3] = 0;
    Idle();
  }
  // The answerer must be cleared because the spindle test's answerer captures a local vector by
  // reference; a later modal dialog would otherwise call into a dead frame. Output toggles push
  // program states, so the stack is popped back to depth 0.
  ~ManualDialogControls() override {
    SetModalAnswerer(nullptr);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
  // Returns the engine to state 6, the value LeadIn treats as no jog taken, with endless raster
  // slot 0 and empty buffers. Tests call this before each action, so LeadIn and the buffers show
  // only that action's jog.
  void Idle() {
    ManualEngine.ManuellZustand = 6;
    ManualEngine.BrakeRequested = 0;
    SetJogRaster(0);
    for (std::string& b : ManualCommandBuffers) b.clear();
  }
  // The lead-in line of the jog the engine took, or "" when it took none.
  std::string LeadIn() const { return ManuellZustand == 6 ? std::string() : ManualCommandBuffers[0]; }
  // Tests take the size before an action and index from it, so lines[before] is the first line
  // that action wrote.
  std::vector<std::string> Lines() const { return protocol.WithoutTraces(); }

  ProtocolCapture protocol;
  TManuellPanel panel;
};

// A left press on a slow button leads with "$L84" here, while the fast buttons in the next test
// lead with "$L80".
TEST_F(ManualDialogControls, AMousePressJogsAndItsReleaseStops) {
  Mouse(panel.BtnXPlusSlow, QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(LeadIn(), "$L84,x1\r");
  EXPECT_EQ(panel.MouseJogActive, 1);
  EXPECT_EQ(panel.ActiveJogControl, panel.BtnXPlusSlow);
  Mouse(panel.BtnXPlusSlow, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(panel.MouseJogActive, 0);
  EXPECT_EQ(panel.ActiveJogControl, nullptr);
  EXPECT_EQ(ManualEngine.JogReleased, 1);
  EXPECT_TRUE(protocol.Has("Fahren - BtnXPlusSlow"));
  EXPECT_TRUE(protocol.Has("Manuell Panel ManStoppen - BtnXPlusSlow"));
}

TEST_F(ManualDialogControls, TheMousePathsOfRightButtonSecondPressAndLeave) {
  // A right-button press starts nothing; its release still stops.
  Mouse(panel.BtnYPlusFast, QEvent::MouseButtonPress, Qt::RightButton);
  // A right press is turned away in the handler and logged as "Fahren - !mbLeft", but
  // MouseJogActive is still cleared by the release.
  EXPECT_EQ(LeadIn(), "");
  EXPECT_TRUE(protocol.Has("Fahren - !mbLeft"));
  Mouse(panel.BtnYPlusFast, QEvent::MouseButtonRelease, Qt::RightButton);
  EXPECT_TRUE(protocol.Has("Manuell Panel ManStoppen - BtnYPlusFast"));
  EXPECT_EQ(panel.MouseJogActive, 0);

  // A second press during a jog stops it and starts none; the next press jogs again.
  Idle();
  // The handler works on the sender it is given, not on the button in its name. Passing
  // BtnXMinusFast below gives x-1.
  panel.BtnXPlusFastMouseActivate(panel.BtnXPlusFast, Qt::LeftButton);
  EXPECT_EQ(LeadIn(), "$L80,x1\r");
  // The buffer is emptied so the check after the second press sees only what that press wrote.
  ManualCommandBuffers[0].clear();
  // Because MouseJogActive is still set, this press only stops the jog. No new lead-in is written,
  // whichever button sends it.
  panel.BtnXPlusFastMouseActivate(panel.BtnXMinusFast, Qt::LeftButton);
  EXPECT_EQ(panel.MouseJogActive, 0);
  EXPECT_EQ(ManualCommandBuffers[0], "");
  // Without resetting the engine to idle, the third press would meet the stopped, non-idle state
  // instead of starting fresh.
  Idle();
  panel.BtnXPlusFastMouseActivate(panel.BtnXMinusFast, Qt::LeftButton);
  EXPECT_EQ(LeadIn(), "$L80,x-1\r");

  // Leaving the pressed button stops at once; the release afterwards does nothing.
  const int32_t stateBefore = ManuellZustand;
  // Leave is sent as a mouse event. It stops the jog and changes ManuellZustand, so the release
  // that follows finds MouseJogActive at 0.
  Mouse(panel.BtnXMinusFast, QEvent::Leave, Qt::NoButton);
  EXPECT_EQ(panel.MouseJogActive, 0);
  EXPECT_NE(ManuellZustand, stateBefore);
  EXPECT_TRUE(protocol.Has("MouseLeave - BtnXMinusFastLeaveFrom - BtnXMinusFast"));
  // Counting lines before and after shows that ManStoppen after a Leave writes nothing.
  const size_t lines = Lines().size();
  panel.ManStoppen(panel.BtnXMinusFast);
  EXPECT_EQ(Lines().size(), lines);
}

TEST_F(ManualDialogControls, TheOrientationAndOptionsReachTheEngineByMouseAndSpaceBar) {
  // With TO 3 and KORVANIT 1, the mouse on BtnYPlusSlow gives "$L84,x1". The space bar on the same
  // button gives "$L84,x-1".
  ParamTable[P::TO].value = 3;
  ParamTable[P::KORVANIT].value = 1;
  panel.BtnXPlusFastMouseActivate(panel.BtnYPlusSlow, Qt::LeftButton);
  EXPECT_EQ(LeadIn(), "$L84,x1\r");
  panel.ManStoppen(panel.BtnYPlusSlow);
  Idle();
  // The space bar does not consult KORVANIT.
  panel.BtnYPlusSlow->setFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(panel.BtnYPlusSlow, &down);
  EXPECT_EQ(KeyMoveStarted, 1);
  EXPECT_EQ(LeadIn(), "$L84,x-1\r");
  // Release both consumes the keep mark and sets JogReleased, so the mark does not outlive the key
  // jog.
  panel.KeepMoveOnRelease = 1;
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(panel.BtnYPlusSlow, &up);
  EXPECT_EQ(KeyMoveStarted, 0);
  EXPECT_EQ(panel.KeepMoveOnRelease, 0);
  EXPECT_EQ(ManualEngine.JogReleased, 1);
  // ZAXDIS exchanges the Z buttons; diagonals by mouse turn with the orientation.
  ParamTable[P::TO].value = 1;
  ParamTable[P::ZAXDIS].value = 1;
  Idle();
  panel.FahrenButton(panel.BtnZPlusSlow, Qt::LeftButton);
  EXPECT_EQ(LeadIn(), "$L86,z-1\r");
  Idle();
  panel.FahrenButton(panel.BtnXPYPSlow, Qt::LeftButton);
  EXPECT_EQ(LeadIn(), "$L84,x1,y-1\r");
  // ParamTable is global and the fixture resets only TO and TLIFT, so the test restores the other
  // keys itself.
  ParamTable[P::ZAXDIS].value = 0;
  ParamTable[P::KORVANIT].value = 0;
}

TEST_F(ManualDialogControls, ATypedFreeStepIsParsedWhenTheBoxIsLeft) {
  // Steps are in µm and mm is the default unit. A comma is a decimal point and spaces inside are
  // ignored: "0,5" gives 500 and " 2 , 5 mm" gives 2500. "0.1 inch" gives 2540 and "10000 mm" is
  // accepted, while "11 m", text, zero and negatives fall back to endless.
  struct Case {
    const char* text;
    int32_t step;  // 0: endless
  } const cases[] = {{"0,5", 500},        {"0.5 cm", 5000}, {"0.1 inch", 2540}, {"1 m", 1000000}, {" 2 , 5 mm", 2500},
                     {"0.29 mm", 290},    {"1 mm", 1000},   {"11 m", 0},        {"abc", 0},       {"0", 0},
                     {"-3", 0},           {"10000 mm", 10000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from slot 3 makes a rejected text visible as a change to slot 0, not as a value
    // left unchanged.
    SetJogRaster(3);
    panel.RasterBox->setEditText(QString::fromUtf8(c.text));
    // The change, key-down and exit calls together stand for typing and then leaving the box.
    // After exit RasterEditPending must be 0 in every case.
    panel.RasterBoxChange();
    panel.RasterBoxKeyDown();
    panel.RasterBoxExit();
    EXPECT_EQ(RasterEditPending, 0);
    if (c.step) {
      // A step equal to an item is still the free step of slot 10.
      EXPECT_EQ(GetJogRaster(), 10);
      EXPECT_EQ(JogRaster[10].step, c.step);
    } else {
      EXPECT_EQ(GetJogRaster(), 0);
      EXPECT_EQ(panel.RasterBox->currentText().toStdString(), GetText(6, 12));
    }
  }
  // Leaving the box without typing parses nothing.
  SetJogRaster(2);
  panel.RasterBoxExit();
  EXPECT_EQ(GetJogRaster(), 2);
}

TEST_F(ManualDialogControls, TheTouchFieldSetsAFreeStepAndShowsZeroAgain) {
  // The touch field parses "2.5" as mm into free slot 10 (2500 µm) and then shows 0 again. "0"
  // changes nothing, so slot 4 stays.
  panel.VRasterDummy->setText("2.5");
  EXPECT_EQ(GetJogRaster(), 10);
  EXPECT_EQ(JogRaster[10].step, 2500);
  EXPECT_EQ(panel.VRasterDummy->GetErgebnis().toDouble(), 0);
  SetJogRaster(4);
  panel.VRasterDummy->setText("0");
  EXPECT_EQ(GetJogRaster(), 4);
  // A chosen item selects its slot; a double click goes back to endless.
  panel.RasterBox->setCurrentIndex(5);
  panel.RasterBoxChange();
  EXPECT_EQ(GetJogRaster(), 5);
  panel.RasterBoxDblClick();
  EXPECT_EQ(GetJogRaster(), 0);
  EXPECT_EQ(panel.RasterBox->currentText().toStdString(), GetText(6, 12));
  // The checkbox writes ENDLESSRST straight into ParamTable, 1 when ticked and 0 when not.
  panel.cbEndlosReset->setChecked(true);
  EXPECT_EQ(ParamTable[P::ENDLESSRST].value, 1);
  panel.cbEndlosReset->setChecked(false);
  EXPECT_EQ(ParamTable[P::ENDLESSRST].value, 0);
}

TEST_F(ManualDialogControls, TheMenuItemsRequestTheirKindsAndSetTheReleaseMark) {
  // With the probe option on, the cases hold 9 save items and 10 approach items, three of them the
  // surface-block moves. The two size asserts below tie the table to both menus in full.
  ProbeOptionOn = 1;
  struct Case {
    QAction* item;
    const char* line;
    bool keep;
  } const cases[] = {
      {panel.Nullpunkt1, "SetZeropointXYZ", true},        {panel.NullpunktXY1, "SetZeropointXY", false},
      {panel.NullpunktX1, "SetZeropointX", false},        {panel.NullpunktY1, "SetZeropointY", false},
      {panel.NullpunktZ1, "SetZeropointZ", true},         {panel.Nullpunkt4, "SetZeropoint4", false},
      {panel.Parkposition1, "SetParkPosition", false},    {panel.ZTiefe, "SetZ", false},
      {panel.MaxZTiefe, "SetMaxZ", false},                {panel.Nullpunkt2, "MoveToZeropointXYZ", true},
      {panel.NullpunktXY2, "MoveToZeropointXY", true},    {panel.NullpunktX2, "MoveToZeropointX", true},
      {panel.NullpunktY2, "MoveToZeropointY", true},      {panel.NullpunktZ2, "MoveToZeropointZ", true},
      {panel.Nullpunkt42, "MoveToZeroPoint4", true},      {panel.Parkposition2, "MoveToParkPositionXYZ", true},
      {panel.SBNullpunktZ, "MoveToSurfaceBlock", true},   {panel.SBTiefeZ, "MoveToSurfaceBlock", true},
      {panel.SBMaxZ, "MoveToSurfaceBlock", true},
  };
  ASSERT_EQ(panel.SpeichernMenu->actions().size(), 9);
  ASSERT_EQ(panel.AnfahrenMenu->actions().size(), 10);
  MachinePosition[3] = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->objectName().toStdString());
    Idle();
    panel.KeepMoveOnRelease = 0;
    const size_t before = Lines().size();
    // Each item's first new protocol line names its request. The keep mark is set by every
    // approach item and, with TLIFT 10000, by the zero-setting items that include Z (XYZ and Z).
    panel.PopupClick(c.item);
    const auto lines = Lines();
    ASSERT_GT(lines.size(), before);
    EXPECT_EQ(lines[before], c.line);
    EXPECT_EQ(panel.KeepMoveOnRelease, c.keep ? 1 : 0);
  }
  // With TLIFT 0 the zero XYZ leaves the mark as it was.
  ParamTable[P::TLIFT].value = 0;
  Idle();
  panel.KeepMoveOnRelease = 0;
  panel.Nullpunkt1->trigger();
  EXPECT_EQ(panel.KeepMoveOnRelease, 0);
  // While the machine is not ready every item only raises error 14.
  Idle();
  // X is moved to 77777 while not ready, so any store would show in UX. The item only raises error
  // 14.
  MachineStopLatched = 1;
  ControllerErrorNo = 0;
  const int32_t ux = ParamTable[P::UX].value;
  MachinePosition[0] = 77777;
  panel.NullpunktX1->trigger();
  EXPECT_EQ(ControllerErrorNo, 14);
  EXPECT_EQ(ParamTable[P::UX].value, ux);
  MachineStopLatched = 0;
  ControllerErrorNo = 0;
}

TEST_F(ManualDialogControls, SavingAZeroPointStoresTheActiveWorkOffsetButNotTheDepths) {
  panel.pGXX->show();
  ActiveWorkOffset = 2;
  // Work offsets are four parameter keys apart, so offset 2 puts its X at N1X + 8.
  const int kSlotX = P::N1X + 4 * 2;
  for (QAction* item : {panel.ZTiefe, panel.MaxZTiefe, panel.Parkposition1, panel.NullpunktX1}) {
    SCOPED_TRACE(item->objectName().toStdString());
    Idle();
    // The -1 sentinel shows which items write the slot. Each one that does stores the value UX
    // holds after it ran. ZTiefe and MaxZTiefe leave it at -1.
    ParamTable[kSlotX].value = -1;
    ParamTable[P::UX].value = 4242;
    item->trigger();
    const bool stores = item != panel.ZTiefe && item != panel.MaxZTiefe;
    EXPECT_EQ(ParamTable[kSlotX].value, stores ? ParamTable[P::UX].value : -1);
  }
  // NullpunktX1 ran last and took machine X (1000) into UX, ActiveZeroX and offset 2. NULLC names
  // offset 2.
  EXPECT_EQ(ParamTable[P::UX].value, 1000);
  EXPECT_EQ(ActiveZeroX, 1000);
  EXPECT_EQ(ParamTable[P::NULLC].value, 2);
}

TEST_F(ManualDialogControls, SpindleAndCoolantBoxesRefuseAlignTheirTwinsAndLight) {
  // Not ready: ticking is taken back with error 14; guard open: with error 12.
  MachineStopLatched = 1;
  // While not ready the tick is undone and the handwheel twin stays clear, with error 14.
  panel.SpindelSignal->setChecked(true);
  EXPECT_FALSE(panel.SpindelSignal->isChecked());
  EXPECT_FALSE(panel.HRSpindelSignal->isChecked());
  EXPECT_EQ(ControllerErrorNo, 14);
  MachineStopLatched = 0;
  ControllerErrorNo = 0;
  std::vector<int32_t> errors;
  // The guard-open refusal shows a message dialog. The answerer records the error number from the
  // registry and presses OK, and exactly one dialog (error 12) is expected.
  SetModalAnswerer([&](QDialog* d) {
    errors.push_back(RegInt(RegValueId::ErrorNo));
    static_cast<TFahrMeldung*>(d)->ImageOKClick();
    return d->result();
  });
  GuardOpen = 1;
  panel.KuehlerSignal->setChecked(true);
  EXPECT_FALSE(panel.KuehlerSignal->isChecked());
  EXPECT_EQ(errors, std::vector<int32_t>{12});
  GuardOpen = 0;
  // The handwheel twin drives the box; the output toggles once.
  SpindleOn = 0;
  // Ticking the handwheel twin ticks the main box and turns the spindle on once; the lamp turns
  // green.
  panel.HRSpindelSignal->setChecked(true);
  EXPECT_TRUE(panel.SpindelSignal->isChecked());
  EXPECT_EQ(SpindleOn, 1);
  EXPECT_EQ(panel.alSpindelSignal->FaceColor(), QColor(Qt::green));
  while (ZustandDepth > 0) ZustandOp(POP, 0);
  Idle();
  // Any other sender toggles both; with user levels and MATINST 1 the lamp stays blue.
  UserLevelsOn = 1;
  ParamTable[P::MATINST].value = 1;
  // With a null sender both boxes toggle. Since both were ticked, both go off and the spindle
  // stops.
  panel.SpindelSignalClick(nullptr);
  EXPECT_FALSE(panel.SpindelSignal->isChecked());
  EXPECT_FALSE(panel.HRSpindelSignal->isChecked());
  EXPECT_EQ(SpindleOn, 0);
  while (ZustandDepth > 0) ZustandOp(POP, 0);
  Idle();
  // The lamp click toggles back on, but with user levels on and MATINST 1 the lamp is blue, not
  // green.
  panel.alSpindelSignalClick();
  EXPECT_TRUE(panel.SpindelSignal->isChecked());
  EXPECT_EQ(SpindleOn, 1);
  EXPECT_EQ(panel.alSpindelSignal->FaceColor(), QColor(Qt::blue));
  while (ZustandDepth > 0) ZustandOp(POP, 0);
  Idle();
  // The coolant lamp follows its box whatever MATINST says.
  panel.alKuehlerSignalClick();
  EXPECT_TRUE(panel.HRKuehlerSignal->isChecked());
  EXPECT_EQ(panel.alKuehlerSignal->FaceColor(), QColor(Qt::green));
  ParamTable[P::MATINST].value = 0;
  UserLevelsOn = 0;
}

TEST_F(ManualDialogControls, TheHandwheelPageRaisesItsRequestsAndFocusesTheWheelsAxis) {
  HandwheelInput = {};
  panel.HRRefBtn->click();
  panel.Set0Btn->click();
  panel.Set000Btn->click();
  panel.Goto0Btn->click();
  // HandwheelInput was zeroed first, so the four request flags must add up to 4 after the four
  // clicks.
  EXPECT_EQ(HandwheelInput.HRGOTOREF + HandwheelInput.HRSETAX0 + HandwheelInput.HRSET0 + HandwheelInput.HRGOTO0, 4);
  panel.show();
  panel.ShowPage(2);
  // Focus follows HandwheelInput.Axis, not the clicked button: axis 1 moves focus to BtnAx2 even
  // after a click on BtnAx4.
  HandwheelInput.Axis = 1;
  panel.BtnAx4->click();
  EXPECT_EQ(panel.focusWidget(), panel.BtnAx2);
  // HandwheelInput is global, so it is zeroed again for later tests.
  HandwheelInput = {};
}

TEST_F(ManualDialogControls, EdgeButtonsKeepTheirScreenDirectionsUnderTheOrientation) {
  struct Case {
    int32_t to;
    int32_t right, left, up, down;
  } const cases[] = {{0, 40, 41, 42, 43}, {1, 43, 42, 40, 41}, {2, 41, 40, 43, 42}, {3, 42, 43, 41, 40}, {9, 40, 41, 42, 43}};
  static const char* const kLogs[5] = {"MoveEdgeProbeRight", "MoveEdgeProbeLeft", "MoveEdgeProbeUp",
                                       "MoveEdgeProbeDown", "MoveEdgeProbeCenter"};
  for (const Case& c : cases) {
    ParamTable[P::TO].value = c.to;
    const std::pair<QPushButton*, int32_t> buttons[] = {{panel.KantenBtnRight, c.right}, {panel.KantenBtnLeft, c.left},
                                                        {panel.KantenBtnUp, c.up},       {panel.KantenBtnDown, c.down},
                                                        {panel.KantenBtnCenter, 44}};
    for (const auto& [button, kind] : buttons) {
      SCOPED_TRACE(button->objectName().toStdString() + " TO " + std::to_string(c.to));
      Idle();
      panel.KeepMoveOnRelease = 0;
      const size_t before = Lines().size();
      button->click();
      EXPECT_EQ(ManuellZustand, 400);
      EXPECT_EQ(ProbeBlockKind, kind);
      // The log name is chosen by the kind requested, not by the button: kLogs is indexed by kind
      // - 40.
      EXPECT_EQ(Lines().at(before), kLogs[kind - 40]);
      EXPECT_EQ(panel.KeepMoveOnRelease, 1);
    }
  }
  ParamTable[P::TO].value = 0;
}

TEST_F(ManualDialogControls, TheTargetFieldsFollowTheCoordinateChoiceAndTheUnit) {
  // The zero offsets equal the machine position, so every field reads 0 under RadioButton5.
  ParamTable[P::UX].value = 1000, ParamTable[P::UY].value = 2000, ParamTable[P::UZ].value = -3000;
  ParamTable[P::X4U].value = 0;
  panel.show();
  panel.RadioButton5->setChecked(true);
  panel.GezFahrBtnClick();
  ASSERT_EQ(panel.TargetedPageShown, 1);
  for (TVarEdit* f : {panel.VarEdit1, panel.VarEdit2, panel.VarEdit3, panel.VarEdit4})
    EXPECT_EQ(f->GetErgebnis().toDouble(), 0) << f->objectName().toStdString();
  panel.RadioButton4->setChecked(true);
  // Under RadioButton4 the Y field shows machine Y, 2000 µm as 2.0. ReadTargetFields later reports
  // this choice as coordinates 0.
  EXPECT_DOUBLE_EQ(panel.VarEdit2->GetErgebnis().toDouble(), 2.0);
  panel.RadioButton6->setChecked(true);
  EXPECT_EQ(panel.VarEdit1->GetErgebnis().toDouble(), 0);
  // In inches a typed 1.000 in machine coordinates is 25400 µm.
  ParamTable[P::EINH].value = 2;
  panel.RadioButton4->setChecked(true);
  panel.VarEdit1->setText("1.000");
  const ManualWindow::TargetFields f = panel.ReadTargetFields();
  EXPECT_EQ(f.coordinates, 0);
  EXPECT_DOUBLE_EQ(f.axis[0], 1.0);
  panel.VarEdit5->setText("1");
  Idle();
  panel.StartBtnClick();
  EXPECT_EQ(ManuellZustand, 300);
  EXPECT_EQ(ManualCommandBuffers[2].substr(0, 11), "$E88,X25400");
  ParamTable[P::EINH].value = 0;
  // A second GezFahrBtn click closes the targeted page again.
  panel.GezFahrBtnClick();
  EXPECT_EQ(panel.TargetedPageShown, 0);
  EXPECT_TRUE(protocol.Has("Gezielt Fahren Start"));
}

TEST_F(ManualDialogControls, TheEdgeFinderFieldsShowAndStoreTheProbingParameters) {
  ProbeInputAvailable = 1;
  // In inches TASTDIA 2540 µm shows as 0.1. Typing 0.200 stores 5080.
  ParamTable[P::TASTDIA].value = 2540;
  ParamTable[P::EINH].value = 2;
  panel.show();
  panel.KantenTasterBtnClick();
  ASSERT_EQ(panel.EdgeFinderPageShown, 1);
  EXPECT_NEAR(panel.VETastDia->GetErgebnis().toDouble(), 0.1, 1e-9);
  panel.VETastDia->setText("0.200");
  ParamsModified = 0;
  panel.VETastGesExit(panel.VETastDia);
  EXPECT_EQ(ParamTable[P::TASTDIA].value, 5080);
  EXPECT_EQ(ParamsModified, 1);
  ParamsModified = 0;
  const int32_t dia = ParamTable[P::TASTDIA].value;
  // Leaving the angle field also sets ParamsModified but leaves the diameter alone.
  panel.VETastGesExit(panel.vWinkel);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(ParamTable[P::TASTDIA].value, dia);
  ParamTable[P::EINH].value = 0;
  ProbeInputAvailable = 0;
}

TEST_F(ManualDialogControls, SetZeroButtonsRefuseStoreTheOffsetAndMarkTheLift) {
  panel.pGXX->show();
  ActiveWorkOffset = 0;
  struct Case {
    int32_t lift;
    bool keep;
  } const cases[] = {{0, false}, {10000, true}};
  for (const Case& c : cases) {
    ParamTable[P::TLIFT].value = c.lift;
    Idle();
    panel.KeepMoveOnRelease = 0;
    // The handler acts on the sender given. The XYZ sender stores X and Z into offset 0, and TLIFT
    // decides the keep mark.
    panel.b0SetzenXClick(panel.b0SetzenXYZEnabled);
    EXPECT_EQ(panel.KeepMoveOnRelease, c.keep ? 1 : 0);
    EXPECT_TRUE(protocol.Has("Button Setze XYZ0"));
    EXPECT_EQ(ParamTable[P::N1X].value, 1000);
    EXPECT_EQ(ParamTable[P::N1Z].value, -3000);
  }
  // Not ready: neither the zero point nor the work offset changes.
  Idle();
  MachineStopLatched = 1;
  // X is moved to 5555 while not ready, so a store would show. It stays 5555 for the user-level
  // check, so a refusal there is visible too.
  MachinePosition[0] = 5555;
  panel.b0SetzenXClick(panel.b0SetzenX);
  EXPECT_EQ(ControllerErrorNo, 14);
  EXPECT_EQ(ParamTable[P::UX].value, 1000);
  EXPECT_EQ(ParamTable[P::N1X].value, 1000);
  MachineStopLatched = 0;
  ControllerErrorNo = 0;
  // The operator may not set a zero point.
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  Idle();
  panel.b0SetzenXClick(panel.b0SetzenX);
  EXPECT_EQ(ParamTable[P::UX].value, 1000);
  UserLevelsOn = 0;
}

TEST_F(ManualDialogControls, AWorkOffsetButtonActivatesItsOffsetEverywhere) {
  // Offset 3 is filled in advance, so activating it shows in UX and UY.
  ParamTable[P::N1X + 4 * 3].value = 12345;
  ParamTable[P::N1Y + 4 * 3].value = -222;
  panel.show();
  panel.bNullpunktDataClick();
  ASSERT_TRUE(panel.gbNullpunktEinstellung->isVisible());
  EXPECT_FALSE(panel.GezFahrBtn->isEnabled());
  // Button4 selects offset 3, labelled G57. It loads that offset's values, marks UX dirty, hides
  // the table box and enables GezFahrBtn again.
  panel.Button4->click();
  EXPECT_EQ(ActiveWorkOffset, 3);
  EXPECT_EQ(ParamTable[P::NULLC].value, 3);
  EXPECT_EQ(ParamTable[P::UX].value, 12345);
  EXPECT_EQ(ParamTable[P::UY].value, -222);
  EXPECT_EQ(ParamTable[P::UX].dirty, 1);
  EXPECT_EQ(panel.bMultipleZero->text(), "G57");
  EXPECT_TRUE(panel.bG57->isVisibleTo(panel.pGXX));
  EXPECT_FALSE(panel.gbNullpunktEinstellung->isVisible());
  EXPECT_TRUE(panel.GezFahrBtn->isEnabled());
  EXPECT_TRUE(protocol.Has("Setze neuen Nullpunkt G57"));
  EXPECT_TRUE(protocol.Has("Nullpunkt-Button G57"));
  EXPECT_EQ(ActiveZeroX, 12345);
}

}  // namespace
