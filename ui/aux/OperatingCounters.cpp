/*
 * Keeps the operating counters in two arrays: totals, restored from and written back to the
 * program store and its mirror, and session counters that start at zero. AccumulateBDZ is fed
 * elapsed milliseconds each step, building millisecond remainders and counting output starts as
 * off-to-on edges; FoldBDZSeconds then moves whole seconds into both arrays. ReconcileBDZ has to
 * run first: until it sets CountersLoaded, folding and storing do nothing, so earlier time waits
 * in the accumulators. Start counts already taken before loading survive, since reconciliation
 * keeps the largest value.
 */
#include "ui/aux/OperatingCounters.h"

#include <algorithm>
#include <cstdio>

#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "run/JobRun.h"
#include "settings/CounterMirror.h"
#include "settings/RegistryValues.h"
#include "ui/aux/BdzJobReset.h"
#include "ui/main/Quorvex.h"

uint32_t SpindleMs = 0, CoolantMs = 0, DosingMs = 0, MachineMs = 0, ProgramMs = 0;
uint8_t CountersLoaded = 0;

namespace {

// Only the first eight totals are read back from the stores, while StoreBDZ writes all ten.
constexpr int32_t kTotalFirst = 900, kTotalCount = 10;
constexpr int32_t kSessionFirst = 1900, kSessionCount = 8;
constexpr int32_t kStoredCount = 8;  // 900..907 are restored at start

// SpindleStarts + output gives 5, 6 and 7 for the outputs 0, 1 and 2, so the start counters follow
// the spindle, coolant, dosing order of AccumulateBDZ.
enum : int { Program = 0, Machine = 1, Spindle = 2, Coolant = 3, Dosing = 4, SpindleStarts = 5, JobRuns = 8, LastRunTime = 9 };

// The last-run-time slot starts at -1, no run yet; ReconcileBDZ never touches slots 8 and 9.
int32_t totals[kTotalCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
int32_t session[kSessionCount] = {};
// Each output was seen on at the previous accumulation.
bool seenOn[3] = {false, false, false};

bool IsTotal(int32_t id) { return id >= kTotalFirst && id < kTotalFirst + kTotalCount; }
bool IsSession(int32_t id) { return id >= kSessionFirst && id < kSessionFirst + kSessionCount; }

// Time is added on every call that sees the output on, but a start only on the first such call
// after it was off; on, on, off, on counts two starts.
void AddOutput(int output, uint8_t on, uint32_t elapsedMs, uint32_t& accumulator) {
  if (!on) {
    seenOn[output] = false;
    return;
  }
  accumulator += elapsedMs;
  if (seenOn[output]) return;
  ++session[SpindleStarts + output];
  ++totals[SpindleStarts + output];
  seenOn[output] = true;
}

// 2500 ms adds 2 to both arrays and leaves 500 for the next fold.
void Fold(uint32_t& accumulator, int counter) {
  const auto whole = static_cast<int32_t>(accumulator / 1000);
  session[counter] += whole;
  totals[counter] += whole;
  accumulator %= 1000;
}

// A stored counter that is missing or unreadable counts 0; so does a negative one, which no
// running counter can have.
int32_t Stored(int32_t value) { return value < 0 ? 0 : value; }

}  // namespace

int32_t GetBDZ(int32_t id) {
  if (IsTotal(id)) return totals[id - kTotalFirst];
  if (IsSession(id)) return session[id - kSessionFirst];
  return 0;
}

// The run count and last run time (908, 909) are kept by AccumulateBDZ alone.
void SetBDZ(int32_t id, int32_t value) {
  if (id >= kTotalFirst && id < kTotalFirst + kStoredCount) totals[id - kTotalFirst] = value;
}

void AccumulateBDZ(uint32_t elapsedMs) {
  AddOutput(0, Output242On, elapsedMs, SpindleMs);
  AddOutput(1, Output243On, elapsedMs, CoolantMs);
  AddOutput(2, Output244On, elapsedMs, DosingMs);
  if (AxesMoving) MachineMs += elapsedMs;
  ProgramMs += elapsedMs;
  // A reset takes priority: the run count is cleared and the last run time goes back to none.
  if (BDZJobReset) {
    // A run end flagged in the same step is counted at the next one.
    totals[JobRuns] = 0;
    totals[LastRunTime] = -1;
    BDZJobReset = 0;
    return;
  }
  // The flag is cleared before counting, so each run end adds one; a job time of zero or less
  // leaves the previous last run time.
  if (BDZJobFinished) {
    BDZJobFinished = 0;
    ++totals[JobRuns];
    if (Quorvex && Quorvex->JobTimeSeconds > 0) totals[LastRunTime] = Quorvex->JobTimeSeconds;
  }
}

// Before loading, the milliseconds keep growing and are folded on the first call after
// ReconcileBDZ.
void FoldBDZSeconds() {
  if (!CountersLoaded) return;
  Fold(SpindleMs, Spindle);
  Fold(CoolantMs, Coolant);
  Fold(DosingMs, Dosing);
  Fold(MachineMs, Machine);
  Fold(ProgramMs, Program);
}

void StoreBDZ() {
  if (!CountersLoaded) return;
  for (int32_t id = kTotalFirst; id < kTotalFirst + kTotalCount; ++id) {
    const auto value = static_cast<RegValueId>(id);
    RegWriteValue(value, 0, totals[id - kTotalFirst], nullptr);
    WriteCounterMirror(value, totals[id - kTotalFirst]);
  }
}

// A failed read counts 0 in either store; e.g. store 120, mirror 118, running 3 gives 120, and the
// protocol line names both values.
void ReconcileBDZ() {
  for (int32_t id = kTotalFirst; id < kTotalFirst + kStoredCount; ++id) {
    int32_t a = 0, b = 0;
    if (!RegReadValue(static_cast<RegValueId>(id), nullptr, &a, static_cast<char*>(nullptr), 0)) a = 0;
    if (!ReadCounterMirror(static_cast<RegValueId>(id), &b)) b = 0;
    char line[96];
    if (a == b)
      std::snprintf(line, sizeof line, "BDZ %d : %d", id, a);
    else
      std::snprintf(line, sizeof line, "Fehler bei BDZ %d : %d , %d", id, b, a);
    // Starts already counted in this session are kept when the stores hold fewer.
    SetBDZ(id, std::max({Stored(a), Stored(b), GetBDZ(id)}));
    ProtocolLine(line);
  }
  // Set last, so StoreBDZ cannot write totals to the stores before they hold the reconciled
  // values.
  CountersLoaded = 1;
}
