#include <string>
#include <vector>

#include "job/JobLoadFlags.h"
#include "job/readers/HpglReader.h"
#include "job/readers/MultiCamReader.h"
#include "tests/job/ReaderRecordText.h"
#include "tests/job/ReaderTestRecords.h"
#include "tests/support/GeneratedJobFiles.h"

namespace {

constexpr uint32_t kMoves = 1u << 1;  // three-coordinate moves only

// The Z of every chord between an arc record and its end record.
std::vector<double> ChordLevels() {
  std::vector<double> out;
  bool inArc = false;
  for (const JobRecord* r = JobList; r; r = r->Next) {
    const uint32_t type = r->TypeWord & 0xFF;
    if (type == 11) inArc = true;
    else if (type == 12) inArc = false;
    else if (inArc && type == 1) out.push_back(r->V3);
  }
  return out;
}

class MultiCamReader : public qvtest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ParamTable[P::MA].value = 3;  // 1000 units per millimetre
    ParamTable[P::KR].value = 8;
    ParamTable[P::TLIFT].value = 10000;
    ParamTable[P::NCFENSTER].value = 0;
    SetHpglArcChordLimitForTest(0);
  }
  std::string Records(int32_t format, const std::string& content, uint32_t types = ~0u) {
    last_ = Read(format, "job.mcm", content);
    return qvtest::RecordText(types);
  }
  qvtest::ReaderRun last_;
};

