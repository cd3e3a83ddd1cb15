#pragma once
// The program's side of the link to a simulated controller, driven by hand on the manual
// clock: one beat ticks the link, reads the replies and steps the current program state.
#include <functional>

#include "app/ProgramGlobals.h"
#include "app/StateDispatcher.h"
#include "core/engine/CoreLink.h"
#include "core/engine/LinkTimer.h"
#include "core/host/ReceivePump.h"
#include "platform/Clock.h"
#include "platform/DeviceSelection.h"
#include "ui/main/Quorvex.h"

namespace qvtest {
inline void SimLinkBeat() {
  TickLinkTimerByHand();
  Tick = static_cast<int32_t>(timeGetTime());
  ReceivePump();
  ZustandDispatch();
}

inline bool SimLinkBeatUntil(const std::function<bool()>& done, int maxBeats) {
  for (int i = 0; i < maxBeats; ++i) {
    if (done()) return true;
    SimLinkBeat();
  }
  return done();
}

inline void CloseSimLink() {
  TQuorvex::ControllerChannel.Close();
  UseFtDriver(nullptr);
  SetCoreLink(nullptr);
}
}  // namespace qvtest
