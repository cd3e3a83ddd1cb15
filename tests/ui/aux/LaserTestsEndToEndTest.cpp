// The laser tests on the real road: sequencer, command channel, in-process control core in
// job-stream mode, link and simulated controller, on the manual clock.
#include <gtest/gtest.h>

#include <QDialog>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/MotionMessageBox.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/ui/aux/ErrorBoxAnswers.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/StateStackReset.h"
#include "ui/aux/FormLaserSchneidTest.h"
#include "ui/aux/FormLaserTest.h"
#include "ui/aux/LaserTests.h"
#include "ui/aux/ServiceFunctions.h"

namespace {

// One entry of the simulator's journal taken apart.
std::vector<long long> Numbers(const std::string& entry) {
  std::istringstream in(entry);
  std::string word;
  in >> word;
  std::vector<long long> out;
  long long n = 0;
  while (in >> n) out.push_back(n);
  return out;
}

class LaserTestsOnTheLink : public testing::Test {
 protected:
  void SetUp() override {
    qvtest::PrepareSimProgramFolder();
    qvtest::BackToIdle();
    const struct {
      int key;
      int32_t value;
    } params[] = {{P::TOP, 500},          {P::EINH, 0},          {P::LASERTGMIN, 2000},  {P::LASERTGMAX, 7000},
                  {P::GMX, 200000},       {P::GMY, 200000},      {P::LASERTWEG, 5000},   {P::LASERTFWEG, 3000},
                  {P::LASERTWEGY, 3000},  {P::LASERFOCUS, 100},  {P::GESLASER, 15000},   {P::LASERB0, 0},
                  {P::LASERB50, 50},      {P::LASERB100, 100},   {P::LASERMAXPWM, 100},  {P::LASERMINPWM, 0},
                  {P::GEX, 50000},        {P::GEY, 50000},       {P::LASERSTFAWEG, 2000}, {P::NUMDRPCUT, 2}};
    for (const auto& p : params) ParamTable[p.key].value = ParamTable[p.key].editValue = p.value;
    ASSERT_TRUE(qvtest::OpenSimLink(link, settings));
    // The job-stream mode wants a homed machine, as the laser commands ask for first.
    CoreHomed = 1;
    // Without the start pause before a move from standstill: "@X" reports no motion while
    // it runs, so a poll could take a free move that has not started for one made.
    CoreParamTable[CP_M2TZ].value = 0;
  }
  void TearDown() override {
    delete FormLaserTest;
    delete FormLaserSchneidTest;
    qvtest::CloseSimLink();
  }
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 200000) {
    return qvtest::SimLinkBeatUntil(done, maxBeats);
  }
  static bool Ready(int32_t state) { return SpecialFunctionState == state && LaserIdleShown; }
  static bool Ended() { return CurrentZustand != ZsSpecialFunctions && SpecialFunctionState == 0; }
  SimController& Sim() { return *link.sim; }

  // The burns in the journal: from each switch-on of the laser output to its switch-off, the
  // power last set and the fastest X or Y speed, in micrometres per second. A spindle entry
  // carries its value last, an output entry the first output byte first.
  struct Burn {
    long long power;
    double fastest;
  };
  std::vector<Burn> Burns() {
    std::vector<Burn> burns;
    bool on = false;
    long long power = 0;
    for (const std::string& e : Sim().Journal()) {
      const std::vector<long long> n = Numbers(e);
      if (e.rfind("Dreh ", 0) == 0 && n.size() >= 3) {
        power = n[2];
      } else if (e.rfind("Out ", 0) == 0 && n.size() >= 2) {
        if (n[1] != 0 && !on) burns.push_back({power, 0});
        on = n[1] != 0;
      } else if (on && e.rfind("Move ", 0) == 0 && n.size() >= 4 && n[1] > 0) {
        const double steps = static_cast<double>(std::max(std::llabs(n[2]), std::llabs(n[3])));
        burns.back().fastest = std::max(burns.back().fastest, steps * 1e6 / static_cast<double>(n[1]));
      }
    }
    return burns;
  }
  // The spindle values (the laser powers), in order.
  std::vector<long long> Powers() {
    std::vector<long long> out;
    for (const std::string& e : Sim().Journal())
      if (e.rfind("Dreh ", 0) == 0) {
        const std::vector<long long> n = Numbers(e);
        if (n.size() >= 3) out.push_back(n[2]);
      }
    return out;
  }

  SimSettings settings;
  qvtest::SimLink link;
  ProtocolCapture protocol;
  ErrorBoxAnswers answered;
  std::vector<int32_t>& errors = answered.errors;
};

