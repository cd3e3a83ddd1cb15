// The measuring file, the height map loaded from it and the DIN/ISO program of a grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FileNames.h"
#include "job/JobLoadFlags.h"
#include "operations/Digitize.h"
#include "operations/DigitizeGrid.h"
#include "operations/DigitizeProgram.h"
#include "operations/MesFile.h"
#include "operations/SurfaceMap.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {
using Heights = std::vector<std::vector<int32_t>>;

// Each test gets a fresh temporary folder and an empty height map marked not loaded.
// DigitizeStatus starts at 2, the value a good ReadMesFile leaves;
// NothingIsReadOrWrittenDuringARun shows that 1 blocks all file work. The protocol capture
// collects the log lines that malformed files must produce.
class MesFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir = qvtest::MakeTempDir("mes");
    SurfaceMap = SurfaceMapData{};
    SurfaceMapLoaded = 0;
    DigitizeStatus = 2;
  }
  // A grid of 2 columns and 3 rows with its own steps and start height.
  static void OwnGrid() {
    // The steps match the extents: X runs 10000 + 500 = 10500 over two columns, and Y runs 20000 +
    // 2 × 2000 = 24000 over three rows. The heights are indexed [row][column].
    DigitizeGridData& g = DigitizeGrid;
    g = DigitizeGridData{};
    g.columns = 2;
    g.rows = 3;
    g.minX = 10000;
    g.stepX = 500;
    g.maxX = 10500;
    g.minY = 20000;
    g.stepY = 2000;
    g.maxY = 24000;
    g.startZ = 100;
    g.heights = {{100, 350}, {-150, 600}, {1100, 100}};
  }
  std::string File(const std::string& name, const std::string& text) { return qvtest::WriteFile(dir + name, text); }
  std::string dir;
  ProtocolCapture protocol;
};

// 3 columns, 2 rows: X 0, 1000, 2000 and Y 500, 1500.
const char* const kThreeByTwo =
    "3 2 0 2000 500 1500 1000 1000 0\r\n"
    "X:0 Y:500 Z:10\r\nX:1000 Y:500 Z:20\r\nX:2000 Y:500 Z:30\r\n"
    "X:0 Y:1500 Z:40\r\nX:1000 Y:1500 Z:50\r\nX:2000 Y:1500 Z:60\r\n";

TEST_F(MesFiles, AWrittenGridReadsBackWithItsHeaderAndHeights) {
  OwnGrid();
  const std::string path = dir + "grid.mes";
  WriteMesFile(path);
  const std::string text = qvtest::ReadFile(path);
  // The header order is columns, rows, minX, maxX, minY, maxY, stepX, stepY, startZ. This is not
  // the order OwnGrid fills the fields in, so minX and maxX come before the steps.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "2 3 10000 10500 20000 24000 500 2000 100\r\n");
  EXPECT_NE(text.find("\r\nX:10500 Y:22000 Z:600\r\n"), std::string::npos) << "row 1, column 1";
  // The last 23 characters are exactly the final point line with its CRLF, so nothing is written
  // after the last point.
  EXPECT_EQ(text.substr(text.size() - 23), "X:10500 Y:24000 Z:100\r\n");
  const DigitizeGridData written = DigitizeGrid;
  // The grid and the status are cleared first, so the checks below can only pass if ReadMesFile
  // filled them in.
  DigitizeGrid = DigitizeGridData{};
  DigitizeStatus = 0;
  ReadMesFile(path);
  const DigitizeGridData& g = DigitizeGrid;
  EXPECT_EQ(DigitizeStatus, 2);
  EXPECT_EQ(g.heights, written.heights);
  EXPECT_EQ(std::vector<int32_t>({g.columns, g.rows, g.minX, g.maxX, g.minY, g.maxY, g.stepX, g.stepY, g.startZ}),
            std::vector<int32_t>({2, 3, 10000, 10500, 20000, 24000, 500, 2000, 100}));
  // A successful read leaves PointCounter at 999999999.
  EXPECT_EQ(PointCounter, 999999999);
}

