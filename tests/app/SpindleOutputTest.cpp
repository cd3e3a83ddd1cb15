/*
 * Tests the conversion of a spindle speed, a laser power or a dosing value into an 8-bit output (0
 * to 255) and back, with every input set through the shared ParamTable. SpindleSpeedToOutput
 * remembers each pair it computes, so SpindleOutputToRpm gives back the speed that produced an
 * output. An output never computed falls back to a linear estimate between MINDREH and DREH.
 * ResetSpindleOutputMap forgets all remembered pairs.
 */
#include "app/SpindleOutput.h"

#include <gtest/gtest.h>

#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
// Hands back a reference into the shared parameter table, so a test writes a parameter with a
// plain assignment.
int32_t& V(int n) { return ParamTable[n].value; }
}

TEST(SpindleOutput, LaserPower) {
  V(P::UL) = 1;
  V(P::MCL) = 1;
  V(P::LASERMINPWM) = 10;
  V(P::LASERMAXPWM) = 80;
  const struct {
    int32_t value, output;
  } cases[] = {{0, 0}, {5, 25}, {50, 127}, {150, 204}};
  for (const auto& c : cases) EXPECT_EQ(SpindleSpeedToOutput(c.value), c.output) << c.value;
  EXPECT_EQ(SpindleOutputToRpm(127), 50);  // remembered
}

TEST(SpindleOutput, SpindleMapAndItsWayBack) {
  V(P::MINDREH) = 0;
  V(P::DREH) = 24000;
  ResetSpindleOutputMap();
  EXPECT_EQ(SpindleOutputToRpm(255), 24000);
  EXPECT_EQ(SpindleOutputToRpm(0), 0);
  const struct {
    int32_t speed, output;
  } cases[] = {{12000, 128}, {24000, 255}, {30000, 255}, {1, 1}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(SpindleSpeedToOutput(c.speed), c.output) << c.speed;
  EXPECT_EQ(SpindleOutputToRpm(128), 12000);
  EXPECT_EQ(SpindleOutputToRpm(1), 1);
  // An output never computed: linear between MINDREH and DREH.
  EXPECT_EQ(SpindleOutputToRpm(64), static_cast<int32_t>((24000.0 * 64 - 12000 + 127) / 255));
  ResetSpindleOutputMap();
  // After the reset 128 is no longer remembered, so the linear formula answers; (3072000 − 12000 +
  // 127) / 255 also comes to 12000.
  EXPECT_EQ(SpindleOutputToRpm(128), static_cast<int32_t>((24000.0 * 128 - 12000 + 127) / 255));

  // The newest pair for an output wins; a pair is kept once.
  RememberSpindleOutput(100, 9000);
  RememberSpindleOutput(100, 9100);
  RememberSpindleOutput(100, 9000);
  EXPECT_EQ(SpindleOutputToRpm(100), 9100);
}

TEST(SpindleOutput, Dosing) {
  V(P::MCD) = 1;
  V(P::DREH) = 1000;
  // In dosing mode 500 of DREH 1000 gives 127 (127.5 cut down), and 5000 clamps to 255.
  EXPECT_EQ(SpindleSpeedToOutput(500), 127);
  EXPECT_EQ(SpindleSpeedToOutput(5000), 255);
  EXPECT_EQ(SpindleOutputToRpm(127), 500);
}
