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
#include "core/host/OnlineState.h"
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

// A simulated controller of these settings behind the link's driver, the command channel
// open on it, the program online; false when the channel did not open.
inline bool OpenSimLink(const SimSettings& settings, std::unique_ptr<SimController>& sim,
                        std::unique_ptr<SimFtDriver>& driver) {
  sim = std::make_unique<SimController>(settings);
  driver = std::make_unique<SimFtDriver>(*sim);
  UseFtDriver(driver.get());
  if (TQuorvex::ControllerChannel.Open(0, 115200) != 1) return false;
  ControllerOffline = 0;
  MachineLocked = 0;
  return true;
}

// The same, its two parts held together, online after its first beats.
struct SimLink {
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimFtDriver> driver;
};
inline bool OpenSimLink(SimLink& link, const SimSettings& settings) {
  if (!OpenSimLink(settings, link.sim, link.driver)) return false;
  for (int i = 0; i < 200; ++i) SimLinkBeat();
  return true;
}

inline void CloseSimLink() {
  TQuorvex::ControllerChannel.Close();
  UseFtDriver(nullptr);
  SetCoreLink(nullptr);
}
}  // namespace qvtest
