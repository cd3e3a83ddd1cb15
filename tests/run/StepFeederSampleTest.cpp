#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ProgramGlobals.h"
#include "job/JobLoadFlags.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "job/readers/HpglReader.h"
#include "operations/CommandSequencer.h"
#include "preview/PreviewViewState.h"
#include "run/JobRun.h"
#include "run/StepFeeder.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/support/ReaderFuzz.h"
#include "tests/support/SampleFiles.h"
#include "tests/support/TestEnv.h"
#include "ui/params/ToolCount.h"

namespace {

// The sample's frame, as its first line draws it in plotter units (40 to the millimetre):
// "PU0,0;PD3200,0,3200,2400,0,2400,0,0;". The pen goes down where it stands, then draws.
const std::vector<std::pair<int, int>> kFrame = {{0, 0}, {3200, 0}, {3200, 2400}, {0, 2400}, {0, 0}};

TEST(FeederOnASample, WalksTheHpglFrameInMachineMicrometres) {
  QV_SKIP_WITHOUT_SAMPLES("hpgl");
  ErrorBoxes errors;
  const std::string dir = qvtest::MakeTempDir("hpgl");
  JobListingFileName = dir + "QUORVEX.NCF";
  ToolCount = 10;
  for (int n = 0; n < 30; ++n) ParamTable[P::WA1 + n].value = 1;
  for (unsigned p : {P::UL, P::AUTOLASGX, P::SPX, P::SPY, P::NCDREHEN, P::NCFENSTER, P::PA00, P::MBC})
    ParamTable[p].value = 0;
  ParamTable[P::MA].value = 1;
  ParamTable[P::KR].value = 200;
  ParamTable[P::UX].value = 15000, ParamTable[P::UY].value = -4000, ParamTable[P::UZ].value = 0;
  SetHpglArcChordLimitForTest(0);
  const auto run = qvtest::RunJobReader(qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl", 0, 10000000, 60);
  ASSERT_TRUE(run.dataEnd);
  DataFormat = 0;
  JobScale = {2.0, 0.5, 1.0};
  JobOrigin = {400, -200, 0};

  RewindJobFeed();
  MachineStep s;
  std::vector<std::pair<int32_t, int32_t>> drawn;
  int steps = 0;
  while (FetchPlotStep(s) && ++steps < 100000)
    if ((s.StepType == JrMove2D || s.StepType == JrMove3D) && !s.StepToolUp) drawn.emplace_back(s.StepX, s.StepY);
  ASSERT_GE(drawn.size(), kFrame.size());
  for (size_t i = 0; i < kFrame.size(); ++i) {
    // plotter units to micrometres, scaled about the job origin, placed at the zero point
    const double x = 15000 + (kFrame[i].first - 400) * 2.0 * 25.0;
    const double y = -4000 + (kFrame[i].second + 200) * 0.5 * 25.0;
    EXPECT_EQ(drawn[i].first, static_cast<int32_t>(x)) << i;
    EXPECT_EQ(drawn[i].second, static_cast<int32_t>(y)) << i;
  }
  EXPECT_EQ(FeedPointer, JobList);  // the end of the list stands at the head again
  FreeAllJobLists();
}

}  // namespace
