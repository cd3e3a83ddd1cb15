/*
 * Defines the shared reply state that ReceivePump writes and the operations read, every value
 * starting at zero except ControllerOffline.
 */
#include "core/host/ReceiveState.h"

int32_t MachinePosition[4] = {0, 0, 0, 0};
// Starts at 1, so the receive side probes with "@M" until a reply leads to the connection check.
uint8_t ControllerOffline = 1;
uint8_t StatusBit2Flag = 0;
uint8_t MachineStopLatched = 0;
int32_t LastSendTime = 0;
int32_t LastReplyTime = 0;
int32_t LastProbeTime = 0;
uint8_t ControllerErrorState = 0;
uint8_t ReplyReceived = 0;
uint8_t PositionReplyReceived = 0;
int32_t ControllerErrorNo = 0;
int32_t DisplayedPosition[4] = {0, 0, 0, 0};
int32_t ReportedPosition[7] = {0, 0, 0, 0, 0, 0, 0};
int32_t CurrentNcLine = 0;
uint8_t Output242On = 0, Output243On = 0, Output244On = 0;
uint8_t LinkFlushReported = 0, CoreLinkDown = 0, MachineHomed = 0;
uint8_t MoveDoneReceived = 0, XonReceived = 0, XoffReceived = 0, HomingDoneReceived = 0;
uint8_t Event6Received = 0, Event7Received = 0, Event21Received = 0;
uint8_t CommaLineReceived = 0;
uint8_t GuardOpen = 0;
uint8_t PositionChangedMark = 0;
uint8_t Input200Assigned = 0;
int32_t InputMessagesOn = 0;
