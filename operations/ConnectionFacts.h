#pragma once
#include <cstdint>

#include "core/engine/FirmwareUpdate.h"

// Facts about the connected controller that the connection check learns from its answers.

// Input 221 (the probe) is assigned and the controller reports it usable.
extern uint8_t ProbeInputAvailable;
// The tool-length sensor (probe block) is usable: the option is on and the probe input there.
extern uint8_t ProbeOptionOn;
// Tool-length measuring and compensation are available.
extern uint8_t ToolMeasuringOn;
// The machine has a fourth axis; it runs as a rotary axis.
extern uint8_t FourthAxisOn;
extern uint8_t RotaryAxisOn;
// The machine has a tangential (knife) axis.
extern uint8_t TangentialOn;
// The fourth axis runs as a parallel axis of X (of Y).
extern uint8_t FourthAxisParallelToX, FourthAxisParallelToY;
// The dosing technology is in use.
extern uint8_t DosingOn;
// The torch-height control's inputs are active.
extern uint8_t ThcInputsActive;
// The controller stops probing moves at the probe input itself ("$I" in place of "$E").
extern int32_t ControllerInputMoves;
// How the controller keeps its special parameters; 2: it keeps the zero point itself.
extern int32_t SpecialParamsMode;
inline bool ControllerKeepsZero() { return SpecialParamsMode == 2; }

// Input 238 (the fourth axis's reference switch) is assigned.
extern uint8_t FourthAxisHomeSwitch;
// At least one reference switch (inputs 235 to 238) is assigned.
extern int32_t HomingAvailable;
// The connection check got the controller's blocking error (7): motion commands show error 207.
extern uint8_t ControllerBlocked;
// A second head; the automatic tool changer; the changer runs on the fourth axis.
extern int32_t DoubleHeadOn;
extern int32_t ToolChangerOn;
extern int32_t ChangerUsesFourthAxis;
// Entry n (1 to 10): the pocket input 200 + n is assigned (entry 0 unused).
extern int32_t PocketInputAssigned[11];
// The numbers the controller gives of itself: firmware ("@V9"), link kind ("@V8").
extern uint32_t ControllerFirmwareVersion;
extern int32_t LinkKindNumber;
// The spindle has an analog speed output; the controller's spindle output setting (C30).
extern uint8_t AnalogSpindleOutput;
extern int32_t SpindleOutputConfig;
// The controller takes the path factor.
extern uint8_t PathFactorAvailable;
// The torch height control is in use (ZHKENA 1 or more).
extern uint8_t ThcActive;
// The plasma technology is chosen.
extern uint8_t PlasmaMarked;
// The firmware update the check offered (FirmwareUpdatePending, FirmwareUpdateResult) is
// run by the link: core/engine/FirmwareUpdate.h.
// The firmware the program carries for the controllers of the in-process core.
constexpr uint32_t kCarriedFirmwareVersion = 4018040002u;
// The controller's firmware is older than the start-up notices accept: the firmware prompt
// (program state 26) asks for an update.
extern uint8_t FirmwareUpdateDue;
// The controller offers a spindle override; the tool-macro input is assigned.
extern uint8_t SpindleOverrideOn;
extern int32_t ToolMacroSignal;
