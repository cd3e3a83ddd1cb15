/*
 * Tests unit conversions, rounding, step counts, the machine-table clamp, the rotary factor and
 * the circle through three points. EINH selects the display unit, and every parameter is reached
 * by its number through the local enum.
 */
#include "app/UnitArithmetic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamTable.h"

namespace {
// Parameter numbers in ParamTable used by these tests.
enum : int { kEINH = 325, kAZX = 21, kANX = 24, kABMX = 446, kABNX = 449, kMBC = 629, kUR = 870 };
}

TEST(UnitArithmetic, SpeedsAndLengthsByTheDisplayUnit) {
  ParamTable[kEINH].value = 2;
  // EINH 2: 10 × 60 / 25.4 = 23.622, a per-second speed shown in inches per minute; 1.0 back gives
  // 25.4 / 60.
  EXPECT_DOUBLE_EQ(SpeedToDisplayUnit(10.0), 23.622);
  EXPECT_NEAR(SpeedFromDisplayUnit(SpeedToDisplayUnit(123.456)), 123.456, 1e-12);
  EXPECT_DOUBLE_EQ(SpeedFromDisplayUnit(1.0), 0.42333418000169332);
  EXPECT_DOUBLE_EQ(LengthFromDisplayUnit(1.0), 25.4);
  EXPECT_DOUBLE_EQ(LengthToDisplayUnit(25.4), 1.0);
  EXPECT_DOUBLE_EQ(RateToDisplayUnit(2.0), 120.0);
  ParamTable[kEINH].value = 1;
  // EINH 1 only multiplies by 60; EINH 0 leaves speeds unchanged.
  EXPECT_DOUBLE_EQ(SpeedToDisplayUnit(2.0), 120.0);
  EXPECT_DOUBLE_EQ(LengthToDisplayUnit(7.0), 7.0);
  ParamTable[kEINH].value = 0;
  EXPECT_DOUBLE_EQ(SpeedToDisplayUnit(5.0), 5.0);
  EXPECT_DOUBLE_EQ(SpeedFromDisplayUnit(5.0), 5.0);
  // The edit routines follow the value being edited, not the stored one.
  ParamTable[kEINH].editValue = 1;
  EXPECT_DOUBLE_EQ(SpeedToEditUnit(1.0), 60.0);
  EXPECT_DOUBLE_EQ(SpeedFromEditUnit(60.0), 1.0);
}

TEST(UnitArithmetic, RoundingAndSteps) {
  // Halves round away from zero in both directions.
  EXPECT_EQ(RoundToInt(2.5), 3);
  EXPECT_EQ(RoundToInt(-2.5), -3);
  EXPECT_EQ(RoundToInt(0.0), 0);
  EXPECT_EQ(RoundToInt(2.49), 2);
  ParamTable[kAZX].value = 400;
  ParamTable[kANX].value = 1000;
  // AZX 400 steps per ANX 1000 microns: 1000 gives 400, and −1001 gives −400.4, which rounds to
  // −400.
  EXPECT_EQ(MicronsToSteps(1000, 0), 400);
  EXPECT_EQ(MicronsToSteps(-1001, 0), -400);
}

TEST(UnitArithmetic, MachineTableClampOnlyWhenItApplies) {
  ParamTable[kABMX].value = 500;
  ParamTable[kABNX].value = 100;
  ParamTable[kMBC].value = 1;
  MachineHomed = 1;
  ReferenceMonitorOn = 1;
  ControllerOffline = 1;
  // While the controller is offline nothing is clamped.
  EXPECT_EQ(ClampToMachineTable(0, 900), 900);
  ControllerOffline = 0;
  EXPECT_EQ(ClampToMachineTable(0, 900), 500);
  EXPECT_EQ(ClampToMachineTable(0, -5), 100);
  // Axis 3 is not clamped by these limits.
  EXPECT_EQ(ClampToMachineTable(3, 900), 900);
  // Crossed limits: the lower one wins.
  ParamTable[kABNX].value = 700;
  // With the lower limit 700 above the upper 500, 600 comes out as 700.
  EXPECT_EQ(ClampToMachineTable(0, 600), 700);
}

TEST(UnitArithmetic, RotaryFactorDefaultsTo1000) {
  ParamTable[kUR].value = 0;
  RotaryAxisFactor = 0;
  UpdateRotaryAxisFactor();
  EXPECT_EQ(RotaryAxisFactor, 1000);
}

TEST(UnitArithmetic, CircleThroughThreePoints) {
  // A positive sweep runs counterclockwise from the first to the third point: from (1,0) through
  // angle 0.5 to (0,1) gives +π/2, and (0,0), (0,2), (2,2) give centre (1,1) and −π.
  struct Case {
    double p[6];
    double cx, cy;
    long double sweep;
  } cases[] = {
      {{1, 0, std::cos(0.5), std::sin(0.5), 0, 1}, 0, 0, M_PI / 2},
      {{0, 1, std::cos(0.5), std::sin(0.5), 1, 0}, 0, 0, -M_PI / 2},
      {{1, 0, -1, 0, 0, -1}, 0, 0, 3 * M_PI / 2},
      {{0, 0, 0, 2, 2, 2}, 1, 1, -M_PI},
  };
  for (const Case& c : cases) {
    double cx = 99, cy = 99;
    long double sweep = 0;
    ASSERT_EQ(CircleFrom3Points(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], cx, cy, sweep), 1);
    EXPECT_NEAR(cx, c.cx, 1e-9);
    EXPECT_NEAR(cy, c.cy, 1e-9);
    EXPECT_NEAR(static_cast<double>(sweep), static_cast<double>(c.sweep), 1e-9);
  }
  double cx, cy;
  long double sweep;
  // Points on one line, horizontal or vertical, return 0.
  EXPECT_EQ(CircleFrom3Points(0, 0, 1, 0, 2, 0, cx, cy, sweep), 0);
  EXPECT_EQ(CircleFrom3Points(3, 0, 3, 1, 3, 5, cx, cy, sweep), 0);
}
