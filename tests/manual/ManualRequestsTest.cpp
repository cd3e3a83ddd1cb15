/*
 * Tests the manual machine's request operations directly on ManualMachine, without a played
 * controller. Each case sets the shared globals (soft limits, guard, offline flag, parameters,
 * machine position) and calls one request. It then compares the lead-in buffer
 * ManualCommandBuffers[0], the move buffer [1] and the state that was entered. The fixture starts
 * every machine in state 6, which the cases use as the accepting state, with X/Y/Z soft limits of
 * ±200000. The globals outlive each case, so every loop iteration resets whatever its expectations
 * depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SoftLimits.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/manual/ScriptedManual.h"

namespace {

// The request operations alone: what they leave in the buffers and which state they enter.
class ManualRequests : public testing::Test {
 protected:
  ManualRequests() {
    m.SetWindow(&window);
    m.ManuellZustand = 6;
    ControllerOffline = 0;
    SoftLimitsActive = 0;
    // The ±200000 limits drive the clipping cases. For example, raster index 4 from X 196000
    // becomes the absolute target X200000 instead of a relative step.
    ParamTable[P::ABMX].value = ParamTable[P::ABMY].value = ParamTable[P::ABMZ].value = 200000;
    ParamTable[P::ABNX].value = ParamTable[P::ABNY].value = ParamTable[P::ABNZ].value = -200000;
  }
  // Zeroes all four axes. Callers then overwrite the one axis under test, so no position is left
  // over from an earlier case.
  void At(int32_t x, int32_t y = 0, int32_t z = 0, int32_t u = 0) {
    MachinePosition[0] = x, MachinePosition[1] = y, MachinePosition[2] = z, MachinePosition[3] = u;
  }
  ManualMachine m;
  FakeManualWindow window;
};

// One single-axis jog: the inputs are used as 0/1 flags or numbers, leadIn and move are the
// expected buffers 0 and 1, and state is the expected ManuellZustand.
struct JogCase {
  const char* name;
  int32_t raster, axis, plus, fast, softLimits, position, guard, dreh360, offline;
  const char* leadIn;
  const char* move;
  int32_t state;
};

TEST_F(ManualRequests, SingleAxisJogsFillTheLeadInAndTheMoveByAxisSpeedRasterAndLimits) {
  // The fourth axis gets a turn of 0..360000. With DREH360 set, "fourth axis in its turn" from
  // 1000 ends at the absolute U360000, and from 50000 a minus raster step clips to U0.
  ParamTable[P::X4AN].value = 360000;
  ParamTable[P::X4OFF].value = 0;
  m.RotaryLimitLow = 0;
  m.RotaryLimitHigh = 360000;
  const JogCase cases[] = {
      {"endless to the limit", 0, 0, 1, 0, 1, 1000, 0, 0, 0, "$L84,x1\r", "$E84,X200000\r", 18},
      {"endless at the limit", 0, 0, 1, 0, 1, 200000, 0, 0, 0, "$L84,x0\r", "$E84,X200000\r", 18},
      {"endless minus to the limit", 0, 1, 0, 0, 1, 0, 0, 0, 0, "$L85,y-1\r", "$E85,Y-200000\r", 18},
      {"endless without limits", 0, 2, 1, 0, 0, 0, 0, 0, 0, "$L86,z1\r", "$L86,z9999999\r", 18},
      {"fast endless", 0, 0, 0, 1, 0, 0, 0, 0, 0, "$L80,x-1\r", "$L80,x-9999999\r", 18},
      {"fast with the guard open is slow", 0, 0, 1, 1, 0, 0, 1, 0, 0, "$L84,x1\r", "$L84,x9999999\r", 18},
      {"fourth axis endless", 0, 3, 1, 1, 1, 0, 0, 0, 0, "$L83,u1\r", "$L83,u9999999\r", 18},
      {"fourth axis in its turn", 0, 3, 1, 0, 0, 1000, 0, 1, 0, "$L87,u1\r", "$E87,U360000\r", 18},
      {"fourth axis at its turn's end", 0, 3, 1, 0, 0, 360000, 0, 1, 0, "$L87,u0\r", "$L87,u0\r", 18},
      {"offline endless", 0, 0, 1, 0, 0, 0, 0, 0, 1, "$L84,x1\r", "$L84,x9999999\r", 22},
      {"raster step", 3, 0, 1, 0, 1, 0, 0, 0, 0, "", "$E84,x1000\r", 25},
      {"raster step 4 mm before the limit", 4, 0, 1, 0, 1, 196000, 0, 0, 0, "", "$E84,X200000\r", 25},
      {"raster step from beyond the limit", 4, 0, 1, 0, 1, 201000, 0, 0, 0, "", "$E84,x10000\r", 25},
      {"raster step minus to the limit", 8, 1, 0, 1, 1, -190000, 0, 0, 0, "", "$E81,Y-200000\r", 25},
      {"fourth axis raster never clips", 5, 3, 1, 0, 1, 0, 0, 0, 0, "", "$E87,u100000\r", 25},
      {"fourth axis raster clips to its turn", 5, 3, 0, 0, 0, 50000, 0, 1, 0, "", "$E87,U0\r", 25},
      {"offline raster step", 6, 2, 0, 0, 0, 0, 0, 0, 1, "", "$E86,z-254\r", 70},
  };
  for (const JogCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same machine serves all cases, so the state and both buffers are reset; a raster case
    // would otherwise be compared against an endless case's lead-in.
    m.ManuellZustand = 6;
    m.ManualCommandBuffers = {};
    m.JogRasterIndex = c.raster;
    SoftLimitsActive = c.softLimits;
    GuardOpen = c.guard;
    ParamTable[P::DREH360].value = c.dreh360;
    ControllerOffline = c.offline;
    At(0);
    MachinePosition[c.axis] = c.position;
    if (c.fast)
      m.JogFast(c.axis, c.plus);
    else
      m.JogSlow(c.axis, c.plus);
    EXPECT_EQ(m.ManualCommandBuffers[0], c.leadIn);
    EXPECT_EQ(m.ManualCommandBuffers[1], c.move);
    EXPECT_EQ(m.ManuellZustand, c.state);
    EXPECT_EQ(m.ManualJogAxis, c.axis);
    EXPECT_EQ(m.JogReleased, 0);
    // OfflineFastStep is expected only for a fast jog with the guard closed, which matches the
    // "fast with the guard open is slow" case.
    EXPECT_EQ(m.OfflineFastStep, c.fast && !c.guard ? 1 : 0);
  }
  // Offline, the raster step's target is the full step, not clipped.
  EXPECT_EQ(m.OfflineTarget[2], -254);
}

// JogReleased is preset to 1 so that a request that wrongly ran would be seen resetting it, as
// every accepted jog above leaves 0. The UX dirty flag catches a SetZeropoint that wrote anyway.
TEST_F(ManualRequests, RequestsOutsideTheirAcceptingStatesChangeNothing) {
  for (int32_t state : {0, 15, 40, 300}) {
    SCOPED_TRACE(state);
    m.ManuellZustand = state;
    m.JogReleased = 1;
    m.JogSlow(0, 1);
    m.JogFast(1, 1);
    m.JogDiagonal(0, 1);
    m.MoveToZeropoint(0);
    m.SetZeropoint(1);
    EXPECT_EQ(m.ManuellZustand, state);
    EXPECT_EQ(m.JogReleased, 1);
    EXPECT_EQ(m.ManualCommandBuffers[1], "");
    EXPECT_EQ(ParamTable[P::UX].dirty, 0);
  }
}

// One diagonal jog. The direction indexes the four quadrants, and x/y are the start position.
struct DiagonalCase {
  const char* name;
  int32_t raster, direction, fast, softLimits, x, y;
  const char* leadIn;
  const char* move;
  int32_t state;
};

TEST_F(ManualRequests, DiagonalJogsShortenAtTheTableAndPickTheirProfile) {
  ParamTable[P::GM1X].value = 5000;  // slow pair: Y's profile when the fast X is faster
  ParamTable[P::GM1Y].value = 4000;
  ParamTable[P::GM2X].value = 100;  // fast pair: X's profile when the slow X is not faster
  ParamTable[P::GM2Y].value = 200;
  // Both axes are shortened by the same amount. From X 199300 a 1000 step becomes 700 on both
  // axes, and from Y -199900 it becomes 100. From beyond the limit the step shrinks to 0 rather
  // than being refused.
  const DiagonalCase cases[] = {
      {"endless", 0, 0, 0, 0, 0, 0, "$L85,x1,y1\r", "$L85,x9999998,y9999998\r", 80},
      {"endless fast -X-Y", 0, 2, 1, 0, 0, 0, "$L80,x-1,y-1\r", "$L80,x-9999998,y-9999998\r", 80},
      {"endless from the limit does not start", 0, 0, 0, 1, 200000, 0, "$L85,x1,y1\r", "", 6},
      {"raster step", 3, 1, 0, 0, 0, 0, "", "$E85,x-1000,y1000\r", 90},
      {"raster step 0.3 mm too long", 3, 0, 0, 1, 199300, 0, "", "$E85,x700,y700\r", 90},
      {"raster step shortened by Y", 3, 3, 0, 1, 0, -199900, "", "$E85,x100,y-100\r", 90},
      {"raster step from beyond the limit", 3, 0, 0, 1, 201000, 0, "", "$E85,x0,y0\r", 90},
  };
  for (const DiagonalCase& c : cases) {
    SCOPED_TRACE(c.name);
    m.ManuellZustand = 6;
    m.ManualCommandBuffers = {};
    m.JogRasterIndex = c.raster;
    SoftLimitsActive = c.softLimits;
    At(c.x, c.y);
    m.JogDiagonal(c.direction, c.fast);
    EXPECT_EQ(m.ManualCommandBuffers[0], c.leadIn);
    // An endless jog that does not start stays in state 6, and its move buffer is left unchecked.
    if (c.state != 6 || c.raster) EXPECT_EQ(m.ManualCommandBuffers[1], c.move);
    EXPECT_EQ(m.ManuellZustand, c.state);
    EXPECT_EQ(m.ManualJogAxis, -1);
  }
}

// The text at (6, 12) is what the raster display falls back to once the free step returns to
// endless (index 0).
TEST_F(ManualRequests, TheFreeStepSelectsItsSlotAndZeroGoesBackToEndless) {
  SetText(6, 12, "endlos");
  m.SetFreeJogStep(1234);
  EXPECT_EQ(m.GetJogRaster(), 10);
  EXPECT_EQ(m.JogRaster[10].text, "1234");
  EXPECT_EQ(window.rasterShown, 10);
  m.JogSlow(0, 0);
  // The free step lands in slot 10, and a minus slow jog sends it as the relative x-1234.
  EXPECT_EQ(m.ManualCommandBuffers[1], "$E84,x-1234\r");
  m.SetFreeJogStep(0);
  EXPECT_EQ(m.GetJogRaster(), 0);
  EXPECT_EQ(window.rasterText, "endlos");
}

// Worked cases: from X 180000 a relative 50000 becomes 20000 (200000 − 180000), and an absolute Y
// -300000 becomes -200000. Values inside the limits, values with limits off, the fourth axis and a
// start already beyond the limit (250000) all pass unchanged.
TEST_F(ManualRequests, ClipToSoftLimitsEndsMovesOnTheTable) {
  struct Case {
    int32_t axis, absolute, value, position, softLimits, expected;
  };
  const Case cases[] = {
      {0, 0, 50000, 180000, 1, 20000},    {1, 1, -300000, 0, 1, -200000}, {2, 0, -1000, 0, 1, -1000},
      {0, 0, 50000, 180000, 0, 50000},    {3, 0, 500000, 0, 1, 500000},   {0, 0, 50000, 250000, 1, 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SoftLimitsActive = c.softLimits;
    At(0);
    MachinePosition[c.axis] = c.position;
    EXPECT_EQ(m.ClipToSoftLimits(c.axis, c.absolute, c.value), c.expected);
  }
}

}  // namespace
