// The left panel's positioning: the go-to fields by coordinate kind and unit, the targeted
// move, the go-to-zero strip and the set-zero pictures by sender, the work-offset store, the
// work-offset table and the handwheel page's requests.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramGlobals.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "tests/ui/main/LeftPanelFixture.h"

namespace {
using qvtest::LeftPanelTest;
using Calls = std::vector<std::string>;
using LeftPanelZeroPoints = LeftPanelTest;

// Reads the field's result text as a double, for comparisons within 0.0005.
double Value(TVarEdit* f) { return f->GetErgebnis().toDouble(); }

// Positions and offsets are in micrometres. RadioButton4 shows machine positions, RadioButton5
// shows them minus UX, UY and X4U, and RadioButton6 shows zero. For example, X is 120 machine and
// 120-20 = 100 relative, Y is -5 and -5-5 = -10, and the fourth axis is 90 and 90-30 = 60. Inch
// mode divides each by 25.4.
TEST_F(LeftPanelZeroPoints, GoToFieldsByCoordinateKindAndUnit) {
  MachinePosition[0] = 120000;
  MachinePosition[1] = -5000;
  MachinePosition[2] = 0;
  MachinePosition[3] = 90000;
  ParamTable[P::UX].value = 20000;
  ParamTable[P::UY].value = 5000;
  ParamTable[P::X4U].value = 30000;
  struct Case {
    QRadioButton* TQuorvex::*kind;
    int32_t einh;
    double x, y, fourth;
  } const cases[] = {
      {&TQuorvex::RadioButton4, 0, 120.0, -5.0, 90.0},
      {&TQuorvex::RadioButton5, 0, 100.0, -10.0, 60.0},
      {&TQuorvex::RadioButton5, 2, 100.0 / 25.4, -10.0 / 25.4, 60.0 / 25.4},
      {&TQuorvex::RadioButton4, 2, 120.0 / 25.4, -5.0 / 25.4, 90.0 / 25.4},
      {&TQuorvex::RadioButton6, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ParamTable[P::EINH].value = c.einh;
    (W().*c.kind)->setChecked(true);
    W().FillGoToFields();  // an already checked kind runs no click
    EXPECT_NEAR(Value(W().vGezPosX), c.x, 0.0005) << c.einh;
    EXPECT_NEAR(Value(W().vGezPosY), c.y, 0.0005) << c.einh;
    EXPECT_NEAR(Value(W().vGezPos4), c.fourth, 0.0005) << c.einh;
  }
  // Opening the page fills them by the kind checked.
  ParamTable[P::EINH].value = 0;
  // RadioButton5 is already checked here. Opening the page must still overwrite the typed 7 with
  // the relative 100.
  W().RadioButton5->setChecked(true);
  W().vGezPosX->SetInitialWert(7.0);
  W().GezFahrBtnClick();
  EXPECT_NEAR(Value(W().vGezPosX), 100.0, 0.0005);
  // The targeted move is sent as MoveToZeropoint kind 30.
  W().ImageStartGezieltFahren->Click();
  EXPECT_EQ(side.Take(), (Calls{"MoveToZeropoint 30"}));
}

// Both the plain XY button and its Enabled picture send kind 1. Each control sends exactly one
// call and marks a panel move.
TEST_F(LeftPanelZeroPoints, GoToZeroStripKinds) {
  struct Case {
    QObject* control;
    const char* call;
  } const cases[] = {
      {W().bFahrenXYZ, "MoveToZeropoint 0"},        {W().bFahrenXY, "MoveToZeropoint 1"},
      {W().bFahrenXYEnabled, "MoveToZeropoint 1"},  {W().bFahrenX, "MoveToZeropoint 2"},
      {W().bFahrenYEnabled, "MoveToZeropoint 3"},   {W().bFahrenZ, "MoveToZeropoint 4"},
      {W().bFahrenPEnabled, "MoveToZeropoint 5"},   {W().bFahrenBlk, "MoveToZeropoint 20"},
      {W().bFahren4Enabled, "MoveToZeropoint 10"},
  };
  for (const Case& c : cases) {
    W().PanelMoveActive = 0;
    // Push buttons are clicked through Qt. Every other control in the table is a TImage and is
    // clicked through its own Click.
    if (auto* b = qobject_cast<QPushButton*>(c.control))
      b->click();
    else
      static_cast<TImage*>(c.control)->Click();
    EXPECT_EQ(side.Take(), (Calls{c.call})) << c.control->objectName().toStdString();
    EXPECT_EQ(W().PanelMoveActive, 1) << c.control->objectName().toStdString();
  }
}

// Each set-zero picture sends one SetZeropoint kind. Only bMainNullenZEnabled with a lift of 2000
// also starts a panel move. b0SetzenManuellP with the same lift does not move, and a lift of 0
// never moves.
TEST_F(LeftPanelZeroPoints, SetZeroKindsBySenderAndTheZLift) {
  struct Case {
    TImage* picture;
    int32_t lift;
    const char* call;
    uint8_t moves;
  } const cases[] = {
      {W().b0SetzenManuellXY, 0, "SetZeropoint 1", 0},   {W().bMainNullenX, 0, "SetZeropoint 2", 0},
      {W().bMainNullenYEnabled, 0, "SetZeropoint 3", 0}, {W().bMainNullenZ, 0, "SetZeropoint 4", 0},
      {W().bMainNullenZEnabled, 2000, "SetZeropoint 4", 1}, {W().bMainNullen4, 0, "SetZeropoint 10", 0},
      {W().b0SetzenManuellP, 2000, "SetZeropoint 5", 0},
  };
  for (const Case& c : cases) {
    ParamTable[P::TLIFT].value = c.lift;
    W().PanelMoveActive = 0;
    c.picture->Click();
    EXPECT_EQ(side.Take(), (Calls{c.call})) << c.picture->objectName().toStdString();
    EXPECT_EQ(W().PanelMoveActive, c.moves) << c.picture->objectName().toStdString();
  }
  // With the machine locked, the set-zero is refused: error 14 is left in ControllerErrorNo, no
  // call is sent and nothing is added to the shown errors.
  MachineLocked = 1;
  W().bMainNullenX->Click();
  EXPECT_EQ(ControllerErrorNo, 14);
  EXPECT_TRUE(side.Take().empty());
  EXPECT_TRUE(errors.empty());
}

// N1X + 8 and N1X + 9 are the slots checked for offset 2's X and Y.
TEST_F(LeftPanelZeroPoints, WithWorkOffsetsTheNewZeroIsStoredAtOnce) {
  ActiveWorkOffset = 2;
  ParamTable[P::UX].value = 42000;
  ParamTable[P::UY].value = 7000;
  ParamsModified = 0;
  // One zero point only: nothing is stored.
  W().bMultipleZero->hide();
  W().bMainNullenX->Click();
  EXPECT_EQ(ParamTable[P::N1X + 8].value, 0);
  EXPECT_EQ(ParamsModified, 0);
  W().bMultipleZero->show();
  // With it shown, UX and UY are copied into offset 2's slots at once, the change is flagged, the
  // storing mark is back to 0 and ActiveZeroX follows UX.
  W().bMainNullenX->Click();
  EXPECT_EQ(ParamTable[P::N1X + 8].value, 42000);
  EXPECT_EQ(ParamTable[P::N1X + 9].value, 7000);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(W().StoringWorkOffset, 0);
  EXPECT_EQ(ActiveZeroX, 42000);
  // During the emergency stop the zero is refused, the bookkeeping still runs.
  MachineLocked = 1;
  ParamTable[P::UX].value = 43000;
  W().bMainNullenX->Click();
  EXPECT_EQ(ParamTable[P::N1X + 8].value, 43000);
}

TEST_F(LeftPanelZeroPoints, WorkOffsetTableOpensClosesAndSelects) {
  // Offer(true, true) is called with a probe input present. Later checks show that the handwheel
  // button stays disabled even so.
  ProbeInputAvailable = 1;
  Offer(true, true);
  // bG[0] toggles the table. While the table is open, the six page buttons are disabled; closing
  // it enables them again.
  W().bG[0]->Click();
  EXPECT_TRUE(Shown(W().gbNullpunktEinstellung));
  for (TImage* b : {W().HandradBtn, W().KantenTasterBtn, W().SoftstickBtn, W().GezFahrBtn, W().bLeftManuell,
                    W().bAbtastPlatte})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  W().bG[0]->Click();
  EXPECT_FALSE(Shown(W().gbNullpunktEinstellung));
  EXPECT_TRUE(W().bAbtastPlatte->isEnabled());
  // G56 closes the table, selects offset 2 and shows its picture.
  W().bG[0]->Click();
  ParamTable[P::N1X + 8].value = 15000;
  // Choosing offset 2 loads its stored X (15000) into UX, sets NULLC to 2 and switches the visible
  // picture to bG[2] with caption G56.
  W().WorkOffsetButton[2]->click();
  EXPECT_FALSE(Shown(W().gbNullpunktEinstellung));
  EXPECT_EQ(ActiveWorkOffset, 2);
  EXPECT_EQ(ParamTable[P::NULLC].value, 2);
  EXPECT_EQ(ParamTable[P::UX].value, 15000);
  EXPECT_TRUE(Shown(W().bG[2]));
  EXPECT_EQ(W().bMultipleZero->Caption(), "G56");
  EXPECT_FALSE(W().HandradBtn->isEnabled());  // no handwheel
  for (TImage* b : {W().SoftstickBtn, W().GezFahrBtn, W().bLeftManuell, W().bAbtastPlatte}) EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(protocol.Has("Nullpunkt-Button G56"));
  // Ignored while the axes move.
  AxesMoving = 1;
  // With AxesMoving set, a click on the picture must not open the table.
  W().bG[2]->Click();
  EXPECT_FALSE(Shown(W().gbNullpunktEinstellung));
}

TEST_F(LeftPanelZeroPoints, HandwheelPageButtonsSetTheirRequests) {
  // Each handwheel button sets only its own request flag. HRGOTO0 must stay 0 until Goto0Btn is
  // clicked.
  W().HRRefBtn->click();
  W().Set0Btn->click();
  EXPECT_EQ(HandwheelInput.HRGOTOREF, 1);
  EXPECT_EQ(HandwheelInput.HRSETAX0, 1);
  EXPECT_EQ(HandwheelInput.HRGOTO0, 0);
  W().Goto0Btn->click();
  W().Set000Btn->click();
  EXPECT_EQ(HandwheelInput.HRGOTO0, 1);
  EXPECT_EQ(HandwheelInput.HRSET0, 1);
}

}  // namespace
