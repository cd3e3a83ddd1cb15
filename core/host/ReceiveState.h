#pragma once
#include <cstdint>

// The reply state that the receive side keeps and every operation reads.

// The controller's last reported X, Y, Z and fourth-axis positions (micrometres).
extern int32_t MachinePosition[4];
extern uint8_t ControllerOffline;   // set while the controller is offline
extern uint8_t ReferencedStatus;    // the machine is referenced
extern uint8_t StatusBit2Flag;      // bit of value 2 of the controller's status event
extern uint8_t MachineStopLatched;  // the controller reported a machine stop (error 214)
// Tick of the last line or byte sent through the command channel (read by the keep-alive).
extern int32_t LastSendTime;