TEST_F(LaserTestsOnTheLink, TheSpeedTestBurnsElevenLinesAtTheirSpeedsAndMovesFreeOutAndBack) {
  auto* w = new TFormLaserTest(nullptr);
  w->show();
  ASSERT_TRUE(BeatUntil([] { return Ready(216); }));
  const int32_t x0 = Sim().MachinePosition(0), y0 = Sim().MachinePosition(1);
  Sim().ClearJournal();
  w->BitBtnClick(w->ImageStart);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 206; }));
  ASSERT_TRUE(BeatUntil([] { return Ready(216); }));
  EXPECT_TRUE(errors.empty());
  const std::vector<Burn> burns = Burns();
  ASSERT_EQ(burns.size(), 11u);
  for (size_t k = 0; k < burns.size(); ++k) {
    EXPECT_EQ(burns[k].power, 255);
    EXPECT_NEAR(burns[k].fastest, 2000.0 + 500.0 * static_cast<double>(k), 200.0) << "line " << k + 1;
  }
  // The laser goes on at its power for each line and off after it.
  std::vector<long long> expectedPowers;
  for (int k = 0; k < 11; ++k) expectedPowers.insert(expectedPowers.end(), {255, 0});
  expectedPowers.push_back(0);
  EXPECT_EQ(Powers(), expectedPowers);
  // Each line ends where it began in X and 5 mm on in Y; then the free move.
  EXPECT_EQ(Sim().MachinePosition(0), x0 + 3000);
  EXPECT_EQ(Sim().MachinePosition(1), y0 + 11 * 5000 + 3000);
  // A stop during the next run ends it at once with the laser off.
  Sim().ClearJournal();
  w->BitBtnClick(w->ImageStart);
  ASSERT_TRUE(BeatUntil([] { return LaserLineCounter == 1 && SpecialFunctionState == 206; }));
  w->BitBtnClick(w->ImageStopRot);
  ASSERT_TRUE(BeatUntil([] { return Ready(216); }));
  EXPECT_LE(Burns().size(), 1u);
  EXPECT_EQ(Sim().OutputByte(0), 0) << "the laser output is off after the stop";
  EXPECT_EQ(Sim().Spindle(), 0) << "the laser is off after the stop";
  w->BitBtnClick(w->ImageEnde);
  ASSERT_TRUE(BeatUntil(Ended));
  EXPECT_EQ(CoreMode, 1) << "back in positioning mode";
  EXPECT_TRUE(errors.empty());
}

TEST_F(LaserTestsOnTheLink, TheGreyTestsPowersReachTheControllerInColumnOrder) {
  auto* w = new TFormLaserTest(nullptr);
  w->show();
  ASSERT_TRUE(BeatUntil([] { return Ready(216); }));
  w->vGeschwindigkeitTest2->SetInitialWert(0);
  w->vGeschwindigkeitTest2a->SetInitialWert(8);
  Sim().ClearJournal();
  w->BitBtnClick(w->ImageStartGraustufen);
  // Two columns, then a pause, which waits for the column that ends at the top.
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 232 && TestDirection == -1; }));
  w->BitBtnClick(w->ImagePauseEnabled);
  ASSERT_TRUE(BeatUntil([] { return Ready(234); }));
  EXPECT_TRUE(errors.empty());
  const std::vector<long long> powers = Powers();
  const std::vector<long long> down{255, 230, 204, 179, 153, 128, 102, 77, 51, 26, 0};
  std::vector<long long> expected = down;
  expected.push_back(0);  // off after the column
  expected.insert(expected.end(), down.rbegin(), down.rend());
  expected.push_back(0);
  expected.insert(expected.end(), down.begin(), down.end());
  expected.push_back(0);
  EXPECT_EQ(powers, expected);
  w->BitBtnClick(w->ImageEnde);
  ASSERT_TRUE(BeatUntil(Ended));
}

TEST_F(LaserTestsOnTheLink, TheCutTestRunsItsPassesAndItsEndLeavesTheCoreInPositioningMode) {
  auto* w = new TFormLaserSchneidTest(nullptr);
  w->show();
  ASSERT_TRUE(BeatUntil([] { return Ready(254); }));
  EXPECT_EQ(CoreMode, 2);
  const int32_t y0 = Sim().MachinePosition(1), x0 = Sim().MachinePosition(0);
  Sim().ClearJournal();
  w->BitBtnClick(w->ImageStart);
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 244; }));
  ASSERT_TRUE(BeatUntil([] { return Ready(254); }));
  EXPECT_TRUE(errors.empty());
  const std::vector<Burn> burns = Burns();
  ASSERT_EQ(burns.size(), 11u);
  for (size_t k = 0; k < burns.size(); ++k)
    EXPECT_NEAR(burns[k].fastest, 7000.0 - 500.0 * static_cast<double>(k), 200.0) << "cut " << k + 1;
  // Two passes a cut: out and back, then 2 mm on to the next; the free move at the end.
  EXPECT_EQ(Sim().MachinePosition(1), y0 + 3000);
  EXPECT_EQ(Sim().MachinePosition(0), x0 + 11 * 2000 + 3000);
  w->BitBtnClick(w->ImageEnde);
  ASSERT_TRUE(BeatUntil(Ended));
  EXPECT_EQ(CoreMode, 1);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