// The reader accepts tabs and doubled spaces, a space after "X:", bare CR or bare LF line ends,
// blank lines, two points on one line and a missing final line end. A negative Z such as -40 is
// kept.
TEST_F(MesFiles, ReadingTakesFreeWhiteSpaceAndAnyLineEnd) {
  ReadMesFile(File("loose.mes", "3 2  0 2000\t500 1500 1000 1000 0\nX: 0 Y:500 Z:10\rX:1000  Y:500 Z:20\n\n"
                                "X:2000 Y:500 Z:30\r\nX:0 Y:1500 Z:-40 X:1000 Y:1500 Z:50\rX:2000 Y:1500 Z:60"));
  EXPECT_EQ(DigitizeGrid.heights, (Heights{{10, 20, 30}, {-40, 50, 60}}));
}

// LoadHeightMap pads the measured grid. It adds sentinel positions ±999999999 before and after the
// measured X and Y values. It stores heights [column][row] with one copied cell on every side, so
// the 3×2 grid becomes 5×4: column 0 repeats column 1, and row 3 repeats row 2.
TEST_F(MesFiles, TheHeightMapHasSentinelPositionsAndABorderOfCopies) {
  LoadHeightMap(File("map.mes", kThreeByTwo));
  ASSERT_EQ(SurfaceMapLoaded, 1);
  const SurfaceMapData& m = SurfaceMap;
  EXPECT_EQ(m.xPositions, (std::vector<int32_t>{-999999999, 0, 1000, 2000, 999999999}));
  EXPECT_EQ(m.yPositions, (std::vector<int32_t>{-999999999, 500, 1500, 999999999}));
  // By column: [column][row], the outer ring repeating the nearest measured cell.
  const Heights expected = {{10, 10, 40, 40}, {10, 10, 40, 40}, {20, 20, 50, 50}, {30, 30, 60, 60}, {30, 30, 60, 60}};
  EXPECT_EQ(m.heights, expected);
  EXPECT_TRUE(m.Complete());
  // A successful load also raises SurfaceMapChanged.
  EXPECT_EQ(SurfaceMapChanged, 1);
}

// The second file's 2×2 grid replaces the 3×2 one completely. The column count drops to 2, and no
// value from the first map survives in the padded 4×4 heights.
TEST_F(MesFiles, ASecondLoadReplacesTheFirstMapWhole) {
  LoadHeightMap(File("a.mes", kThreeByTwo));
  LoadHeightMap(File("b.mes", "2 2 0 100 0 100 100 100 0\nX:0 Y:0 Z:1\nX:100 Y:0 Z:2\nX:0 Y:100 Z:3\nX:100 Y:100 Z:4\n"));
  ASSERT_EQ(SurfaceMapLoaded, 1);
  EXPECT_EQ(SurfaceMap.columns, 2);
  EXPECT_EQ(SurfaceMap.heights, (Heights{{1, 1, 3, 3}, {1, 1, 3, 3}, {2, 2, 4, 4}, {2, 2, 4, 4}}));
}

// A single row, with minY equal to maxY, is accepted by both readers. The padded map then has
// three rows that all copy it, so padded column 2 (measured X 1000) reads 6, 6, 6.
TEST_F(MesFiles, ASingleMeasuredRowIsAValidFile) {
  const std::string path = File("row.mes", "3 1 0 2000 0 0 1000 1000 0\nX:0 Y:0 Z:5\nX:1000 Y:0 Z:6\nX:2000 Y:0 Z:7\n");
  ReadMesFile(path);
  EXPECT_EQ(DigitizeGrid.heights, (Heights{{5, 6, 7}}));
  LoadHeightMap(path);
  ASSERT_EQ(SurfaceMapLoaded, 1);
  EXPECT_EQ(SurfaceMap.heights[2], (std::vector<int32_t>{6, 6, 6}));
}

