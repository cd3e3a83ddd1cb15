#include "settings/CounterMirror.h"

#include <optional>
#include <string>

#include "core/host/Protocol.h"
#include "platform/SettingsStore.h"

namespace {

constexpr const char* kMirrorKey = "Software\\Kesmar\\Velkor";

// Added to every stored counter (wrapping at 32 bits) so that the mirror does not read
// as the counters themselves. Fixed for all installations and versions: changing it
// would make every stored mirror unreadable.
constexpr uint32_t kMirrorOffset = 0x2C6F93A5u;

// The mirror names of the counters 900..907, in that order; fixed like the offset.
constexpr const char* kMirrorNames[] = {"Lx4Q", "Rm7B", "Tz2K", "Hv9D", "Nc3W", "Pg6J", "Fy8S", "Ek5U"};

constexpr int32_t kFirstId = 900;
constexpr int32_t kIdCount = 8;

const char* MirrorName(RegValueId id) {
  const int32_t n = static_cast<int32_t>(id) - kFirstId;
  return n >= 0 && n < kIdCount ? kMirrorNames[n] : nullptr;
}

}  // namespace

bool WriteCounterMirror(RegValueId id, int32_t longValue) {
  if (!store::CreateKey(kMirrorKey)) return false;
  const char* name = MirrorName(id);
  if (!name) return true;
  const uint32_t stored = static_cast<uint32_t>(longValue) + kMirrorOffset;
  return store::WriteDword(kMirrorKey, name, static_cast<int32_t>(stored));
}

bool ReadCounterMirror(RegValueId id, int32_t* longPlace) {
  const char* name = MirrorName(id);
  if (!name || !store::KeyExists(kMirrorKey)) return false;
  const std::optional<int32_t> stored = store::ReadDword(kMirrorKey, name);
  if (!stored) {
    // Of another type or form: traced like a failed read of the counters themselves.
    if (store::ValueExists(kMirrorKey, name)) ProtocolLine(std::string("BDZ_Exception bei Lesen von ") + name);
    if (longPlace) *longPlace = 0;
    return false;
  }
  if (longPlace) *longPlace = static_cast<int32_t>(static_cast<uint32_t>(*stored) - kMirrorOffset);
  return true;
}
