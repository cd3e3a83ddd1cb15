// The laser cutting test window's rules: the start guard, the best cut, accept and end.
#include <memory>

#include "tests/ui/aux/LaserTestFixture.h"
#include "ui/aux/LaserDialogParts.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolParamsChanged.h"

namespace {

// Checks the laser cutting test window against the controller played by LaserTestFixture. A zero
// vWeg blocks start, stop and pause, the best-cut field sets the shown speed, accept writes passes
// and speed, and the end picture commits limits and length only. SetUp clears the ten tool values
// from QVW1 on, their dirty flags and ToolParamsChanged. Every 2, dirty 1 or change count seen
// later can then only come from the accept click.
class CutDialog : public LaserTestFixture {
 protected:
  void SetUp() override {
    LaserTestFixture::SetUp();
    for (int k = 0; k < 10; ++k) {
      ParamTable[P::QVW1 + k].value = ParamTable[P::QVW1 + k].editValue = 0;
      ParamTable[P::QVW1 + k].dirty = 0;
    }
    ToolParamsChanged = 0;
  }
};

// Forty beats with a zero length leave nothing sent and RunStarted false. A length of 20 then
// reaches state 244, and zeroing the length during that run makes stop send no "@B" and leaves
// pause with TestHaltMode 0 and its red picture hidden.
TEST_F(CutDialog, WithoutALengthTheBarPicturesDoNothingAlsoDuringARun) {
  TFormLaserSchneidTest& w = OpenCut();
  w.vWeg->SetInitialWert(0);
  size_t from = Mark();
  w.BitBtnClick(w.ImageStart);
  for (int i = 0; i < 40; ++i) Beat();
  EXPECT_EQ(SentSince(from), std::vector<std::string>{});
  EXPECT_FALSE(w.RunStarted);
  w.vWeg->SetInitialWert(20);
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 244; }, 100));
  w.vWeg->SetInitialWert(0);
  from = Mark();
  w.BitBtnClick(w.ImageStopRot);
  w.BitBtnClick(w.ImagePauseEnabled);
  EXPECT_EQ(Starting("@B", from), std::vector<std::string>{});
  EXPECT_EQ(TestHaltMode, 0);
  EXPECT_TRUE(w.ImagePauseRot->isHidden());
}

// Best cut 0 leaves the speed field at 33; 12 is held to 11, which shows 110, and 2 shows 20.
TEST_F(CutDialog, BestCutShowsItsSpeed) {
  TFormLaserSchneidTest& w = OpenCut();
  w.vGeschwindigkeitTest2a->SetInitialWert(33);
  w.vGeschwindigkeitTest2->SetInitialWert(0);
  EXPECT_DOUBLE_EQ(FieldNumber(w.vGeschwindigkeitTest2a), 33.0) << "best cut 0 changes nothing";
  w.vGeschwindigkeitTest2->SetInitialWert(12);
  EXPECT_EQ(LaserFieldInteger(w.vGeschwindigkeitTest2), 11);
  EXPECT_DOUBLE_EQ(FieldNumber(w.vGeschwindigkeitTest2a), 110.0);
  w.vGeschwindigkeitTest2->SetInitialWert(2);
  EXPECT_DOUBLE_EQ(FieldNumber(w.vGeschwindigkeitTest2a), 20.0);
}

// With 3 passes, best cut 11 and spacing 7, accept sets each QVW value to 2 and marks it dirty,
// raises ToolParamsChanged once and stores the shown 110 as 110000. LASERSTFAWEG and NUMDRPCUT
// keep the fixture's 1000 and 3.
TEST_F(CutDialog, AcceptWritesThePassesIntoTheToolValuesAndTheSpeed) {
  auto pages = std::make_unique<TPagesDlg>();
  for (int k = 0; k < 10; ++k) ParamTable[P::QVW1 + k].editValue = ParamTable[P::QVW1 + k].value = 0;
  TFormLaserSchneidTest& w = OpenCut();
  w.vAnzahlFahrtProSchnitt->SetInitialWert(3);
  w.vGeschwindigkeitTest2->SetInitialWert(11);
  w.vAbstandschnitte->SetInitialWert(7);
  w.BitBtnClick(w.ImageUebernehmen);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(ParamTable[P::QVW1 + k].value, 2) << k;
    EXPECT_EQ(ParamTable[P::QVW1 + k].dirty, 1) << k;
  }
  EXPECT_EQ(ToolParamsChanged, 1);
  EXPECT_EQ(ParamTable[P::GESLASER].value, 110000);
  EXPECT_TRUE(protocol.Has("Lasergeschwindigkeit == 110000"));
  EXPECT_EQ(ParamTable[P::LASERSTFAWEG].value, 1000) << "shown only";
  EXPECT_EQ(ParamTable[P::NUMDRPCUT].value, 3) << "shown only";
  // A cleared field turns into one pass at once, and accept then writes no further passes.
  w.vAnzahlFahrtProSchnitt->setText("");
  EXPECT_EQ(LaserFieldInteger(w.vAnzahlFahrtProSchnitt), 1);
  w.BitBtnClick(w.ImageUebernehmenEnabled);
  EXPECT_EQ(ParamTable[P::QVW10].value, 0);
  EXPECT_EQ(ParamTable[P::NUMDRPCUT].value, 3);
}

// The end picture closes the window and stores 50 and 12 as 50000 and 12000. GESLASER keeps the
// fixture's 50000 although the field shows 33, and the 5 passes reach neither QVW1 nor NUMDRPCUT.
TEST_F(CutDialog, EndCommitsSpeedsAndLengthsButNotTheSpeedToKeepNorTheToolValues) {
  TFormLaserSchneidTest& w = OpenCut();
  w.vTestGMax->SetInitialWert(50);
  w.vWeg->SetInitialWert(12);
  w.vGeschwindigkeitTest2a->SetInitialWert(33);
  w.vAnzahlFahrtProSchnitt->SetInitialWert(5);
  w.BitBtnClick(w.ImageEnde);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ParamTable[P::LASERTGMAX].value, 50000);
  EXPECT_EQ(ParamTable[P::LASERTWEG].value, 12000);
  EXPECT_EQ(ParamTable[P::GESLASER].value, 50000);
  EXPECT_EQ(ParamTable[P::QVW1].value, 0);
  EXPECT_EQ(ParamTable[P::NUMDRPCUT].value, 3);
}

// A minimum of 150 is held on exit to the maximum of 110. A maximum of 20 left under a minimum of
// 30 is raised to 30, which lands as 30000 in LASERTGMAX's editValue.
TEST_F(CutDialog, TheSpeedLimitsKeepTheTwoInOrder) {
  TFormLaserSchneidTest& w = OpenCut();
  w.vTestGMin->SetInitialWert(150);
  w.vTestGMinExit();
  EXPECT_DOUBLE_EQ(FieldNumber(w.vTestGMin), 110.0);
  w.vTestGMax->SetInitialWert(20);
  w.vTestGMin->SetInitialWert(30);
  w.vTestGMaxExit();
  EXPECT_DOUBLE_EQ(FieldNumber(w.vTestGMax), 30.0);
  EXPECT_EQ(ParamTable[P::LASERTGMAX].editValue, 30000);
}

}  // namespace
