#pragma once
#include <cstdint>

// The reply state that the receive side keeps and every operation reads.

// The controller's last reported X, Y, Z and fourth-axis positions (micrometres).
extern int32_t MachinePosition[4];
extern uint8_t ControllerOffline;   // set while the controller is offline
extern uint8_t StatusBit2Flag;      // bit of value 2 of the controller's status event
extern uint8_t MachineStopLatched;  // the controller reported a machine stop (error 214)
// Tick of the last line or byte sent through the command channel (read by the keep-alive).
extern int32_t LastSendTime;
// Tick of the last reply line, and of the last presence probe while offline.
extern int32_t LastReplyTime;
extern int32_t LastProbeTime;
// Set by the connection check when the controller reported an error state: no probing then.
extern uint8_t ControllerErrorState;

// A reply line or acknowledgement arrived (senders clear it before they send), and an "@P"
// position reply.
extern uint8_t ReplyReceived;
extern uint8_t PositionReplyReceived;
// The last error number the controller replied ("*nnn"), 0 when none is pending.
extern int32_t ControllerErrorNo;
// The positions shown (X, Y, Z, U) and the last position report (X, Y, Z, U, F, S, A).
extern int32_t DisplayedPosition[4];
enum ReportedField : int { RepX = 0, RepY = 1, RepZ = 2, RepU = 3, RepF = 4, RepS = 5, RepA = 6 };
extern int32_t ReportedPosition[7];
// The job line the controller reports ("@N").
extern int32_t CurrentNcLine;

// The bits of the "@X" status reply.
extern uint8_t Output242On, Output243On, Output244On;
extern uint8_t LinkFlushReported, CoreLinkDown;
// The machine is homed: the "@X" status bit, a homing run, or the homing reset; limit-switch
// and emergency-stop errors clear it.
extern uint8_t MachineHomed;

// Event flags set by the controller's event bytes; their readers clear them.
extern uint8_t MoveDoneReceived, XonReceived, XoffReceived, HomingDoneReceived;
extern uint8_t Event6Received, Event7Received, Event21Received;
extern uint8_t CommaLineReceived;
// The guard is open (event bytes 8 and 9).
extern uint8_t GuardOpen;
// Set after every position report; the preview refresh moves the tool to ReportedPosition.
extern uint8_t PositionChangedMark;

// Input 200 is assigned (input event 500 then raises no input message), and the controller
// has input-triggered messages.
extern uint8_t Input200Assigned;
extern int32_t InputMessagesOn;
