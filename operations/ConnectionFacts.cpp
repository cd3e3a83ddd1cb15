/*
 * Defines the controller facts the connection check fills in. Each starts at its value before any
 * check: zero or off, except the tool changer and the spindle override, which start at 1. The
 * pocket table starts all zero.
 */
#include "operations/ConnectionFacts.h"

uint8_t ProbeInputAvailable = 0;
uint8_t ProbeOptionOn = 0;
uint8_t ToolMeasuringOn = 0;
uint8_t FourthAxisOn = 0;
uint8_t RotaryAxisOn = 0;
uint8_t TangentialOn = 0;
uint8_t FourthAxisParallelToX = 0, FourthAxisParallelToY = 0;
uint8_t DosingOn = 0;
uint8_t ThcInputsActive = 0;
int32_t SpecialParamsMode = 0;
int32_t ControllerInputMoves = 0;
uint8_t FourthAxisHomeSwitch = 0;
int32_t HomingAvailable = 0;
int32_t DoubleHeadOn = 0;
int32_t ToolChangerOn = 1;
int32_t ChangerUsesFourthAxis = 0;
int32_t PocketInputAssigned[11] = {};
uint32_t ControllerFirmwareVersion = 0;
int32_t LinkKindNumber = 0;
uint8_t AnalogSpindleOutput = 0;
int32_t SpindleOutputConfig = 0;
uint8_t PathFactorAvailable = 0;
uint8_t ThcActive = 0;
uint8_t PlasmaMarked = 0;
uint8_t FirmwareUpdateDue = 0;
uint8_t SpindleOverrideOn = 1;
int32_t ToolMacroSignal = 0;
