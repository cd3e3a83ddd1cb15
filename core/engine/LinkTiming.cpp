/*
 * Builds the link's timing set from the USBSPEED, USBSTEPS and USBBLOCK core parameters. The set
 * is stored in the global LinkTiming and, when the core log is on, written there as a block of
 * named lines.
 */
#include "core/engine/LinkTiming.h"

#include <cstdio>

#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"

LinkTimingSet LinkTiming;

LinkTimingSet TimingSetFor(int32_t usbSpeed, int32_t usbSteps, int32_t usbBlock) {
  LinkTimingSet t;
  // Only 0 and 1 have sets of their own; every other speed, negative ones included, gets the
  // fastest set. For example, speed 1, steps 0 and block 50 give period 3, block 5000, steps 60,
  // brake 180, latency 4 and limit 50.
  switch (usbSpeed) {
    case 0: t = {5, 10000, 80, 240, 6, 100}; break;
    case 1: t = {3, 5000, 60, 180, 4, 100}; break;
    default: t = {1, 3000, 30, 90, 2, 100}; break;
  }
  if (usbSteps != 0) t.moveSteps = usbSteps;
  t.batchLimit = usbBlock;
  return t;
}

void ChooseLinkTiming() {
  LinkTiming = TimingSetFor(CoreParamValue(CP_USBSPEED), CoreParamValue(CP_USBSTEPS), CoreParamValue(CP_USBBLOCK));
  // LinkTiming is already set at this point, so a log that is off only skips the report.
  if (!CoreLogOn()) return;
  char text[256];
  std::snprintf(text, sizeof text,
                "\nUSBSPEED     = %d\nUSBBLOCK     = %d\nTimer        = %dms\nMoveBlock    = %dms\n"
                "MoveSteps    = %d\nLatency time = %d\n\n",
                static_cast<int>(CoreParamValue(CP_USBSPEED)), static_cast<int>(LinkTiming.batchLimit),
                static_cast<int>(LinkTiming.periodMs), static_cast<int>(LinkTiming.moveBlock),
                static_cast<int>(LinkTiming.moveSteps), static_cast<int>(LinkTiming.latencyMs));
  CoreLogWrite(text);
}
