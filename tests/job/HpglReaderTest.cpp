/*
 * Feeds short plotter command strings through the job reader and checks the records it appends to
 * the main job list. Each Read writes its text to job.plt in a fresh temporary folder and runs the
 * reader. Brief and CountType then turn the list into a compact string or a count per record type.
 * The fixture zeroes the offset, laser, rotation and listing parameters, sets MA to 1 and clears
 * the arc chord limit, so every test starts from the same settings. TearDown frees all job lists,
 * and errors_ collects the error codes that were shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "job/readers/HpglReader.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/job/ReaderTestRecords.h"
#include "tests/support/ReaderFuzz.h"
#include "tests/support/SampleFiles.h"
#include "tests/support/TestEnv.h"
#include "ui/params/ToolCount.h"

namespace {

using Rec = qvtest::Row;
// Each call takes a fresh copy of the current main list, so the helpers below see whatever the
// latest Read left there.
std::vector<Rec> MainList() { return qvtest::JobRows(); }
// Records as "type:v1,v2" with a "u" for pen up, for compact expectations.
std::string Brief() {
  std::string s;
  char b[96];
  for (const Rec& r : MainList()) {
    std::snprintf(b, sizeof b, "%u%s:%g,%g ", r.type, r.up ? "u" : "", r.v1, r.v2);
    s += b;
  }
  return s;
}
// Counts rows of one type. The tests use 0 for plain moves, 11 for arc records and 12 for arc end
// records.
size_t CountType(uint32_t t) {
  size_t n = 0;
  for (const Rec& r : MainList()) n += r.type == t;
  return n;
}

class HpglReader : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = qvtest::MakeTempDir("hpgl");
    JobListingFileName = dir_ + "QUORVEX.NCF";
    ToolCount = 10;
    for (unsigned p : {P::UX, P::UY, P::UZ, P::UL, P::AUTOLASGX, P::SPX, P::SPY, P::NCDREHEN, P::NCFENSTER})
      ParamTable[p].value = 0;
    ParamTable[P::MA].value = 1;
    ParamTable[P::KR].value = 200;  // 8 plotter units
    SetHpglArcChordLimitForTest(0);
  }
  void TearDown() override { FreeAllJobLists(); }
  // Every read overwrites the same job.plt file in the test's folder before the reader runs over
  // it.
  qvtest::ReaderRun Read(const std::string& content) {
    return qvtest::RunJobReader(qvtest::WriteFile(dir_ + "job.plt", content), 0, 10000000, 60);
  }
  std::string dir_;
  ErrorBoxes errors_;
};

// Each case lists the records that one input yields. The first PD after a PU repeats the pen-up
// point as a down move, unless that point is the zero point. PA takes pairs split by commas or
// spaces. PR adds to the last point, so 10,20 plus 5,5 gives 15,25. Unknown commands, label text
// and bracketed text produce nothing.
TEST_F(HpglReader, MovesToolsAndTheSelectionMove) {
  struct Case {
    const char* input;
    const char* records;
  } cases[] = {
      {"IN;SP1;PU0,0;PD100,0,100,100;PU;", "0u:0,0 0:100,0 0:100,100 0u:100,100 "},  // no plunge at the zero point
      {"IN;SP1;PU7,0;PD100,0;PU;", "0u:7,0 0:7,0 0:100,0 0u:100,0 "},
      {"SP2;PU5,5;SP3;PD;PU;", "0u:5,5 0u:5,5 0:5,5 0u:5,5 "},
      {"SP1;PA10,20,30,40;", "0u:10,20 0u:30,40 "},
      {"SP1;PA10,20;PR5,5;PA;", "0u:10,20 0u:15,25 "},
      {"SP1;PA 10 20 pa30,40;", "0u:10,20 0u:30,40 "},
      {"SP1;PA10,20\t30,40;PA1,1;", "0u:10,20 0u:1,1 "},           // a tab is an unknown command
      {"SP1;LBHELLO PA5,5\x03PA1,2;", "0u:1,2 "},                 // label text is no command
      {"SP1;DT*;LBPA5,5*PA1,2;", "0u:1,2 "},
      {"SP1;PA(1,2)3,4;!PA!5,6;", "0u:3,4 0u:5,6 "},
      {"SP1;\x1b.I81;;17:PA7,8;\x1b.(PA9,9;", "0u:7,8 0u:9,9 "},
      {"SP1;PA4294967295,4294967290;", "0u:-1,-6 "},            // wrapped negatives
      {"SP1;CA1,2;LT;VS5;ZZ9,9;PA1,1;", "0u:1,1 "},
  };
  for (const Case& c : cases) {
    Read(c.input);
    EXPECT_EQ(Brief(), c.records) << c.input;
  }
}

TEST_F(HpglReader, MissingCoordinateIsError8WithTheTokenAndEndsTheLoad) {
  // PA10 lacks its second coordinate. The reader shows error 8, aborts, and HpglState.token still
  // holds the next token, PU, so no move is recorded at all.
  const auto run = Read("SP1;PA10;PU;PA5,5;");
  EXPECT_TRUE(run.aborted);
  ASSERT_FALSE(errors_.Shown().empty());
  EXPECT_EQ(errors_.Shown().front(), 8);
  EXPECT_STREQ(HpglState.token, "PU");
  EXPECT_EQ(CountType(0), 0u);
}

TEST_F(HpglReader, NumbersAtTheStartDoNotBelongToThePreviousFile) {
  Read("SP1;PA1,1;");
  // The file starts with bare numbers. If state from the previous read carried over, 5,5 would
  // continue the earlier PA, so only PA2,2 may appear.
  Read("5,5;PA2,2;");
  EXPECT_EQ(Brief(), "0u:2,2 ");
}

TEST_F(HpglReader, ScalingWindowAndPoints) {
  // Under SC0,100,0,100 the point 50,50 lands at 5603,4121. SC with no arguments turns scaling
  // off, so 50 stays 50. An Xmin of 0.5 gives the same result as 0.
  Read("SP1;SC0,100,0,100;PA50,50;SC;PA50,50;SC0.5,100,0,100;PA50,50;");
  const auto recs = MainList();
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_DOUBLE_EQ(recs[0].v1, 5603);
  EXPECT_DOUBLE_EQ(recs[0].v2, 4121);
  EXPECT_DOUBLE_EQ(recs[1].v1, 50);
  EXPECT_DOUBLE_EQ(recs[2].v1, 5603);  // Xmin 0.5 reads as 0
  // IP makes 0..1000 the target window, so SC0,10 maps 5,5 to its middle, 500,500.
  Read("SP1;IP0,0,1000,1000;SC0,10,0,10;PA5,5;");
  EXPECT_EQ(Brief(), "0u:500,500 ");
  // A window of no width switches scaling off instead of dividing by zero.
  Read("SP1;SC5,5,0,100;PA50,50;CI10;");
  EXPECT_TRUE(errors_.Shown().empty());
  EXPECT_DOUBLE_EQ(MainList().front().v1, 50);
}

TEST_F(HpglReader, CircleChordsArcRecordAndReturnToCentre) {
  struct Case {
    const char* input;
    size_t chords;
  } cases[] = {{"SP1;PA0,0;CI100;", 79}, {"SP1;PA0,0;CI3;", 8}, {"SP1;PA0,0;CI100,5;", 79}, {"SP1;CI0;CI-5;", 0}};
  for (const Case& c : cases) {
    Read(c.input);
    const auto recs = MainList();
    size_t between = 0;
    bool inArc = false;
    for (const Rec& r : recs) {
      if (r.type == 11) inArc = true;
      else if (r.type == 12) inArc = false;
      else if (inArc && r.type == 0) ++between;
    }
    EXPECT_EQ(between, c.chords) << c.input;
    if (c.chords) {
      EXPECT_EQ(CountType(11), 1u);
      // After a circle, the last record is a pen-up move back to the centre at x 0.
      EXPECT_NEAR(recs.back().v1, 0, 1e-9) << "the pen returns to the centre";
      EXPECT_TRUE(recs.back().up);
    }
  }
}

TEST_F(HpglReader, ArcsEndOnTheirEndPoints) {
  // The arc starts at 100,0 and turns 90 degrees about 0,0. Its record carries -100 in V1 and pi/2
  // in V4.
  Read("SP1;PA100,0;PD;AA0,0,90;PA0,101;PA0,103;");
  auto recs = MainList();
  const JobRecord* arc = nullptr;
  for (const JobRecord* r = JobList; r; r = r->Next)
    if ((r->TypeWord & 0xFF) == 11) arc = r;
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->V1, -100);
  EXPECT_NEAR(arc->V4, M_PI / 2, 1e-12);
  // the last chord ends at (0, 100); PA0,101 is dropped, PA0,103 is not
  EXPECT_NEAR(recs[recs.size() - 4].v1, 0, 1e-9);
  EXPECT_NEAR(recs[recs.size() - 4].v2, 100, 1e-9);
  EXPECT_DOUBLE_EQ(recs[recs.size() - 2].v2, 103);

  // AR from the origin with a relative centre of 0,-50 and a 180 degree sweep ends at 0,-100.
  Read("SP1;PD;AR0,-50,180;");
  recs = MainList();
  EXPECT_NEAR(recs[recs.size() - 3].v1, 0, 1e-9);
  EXPECT_NEAR(recs[recs.size() - 3].v2, -100, 1e-9);

  // AT from the origin through 50,50 to 100,0 is a real arc and ends exactly on 100,0. With 50,0
  // as the middle point, all three points lie on a line: no arc record is made and the move goes
  // straight to 100.
  Read("SP1;PD;AT50,50,100,0;");
  recs = MainList();
  EXPECT_EQ(CountType(11), 1u);
  EXPECT_EQ(recs[recs.size() - 3].v1, 100);  // the exact end before the arc end record
  EXPECT_EQ(recs[recs.size() - 3].v2, 0);
  Read("SP1;PD;AT50,0,100,0;");
  EXPECT_EQ(CountType(11), 0u);
  EXPECT_EQ(MainList().back().v1, 100);
}

TEST_F(HpglReader, ArcOfAMangledRadiusIsCutAtTheChordLimit) {
  // With the chord limit at 5000, the huge circle and the arc with the wrapped angle are each cut
  // to 5000 chords, plus four other moves.
  SetHpglArcChordLimitForTest(5000);
  Read("SP1;PD;CI999999999999;AA5,5,4294967295;");
  EXPECT_EQ(CountType(0), 2u * 5000 + 4);
}

TEST_F(HpglReader, FunctionCodeTable) {
  // Each FC code yields one record of the listed type and value. FC100 limits 40000 to 32000,
  // FC102 negates its argument, and FC201 turns 200 into -127. FC300,11 and the unknown FC999
  // yield no record.
  struct Case {
    const char* input;
    uint32_t type;
    double value;
  } cases[] = {{"FC5;", 5, 5},        {"FC100,40000;", 5, 32000}, {"FC101,3;", 4, 3},   {"FC102,3;", 4, -3},
               {"FC201,200;", 6, -127}, {"FC300,2;", 16, 2},        {"FC200,0;", 5, 200}, {"FC200,-4;", 6, -4}};
  for (const Case& c : cases) {
    Read(c.input);
    const auto recs = MainList();
    ASSERT_EQ(recs.size(), 1u) << c.input;
    EXPECT_EQ(recs[0].type, c.type) << c.input;
    EXPECT_EQ(recs[0].v1, c.value) << c.input;
  }
  Read("FC300,11;FC999,1;");
  EXPECT_TRUE(MainList().empty());
}

TEST_F(HpglReader, PenPlungeAndLaserOutput) {
  // With UL on, PP and each pen change add type 6 records with -3 and 3 around the moves. The last
  // pen-up move becomes a type 1 record.
  ParamTable[P::UL].value = 1;
  Read("SP1;PU5,5;PP;PD6,6;PU;");
  EXPECT_EQ(Brief(), "6:-3,0 0u:5,5 0:5,5 0u:5,5 0:5,5 6:3,0 0:6,6 6:-3,0 1u:6,6 ");
}

TEST_F(HpglReader, DeviceHeaderIsSkippedUpToItsIn) {
  // Everything up to the IN after the device header is dropped, so PA9,9 never appears. Without
  // any IN, the commands after the header are still read.
  Read("\x1b.(;\x1b.I81;;17:PA9,9;IN;SP1;PA1,1;");
  EXPECT_EQ(Brief(), "0u:1,1 ");
  Read("\x1b.(;SP1;PA1,1;");
  EXPECT_EQ(Brief(), "0u:1,1 ");
}

TEST_F(HpglReader, ListingLinesFollowCommandsAndStayBounded) {
  ParamTable[P::NCFENSTER].value = 1;
  Read("SP1;PA1,1;\npa2,2;");
  const std::string listing = qvtest::ReadFile(JobListingFileName);
  // every lower-case letter begins a line of its own
  EXPECT_EQ(listing, "00001  SP1;\r\n00002  PA1,1;\r\n00003  \r\n00004  p\r\n00005  a2,2;\r\n");
  // Even the 3000-digit coordinate yields exactly one move, and the y value 5 after it is read
  // normally.
  Read("SP1;PA" + std::string(3000, '1') + ",5;");
  ASSERT_EQ(MainList().size(), 1u);
  EXPECT_GT(MainList().front().v1, 1e190);  // the first 199 digits
  EXPECT_EQ(MainList().front().v2, 5);
}

// Every sample plotter file reads to its end with the records that its commands ask for.
TEST_F(HpglReader, SampleFiles) {
  // The test skips when no hpgl samples are present. Each file must reach its data end without an
  // abort, give at least the listed moves and exactly the listed arcs, and move the bounding box
  // off its sentinel.
  QV_SKIP_WITHOUT_SAMPLES("hpgl");
  struct Case {
    const char* file;
    size_t minMoves;
    size_t arcs;
  } cases[] = {
      {"chiplotle_foal.hpgl", 1000, 0},
      {"ezhpgl_curves-and-fills.hpgl", 10, 5},
      {"ezhpgl_linework.hpgl", 10, 0},
      {"gcodeplot_test_inkscape_style.hpgl", 100, 0},
      {"hpgl2gcode_randomLEDController_Pen8.plt", 50, 0},
      {"sk1_1152.plt", 1000, 0},
      {"vk2bea_HP8595E-FM.hpgl", 100, 0},
      {"vk2bea_tektronix.hpgl", 100, 0},
  };
  for (const Case& c : cases) {
    const std::string path = qvtest::SampleFolder("hpgl") + "/" + c.file;
    const auto run = qvtest::RunJobReader(path, 0, 10000000, 60);
    EXPECT_TRUE(run.dataEnd) << c.file;
    EXPECT_FALSE(run.aborted) << c.file;
    EXPECT_GE(CountType(0), c.minMoves) << c.file;
    EXPECT_EQ(CountType(11), c.arcs) << c.file;
    EXPECT_NE(JobBoundingBox.MaxX, kBoxMaxSentinel) << c.file;
  }
  EXPECT_TRUE(errors_.Shown().empty());
}

TEST_F(HpglReader, MutatedInputEndsWithError8OrNothing) {
  // Mutates the corpus with the tokens under a fixed seed, with arcs capped at 20000 chords. A
  // case fails if the reader runs past its budget or shows any error other than 8.
  SetHpglArcChordLimitForTest(20000);
  const std::vector<std::string> corpus = {"IN;SP1;PU0,0;PD100,0,100,100;PU;", "SP1;PA0,0;CI100;AA5,5,90;AT1,1,2,0;",
                                           "SC0,100,0,100;IP0,0,10,10;PR5,5;FC200,3;",
                                           "\x1b.I81;;17:IN;DT*;LBAB*PP;"};
  const std::vector<std::string> tokens = {"9999999", ",", ";", "CI", "AA", "AT", "SC", "LB", "\x1b", "(", "\t", "-"};
  qvtest::FuzzJobInputs(corpus, tokens, ".plt", {.seed = 15, .cases = 300}, [&](const std::string& path) {
    errors_.Clear();
    const auto run = qvtest::RunJobReader(path, 0, 5000000, 20);
    if (run.overBudget) return std::string("no end");
    for (int32_t e : errors_.Shown())
      if (e != 8) return "error " + std::to_string(e);
    return std::string();
  });
}

}  // namespace
