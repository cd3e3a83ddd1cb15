#include "core/engine/CoreLink.h"

#include <atomic>

#include "core/engine/CoreFrame.h"
#include "core/engine/SignalMap.h"

namespace {
NoDeviceLink noDevice;
std::atomic<CoreLink*> current{nullptr};
}  // namespace

CoreLink& Link() {
  CoreLink* link = current.load();
  return link ? *link : noDevice;
}

void SetCoreLink(CoreLink* link) { current.store(link); }

void NoDeviceLink::InitReal() {
  if (started_) return;
  started_ = true;
  SetCoreConnectionState(11);
  // The port configuration is handed over in every case, as a link start does.
  PushPortConfig(true);
}
