// Probing from the left panel: the edge kinds by key orientation, the probing fields in and
// out of the display unit, the angle's clamp and stored value, measuring and taking over.
#include <QCheckBox>
#include <QPushButton>

#include "components/HemisphereButton.h"
#include "app/UnitArithmetic.h"
#include "components/VarEdit.h"
#include "job/JobLoadFlags.h"
#include "tests/ui/main/LeftPanelFixture.h"

namespace {
using qvtest::LeftPanelTest;
using Calls = std::vector<std::string>;
using LeftPanelProbing = LeftPanelTest;

// Reads the field's result text as a double, so the checks compare displayed values with a
// tolerance of 0.0005.
double Value(TVarEdit* f) { return f->GetErgebnis().toDouble(); }

// Each edge button must send exactly one MoveToZeropoint whose kind depends on the key orientation
// in TO, and must mark a panel move as active.
TEST_F(LeftPanelProbing, EdgeKindsByKeyOrientation) {
  // Rows are orientations 0 to 3 and columns follow the button order below. For example, with TO 1
  // the Right button sends 43 and the Up button sends 40. The Center column is 44 in every row.
  const int32_t expected[4][5] = {{40, 41, 42, 43, 44}, {43, 42, 40, 41, 44}, {41, 40, 43, 42, 44},
                                  {42, 43, 41, 40, 44}};
  QPushButton* const buttons[5] = {W().KantenBtnRight, W().KantenBtnLeft, W().KantenBtnUp, W().KantenBtnDown,
                                   W().KantenBtnCenter};
  // TO 9 is outside 0 to 3 and is expected to behave like orientation 0, which is why the index
  // maps 9 to row 0.
  for (int32_t to : {0, 1, 2, 3, 9}) {
    ParamTable[P::TO].value = to;
    for (int k = 0; k < 5; ++k) {
      // Cleared before every click so that the check on PanelMoveActive proves this click set it.
      W().PanelMoveActive = 0;
      buttons[k]->click();
      EXPECT_EQ(side.Take(), (Calls{"MoveToZeropoint " + std::to_string(expected[to == 9 ? 0 : to][k])}))
          << "TO " << to << " " << buttons[k]->objectName().toStdString();
      EXPECT_EQ(W().PanelMoveActive, 1);
    }
  }
}

TEST_F(LeftPanelProbing, FieldsInInchesAndBackToMicrometres) {
  // Sets value and editValue alike, with lower limit 10 for TASTGES and 100 for the others, and
  // upper limit 99999 for all three.
  auto set = [](int n, int32_t v) {
    ParamEntry& e = ParamTable[n];
    e.value = e.editValue = v;
    e.minValue = n == P::TASTGES ? 10 : 100;
    e.maxValue = 99999;
  };
  set(P::TASTDIA, 3000);
  set(P::TASTABDIA, 5000);
  set(P::TASTGES, 1000);
  // GMX 50000 and GMY 40000 make Y the slower axis, which later caps the probing speed at 40000.
  ParamTable[P::GMX].value = 50000;
  ParamTable[P::GMY].value = 40000;
  // EINH 0 shows millimetres and EINH 2 shows inches, so each shown value is the micrometre value
  // divided by 1000 and then by 25.4. For example, 3000 becomes 3.0 or about 0.1181.
  for (int32_t einh : {0, 2}) {
    ParamTable[P::EINH].value = einh;
    const double unit = einh == 2 ? 25.4 : 1.0;
    W().bLeftManuellClick();
    W().KantenTasterBtnClick();
    EXPECT_NEAR(Value(W().VETastDia), 3.0 / unit, 0.0005) << einh;
    // A new diameter typed in the display unit is stored in micrometres.
    W().VETastDia->SetInitialWert(einh == 2 ? 0.1 : 2.0);
    // Reset so that the check on ParamsModified proves the exit handler flagged the change.
    ParamsModified = 0;
    W().VETastDiaExit(W().VETastDia);
    // 0.1 inch is 2.54 mm, stored as 2540; 2.0 mm is stored as 2000.
    EXPECT_EQ(ParamTable[P::TASTDIA].value, einh == 2 ? 2540 : 2000) << einh;
    EXPECT_EQ(ParamTable[P::TASTDIA].editValue, ParamTable[P::TASTDIA].value);
    EXPECT_EQ(ParamsModified, 1);
    // Restores the diameter before the plate page is opened; the plate page then shows TASTABDIA,
    // 5000 as 5.0 mm.
    ParamTable[P::TASTDIA].value = 3000;
    W().bAbtastPlatteClick();
    EXPECT_NEAR(Value(W().vAbtastPlatteDia), 5.0 / unit, 0.0005) << einh;
  }
  // The probing speed in the display unit, not above the slower of X and Y.
  ParamTable[P::EINH].value = 2;
  // Clicked twice, after which the speed field must show TASTGES 1000 as SpeedToDisplayUnit(1.0)
  // in inch mode.
  W().KantenTasterBtnClick();
  W().KantenTasterBtnClick();
  EXPECT_NEAR(Value(W().VETastGes), SpeedToDisplayUnit(1.0), 0.0005);
  W().VETastGes->SetInitialWert(SpeedToDisplayUnit(2.5));
  W().VETastDiaExit(W().VETastGes);
  // A typed 2.5 converts back to 2500, within one unit of rounding.
  EXPECT_NEAR(ParamTable[P::TASTGES].value, 2500, 1);
  W().VETastGes->SetInitialWert(SpeedToDisplayUnit(60.0));
  W().VETastDiaExit(W().VETastGes);
  // 60 would be 60000, above the slower axis, so it is capped at GMY's 40000.
  EXPECT_EQ(ParamTable[P::TASTGES].value, 40000);
  // Beyond its limits the diameter is clamped and shown back clamped.
  ParamTable[P::EINH].value = 0;
  // 500 mm is 500000 µm, above the limit 99999, so it is stored as 99999 and shown back as 99.999
  // mm.
  W().VETastDia->SetInitialWert(500.0);
  W().VETastDiaExit(W().VETastDia);
  EXPECT_EQ(ParamTable[P::TASTDIA].value, 99999);
  EXPECT_NEAR(Value(W().VETastDia), 99.999, 0.0005);
}

TEST_F(LeftPanelProbing, AngleClampAndItsStoredValue) {
  // Checking the box must enable the angle field, set USEWTAST and request a job reload in one
  // step.
  W().cbMitWinkel->setChecked(true);
  EXPECT_TRUE(W().vWinkel->isEnabled());
  EXPECT_EQ(ParamTable[P::USEWTAST].value, 1);
  EXPECT_EQ(JobReloadRequest, 1);
  // 60 is clamped to 45, -70 to -45, and 12.5 stays. The stored value is hundredths of the shown
  // angle: 4500, -4500 and 1250.
  for (double typed : {60.0, -70.0, 12.5}) {
    W().vWinkel->SetInitialWert(typed);
    W().vWinkelClick();
    W().VETastDiaExit(W().vWinkel);
    const double shown = typed > 45 ? 45 : typed < -45 ? -45 : typed;
    EXPECT_NEAR(Value(W().vWinkel), shown, 0.0005);
    EXPECT_EQ(ParamTable[P::WTAST].value, static_cast<int32_t>(shown * 100));
  }
  // Unchecking must disable the field again and clear USEWTAST.
  W().cbMitWinkel->setChecked(false);
  EXPECT_FALSE(W().vWinkel->isEnabled());
  EXPECT_EQ(ParamTable[P::USEWTAST].value, 0);
}

TEST_F(LeftPanelProbing, PlateMeasurementAndTakeOver) {
  // Start followed by take-over must send the plate move (60) and then the zero set (21), in that
  // order.
  W().ImageStart->Click();
  W().ImageUebernehmenEnabled->Click();
  EXPECT_EQ(side.Take(), (Calls{"MoveToZeropoint 60", "SetZeropoint 21"}));
  EXPECT_EQ(W().PanelMoveActive, 1);
}

TEST_F(LeftPanelProbing, MeasuringDeviceWithoutCameraTurnsOnlyItsLamp) {
  // With the camera box cleared, the measuring device is switched through its lamp alone.
  Offer(false, false);
  pages->cbKamera->setChecked(false);
  W().alUseMessgeraetClick();
  EXPECT_TRUE(W().cbUseMessgeraet->isChecked());
  EXPECT_EQ(W().alUseMessgeraet->FaceColor(), QColor(Qt::green));
  // The second click turns the lamp from green to blue. OptionSwitchBusy must stay 0 throughout.
  W().alUseMessgeraetClick();
  EXPECT_EQ(W().alUseMessgeraet->FaceColor(), QColor(Qt::blue));
  EXPECT_EQ(W().OptionSwitchBusy, 0);
}

}  // namespace
