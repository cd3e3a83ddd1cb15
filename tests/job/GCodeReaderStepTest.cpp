/*
 * Tests how the reader works through the words of one line and which non-motion records they
 * write: outputs, feed, power, dwells, waits, stops, offsets, macros, tool changes and subprogram
 * calls. It also covers words that abort the load and modal codes that only change state. NonMoves
 * and Texts give the written records as text, and settings in ParamTable and the printer flag
 * switch outputs on or off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/job/GCodeTestSupport.h"

namespace {
using qvtest::GCodeTest;
using qvtest::NonMoves;
using qvtest::Texts;
using Lines = std::vector<std::string>;

class GCodeStep : public GCodeTest {};

TEST_F(GCodeStep, ALineWorksItsWordsInTheFixedOrder) {
  Load("T2 M3 S1000 M8 G1 X1 F100 M9 M5 M0\nG1 X2\n");
  // Whatever order the words are written in, T comes first, then M8, M3, F, S, the move, M9 and
  // M5, and last the stop, which carries the number of the next line, 2.
  EXPECT_EQ(Texts(), (Lines{"mv0 0,0,0,0 up", "out 2", "out -8", "out 1", "feed 100", "power 1000", "mv1 1000,0,0,0",
                            "out -2", "out -1", "stop@2", "mv1 2000,0,0,0"}));
  EXPECT_EQ(CurrentJobTool, 2);
}

struct LineCase {
  const char* job;
  Lines records;  // the records that are not moves
};

TEST_F(GCodeStep, OutputsModesAndProgramWords) {
  // G4 X gives seconds as milliseconds, rounding 0.0005 s up to 1, and G4 F gives milliseconds; X
  // wins when both are given. G54 G56 on one line writes only offset 1, and only M16 F3 writes a
  // wait.
  const LineCase cases[] = {
      {"M4\n", {"out 8", "out 1"}},
      {"M70\nM70.1\nM87.1\n", {"out 100", "out -100", "out -115"}},
      {"M72 M73.1 M71\n", {"out 101", "out 102", "out -103"}},
      {"M10 Q128\nM11\n", {"out 3", "power 12047", "out -3", "power 0"}},
      {"M250\n", {"stop@2"}},
      {"M90\nM99\n", {"macro 1", "macro 10"}},
      {"M8\nM9\n", {"out 2", "out -2"}},
      {"M2\n", {"out -2", "out -1", "out -8"}},
      {"G55\nG54 G56\n", {"offsetmark", "offset 2", "offsetmark", "offset 1"}},
      {"M16 F3\nM16 F300\n", {"wait 3"}},
      {"G4 X0.5\nG4 X0.0005\nG4 F750\nG4 X2 F100\n", {"dwell 500", "dwell 1", "dwell 750", "dwell 2000"}},
      {"M106 P200\nM107\n", {}},  // no printer: no fan output
      {"G10 L2 P1 X5 Y5\n", {}},
  };
  for (const LineCase& c : cases) {
    boxes_.Clear();
    const auto run = Load(c.job);
    EXPECT_TRUE(run.dataEnd) << c.job;
    EXPECT_EQ(NonMoves(), c.records) << c.job;
    EXPECT_TRUE(boxes_.Shown().empty()) << c.job;
  }
}

TEST_F(GCodeStep, AToolWordChangesTheToolOnce) {
  Load("G0 X4 Y5\nT3\nT3\nT23\n");
  // A tool change lifts in place, and repeating the current tool writes nothing.
  EXPECT_EQ(Texts(), (Lines{"mv3 4000,5000,0,0 up", "mv0 4000,5000,0,0 up", "mv0 4000,5000,0,0 up"}));
  EXPECT_EQ(CurrentJobTool, 23);
}

TEST_F(GCodeStep, LaserAndPrinterOutputs) {
  ParamTable[P::UL].value = 1;
  Load("M3\nM5\nM9\n");
  // With the laser set, M3, M5 and M9 each add a laser output; OEM 6 drops the outputs of M8 and
  // M9.
  EXPECT_EQ(NonMoves(), (Lines{"out -8", "out 1", "out 3", "out -1", "out -3", "out -2", "out -3"}));
  ParamTable[P::UL].value = 0;
  ParamTable[P::OEM].value = 6;
  Load("M8\nM9\n");
  EXPECT_EQ(NonMoves(), Lines{});
  ParamTable[P::OEM].value = 0;
  Printing3DActive = 1;
  Load("M106 P200\nM107\n");
  EXPECT_EQ(NonMoves(), (Lines{"out 100", "power 200", "out -100"}));
}

TEST_F(GCodeStep, ADwellByXIsATimeAndNotATarget) {
  Load("G1 X5\nG4 X2\nG1 Y1\n");
  // The X after G4 is the dwell time, so Y1 moves from X5 with mask 2.
  EXPECT_EQ(Texts(), (Lines{"mv1 5000,0,0,0", "dwell 2000", "mv2 5000,1000,0,0"}));
}

TEST_F(GCodeStep, WordsThatEndTheLoad) {
  for (const char* bad : {"M200", "M", "M12.1", "M-3", "G100", "G", "G5.1"}) {
    boxes_.Clear();
    const auto run = Load(std::string("G0 X1\n") + bad + " X9 M8\nG0 X2\n");
    EXPECT_TRUE(run.aborted) << bad;
    // Each bad word shows box 58 last and aborts before anything of its line, M8 included, is
    // written.
    EXPECT_EQ(boxes_.Shown().back(), 58) << bad;
    // Nothing of the bad line reaches the records.
    EXPECT_EQ(Texts(), (Lines{"mv1 1000,0,0,0 up"})) << bad;
  }
}

TEST_F(GCodeStep, UnitsPlanesAndModalCodesWithoutRecords) {
  Load("G70\nG1 X1\nG71\nG1 X1\n");
  // G70 reads X1 as 25400 µm until G71.
  EXPECT_EQ(qvtest::Moves(), (Lines{"mv1 25400,0,0,0", "mv1 1000,0,0,0"}));
  Load("G18\nG19\nG17 G18\n");
  // The last plane code on a line wins.
  EXPECT_EQ(GCodeState.plane, 1);
  Load("G64\nX1 Y1\nX2 Y2\n");
  // After G64, the axis-only lines write nothing.
  EXPECT_EQ(Texts(), Lines{});
}

TEST_F(GCodeStep, ArcCentreModeOutlivesTheLoad) {
  ParamTable[P::VARNO].value = 0;
  Load("G90.1\n");
  // The G90.1 and G91.1 setting stays in ParamTable after the load.
  EXPECT_EQ(ParamTable[P::VARNO].value, 1);
  Load("G91.1\n");
  EXPECT_EQ(ParamTable[P::VARNO].value, 0);
}

TEST_F(GCodeStep, TheLoadTakesMicrometres) {
  ParamTable[P::MA].value = 0;
  Load("G1 X1\n");
  EXPECT_EQ(ParamTable[P::MA].value, 3);
}

TEST_F(GCodeStep, SubprogramsAreDefinedAndCalled) {
  Load("G0 X5\nL3\nG98 L3\nG1 X1\n");
  // There is one call record; subprogram 3's list ends with the G1 X1 move, and the position
  // follows it.
  EXPECT_EQ(NonMoves(), (Lines{"call 3"}));
  const Lines sub = qvtest::ListTexts(SubprogramLists[3]);
  ASSERT_FALSE(sub.empty());
  EXPECT_EQ(sub.back(), "mv1 1000,0,0,0");
  EXPECT_EQ(ReaderPosition.X, 1000);
}

TEST_F(GCodeStep, WorkOffsetDataLines) {
  Load("G0 X3 Y3\nG10 L2 P1 X5 Y5\nG1 Y1\n");
  EXPECT_TRUE(boxes_.Shown().empty());
  // The line's words are consumed: X goes back to 0 with it.
  EXPECT_EQ(qvtest::Moves().back(), "mv2 0,1000,0,0");
  for (const char* bad : {"G10 P9 X5\n", "G10 P1\n", "G10 P1 G1 X5\n"}) {
    boxes_.Clear();
    const auto run = Load(std::string(bad) + "G0 Y2\n");
    // An unknown P, no axis words, or a motion code on the line shows box 45, but the load goes on
    // with the next line.
    EXPECT_EQ(boxes_.Shown(), (std::vector<int32_t>{45})) << bad;
    EXPECT_FALSE(run.aborted) << bad;
    EXPECT_EQ(Texts(), (Lines{"mv2 0,2000,0,0 up"})) << bad;
  }
}

TEST_F(GCodeStep, TheStopCarriesTheNextLine) {
  Load("G0 X1\nG0 X2\nM1\nG0 X3\n");
  // M1 is written as a stop carrying the next line number, 4.
  EXPECT_EQ(NonMoves(), (Lines{"stop@4"}));
}

}  // namespace
