/*
 * Tests the EPS/AI reader in format 7. Line-oriented operator text (m, l, c, v, y, tm, colour
 * operators) is read into cuts in thousandths of a point. The cases cover units and the fixed
 * listing text, operator parsing, curve flattening against KR, matrices, skipped Begin/End blocks,
 * binary headers, and colour-to-tool mapping. The colour table lives across loads, so SetUp clears
 * it before each test, and a fuzz run checks mutated files.
 */
#include <cmath>
#include <string>
#include <vector>

#include "job/readers/EpsReader.h"
#include "tests/job/ReaderTestRecords.h"

namespace {
using qvtest::Row;

class EpsReader : public qvtest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // The table keeps the tools of earlier loads; without this, one test's colours would change
    // the tools seen in the next.
    ClearEpsColourTableForTest();
  }
  qvtest::ReaderRun ReadEps(const std::string& content, const std::string& name = "a.eps") {
    return Read(7, name, content);
  }
};

TEST_F(EpsReader, MoveAndLineInThousandthsOfAPoint) {
  const auto run = ReadEps("%!PS-Adobe-3.0 EPSF\n0 0 m\n100 0 l\n");
  EXPECT_TRUE(run.dataEnd);
  // Reading an EPS without NOAMAI sets MA to 6.
  EXPECT_EQ(ParamTable[P::MA].value, 6);
  EXPECT_EQ(qvtest::JobRows(), (std::vector<Row>{{0, true, 0, 0, 0}, {0, false, 1, 100000, 0}, {0, true, 1, 100000, 0}}));
  // 100 points are 35.28 mm, so this table entry converts 100000 of the reader's units to 35.28.
  EXPECT_NEAR(100000 / JobUnitTable[6], 35.28, 0.01);
  EXPECT_EQ(qvtest::ReadFile(JobListingFileName),
            "EPS/AI Daten nicht\r\nals Programmcode\r\ndarstellbar\r\n\r\nEPS/AI data files\r\ncannot be displayed\r\n"
            "as nc code\r\n");
}

TEST_F(EpsReader, UnitStaysWithNoAutomaticUnit) {
  ParamTable[P::NOAMAI].value = 1;
  ParamTable[P::MA].value = 2;
  ReadEps("%\n1 1 m\n");
  EXPECT_EQ(ParamTable[P::MA].value, 2);
}

TEST_F(EpsReader, OperatorLines) {
  struct Case {
    const char* what;
    const char* lines;
    std::vector<Row> cuts;
  } cases[] = {
      {"moveto drops leading characters", "%\n0 g 1 2 m\n3 2 L\n", {{0, false, 1, 1000, 2000}, {0, false, 1, 3000, 2000}}},
      {"curve closer than 500 is one cut", "%\n0 0 m\n0.1 0.1 0.2 0.2 0.3 0.3 c\n", {{0, false, 1, 300, 300}}},
      {"v takes the current point first", "%\n0 0 m\n0.1 0 0.2 0 V\n", {{0, false, 1, 200, 0}}},
      {"y takes the end point twice", "%\n0 0 m\n0.1 0 0.4 0 y\n", {{0, false, 1, 400, 0}}},
      {"missing or bad numbers emit nothing", "%\n0 0 m\n5 l\n5 x l\n1 2 3 c\n1e400 0 l\n", {}},
      {"no blank before the operator", "%\n1 1 m\n5 5l\n", {}},
      {"commas and tabs split numbers", "%\n1 1 m\n2,\t2 l\n", {{0, false, 1, 1000, 1000}, {0, false, 1, 2000, 2000}}},
      {"a comma before moveto is a leading character", "%\n1,1 m\n2 2 l\n", {{0, false, 1, 2000, 2000}}},
  };
  for (const Case& c : cases) {
    ReadEps(c.lines);
    EXPECT_EQ(qvtest::CutRows(), c.cuts) << c.what;
  }
}

TEST_F(EpsReader, FlatteningDepthFollowsTheArcResolution) {
  const std::string big = "%\n0 0 m\n0 1000 1000 1000 1000 0 c\n";
  struct Case {
    int32_t kr;
    size_t pieces;
  } cases[] = {{50, 64}, {99, 64}, {100, 64}, {200, 2048}};
  for (const Case& c : cases) {
    ParamTable[P::KR].value = c.kr;
    ReadEps(big);
    EXPECT_EQ(qvtest::CutRows().size(), c.pieces) << "KR " << c.kr;
  }
}

TEST_F(EpsReader, MatrixLinesTransformTheFollowingPoints) {
  ReadEps("%\n[0 1 -1 0 0 0] tm\n0 0 m\n100 0 l\n[1 0 0 1 10 20]tm\n0 0 l\n");
  // The first matrix turns 100/0 into 0/100. The second is a pure shift, so 0/0 lands at 10/20.
  // This shows that a new matrix replaces the old one rather than composing with it, and that tm
  // may follow the bracket with no blank.
  EXPECT_EQ(qvtest::CutRows(), (std::vector<Row>{{0, false, 1, 0, 100000}, {0, false, 1, 10000, 20000}}));
}

