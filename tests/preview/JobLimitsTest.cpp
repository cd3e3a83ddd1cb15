/*
 * Tests CheckJobLimits and FitJobToWorkArea on the shared parameter table, using the preview
 * fixture and a plain work area. Each case writes ParamTable entries and JobBoundingBox directly,
 * calls one of the two functions, and compares the returned code, or the scale, origin and refresh
 * request it wrote back. CheckJobLimits returns 0 when the job fits, and the case labels give the
 * condition behind each other code. FitJobToWorkArea returns 0 on success and 1 when it refuses,
 * leaving the parameters unchanged.
 */
#include "app/PositionRefresh.h"
#include "preview/JobLimits.h"
#include "run/JobRun.h"
#include "tests/preview/PreviewFixture.h"
#include "tests/support/PlainWorkArea.h"

namespace {
using qvtest::PreviewTest;

class JobLimits : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    qvtest::SetPlainWorkArea();
    // SP starts at 0 in every test; a nonzero SP changes the code, as the DIN/ISO case shows.
    ParamTable[P::SP].value = 0;
  }
  static void Box(double minX, double maxX, double minY, double maxY) {
    // Only the four extents are set; MinUpZ keeps whatever an earlier step left until a case
    // writes it.
    JobBoundingBox.MinX = minX, JobBoundingBox.MaxX = maxX, JobBoundingBox.MinY = minY, JobBoundingBox.MaxY = maxY;
  }
};

TEST_F(JobLimits, CodesComeInTheirOrder) {
  struct Case {
    const char* what;
    int ux, uz, tlift, sp;
    double maxX, minUpZ;
    int code;
  } cases[] = {
      {"inside", 0, 10000, 5000, 0, 300000, kBoxMinSentinel, 0},
      {"on the area's border", 0, 10000, 5000, 0, 400000, kBoxMinSentinel, 0},
      {"beyond the area", 0, 10000, 5000, 0, 450000, kBoxMinSentinel, 1},
      {"beyond the table", 0, 10000, 5000, 0, 550000, kBoxMinSentinel, 2},
      {"travel height below, before the table", 0, 10000, 100000, 0, 550000, kBoxMinSentinel, 3},
      {"DIN/ISO never gives 3", 0, 10000, 100000, 3, 550000, kBoxMinSentinel, 2},
      {"lowest up-move below, before the table", 0, 10000, 5000, 0, 550000, -70000, 6},
  };
  // A box ending at maxX 400000 lies on the border and counts as inside, 450000 gives 1 and 550000
  // gives 2. With the box beyond the table, TLIFT 100000 gives 3 and MinUpZ -70000 gives 6 instead
  // of 2, so those checks come first; with SP 3 the travel-height code is not given and 2 remains.
  for (const Case& c : cases) {
    ParamTable[P::UX].value = c.ux;
    ParamTable[P::UZ].value = c.uz;
    ParamTable[P::TLIFT].value = c.tlift;
    ParamTable[P::SP].value = c.sp;
    Box(0, c.maxX, 0, 300000);
    JobBoundingBox.MinUpZ = c.minUpZ;
    EXPECT_EQ(CheckJobLimits(), c.code) << c.what;
  }
}

TEST_F(JobLimits, AFlatJobTakesItsDepthFromTheTools) {
  Box(0, 1000, 0, 1000);
  ParamTable[P::UZ].value = 0;
  ParamTable[P::WT1].value = 1000;
  ParamTable[P::WZK1].value = 500;
  ParamTable[P::QVW1].value = 2;
  JobTool = 1;
  ParamTable[P::MZ].value = 1500;  // zhi 2000 lies above the area
  EXPECT_EQ(CheckJobLimits(), 4);
  ParamTable[P::ABMZ].value = 1800;
  // A larger ABMZ gives 5 instead of 4 for the same depth.
  EXPECT_EQ(CheckJobLimits(), 5);
  // With tool changes every tool of the job counts.
  ParamTable[P::ABMZ].value = 60000;
  ParamTable[P::MZ].value = 5000;
  ParamTable[P::WW].value = 1;
  JobToolsUsed[2] = 1;
  ParamTable[P::WT1 + 1].value = 6000;
  // With WW set, tool 2 is marked used and its WT value of 6000 enters the check, which gives 4
  // again even with MZ at 5000.
  EXPECT_EQ(CheckJobLimits(), 4);
}

