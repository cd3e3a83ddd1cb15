#include "core/engine/CoreLink.h"

#include <atomic>

#include "core/engine/CoreFrame.h"
#include "core/engine/SignalMap.h"

namespace {
NoDeviceLink noDevice;
std::atomic<CoreLink*> current{nullptr};
std::atomic<CoreLink*> fallback{nullptr};
}  // namespace

CoreLink& Link() {
  if (CoreLink* link = current.load()) return *link;
  if (CoreLink* link = fallback.load()) return *link;
  return noDevice;
}

void SetCoreLink(CoreLink* link) { current.store(link); }
void SetDefaultCoreLink(CoreLink* link) { fallback.store(link); }

void NoDeviceLink::InitReal() {
  if (started_) return;
  started_ = true;
  SetCoreConnectionState(11);
  // The port configuration is handed over in every case, as a link start does.
  PushPortConfig(true);
}
