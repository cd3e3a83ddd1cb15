/*
 * Tests the converters that take the number typed into a TVarEdit, scale it to the stored unit,
 * clamp it and write only the entry's editValue, then show the clamped value back in the field.
 * Limits come from the entry itself, other entries' edit values, the unit setting EINH and the
 * controller's step rate. The CompactLimits tests check that ApplyCompactControllerLimits, for one
 * controller kind only, narrows values and maxima and sets which controls of an open parameters
 * dialog can be used.
 */
#include "settings/ParamFieldConverters.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QComboBox>

#include "components/VarEdit.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"

namespace {

// Sets value and editValue alike. The wide default limits mean only a converter's own limits can
// clamp.
void Entry(int n, int32_t value, int32_t min = -1000000000, int32_t max = 1000000000) {
  ParamTable[n].value = value;
  ParamTable[n].minValue = min;
  ParamTable[n].maxValue = max;
  ParamTable[n].editValue = value;
}

class Converters : public ::testing::Test {
 protected:
  // Signed field with 8 digits before and 4 after the point. EINH 0 is in its range 0..2, and no
  // USB controller.
  void SetUp() override {
    field.SetVorzeichen(true);
    field.SetVorKommaStellen(8);
    field.SetNachKommaStellen(4);
    Entry(P::EINH, 0, 0, 2);
    ControllerVariant = 0;
    ControllerIsUsbType = 0;
  }
  // Types a value and runs the converter; returns the stored edit value.
  int32_t Run(void (*converter)(TVarEdit*, int), int n, double typed) {
    field.SetInitialWert(typed);
    const int32_t stored = ParamTable[n].value;
    converter(&field, n);
    // Checks that value is still what it was before the converter ran.
    EXPECT_EQ(ParamTable[n].value, stored);  // the converters never write it
    return ParamTable[n].editValue;
  }
  // The field's text after conversion, which shows the clamped value.
  double Shown() { return field.GetErgebnis().toDouble(); }
  TVarEdit field;
};

// EINH 1 is mm/min: 600 mm/min is 10 mm/s, stored as 10000.
TEST_F(Converters, SpeedInMillimetresPerMinute) {
  Entry(P::EINH, 1);
  Entry(P::GMX, 100000);
  Entry(P::GEX, 0, 10, 9999999);
  EXPECT_EQ(Run(StoreSpeedFieldX, P::GEX, 600), 10000);
  EXPECT_DOUBLE_EQ(Shown(), 600);
}

// 80 mm/s becomes 80000, which is clamped to GMX 50000 and shown as 50. XY uses the lower of the X
// and Y maxima.
TEST_F(Converters, SpeedsStayBelowTheirAxisMaxima) {
  Entry(P::GMX, 50000);
  Entry(P::GMY, 30000);
  Entry(P::GMZ, 20000);
  Entry(P::GEX, 0, 10, 9999999);
  EXPECT_EQ(Run(StoreSpeedFieldX, P::GEX, 80), 50000);
  EXPECT_DOUBLE_EQ(Shown(), 50);
  EXPECT_EQ(Run(StoreSpeedFieldY, P::GEX, 80), 30000);
  EXPECT_EQ(Run(StoreSpeedFieldZ, P::GEX, 80), 20000);
  EXPECT_EQ(Run(StoreSpeedFieldXY, P::GEX, 40), 30000);
  // 0.001 gives 1, which is raised to the entry's minimum 10.
  EXPECT_EQ(Run(StoreSpeedFieldX, P::GEX, 0.001), 10);  // the entry's limits first
}

// -2.3456 mm gives -2345.6, stored as -2346. 2.3454 gives 2345. In inches (EINH 2), 1.0 gives
// 25400.
TEST_F(Converters, LengthsRoundHalvesAwayFromZero) {
  const struct {
    int einh;
    double typed;
    int32_t stored;
  } cases[] = {{0, -2.3456, -2346}, {0, 2.3454, 2345}, {2, 1.0, 25400}, {2, -0.5, -12700}};
  for (const auto& c : cases) {
    Entry(P::EINH, c.einh);
    Entry(P::WLENX, 0);
    EXPECT_EQ(Run(StoreLengthField, P::WLENX, c.typed), c.stored) << c.typed;
  }
  Entry(P::EINH, 2);
  Run(StoreLengthField, P::WLENX, 1.0);
  EXPECT_DOUBLE_EQ(Shown(), 1.0);  // shown back in inches
}

// MX is capped by ABMX and NY by ABNY. TASTDIA uses its own entry's maximum: 9 gives 9000, which
// is cut to 5000.
TEST_F(Converters, WorkAreaStaysInsideTheStoredMachineTable) {
  Entry(P::ABMX, 500000);
  Entry(P::ABNY, -20000);
  Entry(P::MX, 0);
  Entry(P::NY, 0);
  EXPECT_EQ(Run(StoreWorkAreaField, P::MX, 600), 500000);
  EXPECT_DOUBLE_EQ(Shown(), 500);
  EXPECT_EQ(Run(StoreWorkAreaField, P::NY, -30), -20000);
  EXPECT_EQ(Run(StoreWorkAreaField, P::MX, 12.3454), 12345);  // 0.5 added, then cut
  Entry(P::TASTDIA, 0, 0, 5000);
  EXPECT_EQ(Run(StoreWorkAreaField, P::TASTDIA, 9), 5000);
}

// ABMX stays at least 1 mm above ABNX's edit value: 50000 is raised to 100000 + 1000. ABNZ stays 1
// mm below ABMZ: 90000 is lowered to 79000.
TEST_F(Converters, TableLimitsKeepOneMillimetreApart) {
  Entry(P::ABNX, 0);
  ParamTable[P::ABNX].editValue = 100000;
  Entry(P::ABMX, 0);
  EXPECT_EQ(Run(StoreTableLimitField, P::ABMX, 50), 101000);
  EXPECT_DOUBLE_EQ(Shown(), 101);
  ParamTable[P::ABMZ].editValue = 80000;
  EXPECT_EQ(Run(StoreTableLimitField, P::ABNZ, 90), 79000);
  EXPECT_EQ(Run(StoreTableLimitField, P::ABNZ, 70), 70000);
}

TEST_F(Converters, MaxSpeedIsLimitedByTheStepRate) {
  Entry(P::GMX, 0, 10, 50000);  // the entry's limits do not apply here
  ParamTable[P::AZX].editValue = 1000;
  ParamTable[P::ANX].editValue = 1000;
  ControllerVariant = 3;
  ControllerIsUsbType = 0;
  const int32_t rate = MaxStepRate();
  ASSERT_GE(rate, 6000);
  ASSERT_LE(rate, 180000);
  EXPECT_EQ(Run(StoreMaxSpeedField, P::GMX, 1000), rate);  // one step per micrometre
  EXPECT_DOUBLE_EQ(Shown(), rate / 1000.0);
  EXPECT_EQ(Run(StoreMaxSpeedField, P::GMX, 12.3456), 12346);  // 0.0005 added, then cut
  EXPECT_EQ(Run(StoreMaxSpeedField, P::GMX, 0.001), 1);
  // 64-bit rate: 4000 mm/s at 400 steps per 10 µm would wrap 32 bits
  ParamTable[P::AZY].editValue = 400000;
  // The limit is rate * ANY / AZY, computed in 64 bits.
  ParamTable[P::ANY].editValue = 10;
  Entry(P::GMY, 0);
  EXPECT_EQ(Run(StoreMaxSpeedField, P::GMY, 4000), static_cast<int32_t>(int64_t(rate) * 10 / 400000));
}

// The unit on the page (editValue) counts, not the stored EINH: 600 mm/min gives 10000.
TEST_F(Converters, MaxSpeedInTheEditedUnit) {
  ParamTable[P::EINH].value = 0;
  ParamTable[P::EINH].editValue = 1;  // mm/min chosen on the same page
  ParamTable[P::AZZ].editValue = 1;
  ParamTable[P::ANZ].editValue = 1000;
  Entry(P::GMZ, 0);
  EXPECT_EQ(Run(StoreMaxSpeedField, P::GMZ, 600), 10000);
  EXPECT_NEAR(Shown(), 600, 1e-9);
}

// ANX is stored in thousandths with rounding: 1.2346 gives 1235, and 0 is raised to 1.
TEST_F(Converters, OtherMaxSpeedEntriesAreThousandths) {
  Entry(P::ANX, 0, 1, 1000000);
  EXPECT_EQ(Run(StoreMaxSpeedField, P::ANX, 1.2346), 1235);
  EXPECT_DOUBLE_EQ(Shown(), 1.2346);  // the typed value, not the stored one
  EXPECT_EQ(Run(StoreMaxSpeedField, P::ANX, 0), 1);
}

// The limit is rate * X4AN / X4AZ, rounded. 10 mm/s gives 10000, which is under it.
TEST_F(Converters, FourthAxisSpeedByTheStoredResolution) {
  ParamTable[P::EINH].editValue = 0;
  Entry(P::X4AZ, 3000);
  Entry(P::X4AN, 1000);
  Entry(P::X4GE, 0, 10, 9999999);
  ControllerVariant = 3;
  const int32_t rate = MaxStepRate();
  EXPECT_EQ(Run(Store4thAxisSpeedField, P::X4GE, 10), 10000);
  EXPECT_EQ(Run(Store4thAxisSpeedField, P::X4GE, 1000),
            static_cast<int32_t>(rate * 1000.0 / 3000.0 + 0.5));
}

// 1.239 is cut to 123, and 95 gives 9500, which is capped to 9000 and shown as 90.
TEST_F(Converters, HundredthsAreCutAfterTheLimit) {
  Entry(P::WTAST, 0, 0, 9000);
  EXPECT_EQ(Run(StoreHundredthsField, P::WTAST, 1.239), 123);
  // Typed hundredths that binary cannot hold exactly keep their last digit.
  for (double typed : {12.34, 0.29, 1.13, 80.1})
    EXPECT_EQ(Run(StoreHundredthsField, P::WTAST, typed), static_cast<int32_t>(std::lround(typed * 100))) << typed;
  EXPECT_EQ(Run(StoreHundredthsField, P::WTAST, 95), 9000);
  EXPECT_DOUBLE_EQ(Shown(), 90);
}

// MINDREH is capped by DREH, DREH is raised to MINDREH, and WD1 is kept between the two.
TEST_F(Converters, IntegersAndSpindleSpeeds) {
  Entry(P::RMPX, 0, 1, 700);
  EXPECT_EQ(Run(StoreIntegerField, P::RMPX, 900), 700);
  Entry(P::DREH, 20000);
  Entry(P::MINDREH, 5000);
  EXPECT_EQ(Run(StoreSpindleLimitField, P::MINDREH, 30000), 20000);
  EXPECT_EQ(Run(StoreSpindleLimitField, P::DREH, 3000), 5000);
  Entry(P::WD1, 0);
  EXPECT_EQ(Run(StoreSpindleSpeedField, P::WD1, 25000), 20000);
  EXPECT_EQ(Run(StoreSpindleSpeedField, P::WD1, 1000), 5000);
  Entry(P::MINDREH, 30000);  // crossed limits: the minimum wins
  EXPECT_EQ(Run(StoreSpindleSpeedField, P::WD1, 25000), 30000);
}

// Text that does not parse falls back to the initial 4.5, which gives 4500.
TEST_F(Converters, TextThatIsNoNumberStoresThePreviousValue) {
  Entry(P::WLENX, 0);
  field.SetInitialWert(4.5);
  field.setText("4.5x");  // as a paste would
  StoreLengthField(&field, P::WLENX);
  EXPECT_EQ(ParamTable[P::WLENX].editValue, 4500);
}

class CompactLimits : public ::testing::Test {
 protected:
  // A USB controller with hardware number 75000 and NOTSPAR off is a case the narrowing applies
  // to. The values start above the expected caps.
  void SetUp() override {
    ParamTable[P::NOTSPAR].value = 0;
    ControllerIsUsbType = 1;
    ControllerHardwareNumber = 75000;
    for (int axis = 0; axis < 3; ++axis) {
      Entry(P::GMX + axis, 120000, 10, 9999999);
      Entry(P::GSX + axis, 2000, 10, 9999999);
      Entry(P::RMPX + axis, 300, 1, 700);
      Entry(P::GEX + axis, 90000, 10, 9999999);
      Entry(P::GM1X + axis, 40000, 10, 9999999);
      Entry(P::GM2X + axis, 1000, 10, 9999999);
      Entry(P::GR1X + axis, 20000, 10, 9999999);
      Entry(P::GR2X + axis, 6000, 10, 9999999);
      Entry(P::ABNX + axis, -5000, -19999999, 19999999);
    }
    Entry(P::ABMZ, 300000, -19999999, 19999999);
    Entry(P::REFPOSZ, 1500, -19999999, 19999999);
  }
};

// Value and maximum are both narrowed, e.g. GMZ to 50000. RMPX goes from 300 up to 400. GSX and
// GM1X keep their values and maxima.
TEST_F(CompactLimits, NarrowsValuesAndLimits) {
  ApplyCompactControllerLimits();
  struct Row {
    int n;
    int32_t value, max;
  } rows[] = {
      {P::GMX, 85000, 85000}, {P::GMY, 85000, 85000}, {P::GMZ, 50000, 50000},
      {P::GSX, 2000, 9999999}, {P::RMPX, 400, 400},   {P::GEZ, 50000, 50000},
      {P::GEX, 85000, 85000}, {P::GM1X, 40000, 9999999}, {P::GM2Y, 5000, 5000},
      {P::GR1Z, 10000, 10000}, {P::GR2X, 4000, 4000},  {P::ABNY, 0, 0},
      {P::ABMZ, 194000, 194000}, {P::REFPOSZ, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ParamTable[r.n].value, r.value) << ParamTable[r.n].key;
    EXPECT_EQ(ParamTable[r.n].maxValue, r.max) << ParamTable[r.n].key;
  }
  EXPECT_EQ(ParamTable[P::ABNX].minValue, 0);
  EXPECT_EQ(ParamTable[P::REFPOSZ].minValue, 0);
}

// Each case breaks one condition, so GMX and ABMZ keep their starting values.
TEST_F(CompactLimits, OnlyForCompactUsbControllersWithNotsparOff) {
  struct Case {
    int notspar, usb, hardware;
  } cases[] = {{1, 1, 75000}, {0, 0, 75000}, {0, 1, 69999}, {0, 1, 90000}};
  for (const Case& c : cases) {
    ParamTable[P::NOTSPAR].value = c.notspar;
    ControllerIsUsbType = c.usb;
    ControllerHardwareNumber = c.hardware;
    ApplyCompactControllerLimits();
    EXPECT_EQ(ParamTable[P::GMX].value, 120000) << c.notspar << c.usb << c.hardware;
    EXPECT_EQ(ParamTable[P::ABMZ].value, 300000);
  }
}

// The call disables the resolution and direction controls and enables gmaxy, gssx and rampz, even
// the ones disabled just before.
TEST_F(CompactLimits, LocksTheResolutionControlsOfTheParametersDialog) {
  TPagesDlg dialog;
  dialog.auflx->setEnabled(true);
  dialog.richtz->setEnabled(true);
  dialog.gmaxy->setEnabled(false);
  dialog.rampz->setEnabled(false);
  ApplyCompactControllerLimits();
  for (QWidget* w : {static_cast<QWidget*>(dialog.auflx), static_cast<QWidget*>(dialog.auflwy),
                     static_cast<QWidget*>(dialog.richtz), static_cast<QWidget*>(dialog.refrichtx)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  for (QWidget* w : {dialog.gmaxy, dialog.gssx, dialog.rampz}) EXPECT_TRUE(w->isEnabled());
}

}  // namespace
