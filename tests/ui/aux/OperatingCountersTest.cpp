/*
 * Exercises the operating counters without the link. AccumulateBDZ samples the three outputs and
 * adds milliseconds, FoldBDZSeconds turns whole seconds into the time totals and their 19xx twins,
 * ReconcileBDZ loads the larger of registry and mirror, and StoreBDZ writes both. Accumulating may
 * start before loading, but folding and storing do nothing until ReconcileBDZ has run, and counts
 * seen before loading are kept when the stores hold less. Run ends and job loads reach 908 and 909
 * through the BDZJobFinished and BDZJobReset flags, which AccumulateBDZ clears once handled.
 */
#include "ui/aux/OperatingCounters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "run/JobRun.h"
#include "settings/CounterMirror.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/aux/BdzJobReset.h"
#include "ui/main/Quorvex.h"
#include "app/ThreadedTimer.h"

namespace {

// -99 marks a failed read, a value no counter takes in these tests.
int32_t Stored(int32_t id) {
  int32_t v = -99;
  return RegReadValue(static_cast<RegValueId>(id), nullptr, &v, static_cast<char*>(nullptr), 0) ? v : -99;
}
int32_t Mirrored(int32_t id) {
  int32_t v = -99;
  return ReadCounterMirror(static_cast<RegValueId>(id), &v) ? v : -99;
}
// Writes the registry only, leaving the mirror as it is.
void Store(int32_t id, int32_t value) { RegWriteValue(static_cast<RegValueId>(id), 0, value, nullptr); }

class OperatingCounters : public testing::Test {
 protected:
  ProtocolCapture protocol;
};

TEST_F(OperatingCounters, StartsAreCountedOncePerRisingEdgeAtTheSampling) {
  uint8_t* const outputs[3] = {&Output242On, &Output243On, &Output244On};
  // An output switched off and on again between two samplings is on at both: no new start.
  const struct {
    uint8_t on;
    int32_t starts;
  } steps[] = {{0, 0}, {1, 1}, {1, 1}, {0, 1}, {1, 2}, {1, 2}, {0, 2}, {0, 2}, {1, 3}};
  for (int output = 0; output < 3; ++output) {
    SCOPED_TRACE(output);
    for (size_t i = 0; i < std::size(steps); ++i) {
      *outputs[output] = steps[i].on;
      AccumulateBDZ(100);
      EXPECT_EQ(GetBDZ(905 + output), steps[i].starts) << i;
      EXPECT_EQ(GetBDZ(1905 + output), steps[i].starts) << i;
    }
    *outputs[output] = 0;
    AccumulateBDZ(100);
  }
  // Each output counted only its own starts and its own on-time.
  EXPECT_EQ(SpindleMs, 500u);
  EXPECT_EQ(CoolantMs, 500u);
  EXPECT_EQ(DosingMs, 500u);
}

TEST_F(OperatingCounters, TimeGatheredBeforeLoadingIsFoldedAtTheFirstFoldAfterIt) {
  Output242On = 1;
  AxesMoving = 1;
  // 35 samples of 101 ms give 3535 ms each for spindle, machine and program time.
  for (int i = 0; i < 35; ++i) AccumulateBDZ(101);
  AxesMoving = 0;
  EXPECT_EQ(GetBDZ(1905), 1);
  EXPECT_EQ(SpindleMs, 3535u);
  EXPECT_EQ(MachineMs, 3535u);
  EXPECT_EQ(ProgramMs, 3535u);
  FoldBDZSeconds();  // not loaded yet: nothing moves
  EXPECT_EQ(SpindleMs, 3535u);
  EXPECT_EQ(GetBDZ(902), 0);

  ReconcileBDZ();
  // MachineMs is set to 2500 so that machine time folds differently: 2 seconds with 500 ms left.
  MachineMs = 2500;
  FoldBDZSeconds();
  // 3535 ms folds into 3 spindle seconds with 535 ms left, and program time folds the same way.
  EXPECT_EQ(GetBDZ(902), 3);
  EXPECT_EQ(GetBDZ(1902), 3);
  EXPECT_EQ(SpindleMs, 535u);
  EXPECT_EQ(GetBDZ(901), 2);
  EXPECT_EQ(GetBDZ(1901), 2);
  EXPECT_EQ(MachineMs, 500u);
  EXPECT_EQ(GetBDZ(900), 3);
  EXPECT_EQ(ProgramMs, 535u);
  // The remainder carries: 465 more milliseconds make the fourth spindle second.
  AccumulateBDZ(465);
  FoldBDZSeconds();
  EXPECT_EQ(GetBDZ(902), 4);
  EXPECT_EQ(SpindleMs, 0u);
}

TEST_F(OperatingCounters, JobLoadsAndRunEndsAreCountedStepByStep) {
  TQuorvex classic;
  // The system timer is stopped so that only the explicit AccumulateBDZ calls take samples.
  classic.SystemTimer->SetEnabled(false);
  const struct {
    int32_t reset;
    uint8_t finished;
    int32_t jobSeconds;
    int32_t runs, lastRun;  // 908 and 909 after the step
  } steps[] = {
      {0, 0, 0, 0, -1},    // nothing yet
      {0, 1, 42, 1, 42},   // a run ends after 42 s
      {0, 1, 0, 2, 42},    // a run end without stopwatch time keeps the last time
      {1, 1, 50, 0, -1},   // a job load and a run end in one step: the load first
      {0, 0, 50, 1, 50},   // the run is counted a step later
      {0, 0, 60, 1, 50},   // nothing flagged: nothing changes
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    BDZJobReset = steps[i].reset;
    // BDZJobFinished is only ever set here. It stays pending until a run is counted, which is why
    // step 4 still counts step 3's run end, with 50 s.
    if (steps[i].finished) BDZJobFinished = 1;
    classic.JobTimeSeconds = steps[i].jobSeconds;
    AccumulateBDZ(100);
    EXPECT_EQ(GetBDZ(908), steps[i].runs) << i;
    EXPECT_EQ(GetBDZ(909), steps[i].lastRun) << i;
    EXPECT_EQ(BDZJobReset, 0) << i;
  }
  EXPECT_EQ(BDZJobFinished, 0);
}

TEST_F(OperatingCounters, OnlyTheirOwnIdsAreReadAndOnlyTheStoredTotalsAreSet) {
  const struct {
    int32_t id;
    bool settable;
  } ids[] = {{899, false}, {900, true}, {904, true}, {907, true}, {908, false}, {909, false}, {910, false},
             {950, false}, {1899, false}, {1900, false}, {1907, false}, {1908, false}, {-900, false}};
  for (const auto& c : ids) {
    SCOPED_TRACE(c.id);
    const int32_t before = GetBDZ(c.id);
    SetBDZ(c.id, 1234);
    EXPECT_EQ(GetBDZ(c.id), c.settable ? 1234 : before);
  }
  EXPECT_EQ(GetBDZ(950), 0);
  EXPECT_EQ(GetBDZ(909), -1);
}

TEST_F(OperatingCounters, NothingIsStoredBeforeTheCountersAreLoaded) {
  SetBDZ(900, 77);
  StoreBDZ();
  // Before ReconcileBDZ, nothing reaches either store.
  for (int32_t id = 900; id <= 907; ++id) {
    EXPECT_EQ(Stored(id), -99) << id;
    EXPECT_EQ(Mirrored(id), -99) << id;
  }
  ReconcileBDZ();
  SetBDZ(901, 5);
  StoreBDZ();
  // The 77 set before loading survives reconciling against empty stores and is then stored.
  EXPECT_EQ(Stored(900), 77);
  EXPECT_EQ(Mirrored(900), 77);
  EXPECT_EQ(Stored(901), 5);
  EXPECT_EQ(Mirrored(901), 5);
}

TEST_F(OperatingCounters, ReconcilingTakesTheLargerStoreAndTracesEveryCounter) {
  Store(900, 1200);
  WriteCounterMirror(RegValueId::TOpTime, 1500);
  Store(901, 300);
  WriteCounterMirror(RegValueId::TMaTime, 300);
  Store(902, 700);  // the mirror lacks it
  WriteCounterMirror(RegValueId::TKuTime, 40);  // the program store lacks it
  Store(904, -5);  // a value no counter can have
  WriteCounterMirror(RegValueId::TDoTime, -8);
  ReconcileBDZ();
  EXPECT_EQ(CountersLoaded, 1);
  const struct {
    int32_t id, value;
    const char* line;
  } expected[] = {
      {900, 1500, "Fehler bei BDZ 900 : 1500 , 1200"}, {901, 300, "BDZ 901 : 300"},
      {902, 700, "Fehler bei BDZ 902 : 0 , 700"},      {903, 40, "Fehler bei BDZ 903 : 40 , 0"},
      {904, 0, "Fehler bei BDZ 904 : -8 , -5"},        {905, 0, "BDZ 905 : 0"},
      {906, 0, "BDZ 906 : 0"},                          {907, 0, "BDZ 907 : 0"},
  };
  std::vector<std::string> lines;
  for (const std::string& t : protocol.Texts())
    if (t.find("BDZ") != std::string::npos) lines.push_back(t);
  // One line per counter, 900 to 907, in that order.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(GetBDZ(expected[i].id), expected[i].value) << expected[i].id;
    EXPECT_EQ(lines[i], expected[i].line);
  }
}

