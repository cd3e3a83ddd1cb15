// The laser speed, grey-level and cut tests' command lines, halts and time-out, worked
// through their windows against a played controller.
#include "ui/aux/LaserTests.h"

#include <algorithm>

#include "operations/ToolChange.h"
#include "tests/ui/aux/LaserTestFixture.h"
#include "ui/aux/LaserDialogParts.h"

namespace {

using LaserTests = LaserTestFixture;

// The speed test sends eleven G99 speeds from LASERTGMIN 10000 up in steps of 10000 to LASERTGMAX
// 110000. It disables the panel while running and offers accept once it is ready in 216 again.
TEST_F(LaserTests, SpeedTestBurnsElevenMeandersAtSteppedSpeedsThenMovesFree) {
  TFormLaserTest& w = OpenEngraving();
  const size_t from = Mark();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 206; }, 100));
  EXPECT_FALSE(w.ImageStopRot->isHidden()) << "the running look offers stop";
  EXPECT_FALSE(w.PanelTest1->isEnabled());
  ASSERT_TRUE(ReadyIn(216));
  std::vector<std::string> speeds = Starting("G99,", from);
  std::vector<std::string> expected;
  for (int k = 0; k < 11; ++k) expected.push_back("G99," + std::to_string(10000 + k * 10000) + "\r");
  EXPECT_EQ(speeds, expected);
  // A focus of 0.1 mm: four passes 100 um apart, then 4700 um on to the next line.
  const std::vector<std::string> all = SentSince(from);
  // The first line begins at D255. Four passes of LASERTWEG 20000 alternate in X with three 100 um
  // focus steps between them. V97,y4700 then makes the line spacing 300 + 4700 = 5000, the
  // fixture's LASERTWEGY.
  const auto first = std::find(all.begin(), all.end(), "D255\r");
  ASSERT_NE(first, all.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 13),
            Lines({"D255", "A17", "G99,10000", "V99,x20000", "V99,y100", "V99,x-20000", "V99,y100", "V99,x20000",
                   "V99,y100", "V99,x-20000", "A00", "D0", "V97,y4700"}));
  // 60000 is GEY, the smaller of the fixture's GEX 80000 and GEY 60000.
  EXPECT_EQ(all.front(), "G97,60000\r") << "the slower rapid speed";
  EXPECT_EQ(Starting("V97,x", from), Lines({"V97,x5000,y5000"}));
  EXPECT_TRUE(protocol.Has("GesTest Linie 11"));
  EXPECT_FALSE(protocol.Has("GesTest Linie 12"));
  EXPECT_FALSE(w.ImageUebernehmen->isHidden()) << "a run was started: accept is offered";
}

// A maximum of 50 % gives 127, so 255 × 50 / 100 = 127.5 is rounded down here.
TEST_F(LaserTests, PowerFollowsTheHighestPercentage) {
  for (const auto [percent, power] : {std::pair{100, 255}, {50, 127}, {0, 0}}) {
    ParamTable[P::LASERMAXPWM].value = percent;
    EXPECT_EQ(LaserPowerFromMaximum(), power) << percent;
  }
}

// With white 0, grey 50 and black 100, the output is the grey value scaled to 255: 25 gives 63.75,
// sent as 64, and 50 gives 127.5, sent as 128. Each call logs its wanted value and its result.
TEST_F(LaserTests, GreyValuesMapThroughWhiteGreyAndBlack) {
  TFormLaserTest& w = OpenEngraving();
  w.vWeiss->SetInitialWert(0);
  w.vGrau->SetInitialWert(50);
  w.vSchwarz->SetInitialWert(100);
  for (const auto [n, d] : {std::pair{0, 0}, {50, 128}, {100, 255}, {25, 64}}) {
    EXPECT_EQ(LaserGreyToOutput(n), d) << n;
    EXPECT_TRUE(protocol.Has("Soll == " + std::to_string(n) + " - Ergebnis == D" + std::to_string(d)));
  }
  // A grey setting off the middle bends the two halves apart.
  w.vWeiss->SetInitialWert(10);
  w.vGrau->SetInitialWert(30);
  w.vSchwarz->SetInitialWert(90);
  EXPECT_EQ(LaserGreyToOutput(25), 51);   // 10 + 25 x 20 / 50 = 20 %
  EXPECT_EQ(LaserGreyToOutput(75), 153);  // 30 + 25 x 60 / 50 = 60 %
}

