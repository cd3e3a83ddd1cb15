#pragma once
#include <cstdint>

#include "operations/ConnectionFacts.h"
#include <string>

// The host command sequencer's step and the controller facts it learns during the
// connection check.
extern int32_t czustand;
extern int32_t CommandOp;
extern uint8_t StartupCheckDone;
extern int32_t ControllerVersion;
extern int32_t ControllerVariant;
extern int32_t ControllerKindFlag;
extern int32_t ControllerIsUsbType;  // the controller of the version reply is a USB controller
extern int32_t ControllerIdNumber;  // the number after V in the version reply; 0 before it
extern int32_t ControllerHardwareNumber;
extern int32_t ControllerSerialNumber;
extern uint8_t LinkTimedOut;
extern uint8_t ReferenceMonitorOn;
extern uint8_t ColletState;
// Keypad codes from the controller are dispatched while set.
extern uint8_t KeypadActive;
// Set around the parameter reload after a control-core reset.
extern uint8_t CoreResetReloading;
// A tool-length sensor input is assigned and LKMESS is on.
extern uint8_t ToolSensorAssigned;


// Set while a box that the sequencer made is still to be shown and closed.
extern uint8_t SequencerMessagePending;

class TFahrMeldung;
// A message box of the sequencer's own, without the stop pictures.
TFahrMeldung* NewSequencerBox();

// Puts the sequencer back to its first step, tracing the step it was in.
void ResetCommandSequencer(int32_t trace);
// The time-out of a waiting step: limit 0 or less, or a step not seen before, only starts
// the count; a wait beyond limit ticks shows error 100 and goes to the end of the list run
// (from 3) or of the connection check.
void CommandTimeout(int32_t limit);
// The common end: clears CommandOp and czustand and pops the state.
void EndOperation();

// One step of the sequencer (program state 5); returns its step number czustand.
int32_t COMMANDSENDEN();

// The machine's homed state may be kept over a restart (POSSPEICH): re-homing is offered.
extern uint8_t RehomingPossible;
// Operation 13 runs its position queries through all four axes.
extern uint8_t AllAxesQuery;
// The core mode ("@M" reply) that the zero-point operation restores.
extern int32_t SavedCoreMode;
// Operation 31: the input number in, its state (1 active, else 0) out.
extern int32_t InputReadValue;

// Shared by the sequencer's operations: a step that sends one line and moves on (the
// time-out counts from the send), and the wait for its acknowledgement.
void SequencerSend(const char* line, int32_t next);
bool SequencerAcknowledged();
// A list run from sendState (its wait is sendState + 1): each entry goes out once its
// predecessor is answered, and its reply is kept at the same index. True once the last
// reply is in.
bool ListRunStep(int32_t sendState);
// One step of the operations other than the connection check and the transfers.
void SequencerOperationStep();
// The main window's title as the controller's version reply gave it (empty before).
extern std::string ProgramTitle;
