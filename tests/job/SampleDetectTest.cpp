#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ProgramGlobals.h"
#include "job/JobFormatDetect.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/SampleFiles.h"

namespace {

// The format each sample folder suggests.
const std::map<std::string, int32_t> kFolderFormat = {{"hpgl", 0}, {"gcode", 3}, {"eps", 7}, {"dxf", 8}};

// Files where the detection rules pick another format than their folder, and why. The rules
// agree with every folder of the shipped set: the map is there for files added later.
const std::map<std::string, int32_t> kRuleExceptions = {};

int32_t Detected(const std::string& path) {
  JobFileName = path;
  ParamTable[P::AI].value = 1;
  ParamTable[P::SP].value = -5;
  DetectJobFormat();
  return ParamTable[P::SP].value;
}

TEST(SampleDetect, EverySampleGetsTheFormatTheRulesGiveIt) {
  for (const auto& [folder, format] : kFolderFormat) {
    if (!std::filesystem::is_directory(qvtest::SampleFolder(folder))) {
      GTEST_SKIP() << "sample folder " << qvtest::SampleFolder(folder) << " is missing";
    }
    const auto files = qvtest::SampleFiles(folder);
    EXPECT_FALSE(files.empty()) << folder;
    for (const std::string& path : files) {
      const std::string name = std::filesystem::path(path).filename().string();
      const auto exception = kRuleExceptions.find(name);
      const int32_t want = exception != kRuleExceptions.end() ? exception->second : format;
      EXPECT_EQ(Detected(path), want) << folder << "/" << name;
    }
  }
}

TEST(SampleDetect, DrillSamplesAreDrillFiles) {
  QV_SKIP_WITHOUT_SAMPLES("drill");
  for (const std::string& path : qvtest::SampleFiles("drill")) {
    const int32_t got = Detected(path);
    EXPECT_TRUE(got == 1 || got == 2) << path << " gave " << got;
  }
}

}  // namespace