TEST_F(EpsReader, BeginEndBlocksArePassedOverAtAnyDepth) {
  ReadEps("%!PS\n%%BeginProlog\n1 1 m\n%%BeginResource\n2 2 l\n%%EndResource\n3 3 l\n%%EndProlog\n"
          "%%EndSetup\n4 4 m\n5 5 l\n");
  // The nested Resource block closes inside the Prolog, and everything up to %%EndProlog is
  // skipped. %%EndSetup alone starts no skipping.
  EXPECT_EQ(qvtest::CutRows(), (std::vector<Row>{{0, false, 1, 4000, 4000}, {0, false, 1, 5000, 5000}}));
}

TEST_F(EpsReader, FileWithoutPercentIsEmpty) {
  const auto run = ReadEps("0 0 m\n100 0 l\n");
  EXPECT_TRUE(run.dataEnd);
  EXPECT_TRUE(qvtest::JobRows().empty());
}

TEST_F(EpsReader, BinaryHeaderIsSkipped) {
  std::string header(30, '\x01');
  header[0] = '\xC5';
  // Thirty bytes of binary data before %!PS-Adobe are skipped in a .ai file.
  ReadEps(header + "%!PS-Adobe\n0 0 m\n1 0 l\n", "b.ai");
  EXPECT_EQ(qvtest::CutRows(), (std::vector<Row>{{0, false, 1, 1000, 0}}));
}

// The tools of the cuts, one entry per run of cuts with the same tool.
std::vector<int32_t> CutTools() {
  std::vector<int32_t> out;
  for (const Row& r : qvtest::CutRows())
    if (out.empty() || out.back() != r.tool) out.push_back(r.tool);
  return out;
}

TEST_F(EpsReader, ColoursKeepTheirToolsAcrossLoads) {
  const std::string file = "%\n0 0 0 1 k\n1 1 m\n2 2 l\n0.5 0 0 0 K\n3 3 m\n4 4 l\n0 0 0 1 k\n5 5 m\n6 6 l\n"
                           "0 1 0 0 create_cmyk_color\n7 7 m\n8 8 l\n";
  ReadEps(file);
  EXPECT_EQ(CutTools(), (std::vector<int32_t>{1, 2, 1, 3}));
  ReadEps("%\n0 1 0 0 k\n1 1 m\n2 2 l\n0.5 0 0 0 setcolor\n3 3 l\n[0 0 0 1] setcolor\n4 4 l\n0 0 0 0 k\n5 5 m\n6 6 l\n");
  // The second load reuses 3, 2 and 1 for colours already seen, whether set by k or by setcolor in
  // either form, and white is new, so it gets tool 4.
  EXPECT_EQ(CutTools(), (std::vector<int32_t>{3, 2, 1, 4}));
}

TEST_F(EpsReader, FullColourTableSelectsNoFurtherTool) {
  std::string file = "%\n";
  // Each of 101 distinct greys selects a colour and then draws a line from i/0 to i/5. The records
  // at y 5000 are the line ends, one per colour.
  for (int i = 1; i <= 101; ++i) file += "0 0 0 " + std::to_string(i / 1000.0) + " k\n" + std::to_string(i) + " 0 m\n" +
                                         std::to_string(i) + " 5 l\n";
  ReadEps(file);
  std::vector<int32_t> tools;
  for (const Row& r : qvtest::CutRows())
    if (r.v2 == 5000) tools.push_back(r.tool);
  ASSERT_EQ(tools.size(), 101u);
  EXPECT_EQ(tools[99], 99);  // tools of 100 and more are tool 99
  EXPECT_EQ(tools[100], tools[99]) << "the 101st colour keeps the tool in use";
}

TEST_F(EpsReader, MutatedFilesNeitherCrashNorHang) {
  std::vector<std::string> corpus = {"%!PS\n%%BeginProlog\n1 1 m\n%%EndProlog\n[1 0 0 1 5 5] tm\n0 0 0 1 k\n0 0 m\n"
                                     "100 0 l\n0 100 100 100 100 0 c\n50 50 100 0 v\n0 0 0 0 y\n"};
  // Sample files are cut to their first 20000 characters.
  for (const std::string& path : qvtest::SampleFiles("eps")) corpus.push_back(qvtest::ReadFile(path).substr(0, 20000));
  const std::vector<std::string> tokens = {"%", " m\n", " l\n", " c\n", " k\n", "1e300 ", "[", " tm\n", "%%Begin", "%%End",
                                           "-", "\n"};
  ParamTable[P::KR].value = 10000;  // the deepest flattening
  qvtest::FuzzJobInputs(corpus, tokens, ".eps", {.seed = 61, .cases = 200}, [&](const std::string& path) {
    const auto run = qvtest::RunJobReader(path, 7, 2000000, 20);
    if (run.overBudget) return std::string("the reader did not end");
    if (!run.dataEnd) return std::string("the reader stopped before its data ended");
    if (!boxes_.Shown().empty()) return std::string("an error was shown");
    return std::string();
  });
}

}  // namespace