TEST_F(JobLimits, FillAndCentre) {
  Box(0, 200000, 0, 100000);  // 200 × 100 mm in micrometres
  struct Case {
    int mode;
    int mx, my;
    int scale;
  } cases[] = {{2, 400000, 300000, 1800}, {3, 400000, 300000, 2000}, {3, 3000000, 3000000, 15000}};
  // Scales count thousandths. The box fits the 400 × 300 mm area twice in X and three times in Y,
  // so mode 3 takes the smaller factor, 2000, and mode 2 takes nine tenths of it, 1800; a 3 m area
  // gives 15 and so 15000.
  for (const Case& c : cases) {
    ParamTable[P::MX].value = c.mx;
    ParamTable[P::MY].value = c.my;
    EXPECT_EQ(FitJobToWorkArea(c.mode), 0);
    EXPECT_EQ(ParamTable[P::SX].value, c.scale);
    EXPECT_EQ(ParamTable[P::SY].value, c.scale);
  }
  Box(0, 5000, 0, 5000);
  ParamTable[P::MX].value = ParamTable[P::MY].value = 1000000;
  EXPECT_EQ(FitJobToWorkArea(3), 0);
  // A 5 mm box in a 1 m area would need 200000, and the scale stops at 99999.
  EXPECT_EQ(ParamTable[P::SX].value, 99999);

  ParamTable[P::SX].value = ParamTable[P::SY].value = 1000;
  Box(10000, 30000, 20000, 60000);
  ParamTable[P::MX].value = 400000;
  ParamTable[P::MY].value = 300000;
  struct Centre {
    int np, ux, uy;
  } centres[] = {{2, 200000, 150000}, {0, 200000 - 20000 + 10000, 150000 - 40000 + 20000},
                 {1, 180000, 110000}, {4, 200000 + 20000 - 10000, 150000}};
  // The same box and area give a different origin for each NP, and every fit sets
  // PositionRefreshRequest to 1.
  for (const Centre& c : centres) {
    ParamTable[P::NP].value = c.np;
    // Cleared first, so the check below shows that this call set it.
    PositionRefreshRequest = 0;
    EXPECT_EQ(FitJobToWorkArea(1), 0);
    EXPECT_EQ(ParamTable[P::UX].value, c.ux) << c.np;
    EXPECT_EQ(ParamTable[P::UY].value, c.uy) << c.np;
    EXPECT_EQ(PositionRefreshRequest, 1);
  }
}

TEST_F(JobLimits, FitIsRefusedWithoutAreaOrExtent) {
  ParamTable[P::SX].value = 1000;
  Box(0, 1000, 0, 0);  // a job without height
  EXPECT_EQ(FitJobToWorkArea(2), 1);
  // A box with no height is refused, and SX keeps its value.
  EXPECT_EQ(ParamTable[P::SX].value, 1000);
  Box(0, 1000, 0, 1000);
  EXPECT_EQ(FitJobToWorkArea(4), 1);
  ParamTable[P::MX].value = ParamTable[P::NX].value = 0;
  // With MX and NX both 0, modes 1 to 3 are all refused.
  for (int mode : {1, 2, 3}) EXPECT_EQ(FitJobToWorkArea(mode), 1);
}

TEST_F(JobLimits, RecordCount) {
  Cut(1, {{0, 0}, {1000, 0}});
  // After one cut, JobRecordCountNow agrees with the stored JobRecordCount and is above zero.
  EXPECT_EQ(JobRecordCountNow(), JobRecordCount);
  EXPECT_GT(JobRecordCountNow(), 0);
}

}  // namespace
