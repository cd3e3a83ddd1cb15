#pragma once
// The program's side of the link to a simulated controller, driven by hand on the manual
// clock: one beat ticks the link, reads the replies and steps the current program state.
#include <functional>
#include <memory>

#include "app/ProgramGlobals.h"
#include "app/StateDispatcher.h"
#include "core/engine/CoreLink.h"
#include "core/engine/LinkTimer.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "platform/Clock.h"
#include "platform/DeviceSelection.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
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

// A simulated controller of the given settings behind the program's command channel, online
// after its first beats; false when the channel does not open.
struct SimLink {
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
};
inline bool OpenSimLink(SimLink& link, const SimSettings& settings) {
  link.sim = std::make_unique<SimController>(settings);
  link.driver = std::make_unique<SimFtDriver>(*link.sim);
  UseFtDriver(link.driver.get());
  if (TQuorvex::ControllerChannel.Open(0, 115200) != 1) return false;
  ControllerOffline = 0;
  for (int i = 0; i < 200; ++i) SimLinkBeat();
  return true;
}

inline void CloseSimLink() {
  TQuorvex::ControllerChannel.Close();
  UseFtDriver(nullptr);
  SetCoreLink(nullptr);
}
}  // namespace qvtest
