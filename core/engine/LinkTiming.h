#pragma once
#include <cstdint>

// The link's timing set, chosen at link start from USBSPEED.
struct LinkTimingSet {
  int32_t periodMs = 1;         // timer period
  int32_t moveBlock = 3000;     // us of motion per Move packet
  int32_t moveSteps = 30;       // steps per axis and packet
  int32_t minBrakeSteps = 90;
  int32_t latencyMs = 2;        // FTDI latency timer
  int32_t batchLimit = 100;     // USBBLOCK: a batch takes packets while shorter than this
};
extern LinkTimingSet LinkTiming;

// The set for a USBSPEED value (0, 1, 2; any other value counts as 2), with USBSTEPS
// (0 keeps the set's value) and USBBLOCK.
LinkTimingSet TimingSetFor(int32_t usbSpeed, int32_t usbSteps, int32_t usbBlock);
// Chooses the set from the core parameters and writes its lines to the core log.
void ChooseLinkTiming();
