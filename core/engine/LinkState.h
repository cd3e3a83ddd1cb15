#pragma once
#include <cstdint>

// The link's own state beside the work area: the step path's memory and the packet
// numbering, acknowledgement and watchdog state of the link tick. Touched by the core
// cycle and the link tick, which never run at the same time (the link and core locks).

extern int32_t PCfolgenr;   // number of the next packet, 0..1023
extern int32_t USBfolgenr;  // packet the controller has reached, from its latest record
extern uint32_t lastdauer;  // period of the last queued move block, 0 = standing

struct LinkRuntimeData {
  // Step path.
  int32_t rampRow = 0;    // axis whose ramp table is followed
  int32_t rampIndex = 0;  // index into that table
  uint32_t rememberedKind = 0;  // the last block other than a line mark (kind-1 dedupe)
  int32_t rememberedArgument = -1;
  uint8_t directionBits = 0;    // the last direction bit of every axis
  // Acknowledgements and numbering.
  int32_t outstanding = 0;     // acknowledgements owed by the controller
  int32_t resendCount = 0;
  int32_t postStop = 0;        // records that still resynchronise the numbering after a stop
  int32_t statusRecords = 0;
  int32_t firstRecords = 0;    // 0..2
  int32_t lastStatusTime = 0;  // core clock of the last status record
  int32_t lastCommandTime = 0; // core clock of the last command sent
  int32_t ackTimerStart = 0;   // the 70 ms wait for an acknowledgement runs from here
  int32_t idleTicks = 0;       // ticks without packing (every sixth sends a command)
  uint32_t lastStStatus = 0;   // ST: the previous status word
  uint32_t lastStatus = 0;     // the status of the latest record
  uint32_t lastInputWord = 0;
  // Feed and flags.
  int32_t dynovr = 64;  // the link's own feed reduction 10..64, 64 = 100 %
  uint8_t dynovrein = 0;
  uint8_t resetRequest = 0;
  uint8_t full = 0;
  int32_t konfigCorrection = 0;  // 0, -12 or -14: repeated with the keep-alive
  int32_t spindlePacked = -1;    // spindle value last packed (-1 none)
  int32_t followSpindleSent = -1;  // speed-following spindle value last sent
  int32_t spindleReached = 0;    // spindle value the controller has reached
  int32_t pathSpeed = 0;         // effective speed of the move block last released
  uint8_t busy = 0;
  int32_t releasedApplied = -1;  // ring index whose release effects were taken last
  // Positions.
  int32_t backlashOffset[4] = {0, 0, 0, 0};
  uint8_t positionRequestMask = 0;  // axes set by the core since the last record
  int32_t positionWithoutArea[4] = {0, 0, 0, 0};
  // Published per tick: half the batch's time sum and the time of the tick.
  int32_t batchTimeHalf = 0;
  int32_t batchTick = 0;
  // Stall check.
  int32_t stallBufcnt = 0;
  int32_t stallUsb = 0;
};
extern LinkRuntimeData LinkVars;

// Back to the state of a link start (the work area is set up separately).
void ResetLinkState();
