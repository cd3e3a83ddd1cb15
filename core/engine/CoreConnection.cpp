/*
 * Stores the controller connection state and sets the link mode from it. Codes 0 and 10 set mode
 * 2. Codes 11 and 13 raise their error under mode 1 and then leave mode 0. Code 14 raises its
 * error without touching the mode, and any other code is only stored.
 */
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreState.h"

void SetCoreConnectionState(int32_t code) {
  // No controller found: the core stays silent until the program ends.
  if (CoreConnectionState == 11) return;
  CoreConnectionState = code;
  switch (code) {
    case 0:
    case 10:
      CoreLinkMode.store(2);
      break;
    case 11:
      CoreLinkMode.store(1);
      CoreError(400);
      CoreLinkMode.store(0);
      CoreLogDetail("USB hardware not found (11)");
      break;
    case 13:
      CoreLinkMode.store(1);
      CoreError(402);
      CoreLinkMode.store(0);
      CoreLogDetail("FT-Fehler (13)");
      break;
    case 14:
      CoreError(403);
      CoreLogDetail("Watchdog >5s blocked (14)");
      break;
    default:
      break;
  }
}
