/*
 * Checks the work-offset functions against the global parameter table, the parameter pages dialog
 * and the protocol file. Each slot keeps four raw values (X, Y, Z, fourth axis) at P::N1X + 4 ×
 * slot, in thousandths, so slot 2 starts at N1X + 8 and 11000 shows as 11.0. Activating copies a
 * slot into the current offsets UX, UY, UZ and X4U, while storing and shifting write into a slot.
 * The tests expect the page field vNull<slot + 1><axis> to follow each slot write. SetUp points
 * the protocol at a scratch file so that Logged can search what ActivateWorkOffset wrote.
 */
#include "app/WorkOffsets.h"

#include <gtest/gtest.h>

#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// Returns a reference, so the tests both set and read raw parameter values through it.
int32_t& V(int n) { return ParamTable[n].value; }
double Shown(TVarEdit* f) { return f->InitialWert().toDouble(); }

class WorkOffsets : public testing::Test {
 protected:
  void SetUp() override {
    ProtocolFileName = qvtest::ScratchDir() + "QUORVEX.PRO";
    SetProtocolBuffer(1);
  }
  bool Logged(const std::string& text) const {
    return qvtest::ReadFile(ProtocolFileName).find(text) != std::string::npos;
  }
  TPagesDlg pages;
};
}  // namespace

TEST_F(WorkOffsets, ActivateMakesASlotTheZeroPoint) {
  V(P::N1X + 8) = 11000;  // slot 2 (G56)
  V(P::N1X + 9) = -22000;
  V(P::N1X + 10) = 33000;
  V(P::N1X + 11) = 44000;
  pages.vNull3X->SetInitialWert(11.0);
  pages.vNull3Z->SetInitialWert(33.0);
  // Slot 2 copies its four values into the current offsets and the page fields vNull3X/vNull3Z
  // into nullx/nullz; the log names it G56, and slot 6 below is named G60.
  ActivateWorkOffset(2);
  EXPECT_EQ(V(P::UX), 11000);
  EXPECT_EQ(V(P::UY), -22000);
  EXPECT_EQ(V(P::UZ), 33000);
  EXPECT_EQ(V(P::X4U), 44000);
  EXPECT_DOUBLE_EQ(pages.nullx->GetErgebnis().toDouble(), 11.0);
  EXPECT_DOUBLE_EQ(pages.nullz->GetErgebnis().toDouble(), 33.0);
  EXPECT_TRUE(Logged("Setze neuen Nullpunkt G56"));

  ActivateWorkOffset(6);  // the machine zero
  for (int n : {P::UX, P::UY, P::UZ, P::X4U}) EXPECT_EQ(V(n), 0);
  EXPECT_DOUBLE_EQ(Shown(pages.nullx), 0.0);
  EXPECT_TRUE(Logged("Setze neuen Nullpunkt G60"));

  V(P::UX) = 5;
  // Slot 9 lies past the machine zero, so the current offsets keep their values.
  ActivateWorkOffset(9);  // changes nothing
  EXPECT_EQ(V(P::UX), 5);
}

TEST_F(WorkOffsets, StoreAndShift) {
  V(P::UX) = 12345;
  V(P::UY) = -500;
  V(P::UZ) = 7000;
  V(P::X4U) = 90000;
  StoreWorkOffset(0);
  EXPECT_EQ(V(P::N1X), 12345);
  EXPECT_EQ(V(P::N14), 90000);
  EXPECT_DOUBLE_EQ(Shown(pages.vNull1X), 12.345);
  EXPECT_DOUBLE_EQ(Shown(pages.vNull1Y), -0.5);
  EXPECT_EQ(WorkOffsetUpdating, 0);

  V(P::UZ) = 8000;
  // 12345 + 100.7 = 12445.7 gives 12445 and -500 - 100.7 = -600.7 gives -600; Z is expected to
  // take the current UZ of 8000 rather than keep the stored 7000.
  ShiftWorkOffset(0, 100.7, -100.7);  // sums cut toward zero
  EXPECT_EQ(V(P::N1X), 12445);
  EXPECT_EQ(V(P::N1Y), -600);
  EXPECT_EQ(V(P::N1Z), 8000);
  EXPECT_DOUBLE_EQ(Shown(pages.vNull1X), 12.445);

  // N1X + 20 is the X value of slot 5.
  V(P::N1X + 20) = 19999999;
  ShiftWorkOffset(5, 1e300, 0);  // far outside: stops at the limit instead of wrapping
  EXPECT_EQ(V(P::N1X + 20), 2147483647);
  // Storing into slot 6 and shifting slot -1 must leave slot 0 as it was.
  StoreWorkOffset(6);
  ShiftWorkOffset(-1, 1, 1);
  EXPECT_EQ(V(P::N1X), 12445);
}

TEST_F(WorkOffsets, RefreshWritesTheMainAndTheManualWindows) {
  TQuorvex classic;
  TFNewQuorvex touch;
  V(P::N1X + 23) = 2500;  // slot 5, fourth axis
  classic.vNull64->SetInitialWert(-1.0);
  touch.vNull64->SetInitialWert(-1.0);
  // RefreshWorkOffsetFields needs the manual panel to exist. TouchUiActive then decides whether
  // the classic or the touch main window is written, and the manual panel is written in both
  // cases.
  RefreshWorkOffsetFields();  // no manual dialog: nothing
  EXPECT_DOUBLE_EQ(Shown(classic.vNull64), -1.0);
  TManuellPanel manual;
  TouchUiActive = false;
  RefreshWorkOffsetFields();
  EXPECT_DOUBLE_EQ(Shown(classic.vNull64), 2.5);
  EXPECT_DOUBLE_EQ(Shown(manual.vNull64), 2.5);
  EXPECT_DOUBLE_EQ(Shown(touch.vNull64), -1.0);
  TouchUiActive = true;
  V(P::N1X + 23) = 3500;
  RefreshWorkOffsetFields();
  EXPECT_DOUBLE_EQ(Shown(touch.vNull64), 3.5);
  EXPECT_DOUBLE_EQ(Shown(classic.vNull64), 2.5);
  EXPECT_DOUBLE_EQ(Shown(manual.vNull64), 3.5);
}
