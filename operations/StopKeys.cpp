/*
 * Two polls for stop requests: the handwheel's stop flag, cleared when taken, and one event code
 * per call, with alt and shift tracked from their press and release codes.
 */
#include "operations/StopKeys.h"

#include "core/host/EventCodeQueue.h"
#include "manual/ManualMove.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
constexpr int kAltKey = 0, kShiftKey = 1, kStopKey = 3, kEscKey = 37;
constexpr int32_t kStopInputOn = 553;
constexpr int32_t kKeyReleased = 128;
uint8_t altHeld = 0, shiftHeld = 0;
}  // namespace

bool TakeHandwheelStop() {
  if (!ParamTable[P::HANDRAD].value || !HandwheelInput.Present || !HandwheelInput.HRSTOPP)
    return false;
  HandwheelInput.HRSTOPP = 0;
  return true;
}

bool TakeStopKeyEvent() {
  if (!HasEventCode()) return false;
  const int32_t code = PopEventCode();
  if (code == KeyCodeTable[kAltKey]) altHeld = 1;
  if (code == KeyCodeTable[kAltKey] + kKeyReleased) altHeld = 0;
  if (code == KeyCodeTable[kShiftKey]) shiftHeld = 1;
  if (code == KeyCodeTable[kShiftKey] + kKeyReleased) shiftHeld = 0;
  // Release codes are the press codes plus 128. For example, the stop key with shift held is
  // compared as its code plus 2000.
  const int32_t compared = code + (altHeld ? 1000 : 0) + (shiftHeld ? 2000 : 0);
  return compared == KeyCodeTable[kStopKey] || compared == KeyCodeTable[kEscKey] || compared == kStopInputOn;
}