class GreyColumns : public LaserTestFixture {
 protected:
  void StartGrey(TFormLaserTest& w) {
    w.vGeschwindigkeitTest2->SetInitialWert(0);
    w.vGeschwindigkeitTest2a->SetInitialWert(50);
    w.BitBtnClick(w.ImageStartGraustufen);
  }
  // The grey values of each column sent from index from on.
  std::vector<std::vector<int>> Columns(size_t from) const {
    std::vector<std::vector<int>> columns(1);
    for (const std::string& l : SentSince(from)) {
      // A down column's own last value is D0 as well, so only a D0 arriving after eleven values is
      // taken as the switch-off that opens the next column.
      if (l == "D0\r" && columns.back().size() == 11) {
        columns.emplace_back();  // the switch-off after a column
        continue;
      }
      if (l.rfind("D", 0) == 0 && columns.back().size() < 11) columns.back().push_back(std::atoi(l.c_str() + 1));
    }
    if (columns.back().empty()) columns.pop_back();
    return columns;
  }
  // A column counts as done once that many lines starting with V97,x100 have been sent since from.
  bool ColumnsDone(size_t from, size_t n) const { return Starting("V97,x100", from).size() >= n; }
  // The eleven powers run from 100 % to 0 % of 255 in steps of 10 %, rounded: 90 % is 229.5, sent
  // as 230. The up list is the same list reversed.
  const std::vector<int> down{255, 230, 204, 179, 153, 128, 102, 77, 51, 26, 0};
  const std::vector<int> up{0, 26, 51, 77, 102, 128, 153, 179, 204, 230, 255};
};

// Columns alternate down, up, down. Move 0 goes to the start point and moves 1 to 11 belong to the
// first column, so move 12 is the second column's first step, reversed; 23 moves cover two
// columns.
TEST_F(GreyColumns, AlternateDirectionFocusApartUntilHalted) {
  TFormLaserTest& w = OpenEngraving();
  const size_t from = Mark();
  StartGrey(w);
  ASSERT_TRUE(BeatUntil([&] { return ColumnsDone(from, 3); }, 4000));
  const std::vector<std::vector<int>> columns = Columns(from);
  ASSERT_GE(columns.size(), 3u);
  EXPECT_EQ(columns[0], down);
  EXPECT_EQ(columns[1], up);
  EXPECT_EQ(columns[2], down);
  const std::vector<std::string> moves = Starting("V99,", from);
  ASSERT_GE(moves.size(), 23u);
  EXPECT_EQ(moves[0], "V99,X0,Y0\r") << "the first column starts where the test was prepared";
  EXPECT_EQ(moves[1], "V99,y5000\r");
  EXPECT_EQ(moves[12], "V99,y-5000\r");
  EXPECT_TRUE(protocol.Has("Weiss == 0 Grau == 50 Schwarz == 100"));
  // The first G99 carries the fixture's LASERTGMAX of 110000; only the second carries the grey
  // speed.
  EXPECT_EQ(Starting("G99,", from).front(), "G99,110000\r");
  EXPECT_EQ(Starting("G99,", from)[1], "G99,50000\r") << "the grey speed of its own field";
}

// After the stop only "@B" is sent before the answers come. The run then waits ready in state 234,
// and a restart burns a full down column first.
TEST_F(GreyColumns, AStopRestartsAtFullPowerAPauseWaitsForAColumnEndingAtTheTop) {
  TFormLaserTest& w = OpenEngraving();
  size_t from = Mark();
  StartGrey(w);
  // Halted during the second column, which runs upwards to 100 %.
  ASSERT_TRUE(BeatUntil([&] { return ColumnsDone(from, 2); }, 4000));
  const size_t stopAt = Mark();
  w.BitBtnClick(w.ImageStopRot);
  AnswerSentLines();
  EXPECT_EQ(SentSince(stopAt), Lines({"@B"})) << "the stop brakes at once";
  ASSERT_TRUE(ReadyIn(234));
  EXPECT_TRUE(protocol.Has("Stop Graustufentest"));
  from = Mark();
  w.BitBtnClick(w.ImageStartGraustufen);
  ASSERT_TRUE(BeatUntil([&] { return ColumnsDone(from, 1); }, 4000));
  EXPECT_EQ(Columns(from).front(), down);
  // A pause asked for during a column that ends at the bottom burns one more column.
  ASSERT_TRUE(BeatUntil([&] { return SpecialFunctionState == 232 && TestDirection == -1; }, 4000));
  const size_t pauseAt = Mark();
  w.BitBtnClick(w.ImagePauseEnabled);
  EXPECT_EQ(TestHaltMode, 2);
  ASSERT_TRUE(ReadyIn(234));
  EXPECT_EQ(Columns(pauseAt).size(), 2u) << "the column under way and the one that ends at the top";
  EXPECT_EQ(Starting("V97,x5000,y5000", pauseAt).size(), 1u);
  EXPECT_TRUE(protocol.Has("Freifahren Graustufentest"));
}

