/*
 * Holds the position-check and fourth-axis flags, and during homing drains the waiting event
 * codes, calling StopHoming for each one equal to KeyCodeTable[3].
 */
#include "core/host/EventCodeQueue.h"
#include "operations/Homing.h"
#include "settings/KeyFile.h"

int32_t PositionCheckRun = 0;
uint8_t FourthAxisHomed = 0;

void HomingCheckStopEvents() {
  while (HasEventCode())
    if (PopEventCode() == KeyCodeTable[3]) StopHoming();
}
