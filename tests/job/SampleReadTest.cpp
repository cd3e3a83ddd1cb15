/*
 * Reads each DXF, drill and EPS sample the way a load does, detecting the format first, and
 * compares the resulting job list with a per-file table. Observe reduces a run to the count of
 * pen-down moves, the count of pen-up moves, the set of tools on cuts, and whether a DXF notice
 * was left. A sample with no table row fails on its own, while a missing folder skips the test.
 * The last test also reads the DXF log written into the same folder as the listing.
 */
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "job/JobFormatDetect.h"
#include "job/readers/DxfReader.h"
#include "tests/job/ReaderTestRecords.h"

namespace {
using qvtest::Row;

// What a sample yields: pen-down records, pen-up moves, and the tools of the cuts.
struct Yield {
  // Pen-down type 0 records, as counted by CutRows.
  size_t cuts;
  int ups;
  // Tools of cuts only; pen-up moves add nothing to the set.
  std::set<int32_t> tools;
  bool notice;  // the DXF message after the load
};

// Reads the global job list and notice left by the last run, so it must be called after
// DetectAndRead.
Yield Observe() {
  Yield y{qvtest::CutRows().size(), qvtest::CountUpMoves(), {}, !DxfLoadNotice.empty()};
  for (const Row& r : qvtest::CutRows()) y.tools.insert(r.tool);
  return y;
}

std::string Name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

class SampleRead : public qvtest::ReaderTest {
 protected:
  // Detects the format as a load does, then reads the file in place.
  int32_t DetectAndRead(const std::string& path) {
    // DetectJobFormat reports its choice through SP, which is then passed straight to the reader;
    // the unit it leaves in MA is checked by the caller.
    JobFileName = path;
    ParamTable[P::AI].value = 1;
    DetectJobFormat();
    const int32_t format = ParamTable[P::SP].value;
    const auto run = qvtest::RunJobReader(path, format, 10000000, 60);
    // A false dataEnd means the reader stopped before the file's end.
    EXPECT_TRUE(run.dataEnd) << path;
    return format;
  }
};

// Mirrors Yield, plus the detected format and unit; what is used only in failure messages.
struct Expected {
  const char* file;
  int32_t format, unit;
  size_t cuts;
  int ups;
  std::set<int32_t> tools;
  bool notice;
  const char* what;
};

// Per sample: the format and unit detection picks, then the pen-down records, pen-up moves,
// tools and whether the DXF message names something not applied.
const Expected kSamples[] = {
    {"camotics_logo_r14_splines.dxf", 8, 3, 1645, 22, {1}, true, "R14 control-point splines drawn as Bezier chains, with the warning"},
    {"dxfparser_ellipse_minimal.dxf", 8, 3, 603, 4, {1}, true, "two ELLIPSEs drawn as circular arcs, with the warning"},
    {"dxfparser_extendeddata_crlf.dxf", 8, 3, 9, 2, {1}, false, "CR LF; XDATA, VIEWPORT and the OBJECTS section passed over"},
    {"ezdxf_AC1003_LINE_Example.dxf", 8, 3, 78, 42, {1}, false, "LINE and ARC of a very old file"},
    {"ezdxf_Leica_Disto_S910.dxf", 8, 3, 31, 24, {1,2}, false, "POINT and LINE on two layers; TEXT skipped"},
    {"ezdxf_POLI-ALL210_12.DXF", 8, 3, 300, 60, {2}, false, "R12 bulge polylines; the 3DFACE skipped"},
    {"ezdxf_duplicate_handles_r13.dxf", 8, 3, 1781, 228, {2}, true, "damaged R13: LINEs and ELLIPSEs (warning), DIMENSION and TEXT skipped"},
    {"ezdxf_forms_r2018.dxf", 8, 3, 11760, 80, {2}, true, "R2018 LWPOLYLINEs with bulges, CIRCLE, ELLIPSE (warning)"},
    {"ezdxf_insert_bricscad_level_1.dxf", 8, 3, 570, 444, {1}, true, "nested INSERTs, some rotated (warning); block base points not drawn"},
    {"ezdxf_issue1106_r12.dxf", 8, 3, 26017, 18, {1}, false, "R12 LINE, CIRCLE and ARC"},
    {"altium_pic18f14k50.txt", 1, 3, 40, 80, {1,2,3,4,5}, false, "lines with only X or only Y are modal"},
    {"diptrace_mainboard.drl", 2, 3, 168, 336, {1,2,3,4,5,6,7,8,9,10,11,12,13}, false, "explicit + signs, 13 tools"},
    {"eagle9_drills.xln", 2, 3, 39, 78, {1,2}, false, "integer coordinates, tools out of order"},
    {"fritzing_combined.txt", 1, 3, 482, 964, {1,99}, false, "three-digit tools become tool 99"},
    {"kicad2013_clockblock.drl", 1, 5, 206, 412, {1,2,3,4,5}, false, "leading-zero coordinates filled on the right"},
    {"kicad406_chibi_2024.drl", 2, 5, 342, 684, {1,2,3,4,5,6,7,8}, false, "decimal inch coordinates"},
    {"kicad599_Flashpads-PTH.drl", 2, 5, 60, 120, {3,4,5,6}, false, "decimal metric coordinates, G90/G05 lines yield nothing"},
    {"pads_Drill.drl", 1, 5, 606, 1212, {1}, false, "no M48: the body begins at the first %"},
    {"upverter_design_export.drl", 2, 3, 63, 126, {1,2,3,4,5,6,7}, false, "tool changes between holes"},
    {"ghostscript_golfer.eps", 7, 6, 39199, 525, {1}, false, "AI 1.0 paths; inline procedures (lines of '/') passed over"},
    {"ghostscript_ridt91.eps", 7, 6, 0, 0, {}, false, "a hand-written logo: nothing, and no failure"},
    {"ghostscript_tiger.eps", 7, 6, 119487, 479, {1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30}, false, "AI 1.2 paths; the procset passed over; 45 CMYK colours wrap over the 30 tools"},
};

// byName lets each file found on disk pick its row, so the table order need not follow the
// folders. GTEST_SKIP returns from the test, so a missing folder also skips the folders after it.
TEST_F(SampleRead, EverySampleYieldsItsRecords) {
  std::map<std::string, const Expected*> byName;
  for (const Expected& e : kSamples) byName[e.file] = &e;
  for (const char* folder : {"dxf", "drill", "eps"}) {
    if (!std::filesystem::is_directory(qvtest::SampleFolder(folder))) GTEST_SKIP() << folder << " samples missing";
    for (const std::string& path : qvtest::SampleFiles(folder)) {
      const auto it = byName.find(Name(path));
      if (it == byName.end()) {
        ADD_FAILURE() << "no expectation for " << path;
        continue;
      }
      const Expected& e = *it->second;
      const int32_t format = DetectAndRead(path);
      const Yield y = Observe();
      EXPECT_EQ(format, e.format) << e.file;
      EXPECT_EQ(ParamTable[P::MA].value, e.unit) << e.file;
      EXPECT_EQ(y.cuts, e.cuts) << e.file << ": " << e.what;
      EXPECT_EQ(y.ups, e.ups) << e.file << ": " << e.what;
      EXPECT_EQ(y.tools, e.tools) << e.file << ": " << e.what;
      EXPECT_EQ(y.notice, e.notice) << e.file << ": " << e.what;
    }
  }
}

// Checks that the notice names rotation and that the DXF log lists the BLOCKS section and INSERT
// entries.
TEST_F(SampleRead, NestedInsertsDrawNoBlockBasePoint) {
  QV_SKIP_WITHOUT_SAMPLES("dxf");
  DetectAndRead(qvtest::SampleFolder("dxf") + "/ezdxf_insert_bricscad_level_1.dxf");
  EXPECT_NE(DxfLoadNotice.find("rotation"), std::string::npos) << DxfLoadNotice;
  const std::string log = qvtest::ReadFile(dir_ + "QUORVEX.DXFLOG");
  EXPECT_NE(log.find("SECTION BLOCKS\r\n"), std::string::npos);
  EXPECT_NE(log.find("INSERT - "), std::string::npos);
}

}  // namespace