TEST_F(OperatingCounters, EmptyStoresStartEveryTotalAtZeroAndAreFilledWithinASecond) {
  ReconcileBDZ();
  for (int32_t id = 900; id <= 907; ++id) {
    EXPECT_EQ(GetBDZ(id), 0);
    EXPECT_TRUE(protocol.Has("BDZ " + std::to_string(id) + " : 0"));
  }
  StoreBDZ();
  for (int32_t id = 900; id <= 907; ++id) EXPECT_EQ(Mirrored(id), 0) << id;
  EXPECT_EQ(Stored(909), -99) << "909 is written, never read back";
}

TEST_F(OperatingCounters, StartsSeenBeforeLoadingAreNotLostToLowerStores) {
  Output242On = 1;
  AccumulateBDZ(100);
  Output242On = 0;
  Store(906, 9);
  WriteCounterMirror(RegValueId::TKuSt, 9);
  ReconcileBDZ();
  // The start counted before loading beats the stores' 0. 906 takes the stored 9, but its twin
  // 1906 stays 0 because reconciling does not copy the stores into it.
  EXPECT_EQ(GetBDZ(905), 1);
  EXPECT_EQ(GetBDZ(1905), 1);
  EXPECT_EQ(GetBDZ(906), 9);
  EXPECT_EQ(GetBDZ(1906), 0);
}

}  // namespace
