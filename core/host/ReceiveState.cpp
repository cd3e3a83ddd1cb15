#include "core/host/ReceiveState.h"

int32_t MachinePosition[4] = {0, 0, 0, 0};
uint8_t ControllerOffline = 1;
uint8_t ReferencedStatus = 0;
uint8_t StatusBit2Flag = 0;
uint8_t MachineStopLatched = 0;
int32_t LastSendTime = 0;
