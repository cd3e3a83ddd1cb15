/*
 * Tests the DXF reader as a whole file reader in format 8: units and tools from layers and
 * colours, skipped groups, entities and sections, the write that waits for the EOF marker, block
 * inserts, log text, line ends, number parsing, and a fuzz run. Results are checked through the
 * job records, the QUORVEX.DXFLOG text read by Log, and DxfLoadNotice. StrokeCentres turns records
 * into circle centres so that inserted blocks can be located.
 */
#include <string>
#include <vector>

#include "job/JobLoadFlags.h"
#include "job/readers/DxfReader.h"
#include "tests/job/DxfTestFiles.h"
#include "tests/job/ReaderTestRecords.h"

namespace {
using qvtest::DxfCircle;
using qvtest::DxfEntities;
using qvtest::DxfLine;
using qvtest::DxfLines;
using qvtest::Row;

class DxfReader : public qvtest::ReaderTest {
 protected:
  qvtest::ReaderRun ReadDxf(const std::string& content) { return Read(8, "a.dxf", content); }
  std::string Log() const { return qvtest::ReadFile(dir_ + "QUORVEX.DXFLOG"); }
  // Centres of the circles cut, from the extremes of each run of cuts of one stroke.
  static std::vector<std::pair<double, double>> StrokeCentres() {
    std::vector<std::pair<double, double>> out;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool open = false;
    auto close = [&] {
      if (open) out.push_back({(minX + maxX) / 2, (minY + maxY) / 2});
      open = false;
    };
    for (const Row& r : qvtest::JobRows()) {
      if (r.type != 0) continue;
      if (r.up) {
        close();
        minX = maxX = r.v1, minY = maxY = r.v2;
        continue;
      }
      open = true;
      minX = std::min(minX, r.v1), maxX = std::max(maxX, r.v1), minY = std::min(minY, r.v2), maxY = std::max(maxY, r.v2);
    }
    close();
    return out;
  }
};

TEST_F(DxfReader, LineOnALayerIsAToolAMoveAndACutInMicrometres) {
  const auto run = ReadDxf(DxfEntities(DxfLine(0, 0, 10, 0, "A")));
  EXPECT_TRUE(run.dataEnd);
  // Reading a DXF without NOAMDXF sets the unit parameter MA to 3.
  EXPECT_EQ(ParamTable[P::MA].value, 3);
  // The plunge at the start point itself needs no record of its own.
  EXPECT_EQ(qvtest::JobRows(), (std::vector<Row>{{0, true, 1, 0, 0}, {0, false, 1, 10000, 0}, {0, true, 1, 10000, 0}}));
  const std::string log = Log();
  // The log must start with its header line naming the file's full path, followed by an empty
  // line.
  EXPECT_EQ(log.rfind("DXFLOG Quorvex " + dir_ + "a.dxf\r\n\r\n", 0), 0u) << log;
  EXPECT_NE(log.find("SECTION ENTITIES\r\nLINE ( 0.000 / 0.000 )\r\nENDSEC\r\n"), std::string::npos) << log;
}

TEST_F(DxfReader, UnitStaysWithNoAutomaticUnit) {
  // With NOAMDXF set, the unit chosen beforehand survives the read.
  ParamTable[P::NOAMDXF].value = 1;
  ParamTable[P::MA].value = 1;
  ReadDxf(DxfEntities(DxfLine(0, 0, 1, 0)));
  EXPECT_EQ(ParamTable[P::MA].value, 1);
}

TEST_F(DxfReader, LayersGiveToolsByFirstUseAndColourOnNoLayer) {
  struct Case {
    std::string groups;
    std::vector<int32_t> tools;  // of the pen-down records
  } cases[] = {
      {DxfLine(0, 0, 1, 0, "A") + DxfLine(5, 0, 6, 0, "B") + DxfLine(9, 0, 9, 1) + DxfLine(20, 0, 21, 0, "A"),
       {1, 2, 2, 2, 2, 1, 1}},
      {DxfLines({"0", "LINE", "62", "13", "10", "0", "20", "0", "11", "1", "21", "0"}), {3}},
      {DxfLines({"0", "LINE", "62", "10", "10", "0", "20", "0", "11", "1", "21", "0"}), {1}},
  };
  for (const Case& c : cases) {
    ReadDxf(DxfEntities(c.groups));
    std::vector<int32_t> tools;
    for (const Row& r : qvtest::CutRows()) tools.push_back(r.tool);
    EXPECT_EQ(tools, c.tools) << c.groups;
  }
}

TEST_F(DxfReader, BraceGroupsSkippedEntitiesAndSectionsLeaveTheRestAlone) {
  const std::string groups =
      DxfLines({"0", "LINE", "102", "{ACAD_REACTORS", "10", "500", "20", "500", "102", "}", "10", "1", "20", "2", "11",
                "3", "21", "4", "0", "TEXT", "10", "77", "20", "77", "11", "88", "21", "88", "0", "HATCH", "10", "66",
                "20", "66", "0", "3DFACE", "10", "55", "20", "55"}) +
      DxfLine(5, 5, 6, 6);
  const std::string file = DxfLines({"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "999", "20", "999", "0",
                                     "ENDSEC", "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER",
                                     "2", "Z", "8", "Z", "0", "ENDTAB", "0", "ENDSEC"}) +
                           DxfEntities(groups);
  ReadDxf(file);
  // Each line gives a plunge at its start and a cut to its end, all from the two LINE entities.
  // The HEADER and TABLES sections only show up in the log.
  EXPECT_EQ(qvtest::CutRows(), (std::vector<Row>{{0, false, 1, 1000, 2000}, {0, false, 1, 3000, 4000},
                                                 {0, false, 1, 5000, 5000}, {0, false, 1, 6000, 6000}}));
  const std::string log = Log();
  EXPECT_NE(log.find("SECTION HEADER\r\nENDSEC\r\nSECTION TABLES\r\nENDSEC\r\nSECTION ENTITIES\r\n"), std::string::npos)
      << log;
}

TEST_F(DxfReader, NothingIsWrittenBeforeTheEndMarker) {
  // This run is stopped early by its small budget argument, before the end marker is reached.
  qvtest::RunJobReader(qvtest::WriteFile(dir_ + "a.dxf", DxfEntities(DxfLine(0, 0, 1, 0))), 8, 1, 5);
  // One step per line: after the first few lines no record exists yet.
  EXPECT_EQ(JobRecordCount, 0);
  const auto run = ReadDxf(DxfEntities(DxfLine(0, 0, 1, 0)));
  // The full read of the same file takes 17 steps.
  EXPECT_EQ(run.steps, 17) << "the end marker's step returns 0 and writes the job";
  EXPECT_GT(JobRecordCount, 0);
}

TEST_F(DxfReader, FileWithoutEndMarkerIsWrittenWithAMessage) {
  const auto run = ReadDxf(DxfLines({"0", "SECTION", "2", "ENTITIES"}) + DxfLine(0, 0, 2, 0));
  EXPECT_TRUE(run.dataEnd);
  EXPECT_FALSE(run.overBudget);
  // Even without EOF the line is written: a cut to 2000/0. The log and the notice each name the
  // missing marker.
  EXPECT_EQ(qvtest::CutRows(), (std::vector<Row>{{0, false, 1, 2000, 0}}));
  EXPECT_NE(Log().find("ended without the group 0 EOF"), std::string::npos);
  EXPECT_NE(DxfLoadNotice.find("end marker"), std::string::npos);
}

std::string Block(const std::string& name, double bx, double by, const std::string& entities) {
  // The base point goes in groups 10/20/30, and the entities go between BLOCK and ENDBLK.
  return DxfLines({"0", "BLOCK", "2", name, "10", std::to_string(bx), "20", std::to_string(by), "30", "0"}) + entities +
         DxfLines({"0", "ENDBLK"});
}
std::string Insert(const std::string& name, double x, double y, double sx = 1, double sy = 1, double angle = 0) {
  // Group 41/42 holds the X/Y scale and group 50 the rotation in degrees.
  return DxfLines({"0", "INSERT", "2", name, "10", std::to_string(x), "20", std::to_string(y), "41", std::to_string(sx),
                   "42", std::to_string(sy), "50", std::to_string(angle)});
}
std::string WithBlocks(const std::string& blocks, const std::string& entities) {
  // The BLOCKS section comes before the ENTITIES section, so blocks are defined before their
  // inserts.
  return DxfLines({"0", "SECTION", "2", "BLOCKS"}) + blocks + DxfLines({"0", "ENDSEC"}) + DxfEntities(entities);
}

TEST_F(DxfReader, InsertsPlaceBlocks) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::pair<double, double>> centres;  // micrometres
  } cases[] = {
      {"scaled twice", WithBlocks(Block("P", 0, 0, DxfCircle(0, 0, 5)), Insert("P", 100, 0, 2, 2) + Insert("P", 200, 0, 2, 2)),
       {{100000, 0}, {200000, 0}}},
      {"base point elsewhere", WithBlocks(Block("Q", 10, 10, DxfCircle(12, 10, 1)), Insert("Q", 50, 50)), {{52000, 50000}}},
      {"nested under a scale",
       WithBlocks(Block("IN", 0, 0, DxfCircle(1, 0, 0.5)) + Block("OUT", 0, 0, Insert("IN", 10, 0)), Insert("OUT", 100, 0, 2, 2)),
       {{122000, 0}}},
      {"missing block", WithBlocks("", Insert("NONE", 5, 5) + DxfCircle(1, 1, 1)), {{1000, 1000}}},
  };
  for (const Case& c : cases) {
    ReadDxf(c.file);
    const auto centres = StrokeCentres();
    ASSERT_EQ(centres.size(), c.centres.size()) << c.what;
    for (size_t i = 0; i < centres.size(); ++i) {
      EXPECT_NEAR(centres[i].first, c.centres[i].first, 1.0) << c.what;
      EXPECT_NEAR(centres[i].second, c.centres[i].second, 1.0) << c.what;
    }
  }
}

