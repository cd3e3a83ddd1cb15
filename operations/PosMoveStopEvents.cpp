/*
 * Takes every waiting event code and ends the position move when one matches the stop code.
 */
#include "core/host/EventCodeQueue.h"
#include "operations/PosMove.h"
#include "settings/KeyFile.h"

void PosMoveCheckStopEvents() {
  while (HasEventCode())
    if (PopEventCode() == KeyCodeTable[3]) AbortPosMove();
}
