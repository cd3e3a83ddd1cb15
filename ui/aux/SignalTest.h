#pragma once
#include <cstdint>

// The signal test, function 2 of the special-functions sequencer (sub-states 29 to 45): the
// controller's signal map is asked which signals are wired, then the limit, reference and
// other inputs are polled onto the window's lamps while the user switches the outputs by
// clicking theirs and sets the spindle speed with the slider. Sub-states 31 and 32, the end,
// serve the input/output test too.
void SignalTestStep();

// Slot n of the query list: 1 when the controller has a pin for that signal.
constexpr int kSignalSlots = 45;
extern uint8_t SignalAssigned[kSignalSlots];
// The outputs the test has switched on: 1 Q244, 2 Q245, 4 Q246, 8 the collet (Q248),
// 0x100 to 0x8000 Q100 to Q107.
extern int32_t TestOutputBits;
// The slider's spindle speed in percent, the value of the last "$D" line, the slider's
// previous position, and whether the slider switched the spindle on.
extern int32_t TestSpindlePercent, LastSentSpindlePercent, PreviousSliderPercent;
extern uint8_t SliderSwitchedSpindle;

// The window's requests: 0 all off (the end), 1 spindle, 2 coolant, 10 to 12 Q244 to Q246,
// 13 the collet, 30 to 37 Q100 to Q107. In the input/output test the kind only becomes
// IoTestAction.
void SignalTestAction(int32_t kind);
// The slider moved to percent: the first move above 0 switches the spindle on, the way back
// to 0 switches it off again when the slider had switched it on.
void SetTestSpindleSpeed(int32_t percent);
// The slider's percent while the spindle has an analog speed output, else -1.
int32_t GetTestSpindleSpeed();
// The window's end: everything off, then the end of the function.
void EndSignalTest();
// While the polls run and the collet output is wired, its lamp follows ColletState.
void ShowColletLamp();
// The signal test window made afresh (one left behind by a function that ended before
// showing it goes first), with the slider only where the spindle has an analog output.
void CreateSignalTestWindow();