TEST_F(DxfReader, BlockBasePointIsNoVertexOfItsFirstEntity) {
  ReadDxf(WithBlocks(Block("B", 100, 100, DxfLines({"0", "LINE", "10", "101", "20", "100", "11", "102", "21", "100"})),
                     Insert("B", 0, 0)));
  // The base (100,100) is subtracted from the line (101,100)-(102,100), giving a plunge at 1000
  // and a cut to 2000 with no record at the base point.
  EXPECT_EQ(qvtest::CutRows(), (std::vector<Row>{{0, false, 1, 1000, 0}, {0, false, 1, 2000, 0}}));
}

TEST_F(DxfReader, SelfInsertIsRefusedAndNamed) {
  ReadDxf(WithBlocks(Block("S", 0, 0, DxfCircle(0, 0, 1) + Insert("S", 5, 0)), Insert("S", 0, 0)));
  // Only the outer insert's circle is drawn; the nested insert of S is refused.
  EXPECT_EQ(StrokeCentres().size(), 1u);
  EXPECT_NE(Log().find("*** INSERT - S refers to a block that is being inserted"), std::string::npos);
  EXPECT_NE(DxfLoadNotice.find("inside itself"), std::string::npos);
}

TEST_F(DxfReader, RotatedInsertIsDrawnUnrotatedWithAWarning) {
  ReadDxf(WithBlocks(Block("R", 0, 0, DxfCircle(0, 0, 1)), Insert("R", 0, 0, 1, 1, 90)));
  // The block is still drawn once, without the 90-degree turn.
  EXPECT_EQ(StrokeCentres().size(), 1u);
  EXPECT_NE(DxfLoadNotice.find("rotation"), std::string::npos);
}

