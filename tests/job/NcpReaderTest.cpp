/*
 * Drives the reader for format 6 over short NC program texts and checks the job records it builds,
 * compared as compact record text or as rows. Each test goes through Records, which writes the
 * text to job.ncp in the fixture's folder, runs the reader, keeps the run in last_ and renders the
 * global JobList, filtered by a type mask. SetUp fixes the globals the reader consults, namely the
 * length and angle factors, Z inversion, KR and the arc chord limit, so the expected numbers stay
 * stable. Tests that change these globals rely on SetUp restoring them for the next test. The last
 * tests check the listing file and feed mutated inputs to the reader.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "job/JobLoadFlags.h"
#include "job/readers/HpglReader.h"
#include "job/readers/NcpReader.h"
#include "tests/job/ReaderRecordText.h"
#include "tests/job/ReaderTestRecords.h"
#include "tests/support/GeneratedJobFiles.h"

namespace {

// Adds NC-specific defaults on top of the shared reader fixture, which already gives each test its
// own listing folder and frees the job lists afterwards.
class NcpReader : public qvtest::ReaderTest {
 protected:
  // A length factor of 1 passes lengths unchanged; with the angle factor 3.6 a B100 becomes 360 on
  // the fourth axis (100 × 3.6). The chord limit 0 is the setting the arc expectations below were
  // written against.
  void SetUp() override {
    ReaderTest::SetUp();
    ParamTable[P::KR].value = 200;
    ParamTable[P::ZINV].value = 0;
    NcpLengthFactor = 1.0;
    NcpAngleFactor = 3.6;
    SetHpglArcChordLimitForTest(0);
  }
  // types is a bit mask over record types below 32, with ~0u keeping all; last_ keeps the aborted
  // and dataEnd flags for tests that check them after the text.
  std::string Records(const std::string& content, uint32_t types = ~0u) {
    last_ = Read(6, "job.ncp", content);
    return qvtest::RecordText(types);
  }
  qvtest::ReaderRun last_;
};

// Bit 1 set: RecordText keeps only records of type 1, the moves written as "1/mask".
constexpr uint32_t kMoves = 1u << 1;

// Each case pins the records of a short program: a longer keyword must win over its prefix
// (FASTVEL over VEL, WAITBIT and WAITPORT over WAIT), a line holding IMF yields nothing, case does
// not matter, and text after ';' is dropped even when it holds a keyword.
TEST_F(NcpReader, KeywordsAreTriedInTheirOrder) {
  struct Case {
    const char* input;
    const char* records;
  } cases[] = {
      {"FASTVEL 20000\nFASTABS X1000 Y2000\n", "2:20,20,20 1/3u:1000,2000,0 "},
      {"FASTVEL 20000\nMOVEABS X5\n", "0:5,0,0 2:1,1,1 1/1:5,0,0 "},  // FASTVEL is no VEL
      {"WAITBIT 3\nWAITPORT 7\nWAIT 250\n", "4:3,0,0 5:250,0,0 "},
      {"DRILLDEF D2000 V1000\nPATHEND 5\nPATH X5\n", ""},             // DRILLDEF runs no cycle
      {"WPZEROABS X5\nWPZERO X5\nSETPORT 3\nPROGEND\nHALT\n", "8:0,0,0 "},
      {"IMF_PBL_V1.0 MOVEABS X5 SETBIT 3\n", ""},                   // IMF anywhere
      {"moveabs x5 ; comment\n", "0:5,0,0 2:1,1,1 1/1:5,0,0 "},     // lower case, comment cut
      {"MOVEABS X5 ; FASTABS Y9\n", "0:5,0,0 2:1,1,1 1/1:5,0,0 "},
      {"MOVEABS\nMOVEABS Q7\n", "2:1,1,1 1:0,0,0 "},        // no word: nothing; ignored words: a move
  };
  for (const Case& c : cases) EXPECT_EQ(Records(c.input), c.records) << c.input;
}

// Lengths are multiplied by the length factor (X1.5 × 1000 = 1500) and A or B by the angle factor
// (0.1 × 3600 = 360). The mask sums the named axes, e.g. 11 for X, Y and A (1 + 2 + 8). With Z
// inverted, Z-500 lands at 500, and an oversized value is held at 2147483647, which %g prints as
// 2.14748e+09.
TEST_F(NcpReader, AxisWordsAndTheirFactors) {
  struct Case {
    double length, angle;
    int32_t zInverted;
    const char* input;
    const char* move;
  } cases[] = {
      {1, 3.6, 0, "FASTABS X 500 Y -7,Z3\n", "1/7u:500,-7,3 "},
      {1, 3.6, 0, "FASTABS X 1 X 2\n", "1/1u:1,0,0 "},                // only the first X is joined
      {1000, 3600, 0, "FASTABS X1.5 Y-0.25 A0.1\n", "1/11u:1500,-250,0,360 "},
      {1, 3.6, 0, "FASTABS B100\n", "1/8u:0,0,0,360 "},
      {1, 3.6, 1, "FASTABS Z-500\nFASTABS Z0\n", "1/4u:0,0,500 1/4u:0,0,0 "},
      {1, 3.6, 0, "FASTABS X99999999999999\n", "1/1u:2.14748e+09,0,0 "},  // held to 32 bits
  };
  for (const Case& c : cases) {
    NcpLengthFactor = c.length;
    NcpAngleFactor = c.angle;
    ParamTable[P::ZINV].value = c.zInverted;
    EXPECT_EQ(Records(c.input, kMoves), c.move) << c.input;
  }
}

// Speeds appear as type 2 records at a thousandth of the written value (VEL 2000 gives 2, FASTVEL
// 30000 gives 30), repeated whenever the move kind changes. Relative moves add to the last point:
// MOVEREL Z-1 after (5,5,0) gives (5,5,-1).
TEST_F(NcpReader, RelativeAndAbsoluteMovesWithSpeedsOnAChange) {
  EXPECT_EQ(Records("VEL 2000\nMOVEREL X5 Y5\nMOVEREL Z-1\nFASTVEL 30000\nFASTREL X-5\nVEL 2000\nMOVEABS Y0\n"
                    "FASTABS X9\n"),
            "0:5,5,0 2:2,2,2 1/3:5,5,0 1/4:5,5,-1 1u:5,5,-1 2:30,30,30 1/1u:0,5,-1 1:0,5,-1 2:2,2,2 1/2:0,0,-1 "
            "1u:0,0,-1 2:30,30,30 1/1u:9,0,-1 ");
  // a rapid move first: no pending point for the first feed move
  EXPECT_EQ(Records("FASTABS X1\nMOVEABS X2\n"), "2:10,10,10 1/1u:1,0,0 1:1,0,0 2:1,1,1 1/1:2,0,0 ");
}

// An arc gives a type 11 record holding the centre, -1 in the place of the axis outside the plane
// and the swept angle in radians (π for a half turn, negative when clockwise). Its chords follow
// as moves, and a type 12 record closes it.
TEST_F(NcpReader, ArcsInThePlanes) {
  // a half circle counterclockwise from (0, 0) through (500, -500) to (1000, 0)
  std::string half = Records("CCWREL X1000 Y0 I500 J0\nFASTREL X1\n");
  // The first 30 characters cover the speed record, the arc record and the start of the first
  // chord.
  EXPECT_EQ(half.substr(0, 30), "2:1,1,1 11:500,0,-1,3.14159 1/");
  EXPECT_NE(half.find("1/3:500,-500,0 "), std::string::npos);
  EXPECT_NE(half.find("1/3:1000,0,0 12:0,0,0 1u:1000,0,0 2:10,10,10 1/1u:1001,0,0 "), std::string::npos) << half;
  // Cutting before " 1u:" drops the trailing rapid, so the absolute form must match the arc part
  // exactly when it starts at the origin.
  EXPECT_EQ(Records("CCWABS X1000 Y0 I500 J0\n"), half.substr(0, half.find(" 1u:")) + " ");
  // clockwise the other way round
  const std::string cw = Records("CWREL X1000 Y0 I500 J0\n");
  EXPECT_NE(cw.find("11:500,0,-1,-3.14159 "), std::string::npos);
  EXPECT_NE(cw.find("1/3:500,500,0 "), std::string::npos);
  // an end on the start is a full circle; the centre of an absolute arc is a point
  struct Case {
    const char* input;
    const char* arc;
    const char* last;
  } cases[] = {
      {"CCWREL X0 Y0 I500 J0\n", "11:500,0,-1,6.28319 ", "1/3:0,0,0 12"},
      {"CWREL X0 Y0 I500 J0\n", "11:500,0,-1,-6.28319 ", "1/3:0,0,0 12"},
      {"FASTABS X100 Y100\nCCWABS X100 Y100 I600 J100\n", "11:500,0,-1,6.28319 ", "1/3:100,100,0 12"},
      {"PLANE XZ\nCCWREL X0 Y0 I500 J0\n", "11:500,-1,0,6.28319 ", "1/5:0,0,0 12"},
      {"PLANE YZ\nCCWREL X0 Y0 I0 J500\n", "11:-1,0,500,6.28319 ", "1/6:0,0,0 12"},
      {"PLANE XY YZ\nPLANE\nCCWREL X0 Y0 I0 J500\n", "11:-1,0,500,6.28319 ", "1/6:0,0,0 12"},
  };
  for (const Case& c : cases) {
    const std::string r = Records(c.input);
    EXPECT_NE(r.find(c.arc), std::string::npos) << c.input << r;
    EXPECT_NE(r.find(c.last), std::string::npos) << c.input << r;
  }
  EXPECT_EQ(Records("CCWREL X5 Y5\n"), "2:1,1,1 ") << "no centre offset: no arc";
}

// A helix is written only as chords, with no type 11 or 12 records, and its Z travel is split
// evenly: chord k sits at -1000·k/63, so the first reaches about -15.87 and the 63rd reaches
// -1000.
TEST_F(NcpReader, HelixSpreadsItsTravelOverItsChords) {
  Records("CCWHLXREL Z-1000 I500 J0 W1296000\nFASTREL X0\n");
  std::vector<double> z;
  for (const JobRecord* r = JobList; r; r = r->Next) {
    EXPECT_NE(r->TypeWord & 0xFF, 11u);
    EXPECT_NE(r->TypeWord & 0xFF, 12u);
    // Type 1 moves with mask 7 (X, Y and Z named) are the chords.
    if ((r->TypeWord & 0xFFF) == (7u << 8 | 1u)) z.push_back(r->V3);
  }
  ASSERT_EQ(z.size(), 63u);
  for (size_t k = 0; k < z.size(); ++k) EXPECT_NEAR(z[k], -1000.0 * static_cast<double>(k + 1) / 63, 1e-9);
  // The rapid after the helix starts from the helix end, so its Z is -1000.
  EXPECT_EQ(qvtest::RecordText(kMoves).substr(qvtest::RecordText(kMoves).rfind("1/1u")), "1/1u:0,0,-1000 ");
  // clockwise half a turn, absolute: it ends opposite its start
  const std::string r = Records("FASTABS X0 Y0 Z0\nCWHLXABS Z100 I500 J0 W648000\n", kMoves);
  // With centre offset I500 from (0,0,0), half a turn ends at X1000, and Z100 is taken as
  // absolute.
  EXPECT_EQ(r.substr(r.rfind("1/7")), "1/7:1000,0,100 ");
}

// Output and input numbers outside 1..126 give error 53 and no record, yet the run still reaches
// its data end. A bare SETBIT or WAIT gives nothing, and an oversized wait is held to 32 bits.
// RESBIT appears as a negative number (RESBIT 3 gives 6:-3), and RPS is turned into RPM (100 × 60
// = 6000).
TEST_F(NcpReader, OutputsInputsDwellAndTools) {
  struct Case {
    const char* input;
    const char* records;
    std::vector<int32_t> errors;
  } cases[] = {
      {"SETBIT 5\nRESBIT 3\nWAITBIT 126\n", "6:5,0,0 6:-3,0,0 4:126,0,0 ", {}},
      {"SETBIT 127\nRESBIT 0\nWAITBIT -1\nSETBIT 4\n", "6:4,0,0 ", {53, 53, 53}},
      {"SETBIT\nWAIT\nWAIT 99999999999\n", "5:2.14748e+09,0,0 ", {}},
      {"GETTOOL 0\nGETTOOL 0\nGETTOOL 7\n", "3u:0,0,0 ", {}},
      {"SPINDLE ON CW RPM 12000\nSPINDLE OFF\n", "6:1,0,0 6:-8,0,0 3:12000,0,0 6:1,0,0 6:-1,0,0 ", {}},
      {"SPINDLE CCW RPS 100 TIME 5\n", "6:8,0,0 3:6000,0,0 6:1,0,0 5:5,0,0 ", {}},
      {"COOLANT ON\nCOOLANT OFF\n", "6:2,0,0 6:-2,0,0 ", {}},
  };
  for (const Case& c : cases) {
    boxes_.Clear();
    EXPECT_EQ(Records(c.input), c.records) << c.input;
    EXPECT_EQ(boxes_.Shown(), c.errors) << c.input;
    EXPECT_FALSE(last_.aborted) << c.input;
    EXPECT_TRUE(last_.dataEnd) << c.input;
  }
  // Each row carries the tool current when it was written, so the row after GETTOOL 2 has tool 2
  // and the last row has tool 3.
  Records("GETTOOL 2\nFASTABS X1\nGETTOOL 3\nFASTABS X2\n");
  EXPECT_EQ(qvtest::JobRows().back().tool, 3);
  EXPECT_EQ(qvtest::JobRows()[1].tool, 2);
}

// Loads the language files from the source folder, so the text of error 53 can be compared in
// German (0) and English (1).
TEST(NcpReaderTexts, Error53NamesTheRangeOfOutputAndInputNumbers) {
  ExeDir = qvtest::SourceDir() + "/";
  LoadLanguageFiles();
  EXPECT_EQ(RawText(2, 53, 0), "Ausgangs- oder Eingangsnummer au\u00dferhalb von 1 bis 126");
  EXPECT_EQ(RawText(2, 53, 1), "Output or input number outside 1 to 126");
}

// The expected text pins the cycle's order: a rapid to the S height, a rapid over the hole, feed
// steps down with the T dwell (type 5) between them, then a rapid back to the S height.
TEST_F(NcpReader, DrillingCycle) {
  EXPECT_EQ(Records("DRILLDEF D2000 T500 S5000 V1000 P0\nDRILL X100 Y100\n"),
            "2:10,10,10 1/4u:0,0,5000 1/3u:100,100,5000 1:100,100,5000 1/4:100,100,0 2:1,1,1 1/4:100,100,-2000 "
            "5:500,0,0 1/4:100,100,-4000 1u:100,100,-4000 2:10,10,10 1/4u:100,100,5000 ");
  EXPECT_EQ(Records("DRILL X100 Y100\n"), "") << "no definition, no cycle";
  // Z inverted: the depth points up, offsets and heights turn
  ParamTable[P::ZINV].value = 1;
  // With Z inverted, every height and depth of the same cycle changes sign relative to the
  // uninverted run.
  EXPECT_EQ(Records("DRILLDEF D100 L-20 S50 P10 V2000\nDRILL X1\n", kMoves),
            "1/4u:0,0,-60 1/1u:1,0,-60 1:1,0,-60 1/4:1,0,-10 1/4:1,0,90 1/4:1,0,110 1u:1,0,110 1/4u:1,0,-60 ");
}

// Each listing line gets a five-digit number and two blanks, but an empty line is followed
// directly by the next text, so FASTABS X7 shares number 00004. One-character lines such as X, ';'
// or 7 are listed but make no move. JobSourceLine ends at 6, the last number used.
TEST_F(NcpReader, ListingNumbersEveryLineAndOneCharacterLinesGoOn) {
  EXPECT_EQ(Records("IMF_PBL_V1.0\nN10 FASTABS X5\nX\n\nFASTABS X7\n;\n7\n", kMoves), "1/1u:5,0,0 1/1u:7,0,0 ");
  EXPECT_EQ(Listing(),
            "00001  IMF_PBL_V1.0\r\n00002  N10 FASTABS X5\r\n00003  X\r\n00004  \r\nFASTABS X7\r\n00005  ;\r\n"
            "00006  7\r\n");
  EXPECT_EQ(JobSourceLine, 6);
  // a line number without a blank runs on into the next line and takes its keyword along
  EXPECT_EQ(Records("N10\nFASTABS X5 Y1\nFASTABS X2\n", kMoves), "1/1u:2,0,0 ");
  // the unit is micrometres, logged as a parameter change
  EXPECT_EQ(ParamTable[P::MA].value, 3);
}

TEST_F(NcpReader, LongLinesAreSplitAndTheListingStaysBounded) {
  // 250 characters make a line; the one read after them is dropped, the rest is the next line
  EXPECT_EQ(Records("FASTABS Y1" + std::string(239, ' ') + "X7FASTABS X5\n", kMoves), "1/2u:0,1,0 1/1u:5,1,0 ");
  // a number that never ends its line number: listing lines are cut at their room
  Records("N" + std::string(5000, '1') + " FASTABS X1\n");
  EXPECT_EQ(qvtest::RecordText(kMoves), "1/1u:1,0,0 ");
  const std::string listing = Listing();
  size_t longest = 0, start = 0, ones = 0;
  // The first seven characters of each listing line are the number and its blanks, so counting
  // from there counts only the source's digits: 5000 ones plus the one in X1.
  for (size_t at = listing.find("\r\n"); at != std::string::npos; start = at + 2, at = listing.find("\r\n", start)) {
    const std::string line = listing.substr(start, at - start);
    longest = std::max(longest, line.size());
    ones += static_cast<size_t>(std::count(line.begin() + 7, line.end(), '1'));
  }
  // A listing line holds at most its seven-character prefix plus 999 characters of text.
  EXPECT_LE(longest, 7u + 999u);
  EXPECT_EQ(ones, 5000u + 1) << "nothing of the line is lost";
}

TEST_F(NcpReader, MutatedInputEndsWithError53OrNothing) {
  // The fuzz run uses a chord limit of 20000, unlike the 0 set by SetUp.
  SetHpglArcChordLimitForTest(20000);
  const std::vector<std::string> corpus = {
      "IMF_PBL_V1.0\nVEL 2000\nFASTVEL 20000\nFASTABS X0 Y0 Z5000\nMOVEABS X1000 Y2000 Z-1000\nPROGEND\n",
      "PLANE XZ\nCCWREL X1000 Y0 I500 J0\nCWABS X100 Y100 I50 J0\nCCWHLXREL Z-1000 I500 J0 W1296000\n",
      "GETTOOL 2\nDRILLDEF D2000 T500 S5000 V1000 P0\nDRILL X100 Y100\nSETBIT 5\nWAITBIT 3\nWAIT 100\n",
      "N10 SPINDLE ON CW RPM 12000\nN20 COOLANT ON\nN30 MOVEREL X 500 A 90\nHALT\n", qvtest::GenerateNcp(60, 1),
      qvtest::GenerateNcp(60, 2, true)};
  const std::vector<std::string> tokens = {"9999999", " ", ",", "X", "I", "J", "W", "N", "\n", ";", "SETBIT 200",
                                           "CCWREL", "CWHLXABS", "DRILL", ".5", "-"};
  // Mutates the corpus with the tokens under a fixed seed for 300 cases. Each case must end within
  // the run's budget, must not abort, and may show only error 53, the number-range error.
  qvtest::FuzzJobInputs(corpus, tokens, ".ncp", {.seed = 31, .cases = 300}, [&](const std::string& path) {
    boxes_.Clear();
    const auto run = qvtest::RunJobReader(path, 6, 5000000, 20);
    if (run.overBudget) return std::string("no end");
    if (run.aborted) return std::string("the load was aborted");
    for (int32_t e : boxes_.Shown())
      if (e != 53) return "error " + std::to_string(e);
    return std::string();
  });
}

}  // namespace
