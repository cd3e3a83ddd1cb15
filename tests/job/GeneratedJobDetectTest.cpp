/*
 * Writes generated MultiCAM and NCP job files into a temporary folder, then runs format detection
 * on each file. It checks the format value detection stores in SP and, for NCP files, the length
 * factor it derives.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ProgramGlobals.h"
#include "job/JobFormatDetect.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/GeneratedJobFiles.h"
#include "tests/support/TestEnv.h"

namespace {

// No public sample files of these formats exist: generated files show their detection.
TEST(GeneratedJobDetect, MultiCamAndNcpFilesAreDetected) {
  const std::string dir = qvtest::MakeTempDir("generated");
  struct Case {
    const char* name;
    std::string content;
    int32_t format;
    double lengthFactor;
  } cases[] = {
      {"3d.plt", qvtest::GenerateMultiCam3D(2000, 3), 4, 1},
      {"2d.plt", qvtest::GenerateMultiCam2D(2000, 3), 5, 1},
      {"int.ncp", qvtest::GenerateNcp(500, 3, false), 6, 1},
      {"dec.ncp", qvtest::GenerateNcp(500, 3, true), 6, 1000},
  };
  ParamTable[P::AI].value = 1;
  for (const Case& c : cases) {
    // Set to -1 before each file, so a factor left over from the previous case cannot satisfy the
    // check.
    NcpLengthFactor = -1;
    JobFileName = qvtest::WriteFile(dir + c.name, c.content);
    DetectJobFormat();
    EXPECT_EQ(ParamTable[P::SP].value, c.format) << c.name;
    if (c.format == 6) EXPECT_EQ(NcpLengthFactor, c.lengthFactor) << c.name;
  }
}

}  // namespace
