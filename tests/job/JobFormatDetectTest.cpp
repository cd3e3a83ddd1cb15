/*
 * Runs format detection on small files and checks several results: the format stored in SP and
 * DataFormat, the unit set in MA, the listing switch NCFENSTER, and the counters line written to
 * the protocol. The fixture turns detection on with AI, clears SP and sets MA to 4, so a case can
 * tell whether detection changed the unit. Detect captures the protocol around a single run and
 * returns its last line, or an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ProgramGlobals.h"
#include "job/JobFormatDetect.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

class JobFormatDetect : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = qvtest::MakeTempDir("detect");
    ParamTable[P::AI].value = 1;
    ParamTable[P::NOAMHP].value = 0;
    ParamTable[P::NOAMDRL].value = 0;
    ParamTable[P::NCFENSTER].value = 1;
    ParamTable[P::SP].value = 0;
    ParamTable[P::MA].value = 4;
  }
  // Detects the file; returns the protocol's counters line.
  std::string Detect(const std::string& name, const std::string& content) {
    JobFileName = qvtest::WriteFile(dir_ + name, content);
    ProtocolCapture protocol;
    DetectJobFormat();
    FlushProtocol();
    const auto texts = protocol.Texts();
    ProtocolFileName.clear();
    return texts.empty() ? std::string() : texts.back();
  }
  std::string dir_;
};

struct Case {
  const char* what;
  const char* name;
  std::string content;
  int32_t format;
  int32_t ma;  // -1: stays 4
};

TEST_F(JobFormatDetect, PicksTheFormatAndUnitByItsRules) {
  const std::string esc = "\x1b";
  const Case cases[] = {
      {"own data format", "a.opt", "* QUORVEX DATA\r\n* 01.02.2026   10:11:12\r\n*\r\nT 1\r\nM 0 0\r\nL 10 0\r\n", 9, 3},
      {"dxf", "a.dxf", "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  0\nENDSEC\n", 8, -1},
      {"isel ncp", "a.ncp", "IMF_PBL_V1.0\nFASTABS X1000 Y2000\nMOVEABS X10 Y20\n", 6, -1},
      {"postscript", "a.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Adobe Illustrator\n", 7, -1},
      {"hpgl", "a.plt", "IN;SP1;PU0,0;PD100,100;PU;\n", 0, 1},
      {"multicam 3d", "a.plt", "IN;ZZ1;PU0,0;PD10,10;\n", 4, 1},
      {"multicam 2d", "a.plt", "IN;PU0,0;ZD;PD10,10;ZU;\n", 5, 1},
      {"din/iso", "a.nc", "%\nN10 G00 X0 Y0\nN20 G01 X10 Y10 F100\n", 3, -1},
      {"g-code with comments cut", "b.nc", "G0 X0 (SP PA PU PD IN)\nG1 X1 (PU PD PA)\n", 3, -1},
      {"drill with leading zeros", "a.drl", "M48\nT1C0.8\n%\nT1\nX001600Y021800\nM30\n", 1, -1},
      {"drill without leading zeros", "b.drl", "M48\n%\nT1\nX16Y218\nM30\n", 2, -1},
      {"drill in inches by M72", "c.drl", "M48\nM72\nT1\nX16Y218\n", 2, 5},
      {"drill hint %1000", "d.drl", "%1000\nT1\nX16Y218\n", 2, 2},
      {"text without nc words", "a.txt", "hello world\nabc def\n", 3, -1},
      {"pcl escape keeps its brackets", "p.plt", "IN;" + esc + "E(SP1;PU0,0;PD1,1;\n", 0, 1},
  };
  // MA and NCFENSTER are reset for each case because detection may change them. Only formats 7 and
  // 8 turn the listing window off.
  for (const Case& c : cases) {
    ParamTable[P::MA].value = 4;
    ParamTable[P::NCFENSTER].value = 1;
    Detect(c.name, c.content);
    EXPECT_EQ(ParamTable[P::SP].value, c.format) << c.what;
    EXPECT_EQ(DataFormat, c.format) << c.what;
    EXPECT_EQ(ParamTable[P::MA].value, c.ma < 0 ? 4 : c.ma) << c.what;
    const bool windowOff = c.format == 7 || c.format == 8;
    EXPECT_EQ(ParamTable[P::NCFENSTER].value, windowOff ? 0 : 1) << c.what;
  }
}

TEST_F(JobFormatDetect, CrLfAndLfFilesCountAlike) {
  const std::string lf = "  0\nSECTION\n  2\nHEADER\n  9\n$X\n  0\nENDSEC\n";
  std::string crlf;
  for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::string cr = lf;
  for (char& ch : cr)
    if (ch == '\n') ch = '\r';
  // The same DXF text with LF, CRLF and lone CR endings must give identical counters lines, with
  // eight lines counted.
  const std::string a = Detect("lf.dxf", lf), b = Detect("crlf.dxf", crlf), c = Detect("cr.dxf", cr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_NE(a.find("i(Zeilen)=8 z=0 m=0 dx=4 dx2=2"), std::string::npos) << a;
}

TEST_F(JobFormatDetect, ProtocolLineCountsTheTokens) {
  // The skipped comment line, the blank line and the @ line do not count, so only the kept comment
  // line and the N10 line give i(Zeilen)=2.
  EXPECT_EQ(Detect("x.nc", "; comment skipped\n;IN kept\nN10 G00 X1 Y2\n\n@skipped\n"),
            "h=1 d=6 g=1 s=3 p=0 eps=0 is=0 w=0 i(Zeilen)=2 z=0 m=0 dx=0 dx2=0");
}

TEST_F(JobFormatDetect, NcpFactorsFollowTheFirstCoordinateWord) {
  // In the first file, Y2.5 follows X1000 and leaves the factors at 1 and 3.6. In the second file,
  // the X1.5 inside the comment is ignored, and the result is 1000 and 3600.
  Detect("int.ncp", "FASTABS X1000 Y2.5\n");
  EXPECT_EQ(NcpLengthFactor, 1.0);
  EXPECT_EQ(NcpAngleFactor, 3.6);
  Detect("dec.ncp", "; X1.5 in a comment\nFASTABS X10 Y20\nMOVEABS Y2.5 X1\n");
  EXPECT_EQ(NcpLengthFactor, 1000.0);
  EXPECT_EQ(NcpAngleFactor, 3600.0);
}

TEST_F(JobFormatDetect, OnlyFiftySignificantLinesCountAndLongLinesArePieces) {
  std::string many;
  for (int i = 0; i < 80; ++i) many += "X1\n";
  // Eighty X1 lines count as only 50, and a single 250-character line counts as three pieces.
  EXPECT_NE(Detect("many.nc", many).find("i(Zeilen)=50 "), std::string::npos);
  EXPECT_NE(Detect("long.nc", std::string(250, 'A') + "\n").find("i(Zeilen)=3 "), std::string::npos);
}

TEST_F(JobFormatDetect, AiPsNamesCountAndSkipABinaryHeader) {
  // Thirty-two \xC5 bytes in front of the PS header still yield format 7, even with the upper-case
  // extension.
  std::string binary(32, '\xC5');
  binary += "%!PS-Adobe-3.0 EPSF\n";
  Detect("bin.EPS", binary);
  EXPECT_EQ(ParamTable[P::SP].value, 7);
  // The first line of an AI/PS file keeps its brackets; another file's is cut there.
  const std::string kept = Detect("art.ai", "%!PS (Adobe)\n");
  EXPECT_NE(kept.find("p=1 eps=1"), std::string::npos) << kept;
  const std::string cut = Detect("art.txt", "%!PS (Adobe)\n");
  EXPECT_NE(cut.find("p=0 eps=0"), std::string::npos) << cut;
}

TEST_F(JobFormatDetect, DetectionOffOrNoFileLeavesTheFormat) {
  // With AI off, detection writes an all-zero counters line, keeps SP at 5 and leaves DataFormat
  // at -1. With AI on but no file, SP is also left alone.
  ParamTable[P::SP].value = 5;
  ParamTable[P::AI].value = 0;
  EXPECT_EQ(Detect("a.plt", "IN;PU0,0;PD1,1;\n"), "h=0 d=0 g=0 s=0 p=0 eps=0 is=0 w=0 i(Zeilen)=0 z=0 m=0 dx=0 dx2=0");
  EXPECT_EQ(ParamTable[P::SP].value, 5);
  EXPECT_EQ(DataFormat, -1);
  ParamTable[P::AI].value = 1;
  JobFileName = dir_ + "missing.plt";
  DetectJobFormat();
  EXPECT_EQ(ParamTable[P::SP].value, 5);
}

}  // namespace