TEST_F(DxfReader, LogNamesBlocksInsertsAndEnds) {
  ReadDxf(WithBlocks(Block("P", 1, 2, DxfCircle(0, 0, 5)), Insert("P", 100, 0, 2, 3)));
  const std::string log = Log();
  // Coordinates are logged with three decimals, and an insert lists its position followed by its X
  // and Y scale.
  for (const char* line : {"SECTION BLOCKS\r\n", "BLOCK - P ( 1.000 / 2.000 )\r\n", "CIRCLE ( 0.000 / 0.000 )\r\n",
                           "ENDBLOCK\r\n", "INSERT - P ( 100.000 / 0.000 / 2.000 / 3.000 )\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(DxfReader, CrLfFileGivesTheRecordsOfTheLfFile) {
  const std::string lf = WithBlocks(Block("P", 0, 0, DxfCircle(0, 0, 5)), Insert("P", 10, 0) + DxfLine(0, 0, 3, 4, "L"));
  ReadDxf(lf);
  const auto rows = qvtest::JobRows();
  std::string crlf;
  // Turns every LF into CR LF and leaves all other characters as they are.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ReadDxf(crlf);
  EXPECT_EQ(qvtest::JobRows(), rows);
}

TEST_F(DxfReader, NumbersAreDecimalsWithExponentsAndAnythingElseIsZero) {
  ReadDxf(DxfEntities(DxfLines({"0", "LINE", "10", "1.5E1", "20", "nan", "11", "inf", "21", "  -2e-1", "x", "7"})));
  // 1.5E1 gives 15000 and "  -2e-1" gives -200, while nan and inf read as 0. The unknown group "x"
  // adds nothing.
  EXPECT_EQ(qvtest::CutRows(), (std::vector<Row>{{0, false, 1, 15000, 0}, {0, false, 1, 0, -200}}));
}

TEST_F(DxfReader, MutatedFilesNeitherCrashNorHang) {
  std::vector<std::string> corpus = {
      WithBlocks(Block("P", 1, 1, DxfCircle(0, 0, 5) + Insert("P", 1, 1)), Insert("P", 100, 0, 2, 2) + DxfLine(0, 0, 1, 1)),
      DxfEntities(DxfLines({"0", "LWPOLYLINE", "90", "3", "70", "1", "10", "0", "20", "0", "42", "1", "10", "5", "20",
                            "0", "10", "5", "20", "5", "0", "SPLINE", "71", "3", "73", "4", "74", "0", "10", "0", "20",
                            "0", "10", "1", "20", "1", "10", "2", "20", "0", "10", "3", "20", "1", "0", "ELLIPSE",
                            "10", "0", "20", "0", "11", "3", "21", "0", "40", "0.5", "41", "0", "42", "3"}))};
  for (const std::string& path : qvtest::SampleFiles("dxf")) {
    const std::string s = qvtest::ReadFile(path);
    // Only sample files under 30000 characters join the corpus.
    if (s.size() < 30000) corpus.push_back(s);
  }
  const std::vector<std::string> tokens = {"0\n", "\nEOF\n", "INSERT", "{", "}", "\n10\n", "\n42\n", "1e308", "-1",
                                           "\n90\n", "SEQEND", "VERTEX", "POLYLINE", "BLOCK", "ENDBLK"};
  qvtest::FuzzJobInputs(corpus, tokens, ".dxf", {.seed = 81, .cases = 250}, [&](const std::string& path) {
    const auto run = qvtest::RunJobReader(path, 8, 2000000, 20);
    if (run.overBudget) return std::string("the reader did not end");
    if (!run.dataEnd) return std::string("the reader stopped before its data ended");
    // The loop returns at the first error shown, naming its number.
    for (int32_t e : boxes_.Shown()) return "error " + std::to_string(e) + " shown";
    return std::string();
  });
}

}  // namespace
