#pragma once
#include <cstdint>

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
// The torch-height control's inputs are active.
extern uint8_t ThcInputsActive;
// The controller stops probing moves at the probe input itself ("$I" in place of "$E").
extern int32_t ControllerInputMoves;
// How the controller keeps its special parameters; 2: it keeps the zero point itself.
extern int32_t SpecialParamsMode;
inline bool ControllerKeepsZero() { return SpecialParamsMode == 2; }
