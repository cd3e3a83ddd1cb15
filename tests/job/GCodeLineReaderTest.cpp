/*
 * Tests the line reader of the DIN/ISO job loader: how a raw line is prepared into upper-case
 * words, how lines are listed, how included files nest, how the program start line resets modes,
 * and how assignments and integer or real words are parsed into the shared reader state. Most
 * tests go through the fixture's FirstLine, which opens a written file, selects the parser,
 * initialises the reader and reads one line. Later ReadNcLine calls continue in the same file, and
 * CloseJobFile ends it before the next case opens another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "job/JobCharReader.h"
#include "tests/job/GCodeTestSupport.h"

namespace {
using qvtest::GCodeTest;
// Alias for the global reader state, read back after each call to check the line, axes, masks and
// variables.
GCodeReaderState& S = GCodeState;

class GCodeLines : public GCodeTest {
 protected:
  // Opens the text as the job and reads its first line.
  int32_t FirstLine(const std::string& content) {
    OpenJobFile(qvtest::WriteFile(dir_ + "lines.nc", content));
    SelectJobParser();
    GCodeReaderInit();
    // Gives 1 when a line was read and 0 once the file has ended, as
    // EmptyAndUnterminatedLastLinesAreRead shows.
    return ReadNcLine();
  }
  void TearDown() override {
    // Closes the file of a test's last FirstLine.
    CloseJobFile();
    GCodeTest::TearDown();
  }
};

struct PreparedCase {
  const char* raw;
  const char* prepared;
};

TEST_F(GCodeLines, CommentsAndCutsLeaveTheWordsOfTheLine) {
  // Blanks and tabs go, letters turn upper case, and a comment or cut sign ends the words: "*",
  // "(", "[", "/", ";" and "$". The ";" cut is looked for first, so a "$" in front of it stays
  // with the letter after it.
  const PreparedCase cases[] = {
      {"G1 X5 * note\n", "G1X5"},
      {"#2=3*4\n", "#2=3*4"},                 // after "#" a "*" is an operator
      {"G1 X10 (move) Y5\n", "G1X10"},
      {"g1 x1 [y2]\n", "G1X1"},
      {"N10 G1 X1 / skip\n", "N10G1X1"},
      {"G1 X10 ; c $ d\n", "G1X10"},
      {"G1 X10 $ c ; d\n", "G1X10$C"},        // only the ";" cut happens
      {"G1 X10 $ c\n", "G1X10"},
      {"\tG1\tX1   \n", "G1X1"},
      {"G1 X1", "G1X1"},                      // a last line without a line end
  };
  for (const PreparedCase& c : cases) {
    EXPECT_EQ(FirstLine(c.raw), 1) << c.raw;
    EXPECT_STREQ(S.line, c.prepared) << c.raw;
    // Each case opens its own file, so the previous one is closed first.
    CloseJobFile();
  }
}

TEST_F(GCodeLines, TheListingHoldsWholeLinesWithOrWithoutNumbers) {
  const std::string job = "G1 X1 (cut)\n\nT2 ; note\n";
  Load(job);
  // Each listed line gets a five-digit number and two blanks, keeps its comment text and ends in
  // CR LF; the empty second line is listed too.
  EXPECT_EQ(Listing(), "00001  G1 X1 (cut)\r\n00002  \r\n00003  T2 ; note\r\n");
  // With this setting the numbers are left off.
  ParamTable[P::GCKN].value = 1;
  Load(job);
  EXPECT_EQ(Listing(), "G1 X1 (cut)\r\n\r\nT2 ; note\r\n");
}

TEST_F(GCodeLines, ALongLineIsReadInTwoAndOnlyItsRestIsListed) {
  // The 250-character N word fills the first read, so only "G1 X5 Y5" is listed and moved to.
  const std::string head = "N" + std::string(249, '1');
  const auto run = Load(head + "G1 X5 Y5\nG1 X6\n");
  EXPECT_TRUE(run.dataEnd);
  EXPECT_EQ(Listing(), "00001  G1 X5 Y5\r\n00002  G1 X6\r\n");
  EXPECT_EQ(qvtest::Moves(), (std::vector<std::string>{"mv3 5000,5000,0,0", "mv1 6000,5000,0,0"}));
  // A comment over the limit does not spill its tail into the words.
  Load("G1 X1 (" + std::string(300, 'c') + " Y9)\n");
  // The comment opened before the limit still cuts the rest, so Y9 is not read.
  EXPECT_EQ(qvtest::Moves(), (std::vector<std::string>{"mv1 1000,0,0,0"}));
}

TEST_F(GCodeLines, IncludedFilesAreReadInPlace) {
  qvtest::WriteFile(dir_ + "part2.nc", "G1 X2\n");
  // The included file's move lands between the two moves of the including file.
  Load("G1 X1\n#INCL part2.nc\nG1 X3\n");
  EXPECT_EQ(qvtest::Moves(), (std::vector<std::string>{"mv1 1000,0,0,0", "mv1 2000,0,0,0", "mv1 3000,0,0,0"}));
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(GCodeLines, IncludeNamesThatAreEmptyOrCutAway) {
  // An empty name shows box 64 and aborts; a name cut away by ";" shows nothing, and reading goes
  // on with the next line.
  auto run = Load("#INCL\nG1 X1\n");
  EXPECT_EQ(boxes_.Shown(), (std::vector<int32_t>{64}));
  EXPECT_TRUE(run.aborted);
  boxes_.Clear();
  run = Load("#INCL;x\nG1 X1\n");
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_EQ(qvtest::Moves(), (std::vector<std::string>{"mv1 1000,0,0,0"}));
}

TEST_F(GCodeLines, IncludesUnderTheEndMarkerRule) {
  // In this dialect an included file must end with an end marker, here a lower-case m99.
  ParamTable[P::KORVANIT].value = 1;
  qvtest::WriteFile(dir_ + "ends.nc", "G1 X2 Y0\nm99\n");
  qvtest::WriteFile(dir_ + "open.nc", "G1 X2 Y0\n");
  Load("G1 X1 Y0\n#INCL ends.nc\nG1 X3 Y0\n");
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_EQ(qvtest::Moves().back(), "mv3 3000,0,0,0");
  Load("G1 X1 Y0\n#INCL open.nc\nG1 X3 Y0\n");
  // Without the marker, box 66 is shown.
  EXPECT_EQ(boxes_.Shown(), (std::vector<int32_t>{66}));
}

TEST_F(GCodeLines, AFileThatIncludesItselfStopsTenDeep) {
  // The job is written as self.nc and includes itself until the depth bound shows box 65 and
  // aborts.
  const auto run = Load("G1 X1\n#INCL self.nc\n", "self.nc");
  EXPECT_EQ(boxes_.Shown(), (std::vector<int32_t>{65}));
  EXPECT_TRUE(run.aborted);
  EXPECT_LE(IncludeDepth(), 10);
}

TEST_F(GCodeLines, TheProgramStartLineResetsWordsAndModes) {
  Load("G91 G1 X1\nG70 G18\n%\nX5\nG2 X1 I1\n");
  // After "%" the mode is absolute, metric, rapid and in the XY plane.
  const auto t = qvtest::Texts();
  ASSERT_GE(t.size(), 5u);
  // G91 gives "abs 0", and the "%" reset gives "abs 1".
  EXPECT_EQ(t[0], "abs 0");
  EXPECT_EQ(t[1], "mv1 1000,0,0,0");
  EXPECT_EQ(t[2], "abs 1");
  EXPECT_EQ(t[3], "mv0 1000,0,0,0 up");  // the lift where the feed move ended
  EXPECT_EQ(t[4], "mv1 5000,0,0,0 up");
  EXPECT_EQ(S.inch, 0);
  EXPECT_EQ(S.plane, 0);
}

struct AssignCase {
  const char* line;
  double want;          // variable 5 afterwards
  // Whether box 58 is expected. A failed assignment may still store its left operand, as "#5=4/"
  // leaves 4.
  bool error;
};

TEST_F(GCodeLines, AssignmentsWithEachOperator) {
  // Comma decimals and variable operands are read. A trailing operator or a division by zero (also
  // by the zeroed #9) still stores 4 with box 58. An index over the range, a missing "#" or an
  // expression on the left stores nothing.
  const AssignCase cases[] = {
      {"#5=#5+1", 3, false}, {"#5=-2,5", -2.5, false}, {"#5=7-2", 5, false}, {"#5=3*4", 12, false},
      {"#5=8/2", 4, false},  {"#5=#3", 7.25, false},   {"#5=#3*#3", 52.5625, false},
      {"#5=4/", 4, true},    {"#5=4*", 4, true},       {"#5=4/0", 4, true}, {"#5=4/#9", 4, true},
      {"#101=1", 2, true},   {"5=1", 2, true},         {"#5+1=3", 2, true},
  };
  for (const AssignCase& c : cases) {
    // All variables are zeroed and #3 and #5 set, so one case's write cannot carry into the next.
    for (double& v : S.variables) v = 0;
    S.variables[3] = 7.25;
    S.variables[5] = 2;
    boxes_.Clear();
    AssignVariable(c.line);
    EXPECT_DOUBLE_EQ(S.variables[5], c.want) << c.line;
    EXPECT_EQ(boxes_.Shown(), c.error ? std::vector<int32_t>{58} : std::vector<int32_t>{}) << c.line;
    // No other variable may change, whatever the case.
    for (int n = 0; n < kGCodeVariableCount; ++n)
      if (n != 5) {
        EXPECT_EQ(S.variables[n], n == 3 ? 7.25 : 0.0) << c.line << " changed #" << n;
      }
  }
  // #0 can be assigned, though reading "#0" in a word shows box 58.
  AssignVariable("#0=3");
  EXPECT_EQ(S.variables[0], 3.0);
}

TEST_F(GCodeLines, IntegerAndRealWords) {
  S.variables[3] = 7.25;
  S.variables[4] = -3e12;
  // A ".1" fraction gives the negated code, so "90.1" reads as -90. Other fractions are cut, and a
  // text without leading digits gives -1. Values are clamped to ±2147483647, so #4 = -3e12 gives
  // -2147483647.
  struct IntCase {
    const char* text;
    int32_t want;
  } ints[] = {{"90.1", -90}, {"70.1X", -70}, {"12.7", 12}, {"1,9", 1}, {"-5", -5}, {"", -1}, {"X1", -1},
              {"#3", 7}, {"#4", -2147483647}, {"99999999999", 2147483647}};
  for (const IntCase& c : ints) EXPECT_EQ(ParseIntWord(c.text), c.want) << c.text;
  // Reals take "," or "." as the decimal sign and stop at the first other character, so "1,2,3"
  // gives 1.2; an empty text gives 0.
  struct RealCase {
    const char* text;
    double want;
  } reals[] = {{"12,5", 12.5}, {"-3Y", -3}, {".5", 0.5}, {"5.", 5}, {"#3", 7.25}, {"", 0}, {"1,2,3", 1.2}};
  for (const RealCase& c : reals) EXPECT_DOUBLE_EQ(ParseRealWord(c.text), c.want) << c.text;
  EXPECT_TRUE(boxes_.Shown().empty());
  // A bad variable reference gives 0 from both parsers and one box 58 from each.
  for (const char* bad : {"#0", "#101", "#", "#99999999999"}) {
    boxes_.Clear();
    EXPECT_EQ(ParseIntWord(bad), 0) << bad;
    EXPECT_EQ(ParseRealWord(bad), 0.0) << bad;
    EXPECT_EQ(boxes_.Shown(), (std::vector<int32_t>{58, 58})) << bad;
  }
}

struct WordCase {
  const char* line;
  double x, y, z, a4;
  // The axes the line names: 1 for X, 2 for Y and 4 for Z, as the cases show.
  uint32_t mask;
};

TEST_F(GCodeLines, TheWordPassFillsTheAxesAndTheirMask) {
  const WordCase cases[] = {
      {"G01 X12,5 Y-3", 12.5, -3, 0, 0, 3},
      {"G2 X5 I3", 5, 0, 0, 0, 3},    // I marks Y
      {"G2 Y5 J3", 0, 5, 0, 0, 3},    // J marks X
      {"G2 Z1 K2", 0, 0, 1, 0, 4},
      {"X#3", 7.25, 0, 0, 0, 1},
      {"G1 C90 U4", 0, 0, 0, 0, 0},   // no fourth axis, no dialect
  };
  for (const WordCase& c : cases) {
    // The first line sets #3 to 7.25, and the second read takes the case line, so X#3 sees that
    // value.
    FirstLine(std::string("#3=7,25\n") + c.line + "\n");
    ReadNcLine();
    EXPECT_EQ(S.x, c.x) << c.line;
    EXPECT_EQ(S.y, c.y) << c.line;
    EXPECT_EQ(S.z, c.z) << c.line;
    EXPECT_EQ(S.a4, c.a4) << c.line;
    EXPECT_EQ(S.axisMask, c.mask) << c.line;
    CloseJobFile();
  }
}

TEST_F(GCodeLines, DialectsChooseTheirLetters) {
  // ZINV negates every Z word.
  ParamTable[P::ZINV].value = 1;
  FirstLine("G1 Z5\n");
  EXPECT_EQ(S.z, -5);
  CloseJobFile();
  ParamTable[P::ZINV].value = 0;

  ParamTable[P::KORVANIT].value = 1;
  // Here U and W are the incremental X and Z. U5 replaces X1, incAxes gets 16 and 64, and the mask
  // marks X and Z.
  FirstLine("G0 X1 U5 W-2\n");
  EXPECT_EQ(S.x, 5);
  EXPECT_EQ(S.z, -2);
  EXPECT_EQ(S.incAxes, 16u | 64u);
  EXPECT_EQ(S.axisMask, 5u);
  CloseJobFile();
  ParamTable[P::KORVANIT].value = 0;

  ParamTable[P::SINUMERIK].value = 1;
  // In this dialect U gives the radius, and R9 is not used.
  FirstLine("G2 X1 R9 U4\n");
  EXPECT_EQ(S.r, 4);
  CloseJobFile();
  ParamTable[P::SINUMERIK].value = 0;

  FourthAxisOn = 1;
  ParamTable[P::X4PROG].value = 5;  // C
  FirstLine("G1 X10 $ c ; d\n");    // the "$" stays in front of the ";": C is read
  // The fourth axis is bit 8 of the mask.
  EXPECT_EQ(S.axisMask, 1u | 8u);
  CloseJobFile();
  FirstLine("G1 C90,5\n");
  EXPECT_EQ(S.a4, 90.5);
  CloseJobFile();
}

TEST_F(GCodeLines, TheEWordIsTheSpindleUnlessThePrinterRuns) {
  // Without the printer, E sets the spindle value; with it, S stays at -1.
  FirstLine("G1 X1 E300\n");
  EXPECT_EQ(S.s, 300);
  CloseJobFile();
  Printing3DActive = 1;
  FirstLine("G1 X1 E300\n");
  EXPECT_EQ(S.s, -1);
}

TEST_F(GCodeLines, EmptyAndUnterminatedLastLinesAreRead) {
  // An empty line still counts as read, and so does a last line without a line end; after that,
  // every read returns 0.
  FirstLine("G1 X1\n\nG1 X2");
  EXPECT_EQ(ReadNcLine(), 1);
  EXPECT_STREQ(S.line, "");
  EXPECT_EQ(ReadNcLine(), 1);
  EXPECT_STREQ(S.line, "G1X2");
  EXPECT_EQ(ReadNcLine(), 0);
  EXPECT_EQ(ReadNcLine(), 0);
}

}  // namespace
