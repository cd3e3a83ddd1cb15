// The protected parameter file is refused under every name that reaches it.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/ProtectedParamFile.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(ProtectedParamFile, RefusedInAnyCaseThroughDotsAndLinks) {
  std::string jobs = qvtest::MakeTempDir("jobs");
  // pop_back drops the trailing separator, so the paths below join with a single slash.
  jobs.pop_back();
  const std::string protectedFile = jobs + "/PART1.QVI";
  qvtest::WriteFile(protectedFile, "SP=1\n");
  std::filesystem::create_directory(jobs + "/sub");
  // A folder link back to jobs and a file link to PART1.QVI give two more names that resolve to
  // the protected file.
  std::filesystem::create_directory_symlink(jobs, jobs + "/mirror");
  std::filesystem::create_symlink(protectedFile, jobs + "/alias.qvi");
  struct Case {
    std::string chosen;
    bool refused;
  };
  // Case changes, a dot-dot step and both links must be refused; another file name, the same name
  // inside sub, or another extension must not be.
  const Case cases[] = {
      {jobs + "/PART1.QVI", true},       {jobs + "/part1.qvi", true},        {jobs + "/Part1.Qvi", true},
      {jobs + "/sub/../PART1.QVI", true}, {jobs + "/mirror/PART1.QVI", true}, {jobs + "/alias.qvi", true},
      {jobs + "/PART2.QVI", false},      {jobs + "/sub/PART1.QVI", false},   {jobs + "/PART1.QVW", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesProtectedParamFile(c.chosen, protectedFile), c.refused) << c.chosen;
}

}  // namespace
