/*
 * Keeps the five operating counters in the settings store and holds output switch-ons in memory
 * until their counter is next accessed. AccessOperatingCounter reads a stored counter, adds what
 * is pending, applies the mode and writes the result back. While BSZ bit 2 (value 4) is set, each
 * access of counters 0..3 first adds the seconds passed since the last access to counter 2.
 * SetOutputByteCounted and CountOutputByteSwitchOns feed the pending switch-ons, and
 * ClearOperatingCounterPending drops them.
 */
#include "core/engine/OperatingCounters.h"

#include <string>

#include "core/engine/CoreClock.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/SignalMap.h"
#include "platform/SettingsStore.h"

namespace {
// Switch-ons of outputs 242 and 243 not yet written to the store.
int32_t pending[2] = {0, 0};
// Core-clock second at the last time update; 0 until the first one.
int32_t lastSeconds = 0;

const char* ValueName(int counter) {
  static const char* const names[] = {"WVELKORBSZ1", "WVELKORBSZ2", "WVELKORBSZ3", "WVELKORBSZ4",
                                      "WVELKORBSZ5"};
  // The counter must be 0..4; each caller checks this before calling.
  return names[counter];
}

// A missing, unreadable or negative value counts as 0, as the program's own reads take it.
int32_t ReadCounter(int counter) {
  const std::string key = OperatingCounterKey();
  // Without a key, reads give 0 and writes are skipped.
  if (key.empty()) return 0;
  const auto v = store::ReadDword(key, ValueName(counter));
  return v && *v >= 0 ? *v : 0;
}

void WriteCounter(int counter, int32_t value) {
  const std::string key = OperatingCounterKey();
  if (!key.empty()) store::WriteDword(key, ValueName(counter), value);
}
}  // namespace

void AccessOperatingCounter(int mode, int counter, int32_t& value) {
  if (counter < 0 || counter > 4) return;
  if (counter == 4) {
    value = ReadCounter(4);
    return;
  }
  const int32_t bsz = CoreParamValue(CP_BSZ);
  if (bsz == 0) {
    if (mode == 2) value = 0;
    return;
  }
  if (bsz & 4) {
    const int32_t seconds = CoreClockMs() / 1000;
    // The core clock starts again at 0 when the core restarts its parameters: then the
    // seconds since that restart are what has passed, never a negative amount.
    const int32_t passed = seconds >= lastSeconds ? seconds - lastSeconds : seconds;
    lastSeconds = seconds;
    // Example: lastSeconds 100 and a clock at 130000 ms give 30 passed seconds added to the stored
    // sum.
    int32_t sum = ReadCounter(2) + passed;
    if (counter == 2) {
      // Mode 0 replaces the sum, so the seconds just passed are dropped.
      if (mode == 0) sum = value;
      if (mode == 2) value = sum;
    }
    WriteCounter(2, sum);
  }
  if (counter == 0 || counter == 1 || counter == 3) {
    int32_t sum = ReadCounter(counter);
    // Only counters 0 and 1 have pending switch-ons; counter 3 is the stored value alone.
    if (counter < 2) {
      sum += pending[counter];
      pending[counter] = 0;
    }
    if (mode == 0) sum = value;
    if (mode == 2) value = sum;
    WriteCounter(counter, sum);
  }
}

void CountOutputSwitchOn(int counter) {
  if (counter < 0 || counter > 1) return;
  // Counter 0 counts while BSZ bit 0 (1) is set, counter 1 while bit 1 (2) is set.
  if (CoreParamValue(CP_BSZ) & (1 << counter)) ++pending[counter];
}

void CountOutputByteSwitchOns(int value, bool was242On, bool was243On) {
  if ((value & 1) && !was242On) CountOutputSwitchOn(0);
  if ((value & 2) && !was243On) CountOutputSwitchOn(1);
}

void SetOutputByteCounted(int value) {
  // The states are read before the byte is written, so only off-to-on changes count: 242 already
  // on with value 1 adds nothing.
  const bool was242 = OutputState(242) != 0;
  const bool was243 = OutputState(243) != 0;
  SetOutputByte(value);
  CountOutputByteSwitchOns(value, was242, was243);
}

void ClearOperatingCounterPending(int counter) {
  if (counter == 0 || counter == 1) pending[counter] = 0;
  // The next access then takes all clock seconds since zero as passed.
  if (counter == 2) lastSeconds = 0;
}