TEST_F(LaserTests, PauseFinishesTheLineMovesFreeAndTheNextStartGoesBackAndOn) {
  TFormLaserTest& w = OpenEngraving();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return LaserLineCounter == 3 && SpecialFunctionState == 214; }, 4000));
  size_t from = Mark();
  w.BitBtnClick(w.ImagePauseEnabled);
  EXPECT_FALSE(w.ImagePauseRot->isHidden());
  ASSERT_TRUE(ReadyIn(216));
  EXPECT_EQ(Starting("G99,", from), Lines({"G99,30000"})) << "the line under way is finished, no further one";
  EXPECT_EQ(Starting("V97,x", from), Lines({"V97,x5000,y5000"}));
  EXPECT_EQ(Starting("V99,", from).back(), "V99,x-20000\r") << "the line was finished";
  from = Mark();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 206; }, 200));
  const std::vector<std::string> after = SentSince(from);
  ASSERT_GE(after.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 5),
            Lines({"G97,60000", "V97,x-5000,y-5000", "D255", "A17", "G99,40000"}));
}

TEST_F(LaserTests, StopBreaksAtOnceSwitchesTheLaserOffAndStartsAgainFromTheFirstLine) {
  TFormLaserTest& w = OpenEngraving();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return LaserLineCounter == 2 && SpecialFunctionState == 206; }, 4000));
  size_t from = Mark();
  // The "@X10" answer means the stop meets a line still under way. The last line sent is then
  // "@B", and A00 and D0 switch the laser off after it.
  answers["@X\r"] = "@X10\r";  // still burning when the stop comes
  Beat();
  w.BitBtnClick(w.ImageStopRot);
  AnswerSentLines();
  ASSERT_FALSE(SentSince(from).empty());
  EXPECT_EQ(SentSince(from).back(), "@B\r");
  // Reporting no motion again lets the window settle ready in 216.
  answers["@X\r"] = "@X00\r";
  ASSERT_TRUE(ReadyIn(216));
  const std::vector<std::string> after = SentSince(from), off = Lines({"A00", "D0"});
  EXPECT_NE(std::search(after.begin(), after.end(), off.begin(), off.end()), after.end());
  EXPECT_EQ(Starting("G99,", from), std::vector<std::string>{});
  EXPECT_EQ(Starting("V97,x", from), std::vector<std::string>{}) << "a stop makes no free move";
  from = Mark();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 206; }, 200));
  EXPECT_EQ(Starting("G99,", from), Lines({"G99,10000"}));
}

// An empty "@X" answer leaves the poll unanswered, and within 400 beats the run ends with error
// 100 and shows the enabled end picture. Closing then leaves state 0 and sends nothing over twenty
// beats.
TEST_F(LaserTests, ASilentControllerEndsTheBurnWithError100AndLeavesTheWindowClosable) {
  TFormLaserTest& w = OpenEngraving();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return LaserLineCounter == 2 && SpecialFunctionState == 206; }, 4000));
  answers["@X\r"] = "";
  ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 400));
  EXPECT_EQ(errors, std::vector<int32_t>{100});
  EXPECT_FALSE(w.ImageEnde->isHidden());
  EXPECT_TRUE(w.ImageEndeDisabled->isHidden());
  const size_t from = Mark();
  w.BitBtnClick(w.ImageEnde);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(SpecialFunctionState, 0) << "no request is left for the next special function";
  for (int i = 0; i < 20; ++i) Beat();
  EXPECT_EQ(SentSince(from), std::vector<std::string>{});
}

// Ending the idle window sends only "@M1" and logs the end.
TEST_F(LaserTests, EndReturnsToPositioningModeAndLeavesTheSequencer) {
  TFormLaserTest& w = OpenEngraving();
  const size_t from = Mark();
  w.BitBtnClick(w.ImageEnde);
  ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 50));
  EXPECT_EQ(SentSince(from), Lines({"@M1"}));
  EXPECT_TRUE(protocol.Has("Lasertest Ende"));
}

class CutTests : public LaserTestFixture {};

