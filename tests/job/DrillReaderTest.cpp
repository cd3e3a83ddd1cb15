/*
 * Tests the drill-file reader by loading small files through the fixture's Read with format 1 or 2
 * and comparing the job records left behind (JobRows, or only the pen-down records from CutRows)
 * with expected rows. Holes reduces a run to the (x, y) of its pen-down records, one per hole. The
 * cases cover coordinate formats, modal coordinates and tool selection, discarded lines, the
 * header that ends at a percent line, listing text, splitting of long lines, and a fuzz run over
 * mutated files.
 */
#include <string>
#include <vector>

#include "job/JobLoadFlags.h"
#include "tests/job/ReaderTestRecords.h"

namespace {
using qvtest::Row;

// The holes of a run as (x, y) pairs in file units, from the plunge records.
std::vector<std::pair<double, double>> Holes() {
  std::vector<std::pair<double, double>> out;
  // Each hole has exactly one pen-down record, the plunge, so the cut rows give one pair per hole.
  for (const Row& r : qvtest::CutRows()) out.push_back({r.v1, r.v2});
  return out;
}

// The fixture adds nothing of its own; each test relies on ReaderTest's Read and the job state it
// leaves.
class DrillReader : public qvtest::ReaderTest {};

TEST_F(DrillReader, HoleIsAMoveAPlungeAndALiftWithTheLineTool) {
  Read(2, "a.drl", "M48\nT1C0.8\n%\nT2X100Y200\n");
  // One hole is three records with tool 2 from T2: a pen-up move to 100/200, the plunge there, and
  // the lift.
  EXPECT_EQ(qvtest::JobRows(), (std::vector<Row>{{0, true, 2, 100, 200}, {0, false, 2, 100, 200}, {0, true, 2, 100, 200}}));
  EXPECT_EQ(ParamTable[P::DJ].value, 1);
}

TEST_F(DrillReader, CoordinatesByFormat) {
  struct Case {
    int32_t format;
    const char* line;
    double x, y;
  } cases[] = {
      {1, "X0125Y0300", 1250, 3000}, {2, "X0125Y0300", 125, 300},   {1, "X-0125Y0300", -1250, 3000},
      {2, "X-0125Y0300", -125, 300}, {1, "X1.5Y2", 15000, 20000},   {2, "X1.5Y2", 15, 2},
      {2, "x 12 y -3", 12, -3},      {1, "X+0125Y1", 125, 10000},  {2, "X73.114Y-67.536", 73114, -67536},
  };
  for (const Case& c : cases) {
    // A lone % ends the header first, because a file without one yields no records, so the case
    // line is the only hole.
    Read(c.format, "a.drl", std::string("%\n") + c.line + "\n");
    // Under format 2 the digits read as they stand: 0125 gives 125, and 73.114 gives 73114. Under
    // format 1 the case list gives 0125 as 1250, 1.5 as 15000, Y1 as 10000 and +0125 as 125.
    EXPECT_EQ(Holes(), (std::vector<std::pair<double, double>>{{c.x, c.y}})) << c.format << " " << c.line;
  }
}

TEST_F(DrillReader, CoordinatesAreModalAndToolsSelectWithoutAHole) {
  Read(2, "a.drl", "%\nT1\nX100Y200\nY500\nX7\nT2\nT3X1Y1\n");
  EXPECT_EQ(Holes(), (std::vector<std::pair<double, double>>{{100, 200}, {100, 500}, {7, 500}, {1, 1}}));
  // Y500 keeps X 100 and X7 keeps Y 500. T2 selects a tool with no hole, and T3X1Y1 selects tool 3
  // and drills in one line.
  const auto rows = qvtest::JobRows();
  EXPECT_EQ(rows.back().tool, 3);
  // Four holes of three records each give 12 rows.
  EXPECT_EQ(rows.size(), 12u);  // T2 alone adds nothing
}

TEST_F(DrillReader, LinesWithOtherLettersYieldNothing) {
  Read(2, "a.drl", "%\nG90\nT1\nG05X5Y5\nN10X6Y6\nT2C0.8\nX1Y2;comment\nX9Y9\n");
  // G90, G05X5Y5, N10X6Y6 and X1Y2;comment produce nothing, so only X9Y9 is drilled, and it still
  // uses tool 1.
  EXPECT_EQ(Holes(), (std::vector<std::pair<double, double>>{{9, 9}}));
  EXPECT_EQ(qvtest::JobRows().back().tool, 1) << "T2C0.8 is discarded with its tool";
}

TEST_F(DrillReader, HeaderUntilPercentAndM30BackToTheHeader) {
  // X1Y1 is still in the header. %% ends the header, lowercase m30 returns to it so X3Y3 is
  // skipped, and a later % ends it again for X4Y4.
  Read(2, "a.drl", "X1Y1\nM48\n%%\nX2Y2\nm30\nX3Y3\n%\nX4Y4\nM30\n");
  EXPECT_EQ(Holes(), (std::vector<std::pair<double, double>>{{2, 2}, {4, 4}}));
}

TEST_F(DrillReader, FileWithoutPercentIsEmpty) {
  const auto run = Read(2, "a.drl", "M48\nT1X5Y5\nM30\n");
  // The reader still reaches the end of its data; it just writes no records.
  EXPECT_TRUE(run.dataEnd);
  EXPECT_TRUE(qvtest::JobRows().empty());
}

TEST_F(DrillReader, ListingNumbersLinesLeftAlignedAndKeepsPercentAsText) {
  Read(2, "a.drl", "M48 %d %s\n%\nX1Y1\n");
  // Each line gets its number in a 7-character left-aligned field and ends in CR LF, and %d and %s
  // appear literally.
  EXPECT_EQ(Listing(), "1      M48 %d %s\r\n2      %\r\n3      X1Y1\r\n");
}

TEST_F(DrillReader, LongLineIsReadInPiecesOfThirtyFiveCharacters) {
  // 35 parse characters end a line; the rest is read as the next line.
  const std::string first = "X1" + std::string(33, '0');
  // The string first is X1 followed by 33 zeros, 35 characters. It overflows to 2147483647 with Y
  // still 0, and the Y5 piece keeps that modal X.
  Read(2, "a.drl", "%\n" + first + "Y5\n");
  EXPECT_EQ(Holes(), (std::vector<std::pair<double, double>>{{2147483647.0, 0}, {2147483647.0, 5}}));
  EXPECT_EQ(JobSourceLine, 3);
}

TEST_F(DrillReader, MutatedFilesNeitherCrashNorHang) {
  const std::vector<std::string> corpus = {"M48\nMETRIC\nT1C0.8\n%\nT1\nX0125Y0300\nY500\nM30\n",
                                           "%\r\nT2X-1.5Y+2\r\nG05\r\nX%Y%\r\nM30\r\n%\r\nX1\r\n"};
  const std::vector<std::string> tokens = {"%", "T", "X", "Y", "M30", "-", ".", "+", "99999999999", "\t"};
  for (int32_t format : {1, 2}) {
    // Each format uses its own seed, 30 or 31. The check returns an empty string to pass, or a
    // message naming the failure.
    qvtest::FuzzJobInputs(corpus, tokens, ".drl", {.seed = 29u + format, .cases = 200}, [&](const std::string& path) {
      const auto run = qvtest::RunJobReader(path, format, 200000, 5);
      if (run.overBudget) return std::string("the reader did not end");
      if (!run.dataEnd) return std::string("the reader stopped before its data ended");
      if (!boxes_.Shown().empty()) return std::string("an error was shown");
      return std::string();
    });
  }
}

}  // namespace
