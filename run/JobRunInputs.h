#pragma once
#include <cstdint>

// One poll of what may command a running job: remote override steps, the handwheel, the
// event codes of the controller's inputs and keypads, and the torch-height inputs. The main
// window's key timer runs it every 50 ms while the job run is the current program state.
void PollJobRunInputs();

// The torch-height inputs as the poll last saw them.
extern int32_t ThcArcGood;
extern int32_t ThcArcGoodSeen;
extern int32_t ThcArcLostTick;
extern int32_t ThcFaultPending;
extern int32_t ThcFaultTick;
extern int32_t ThcDownInput, ThcUpInput;
// The keypad's alt and shift keys are held.
extern uint8_t AltKeyHeld, ShiftKeyHeld;
// The event code of a keypad reference or park key that cancelled the run.
extern int32_t KeypadRefParkCode;
