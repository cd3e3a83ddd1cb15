/*
 * Tests tool-length compensation driven by the parameter table: ToolLength reads a tool's length
 * from the table, UpdateRefToolLength keeps the reference tool's length in RefToolLength, and the
 * two corrected-Z functions add the active tool's length minus the reference length when their
 * conditions hold. SetZeroZFromToolLength sets the Z zero UZ from a tool length or from the
 * machine position. Compensating sets every condition that the correction needs.
 */
#include "app/ToolLengthRoutines.h"

#include <gtest/gtest.h>

#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
int32_t& V(int n) { return ParamTable[n].value; }

// Every condition of the compensation met: tool 3 (length 5000) in the spindle, the
// reference tool 1 (length 2000).
void Compensating() {
  V(P::WLEN1) = 2000;
  V(P::WLEN1 + 2) = 5000;
  V(P::WLENR) = 1;
  V(P::WLENA) = 1;
  V(P::LKMESS) = 1;
  ToolSensorAssigned = 1;
  ActiveTool = 3;
  JobTool = 3;
  // Must follow the parameter writes so that RefToolLength holds 2000.
  UpdateRefToolLength();
}
}  // namespace

TEST(ToolLength, CorrectedZ) {
  Compensating();
  EXPECT_EQ(RefToolLength, 2000);
  // 100 + (5000 − 2000) = 3100.
  EXPECT_EQ(ToolLengthCorrectedZ(100), 3100);
  EXPECT_EQ(JobToolLengthCorrectedZ(100), 3100);
  V(P::LKMESS) = 0;  // the job's correction does not ask for it
  EXPECT_EQ(ToolLengthCorrectedZ(100), 100);
  // Only ToolLengthCorrectedZ stops correcting with LKMESS off; the job variant still adds 3000.
  EXPECT_EQ(JobToolLengthCorrectedZ(100), 3100);
  V(P::LKMESS) = 1;
  ActiveTool = 0;
  EXPECT_EQ(ToolLengthCorrectedZ(100), 100);
  ActiveTool = 3;
  V(P::WLNULL) = 1;
  EXPECT_EQ(ToolLengthCorrectedZ(100), 100);
  V(P::WLNULL) = 0;
  ToolSensorAssigned = 0;
  EXPECT_EQ(JobToolLengthCorrectedZ(100), 100);
}

TEST(ToolLength, ToolNumbersOutsideTheTableHaveNoLength) {
  Compensating();
  V(P::WLENR) = 40;  // allowed up to 100, but only 30 tools have a length
  // The slot for tool 40 holds a value, yet the reference length stays 0 because only tools 1 to
  // 30 have lengths.
  V(550 + 40) = 77777;
  UpdateRefToolLength();
  EXPECT_EQ(RefToolLength, 0);
  ActiveTool = 31;
  V(550 + 31) = 88888;
  EXPECT_EQ(ToolLength(31), 0);
  EXPECT_EQ(ToolLengthCorrectedZ(100), 100);
  EXPECT_EQ(ToolLength(0), 0);
  // Tool 30 is the last valid one and reads slot WLEN1 + 29.
  EXPECT_EQ(ToolLength(30), V(P::WLEN1 + 29));
}

TEST(ToolLength, ZeroZFromAToolLength) {
  V(P::WLEN1 + 4) = 30000;  // tool 5
  V(P::SURBL2) = 1500;
  V(P::UZ) = 42;
  ToolSensorAssigned = 1;
  V(P::WLNULL) = 1;
  V(P::WW) = 0;
  SetZeroZFromToolLength(1, 5);
  EXPECT_EQ(V(P::UZ), 42);
  V(P::WW) = 2;
  SetZeroZFromToolLength(1, 5);
  // With WW 2, tool 5's length 30000 plus SURBL2 1500 gives 31500; with WW 0 UZ kept 42.
  EXPECT_EQ(V(P::UZ), 31500);
  SetZeroZFromToolLength(1, 0);  // no tool
  EXPECT_EQ(V(P::UZ), 31500);

  MachinePosition[2] = -12000;
  SetZeroZFromToolLength(3, 0);  // WLDONE off
  EXPECT_EQ(V(P::UZ), 31500);
  V(P::WLDONE) = 1;
  SetZeroZFromToolLength(3, 0);
  // Mode 3 with WLDONE on takes machine Z −12000 plus 1500, giving −10500.
  EXPECT_EQ(V(P::UZ), -10500);
}
