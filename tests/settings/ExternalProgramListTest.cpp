/*
 * Loads the numbered external program paths from the .EPR file next to the program, and only while
 * parameter 780 is on; with it off the list in memory is left as it was.
 */
#include "settings/ExternalProgramList.h"

#include <gtest/gtest.h>

#include "app/ProgramGlobals.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"

// Each line is a number, a comma and a path. The path keeps any further commas, a line without a
// comma gives an empty path, a repeated number keeps the later line, and the last line needs no
// line end.
TEST(ExternalProgramList, ReadsNumberedPaths) {
  ExePath = qvtest::ScratchDir() + "QUORVEX";
  qvtest::WriteFile(ExePath + ".EPR", "5,C:\\JOBS\\PART5.PLT\n7\n9,/jobs/a,b,c.plt\r\n300,/x\n5,/jobs/five.plt\n-1,/y\n12,/last.plt");
  ParamTable[780].value = 1;
  LoadExternalProgramList();
  EXPECT_EQ(ExternalProgramList[5], "/jobs/five.plt");
  EXPECT_EQ(ExternalProgramList[7], "");
  EXPECT_EQ(ExternalProgramList[9], "/jobs/a,b,c.plt");
  EXPECT_EQ(ExternalProgramList[12], "/last.plt");
}

TEST(ExternalProgramList, OffKeepsTheList) {
  ExePath = qvtest::ScratchDir() + "QUORVEX";
  qvtest::WriteFile(ExePath + ".EPR", "1,/new.plt\n");
  ExternalProgramList[1] = "/old.plt";
  ParamTable[780].value = 0;
  LoadExternalProgramList();
  EXPECT_EQ(ExternalProgramList[1], "/old.plt");
  ParamTable[780].value = 1;
  LoadExternalProgramList();
  EXPECT_EQ(ExternalProgramList[1], "/new.plt");
}