// Describes one bad input: its text, or null for a path that is never created, and the reason
// LoadHeightMap must log for it.
struct BadFile {
  const char* text;
  const char* reason;
};

class MalformedMesFiles : public MesFiles, public testing::WithParamInterface<BadFile> {};

// A good map is loaded and the own grid set first. This shows that a failed load clears the map
// completely instead of keeping the old one. It also shows that ReadMesFile on the same bad file
// leaves the grid exactly as it was.
TEST_P(MalformedMesFiles, LeaveNoMapAndTheGridAsItWas) {
  LoadHeightMap(File("good.mes", kThreeByTwo));
  ASSERT_EQ(SurfaceMapLoaded, 1);
  OwnGrid();
  const std::string path = GetParam().text ? File("bad.mes", GetParam().text) : dir + "missing.mes";
  LoadHeightMap(path);
  EXPECT_EQ(SurfaceMapLoaded, 0);
  EXPECT_EQ(SurfaceMap.columns, 0);
  EXPECT_TRUE(SurfaceMap.heights.empty());
  EXPECT_TRUE(protocol.Has("LoadHeightMap : " + path + " - " + GetParam().reason));
  ReadMesFile(path);
  EXPECT_EQ(DigitizeGrid.columns, 2);
  EXPECT_EQ(DigitizeGrid.heights, (Heights{{100, 350}, {-150, 600}, {1100, 100}}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedMesFiles,
    testing::Values(BadFile{nullptr, "cannot be opened"},
                    BadFile{"-3 2 0 2000 500 1500 1000 1000 0\n", "column or row count not positive"},
                    BadFile{"3 0 0 2000 500 1500 1000 1000 0\n", "column or row count not positive"},
                    BadFile{"3 2 0 2000 500 1500 1000\n", "header is not nine numbers"},
                    BadFile{"3 2 0 2000 500 1500 1000 1000 0\nX:0 Y:500 Z:10\nX:1000 Y:500 Z:20\n"
                            "X:2000 Y:500 Z:30\nX:0 Y:1500 Z:40\nX:1000 Y:1500 Z:50\n",
                            "point line 6 missing or malformed"},
                    BadFile{"2 1 0 1000 0 0 1000 1000 0\nX:0 Y:0 Z:1\nX:1000 Y:0\n", "point line 2 missing or malformed"},
                    BadFile{"2 1 0 1000 0 0 1000 1000 0\nX:0 Y:0 Z:1\nX:0 Y:0 Z:2\n", "X of the first row not ascending"},
                    BadFile{"1 2 0 0 0 1000 1000 1000 0\nX:0 Y:1000 Z:1\nX:0 Y:0 Z:2\n", "Y of the first column not ascending"},
                    BadFile{"100000 100000 0 1 0 1 1 1 0\n", "too many points"},
                    BadFile{"3 2 0 2000 500 1500 1000 1000 99999999999\n", "header is not nine numbers"}),
    qvtest::CaseIndexName);

// DigitizeStatus 1 blocks every file operation. The second load, the read and both writes are
// skipped, so the 3-column map and the 3-row grid stay, and no output file appears.
TEST_F(MesFiles, NothingIsReadOrWrittenDuringARun) {
  LoadHeightMap(File("good.mes", kThreeByTwo));
  OwnGrid();
  DigitizeStatus = 1;
  LoadHeightMap(File("b.mes", "2 1 0 100 0 0 100 100 0\nX:0 Y:0 Z:1\nX:100 Y:0 Z:2\n"));
  EXPECT_EQ(SurfaceMap.columns, 3);
  ReadMesFile(dir + "b.mes");
  EXPECT_EQ(DigitizeGrid.rows, 3);
  WriteMesFile(dir + "out.mes");
  WriteDigitizeProgram(dir + "out.cnc", true, true);
  EXPECT_FALSE(FileReadable(dir + "out.mes"));
  EXPECT_FALSE(FileReadable(dir + "out.cnc"));
}

// Coordinates are written in millimetres relative to the grid minimum and the start height. For
// example, the point (10500, 20000, 350) becomes X0.500 Y0.000 Z0.250. That is why the first point
// reads all zeros.
const char* const kHead = "%noname\r\nG90 T1 M6\r\nM3 M7\r\nG0 Z0.000\r\nG0 X0.000 Y0.000\r\nG1 X0.000 Y0.000 Z0.000\r\n";
const char* const kEnd = "G0 Z0\r\nM5 M9\r\nM30\r\n";

// Without either option, each row starts afresh: lift to Z0, move to the row's first X at the new
// Y, then feed through the row from left to right. Both direction settings are stored as 0.
TEST_F(MesFiles, TheProgramWalksRowByRowWithoutEitherOption) {
  OwnGrid();
  WriteDigitizeProgram(dir + "plain.cnc", false, false);
  EXPECT_EQ(qvtest::ReadFile(dir + "plain.cnc"),
            std::string(kHead) +
                "G1 X0.500 Y0.000 Z0.250\r\n"
                "G0 Z0.000\r\nG1 X0.000 Y2.000\r\nG1 X0.000 Y2.000 Z-0.250\r\nG1 X0.500 Y2.000 Z0.500\r\n"
                "G0 Z0.000\r\nG1 X0.000 Y4.000\r\nG1 X0.000 Y4.000 Z1.000\r\nG1 X0.500 Y4.000 Z0.000\r\n" +
                kEnd);
  EXPECT_EQ(RegInt(RegValueId::MessSRicht), 0);
  EXPECT_EQ(RegInt(RegValueId::MessKRicht), 0);
}

// With both options, the first pass snakes along X, so row 1 runs right to left. After a lift and
// a return to the start, a second pass snakes along Y column by column. Both direction settings
// are stored as 1.
TEST_F(MesFiles, TheProgramMeandersAlongXAndThenAlongY) {
  OwnGrid();
  WriteDigitizeProgram(dir + "both.cnc", true, true);
  EXPECT_EQ(qvtest::ReadFile(dir + "both.cnc"),
            std::string(kHead) +
                "G1 X0.500 Y0.000 Z0.250\r\nG1 X0.500 Y2.000 Z0.500\r\nG1 X0.000 Y2.000 Z-0.250\r\n"
                "G1 X0.000 Y4.000 Z1.000\r\nG1 X0.500 Y4.000 Z0.000\r\n"
                "G0 Z0.000\r\nG0 X0.000 Y0.000\r\nG1 X0.000 Y0.000 Z0.000\r\n"
                "G1 X0.000 Y2.000 Z-0.250\r\nG1 X0.000 Y4.000 Z1.000\r\nG1 X0.500 Y4.000 Z0.000\r\n"
                "G1 X0.500 Y2.000 Z0.500\r\nG1 X0.500 Y0.000 Z0.250\r\n" +
                kEnd);
  EXPECT_EQ(RegInt(RegValueId::MessSRicht), 1);
  EXPECT_EQ(RegInt(RegValueId::MessKRicht), 1);
}

// Switching the unit parameter from 0 to 2 leaves both files byte for byte the same, so neither
// file depends on the display unit.
TEST_F(MesFiles, InchesChangeNeitherFile) {
  OwnGrid();
  for (int32_t unit : {0, 2}) {
    ParamTable[P::EINH].value = unit;
    WriteMesFile(dir + std::to_string(unit) + ".mes");
    WriteDigitizeProgram(dir + std::to_string(unit) + ".cnc", true, true);
  }
  // The shared unit parameter is reset so it does not carry over into later tests.
  ParamTable[P::EINH].value = 0;
  EXPECT_EQ(qvtest::ReadFile(dir + "2.mes"), qvtest::ReadFile(dir + "0.mes"));
  EXPECT_EQ(qvtest::ReadFile(dir + "2.cnc"), qvtest::ReadFile(dir + "0.cnc"));
}

}  // namespace
