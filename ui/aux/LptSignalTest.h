#pragma once
#include <cstdint>

class QDialog;

// The parallel-port signal test, function 4 of the special-functions sequencer (sub-states
// 100 to 103, 180, 181, 190 to 192): raw pins of the connectors are mapped to test signals,
// the test inputs are polled onto the open test window's lamps, the outputs its lamps ask
// for are toggled one per poll, and at the end the mapping is cleared and stored.
void LptSignalTestStep();

// The connector addresses the mapping in place was built for.
extern int32_t LastLpt1Address, LastLpt2Address;

// Output n's pending toggle, when there is one: its state flipped and sent. 1 when nothing
// was pending, 0 when a line went out.
int32_t ToggleLptOutput(int32_t n);
// The test windows' end: the test outputs and inputs cleared, the window refreshed, then the
// sequence's end list. Nothing while the sequencer is at its common end.
void EndLptSignalTest();

// The parallel-port window the test works on (null when none is open).
QDialog* LptTestWindow();
// Its lamps brought up to the test state.
void RefreshLptTestWindow();
