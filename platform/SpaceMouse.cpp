#include "platform/SpaceMouse.h"

#include <dlfcn.h>
#include <sys/socket.h>

namespace spacemouse {

namespace {

// By soname only, so that the system loader's search rules apply and no library is taken
// from the working directory or a path that someone could plant.
constexpr const char* kSoname = "libspnav.so.0";

void* handle = nullptr;
Loader currentLoader = nullptr;
void (*currentUnloader)() = nullptr;

template <typename F>
bool Bind(void* lib, const char* name, F& slot) {
  slot = reinterpret_cast<F>(dlsym(lib, name));
  return slot != nullptr;
}

}  // namespace

bool LoadSystemLibrary(Functions& table) {
  table = Functions{};
  if (!handle) handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  Functions t;
  if (!Bind(handle, "spnav_open", t.open) || !Bind(handle, "spnav_close", t.close) ||
      !Bind(handle, "spnav_fd", t.fd) || !Bind(handle, "spnav_poll_event", t.pollEvent)) {
    UnloadSystemLibrary();
    return false;
  }
  Bind(handle, "spnav_protocol", t.protocol);
  Bind(handle, "spnav_dev_name", t.deviceName);
  table = t;
  return true;
}

void UnloadSystemLibrary() {
  if (handle) dlclose(handle);
  handle = nullptr;
}

bool Load(Functions& table) { return currentLoader ? currentLoader(table) : LoadSystemLibrary(table); }

void Unload() {
  if (!currentLoader)
    UnloadSystemLibrary();
  else if (currentUnloader)
    currentUnloader();
}

void UseLoader(Loader loader, void (*unloader)()) {
  currentLoader = loader;
  currentUnloader = loader ? unloader : nullptr;
}

bool DevicePresent(const Functions& table) {
  // Daemons before protocol 1 cannot name their device: they are taken at their word.
  if (!table.protocol || !table.deviceName || table.protocol() < 1) return true;
  char name[128];
  return table.deviceName(name, sizeof name) >= 0;
}

bool PeerClosed(int fd) {
  if (fd < 0) return true;
  char byte;
  return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

Event Decode(const RawEvent& raw) {
  Event e;
  if (raw.type == kRawMotion) {
    const auto scaled = [](int v) {
      return static_cast<int32_t>(int64_t{v} * kMotionNumerator / kMotionDenominator);
    };
    e.tx = scaled(raw.value[0]), e.ty = scaled(raw.value[1]), e.tz = scaled(raw.value[2]);
    e.rx = scaled(raw.value[3]), e.ry = scaled(raw.value[4]), e.rz = scaled(raw.value[5]);
    bool zero = true;
    for (int v : raw.value) zero = zero && v == 0;
    e.kind = zero ? Event::Zero : Event::Motion;
  } else if (raw.type == kRawButton) {
    // The button record: pressed flag in the first word, the number from 0 in the second.
    e.kind = Event::Button;
    const int32_t number = raw.value[1] + 1;
    (raw.value[0] ? e.pressed : e.released) = number;
  }
  return e;
}

}  // namespace spacemouse
