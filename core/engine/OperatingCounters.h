#pragma once
#include <cstdint>

// The core's five operating counters, kept in the settings store as WVELKORBSZ1..5 under
// the key that the host gives (OperatingCounterKey): counter 0 switch-ons of output 242,
// counter 1 switch-ons of output 243, counter 2 seconds of core running time, counter 3 a
// stored value, counter 4 read only. The core parameter BSZ switches the counting.

// mode 0 sets the counter to value, 1 only adds what is pending, 2 returns it in value.
void AccessOperatingCounter(int mode, int counter, int32_t& value);
// One switch-on of output 242 (counter 0) or 243 (counter 1), while BSZ counts it.
void CountOutputSwitchOn(int counter);
// The switch-ons an output byte (bit 0: output 242, bit 1: output 243) makes, against the
// states the two outputs had before it.
void CountOutputByteSwitchOns(int value, bool was242On, bool was243On);
// Outputs 242..249 := the bits of the value, counting the switch-ons of 242 and 243.
void SetOutputByteCounted(int value);
// Forgets what counter 0 or 1 has pending; for counter 2 its time mark.
void ClearOperatingCounterPending(int counter);
