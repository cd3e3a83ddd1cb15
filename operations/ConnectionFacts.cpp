#include "operations/ConnectionFacts.h"

uint8_t ProbeInputAvailable = 0;
uint8_t ProbeOptionOn = 0;
uint8_t ToolMeasuringOn = 0;
uint8_t FourthAxisOn = 0;
uint8_t RotaryAxisOn = 0;
uint8_t TangentialOn = 0;
uint8_t ThcInputsActive = 0;
int32_t SpecialParamsMode = 0;
int32_t ControllerInputMoves = 0;
