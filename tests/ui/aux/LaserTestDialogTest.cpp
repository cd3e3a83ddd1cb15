// The laser engraving test window's rules: speed order, line speeds, the grey bars, what
// is committed when, and which test its halts belong to.
#include <QPushButton>
#include <QSlider>

#include "tests/ui/aux/LaserTestFixture.h"
#include "ui/aux/LaserDialogParts.h"

namespace {

class EngravingDialog : public LaserTestFixture {
 protected:
  // Sets the field and runs the window's CheckParam on it, the step each test takes for leaving a
  // field.
  void Leave(TFormLaserTest& w, TVarEdit* field, double value) {
    field->SetInitialWert(value);
    w.CheckParam(field);
  }
};

// The left minimum of 30 is cut to the maximum of 20, and both are stored as 20000, a thousand
// times the shown value.
TEST_F(EngravingDialog, AMinimumAboveTheMaximumBecomesTheMaximumWhenLeft) {
  TFormLaserTest& w = OpenEngraving();
  w.vTestGMax->SetInitialWert(20);
  Leave(w, w.vTestGMin, 30);
  EXPECT_DOUBLE_EQ(FieldNumber(w.vTestGMin), 20.0);
  EXPECT_EQ(ParamTable[P::LASERTGMIN].value, 20000);
  EXPECT_EQ(ParamTable[P::LASERTGMAX].value, 20000);
}

TEST_F(EngravingDialog, LineNumbersShowTheSpeedsOfTheSpeedTestLines) {
  ParamTable[P::LASERTGMIN].value = 10000;
  ParamTable[P::LASERTGMAX].value = 20000;
  TFormLaserTest& w = OpenEngraving();
  const struct {
    int line, shownLine;
    double speed;
  } cases[] = {{1, 1, 10.0}, {2, 2, 11.0}, {11, 11, 20.0}, {15, 11, 20.0}};
  for (const auto& c : cases) {
    w.vGeschwindigkeitTest2->SetInitialWert(c.line);
    EXPECT_EQ(LaserFieldInteger(w.vGeschwindigkeitTest2), c.shownLine) << c.line;
    EXPECT_DOUBLE_EQ(FieldNumber(w.vGeschwindigkeitTest2a), c.speed) << c.line;
  }
  // Line 0 takes the grey speed's own field, which stays as it is.
  w.vGeschwindigkeitTest2->SetInitialWert(0);
  EXPECT_DOUBLE_EQ(FieldNumber(w.vGeschwindigkeitTest2a), 20.0);
}

// Each bar reads inverted: white 20 sits at position 80, so position 40 asks 60 and position 99
// asks 1. The limits come from LASERMINPWM 10, LASERMAXPWM 90 and the neighbouring grey fields.
// The cases run in order, each starting from the fields the previous one left.
TEST_F(EngravingDialog, TheGreyBarsKeepWhiteBelowGreyBelowBlackInsideThePowerLimits) {
  ParamTable[P::LASERB0].value = 20;
  ParamTable[P::LASERB50].value = 50;
  ParamTable[P::LASERB100].value = 80;
  ParamTable[P::LASERMINPWM].editValue = 10;
  ParamTable[P::LASERMAXPWM].editValue = 90;
  TFormLaserTest& w = OpenEngraving();
  EXPECT_EQ(w.tbWeiss->value(), 80);
  // Dragged beyond grey, white stops at grey; its next change first sets it one below.
  w.tbWeiss->setValue(40);
  EXPECT_EQ(LaserFieldInteger(w.vWeiss), 50);
  EXPECT_EQ(w.tbWeiss->value(), 50);
  w.tbWeiss->setValue(45);
  EXPECT_EQ(LaserFieldInteger(w.vWeiss), 49);
  const struct {
    QSlider* bar;
    int position;
    TVarEdit* field;
    int percent;
  } limits[] = {{w.tbWeiss, 99, w.vWeiss, 10},   // never below the lowest power
                {w.tbSchwarz, 1, w.vSchwarz, 90},  // never above the highest
                {w.tbGrau, 2, w.vGrau, 90},        // at most black
                {w.tbGrau, 99, w.vGrau, 89},       // the next change first one below black
                {w.tbGrau, 99, w.vGrau, 10}};      // at least white
  for (const auto& l : limits) {
    l.bar->setValue(l.position);
    EXPECT_EQ(LaserFieldInteger(l.field), l.percent) << l.bar->objectName().toStdString() << " " << l.position;
  }
  EXPECT_EQ(ParamTable[P::LASERB0].value, 20) << "the bars change only the fields";
}

// A stored LASERTGMAX of 110000 is lowered on opening to 60000, the smaller of GMX and GMY, and
// shown as 60.
TEST_F(EngravingDialog, OpeningLowersAStoredHighestSpeedToTheAxes) {
  ParamTable[P::GMX].value = 80000;
  ParamTable[P::GMY].value = 60000;
  TFormLaserTest& w = OpenEngraving();
  EXPECT_EQ(ParamTable[P::LASERTGMAX].value, 60000);
  EXPECT_DOUBLE_EQ(FieldNumber(w.vTestGMax), 60.0);
}

// Leaving stores the length 30 and the focus 0.2 as 30000 and 200. White 5 and speed 40 stay in
// their fields until the lit accept picture, and a start in between still leaves GESLASER at
// 50000.
TEST_F(EngravingDialog, LeavingCommitsTheGeometryOnlyTheLitAcceptCommitsGreyAndSpeed) {
  TFormLaserTest& w = OpenEngraving();
  ParamTable[P::LASERB0].editValue = 0;
  Leave(w, w.vWeg, 30);
  Leave(w, w.vFokusDurchmesser, 0.2);
  w.vWeiss->SetInitialWert(5);
  w.CheckParam(w.vWeiss);
  w.vGeschwindigkeitTest2a->SetInitialWert(40);
  w.CheckParam(w.vGeschwindigkeitTest2a);
  EXPECT_EQ(ParamTable[P::LASERTWEG].value, 30000);
  EXPECT_EQ(ParamTable[P::LASERFOCUS].value, 200);
  EXPECT_EQ(ParamTable[P::LASERB0].value, 0);
  EXPECT_EQ(ParamTable[P::GESLASER].value, 50000);
  w.BitBtnClick(w.ImageStart);
  EXPECT_EQ(ParamTable[P::GESLASER].value, 50000) << "a start commits the geometry only";
  w.BitBtnClick(w.ImageUebernehmenEnabled);
  EXPECT_EQ(ParamTable[P::LASERB0].value, 5);
  EXPECT_EQ(ParamTable[P::GESLASER].value, 40000);
  EXPECT_TRUE(protocol.Has("Graustufenwerte und Lasergeschwindigkeit in Parameter gespeichert"));
  EXPECT_TRUE(protocol.Has("Lasergeschwindigkeit == 40000"));
}

// A pause in a grey run sets TestHaltMode 2. A stop with TestDirection 1 and line counter 3 turns
// the direction to -1 and sets the counter to 10.
TEST_F(EngravingDialog, HaltsInAGreyRunBelongToTheGreyTest) {
  TFormLaserTest& w = OpenEngraving();
  w.vGeschwindigkeitTest2a->SetInitialWert(50);
  w.BitBtnClick(w.ImageStartGraustufen);
  EXPECT_TRUE(w.GreyMode);
  w.BitBtnClick(w.ImagePauseEnabled);
  EXPECT_EQ(TestHaltMode, 2);
  EXPECT_TRUE(protocol.Has("Pause Graustufentest"));
  EXPECT_FALSE(w.ImagePauseRot->isHidden());
  TestDirection = 1;
  LaserLineCounter = 3;
  w.BitBtnClick(w.ImageStopRot);
  EXPECT_EQ(TestDirection, -1) << "the grey stop starts again at 100 %";
  EXPECT_EQ(LaserLineCounter, 10);
  EXPECT_TRUE(protocol.Has("Stop Graustufentest"));
}

// A zero length and a zero minimum speed reach the controller as 10, the lower limits of the two
// parameters.
TEST_F(EngravingDialog, ValuesReachTheControllerOnlyThroughTheConvertersLimits) {
  TFormLaserTest& w = OpenEngraving();
  w.vWeg->SetInitialWert(0);
  w.vTestGMin->SetInitialWert(0);
  const size_t from = Mark();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 206; }, 100));
  EXPECT_EQ(Starting("V99,x", from).front(), "V99,x10\r") << "the shortest line LASERTWEG allows";
  EXPECT_EQ(Starting("G99,", from).front(), "G99,10\r") << "the lowest speed LASERTGMIN allows";
}

// Without the scaled layout the pictures stay hidden and the text buttons carry the state. Once a
// start through FahrBtn reaches state 206, Ende and Fahr are disabled and Stop and Halt are
// enabled.
TEST_F(EngravingDialog, WithoutTheScaledLayoutTheTextButtonsFollowThePictures) {
  TFormLaserTest& w = OpenEngraving();
  EXPECT_TRUE(w.ImageStart->isHidden() || !w.ImageStart->isVisible());
  EXPECT_TRUE(w.EndeBtn->isVisible());
  EXPECT_TRUE(w.ManuellBtn->isVisible());
  EXPECT_TRUE(w.EndeBtn->isEnabled());
  EXPECT_FALSE(w.StopBtn->isEnabled());
  w.BitBtnClick(w.FahrBtn);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 206; }, 100));
  EXPECT_FALSE(w.EndeBtn->isEnabled());
  EXPECT_FALSE(w.FahrBtn->isEnabled());
  EXPECT_TRUE(w.StopBtn->isEnabled());
  EXPECT_TRUE(w.HaltBtn->isEnabled());
}

}  // namespace
