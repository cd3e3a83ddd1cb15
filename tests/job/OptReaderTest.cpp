/*
 * Checks the reader for format 9 on files of line commands (T tool, M move, L line, D drill
 * point), comparing the global job list as rows of type, pen-up bit, tool and two coordinates. The
 * fixture points the listing file into a fresh temp folder, zeroes the offset, laser and drill-job
 * parameters and presets unit 3. TearDown frees the job lists, so each test starts from an empty
 * list. Read writes the text to job.opt and runs the reader, and MainList takes the rows
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "job/JobListingFile.h"
#include "job/JobRecords.h"
#include "job/readers/OptReader.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/job/ReaderTestRecords.h"
#include "tests/support/ReaderFuzz.h"
#include "tests/support/TestEnv.h"
#include "ui/params/ToolCount.h"

namespace {

using Rec = qvtest::Row;
std::vector<Rec> MainList() { return qvtest::JobRows(); }

class OptReader : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = qvtest::MakeTempDir("opt");
    JobListingFileName = dir_ + "QUORVEX.NCF";
    ToolCount = 10;
    ParamTable[P::UX].value = ParamTable[P::UY].value = ParamTable[P::UZ].value = 0;
    ParamTable[P::MA].value = 3;
    ParamTable[P::UL].value = ParamTable[P::AUTOLASGX].value = 0;
    ParamTable[P::DJ].value = 0;
  }
  void TearDown() override { FreeAllJobLists(); }
  // Writes the file into the fixture's own folder, so each test's input and listing are separate
  // from other tests.
  qvtest::ReaderRun Read(const std::string& content) {
    return qvtest::RunJobReader(qvtest::WriteFile(dir_ + "job.opt", content), 9, 1000000, 20);
  }
  std::string Listing() const { return qvtest::ReadFile(JobListingFileName); }
  std::string dir_;
};

const std::string kHeader = "* QUORVEX DATA\r\n* 01.02.2026   10:11:12\r\n* written by the 2D CAM\r\n";

// M lifts and moves to (100,200), and the next L first lowers there and then cuts. The M 0 0 after
// the cuts lifts at (300,400) before moving, and T 0 leaves a pen-up type 3 record. JobSourceLine
// 9 counts the three header lines plus the six body lines.
TEST_F(OptReader, MovesCutsAndToolsFollowThePenLogic) {
  const auto run = Read(kHeader + "T 2\r\nM 100 200\r\nL 300 200\r\nL 300 400\r\nM 0 0\r\nT 0\r\n");
  EXPECT_TRUE(run.dataEnd);
  EXPECT_EQ(MainList(), (std::vector<Rec>{
                            {0, true, 2, 100, 200},   // move up
                            {0, false, 2, 100, 200},  // plunge at its end
                            {0, false, 2, 300, 200},
                            {0, false, 2, 300, 400},
                            {0, true, 2, 300, 400},   // lift at the end of the cut
                            {0, true, 2, 0, 0},
                            {3, true, 0, 0, 0},       // T 0: spindle off
                        }));
  EXPECT_EQ(JobSourceLine, 9);
}

// Only the cut and its closing lift appear as rows; lowering at the start point leaves no row.
TEST_F(OptReader, FirstCutAfterAToolPlungesAtTheStartPointWithoutARecord) {
  Read("T 1\nL 10 20\n");
  EXPECT_EQ(MainList(), (std::vector<Rec>{{0, false, 1, 10, 20}, {0, true, 1, 10, 20}}));
}

// A drill point gives a move up, a lowering and a lift at the same point, and it sets DJ to 1.
TEST_F(OptReader, DrillPointsMoveLowerAndLiftAndMarkTheJob) {
  Read("T 1\nD 5 6\n");
  EXPECT_EQ(MainList(), (std::vector<Rec>{{0, true, 1, 5, 6}, {0, false, 1, 5, 6}, {0, true, 1, 5, 6}}));
  EXPECT_EQ(ParamTable[P::DJ].value, 1);
}

// With UL and AUTOLASGX both set, output 3 is switched off (-3) and on (3) around the cut and the
// drill point, five switches in all. With UL at 0 no type 6 record appears, although AUTOLASGX
// stays 1.
TEST_F(OptReader, LaserOptionSwitchesOutputThree) {
  ParamTable[P::UL].value = ParamTable[P::AUTOLASGX].value = 1;
  Read("T 1\nM 1 1\nL 2 2\nD 3 3\n");
  std::vector<double> outputs;
  for (const Rec& r : MainList())
    if (r.type == 6) outputs.push_back(r.v1);
  EXPECT_EQ(outputs, (std::vector<double>{-3, 3, -3, 3, -3}));
  ParamTable[P::UL].value = 0;
  Read("T 1\nM 1 1\nL 2 2\n");
  for (const Rec& r : MainList()) EXPECT_NE(r.type, 6u);
}

TEST_F(OptReader, CommentOnlyFileYieldsNoRecordButIsListed) {
  const auto run = Read(kHeader);
  EXPECT_TRUE(run.dataEnd);
  EXPECT_TRUE(MainList().empty());
  EXPECT_EQ(Listing(), "00001  * QUORVEX DATA\r\n00002  * 01.02.2026   10:11:12\r\n00003  * written by the 2D CAM\r\n");
}

TEST_F(OptReader, ListingKeepsTheFileNumberingCommentsIncluded) {
  Read(kHeader + "T 1\nM 1 2\n");
  const std::string listing = Listing();
  EXPECT_NE(listing.find("00004  T 1\r\n00005  M 1 2\r\n"), std::string::npos) << listing;
}

TEST_F(OptReader, LongLineIsParsedInAHundredCharacterPiece) {
  // 130 characters: "M 7 8", blanks up to 100, then the 101st (listed, not parsed) and 29 more.
  std::string line = "M 7 8";
  line.resize(100, ' ');
  line += "X";
  line += "L 9 9" + std::string(24, ' ');
  ASSERT_EQ(line.size(), 130u);
  Read("T 1\n" + line + "\n");
  EXPECT_EQ(MainList(), (std::vector<Rec>{{0, true, 1, 7, 8}, {0, false, 1, 7, 8}, {0, false, 1, 9, 9},
                                          {0, true, 1, 9, 9}}));
  // The listing shows where the split falls: the first 101 characters end with no CR LF, and the
  // rest starts number 00003.
  const std::string listing = Listing();
  EXPECT_NE(listing.find("00002  " + line.substr(0, 101) + "00003  " + line.substr(101) + "\r\n"), std::string::npos);
}

// In M x 5 the bad number counts as 0. The Q and lower-case m lines give nothing, oversized
// numbers are held at the 32-bit limits, and numbers after the first two are ignored.
TEST_F(OptReader, BadNumbersAndLettersCountAsZeroOrArePassedOver) {
  Read("T 1\nM x 5\nQ 1 1\nm 9 9\nM 99999999999 -99999999999 7 8\n");
  EXPECT_EQ(MainList(), (std::vector<Rec>{{0, true, 1, 0, 5}, {0, true, 1, 2147483647.0, -2147483648.0}}));
}

TEST_F(OptReader, MutatedFilesNeitherCrashNorHang) {
  const std::vector<std::string> corpus = {kHeader + "T 1\r\nM 0 0\r\nL 100 0\r\nL 100 100\r\nD 5 5\r\nT 0\r\n",
                                           "T 3\nL -5 -7\nM 1\tZ 2\n*\n"};
  const std::vector<std::string> tokens = {"T ", "M ", "L ", "D ", "* ", "\t", "-", "999999999999", " 0 "};
  ErrorBoxes errors;
  // Each mutated file must end within the budget, reach its data end, and leave no error box
  // shown.
  qvtest::FuzzJobInputs(corpus, tokens, ".opt", {.seed = 13, .cases = 300}, [&](const std::string& path) {
    const auto run = qvtest::RunJobReader(path, 9, 200000, 5);
    if (run.overBudget) return std::string("the reader did not end");
    if (!run.dataEnd) return std::string("the reader stopped before its data ended");
    if (!errors.Shown().empty()) return "error " + std::to_string(errors.Shown()[0]) + " shown";
    return std::string();
  });
}

}  // namespace