// Records in full: "1u" is a move with the pen up; the pen logic adds its own plunge and
// lift records at the last point.
TEST_F(MultiCamReader, LevelsAndMovesInSpace) {
  struct Case {
    int32_t format;
    const char* input;
    const char* records;
  } cases[] = {
      // the up level starts at -TLIFT in format 4, at 0 in format 5
      {4, "PU;", "1u:0,0,-10000 "},
      {5, "PU;", "1u:0,0,0 "},
      // the reader starts at the down level: ZD moves there at once
      {4, "ZD5;PU;PA10,20;PD;PA30,20;",
       "1u:0,0,5 1u:0,0,-10000 1u:10,20,-10000 1:10,20,-10000 1:10,20,5 1:30,20,5 1u:30,20,5 "},
      // a PD before any PU makes no plunge; ZU moves at the up level only
      {5, "PD;PA1,1;ZU3;PU;ZU4;", "1:1,1,0 1u:1,1,0 1u:1,1,-3 1u:1,1,-4 "},
      // three coordinates: the vertical move first at the up level, left out once after SP
      {4, "ZZ1;PU;PA10,20,2;SP3;PA5,5,1;PA6,6,1;",
       "1u:0,0,-9998 1u:10,20,-9998 1u:5,5,-9999 1u:5,5,-9999 1u:6,6,-9999 "},
      // PU and PD move to no level of their own; PR adds the file's Z
      {4, "ZZ1;ZD2;PD;PA1,1,-3;PR1,1,-1;PU;PA2,2,0;",
       "1u:0,0,2 1:0,0,2 1:1,1,-1 1:2,2,-2 1u:2,2,-2 1u:2,2,-10000 1u:2,2,-10000 "},
      // no move to the current point before a PD that follows SP (the plotter reader makes one)
      {5, "PU;SP1;PD;", "1u:0,0,0 1:0,0,0 "},
      // ZZ0 goes back to two coordinates
      {5, "ZZ1;PA1,1,1;ZZ0;PA2,2;", "1u:1,1,1 1u:2,2,0 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Records(c.format, c.input), c.records) << c.input;
}

TEST_F(MultiCamReader, FeedRatesSpindleToolTextAndFunctionCodes) {
  struct Case {
    const char* input;
    const char* records;
  } cases[] = {
      {"SF12;SF12,3;SF;", "2:12,12,12 2:12,12,3 "},
      {"ZO1,18000;ZO;", "3:18000,0,0 "},
      {"TCtool PA5,5 name;PA7,7;", "1u:7,7,0 "},
      {"FC300,2;FC5;FC200,4;", "5:5,0,0 6:4,0,0 "},
      {"AT1,1,2,0;CA1;LT2;VS3;PA9,9;", "1u:9,9,0 "},  // no AT in this reader: skipped with its numbers
  };
  for (const Case& c : cases) EXPECT_EQ(Records(4, c.input), c.records) << c.input;
}

TEST_F(MultiCamReader, MissingNumbersAreError8) {
  for (const char* input : {"ZO1;PA1,1;", "ZD;PA1,1;", "ZU;PA1,1;", "ZZ1;PA1,1;PA2,2;", "PA1;PU;"}) {
    boxes_.Clear();
    Records(4, input);
    EXPECT_TRUE(last_.aborted) << input;
    EXPECT_EQ(boxes_.Shown(), (std::vector<int32_t>{8})) << input;
    EXPECT_EQ(Records(4, input, kMoves).find("1:1,1"), std::string::npos) << input;
  }
}

TEST_F(MultiCamReader, CirclesRunInSpaceAndARadiusOfZeroIsSkipped) {
  // a negative radius is a clockwise circle of eight chords from the left of the centre
  EXPECT_EQ(Records(4, "ZD1;PU;PA10,10;CI-5;"),
            "1u:0,0,1 1u:0,0,-10000 1u:10,10,-10000 1u:5,10,-10000 1u:5,10,1 1:5,10,1 11:5,0,0,6.28318 "
            "1:6.46447,13.5355,1 1:10,15,1 1:13.5355,13.5355,1 1:15,10,1 1:13.5355,6.46447,1 1:10,5,1 "
            "1:6.46447,6.46447,1 1:5,10,1 12:0,0,0 1u:5,10,1 1u:5,10,-10000 1u:10,10,-10000 ");
  // CI0 draws nothing, yet counts as an arc: a point within 2 units is dropped, one further is not
  EXPECT_EQ(Records(4, "CI0;PA1,1;PA5,5;"), "1u:5,5,0 ");
  EXPECT_FALSE(last_.aborted);
  EXPECT_TRUE(boxes_.Shown().empty());
  // a positive radius: as many chords as the plotter circle, at the down level
  Records(4, "ZD2;PA0,0;CI100;");
  EXPECT_EQ(ChordLevels(), std::vector<double>(79, 2));
}

TEST_F(MultiCamReader, ArcsTakeTheirLevelAndLargeCentresAsWritten) {
  // two coordinates: the chords at the down level
  EXPECT_EQ(Records(4, "ZD3;PA100,0;PD;AA0,0,90;", 1u << 11 | 1u << 12), "11:-100,0,0,1.5708 12:0,0,0 ");
  EXPECT_EQ(ChordLevels(), std::vector<double>(20, 3));
  // three coordinates: the current Z on its level
  Records(4, "ZZ1;ZD3;PD;PA100,0,-2;AA0,0,90;");
  EXPECT_EQ(ChordLevels(), std::vector<double>(20, 1));
  // values above 4,000,000,000 are not wrapped (the plotter reader would see a centre of 0)
  SetHpglArcChordLimitForTest(4);
  EXPECT_EQ(Records(4, "PD;AA4294967296,0,90;", 1u << 11), "11:4.29497e+09,0,0,1.5708 ");
  EXPECT_EQ(Records(4, "PA4294967295,1;", kMoves), "1u:4.29497e+09,1,0 ");
}

TEST_F(MultiCamReader, EscapeHeaderIsReadCommandByCommand) {
  EXPECT_EQ(Records(4, "\x1b.(;PA7,7;SC0,100,0,100;\x1b.I81;;17:IN;PA50,50;", kMoves),
            "1u:7,7,0 1u:50,50,0 ");
}

TEST_F(MultiCamReader, NumbersAtTheStartDoNotBelongToThePreviousFile) {
  Records(4, "PA1,1;");
  EXPECT_EQ(Records(4, "5,5;PA9,9;"), "1u:9,9,0 ");
}

TEST_F(MultiCamReader, ListingWhileAViewerShowsIt) {
  ParamTable[P::NCFENSTER].value = 1;
  Records(4, "PA1,1;ZD2;\n");
  EXPECT_EQ(Listing(), "00001  PA1,1;\r\n00002  ZD2;\r\n");
  ParamTable[P::NCFENSTER].value = 0;
  const std::string before = Listing();
  Records(5, "PA1,1;");
  EXPECT_EQ(Listing(), before) << "no listing without a viewer";
  EXPECT_EQ(JobSourceLine, 1) << "a job read without a listing is not taken for an empty one";
}

TEST_F(MultiCamReader, MutatedInputEndsWithError8OrNothing) {
  SetHpglArcChordLimitForTest(20000);
  const std::vector<std::string> corpus = {
      "IN;SP1;ZZ1;PU;PA0,0,0;PD;PA100,0,-5,100,100,-5;PU;", "ZD5;ZU10;SP2;PU;PA10,20;PD;CI50;AA5,5,90;AR0,-5,180;",
      "SF12,3;ZO1,18000;TCbit 3;FC200,3;FC300,2;PP;", "\x1b.I81;;17:IN;SC0,100,0,100;IP0,0,10,10;PR5,5;CI-5;CI0;",
      qvtest::GenerateMultiCam3D(60, 1), qvtest::GenerateMultiCam2D(60, 2)};
  const std::vector<std::string> tokens = {"9999999", ",", ";", "CI", "AA", "ZZ1", "ZD", "ZU", "SF", "ZO", "TC",
                                           "\x1b", "(", "-"};
  qvtest::FuzzJobInputs(corpus, tokens, ".mcm", {.seed = 30, .cases = 300}, [&](const std::string& path) {
    boxes_.Clear();
    const auto run = qvtest::RunJobReader(path, 4, 5000000, 20);
    if (run.overBudget) return std::string("no end");
    for (int32_t e : boxes_.Shown())
      if (e != 8) return "error " + std::to_string(e);
    return std::string();
  });
}

}  // namespace