// Cuts run from LASERTGMAX 110000 down in steps of 10000. Each cut is NUMDRPCUT 3 passes of
// LASERTWEG 20000 alternating in Y, then laser off and an X step of LASERSTFAWEG 1000, giving 11 ×
// 3 = 33 V99 lines.
TEST_F(CutTests, ElevenCutsFromTheHighestSpeedDownEachWithItsPasses) {
  TFormLaserSchneidTest& w = OpenCut();
  const size_t from = Mark();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(ReadyIn(254));
  std::vector<std::string> expected;
  for (int k = 0; k < 11; ++k) expected.push_back("G99," + std::to_string(110000 - k * 10000) + "\r");
  EXPECT_EQ(Starting("G99,", from), expected);
  const std::vector<std::string> all = SentSince(from);
  const auto first = std::find(all.begin(), all.end(), "D255\r");
  ASSERT_NE(first, all.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 9),
            Lines({"D255", "A17", "G99,110000", "V99,y20000", "V99,y-20000", "V99,y20000", "A00", "D0", "V97,x1000"}));
  EXPECT_EQ(Starting("V99,", from).size(), 33u);
  EXPECT_EQ(Starting("V97,x5000", from), Lines({"V97,x5000,y5000"}));
  EXPECT_FALSE(w.ImageUebernehmen->isHidden());
  // A second start runs all eleven cuts again, after moving back.
  const size_t again = Mark();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(ReadyIn(254));
  // A second start first returns at rapid speed by -5000 in both axes.
  EXPECT_EQ(SentSince(again).front(), "G97,60000\r");
  EXPECT_EQ(SentSince(again)[1], "V97,x-5000,y-5000\r");
  EXPECT_EQ(Starting("G99,", again).size(), 11u);
}

// With EINH 1 the 110000 um/s maximum shows as 110 mm/s × 60 = 6600 mm/min. The controller still
// gets 110000 and the 20000 length.
TEST_F(CutTests, SpeedsAndLengthsInTheDisplayUnitAreConverted) {
  for (int key : {P::EINH}) ParamTable[key].value = ParamTable[key].editValue = 1;  // mm and mm/min
  TFormLaserSchneidTest& w = OpenCut();
  EXPECT_DOUBLE_EQ(FieldNumber(w.vTestGMax), 6600.0);
  const size_t from = Mark();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return LaserLineCounter == 1 && SpecialFunctionState == 244; }, 400));
  EXPECT_EQ(Starting("G99,", from), Lines({"G99,110000"}));
  EXPECT_EQ(Starting("V99,", from).front(), "V99,y20000\r");
}

// 99 passes are held to kLaserMostPasses, and the first cut sends exactly that many V99 lines and
// one step.
TEST_F(CutTests, PassesAreHeldToTheRangeTheCommandListHolds) {
  TFormLaserSchneidTest& w = OpenCut();
  w.vAnzahlFahrtProSchnitt->SetInitialWert(99);
  EXPECT_EQ(LaserFieldInteger(w.vAnzahlFahrtProSchnitt), kLaserMostPasses);
  const size_t from = Mark();
  w.BitBtnClick(w.ImageStart);
  ASSERT_TRUE(BeatUntil([] { return LaserLineCounter == 1 && SpecialFunctionState == 244; }, 400));
  EXPECT_EQ(Starting("V99,", from).size(), static_cast<size_t>(kLaserMostPasses));
  EXPECT_EQ(Starting("V97,x1000", from).size(), 1u) << "the cut's list closes with its step";
}

TEST_F(CutTests, EndReturnsToPositioningMode) {
  TFormLaserSchneidTest& w = OpenCut();
  answers["@X\r"] = "@X00\r";
  const size_t from = Mark();
  w.BitBtnClick(w.ImageEnde);
  ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 50));
  EXPECT_EQ(SentSince(from), Lines({"@M1"}));
}

// With KLHOEHENERM and MCL set but UL 0, zeroing Z stays among the special functions in state 261.
// With UL also 1 it enters ZsToolChange with ToolCommand 2.
TEST_F(CutTests, ZeroZAsksTheToolChangeToMeasureOnlyWithAllThreeSwitches) {
  TFormLaserSchneidTest& w = OpenCut();
  ParamTable[P::KLHOEHENERM].value = 1;
  ParamTable[P::MCL].value = 1;
  ParamTable[P::UL].value = 0;
  w.BitBtnClick(w.bMainNullenZ);
  Beat();
  EXPECT_EQ(SpecialFunctionState, 261);
  EXPECT_EQ(CurrentZustand, ZsSpecialFunctions);
  ParamTable[P::UL].value = 1;
  w.BitBtnClick(w.bMainNullenZ);
  RunSpecialFunctions();
  EXPECT_EQ(CurrentZustand, ZsToolChange);
  EXPECT_EQ(ToolCommand, 2);
}

}  // namespace
