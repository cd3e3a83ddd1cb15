/*
 * Reads and sets the keyboard's NumLock lock. Each call goes to the test backend when one is set,
 * otherwise through libX11 functions looked up with dlopen and dlsym. Open makes its one attempt
 * on the first call and keeps the result in statics; a nonzero mask marks X11 as usable, and
 * without it reading gives false and setting does nothing.
 */
#include "platform/NumLock.h"

#include <X11/XKBlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// libX11 is loaded by its soname so that a machine without X11 still starts.
struct X11 {
  void* library = nullptr;
  Display* display = nullptr;
  Display* (*openDisplay)(const char*) = nullptr;
  unsigned int (*keysymToModifiers)(Display*, KeySym) = nullptr;
  Bool (*lockModifiers)(Display*, unsigned int, unsigned int, unsigned int) = nullptr;
  Status (*getState)(Display*, unsigned int, XkbStatePtr) = nullptr;
  int (*flush)(Display*) = nullptr;
  unsigned int mask = 0;
};

const NumLockBackend* testBackend = nullptr;

// These are prefix matches, so a platform such as wayland-egl also rules out X11 even when DISPLAY
// is set; otherwise a non-empty DISPLAY is needed.
bool IsX11Session() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && (std::strncmp(platform, "offscreen", 9) == 0 || std::strncmp(platform, "wayland", 7) == 0 ||
                   std::strncmp(platform, "minimal", 7) == 0))
    return false;
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

X11* Open() {
  static X11 x;
  static bool tried = false;
  // Later calls return the cached result without trying or logging again.
  if (tried) return x.mask ? &x : nullptr;
  tried = true;
  if (!IsX11Session()) {
    std::fprintf(stderr, "NumLock: no X11 display, the lock is left as it is\n");
    return nullptr;
  }
  x.library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (x.library) {
    x.openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(x.library, "XOpenDisplay"));
    x.keysymToModifiers =
        reinterpret_cast<unsigned int (*)(Display*, KeySym)>(dlsym(x.library, "XkbKeysymToModifiers"));
    x.lockModifiers = reinterpret_cast<Bool (*)(Display*, unsigned int, unsigned int, unsigned int)>(
        dlsym(x.library, "XkbLockModifiers"));
    x.getState = reinterpret_cast<Status (*)(Display*, unsigned int, XkbStatePtr)>(dlsym(x.library, "XkbGetState"));
    x.flush = reinterpret_cast<int (*)(Display*)>(dlsym(x.library, "XFlush"));
  }
  // The display is opened only when all five functions resolved; nullptr makes XOpenDisplay use
  // DISPLAY.
  if (x.openDisplay && x.keysymToModifiers && x.lockModifiers && x.getState && x.flush) x.display = x.openDisplay(nullptr);
  // The mask holds the modifier bits bound to Num_Lock; when nothing is bound it is 0, and the
  // whole path counts as unusable.
  if (x.display) x.mask = x.keysymToModifiers(x.display, 0xff7f /* XK_Num_Lock */);
  if (!x.mask) std::fprintf(stderr, "NumLock: the X11 keyboard extension is not usable, the lock is left as it is\n");
  return x.mask ? &x : nullptr;
}

}  // namespace

bool NumLockOn() {
  if (testBackend) return testBackend->read();
  X11* x = Open();
  if (!x) return false;
  XkbStateRec state{};
  // A state that cannot be read counts as off.
  if (x->getState(x->display, XkbUseCoreKbd, &state) != Success) return false;
  return (state.locked_mods & x->mask) != 0;
}

void SetNumLock(bool on) {
  if (testBackend) {
    testBackend->write(on);
    return;
  }
  X11* x = Open();
  if (!x) return;
  // Only the bits in mask change: they are set for on and cleared for off. The flush sends the
  // request now rather than with later traffic.
  x->lockModifiers(x->display, XkbUseCoreKbd, x->mask, on ? x->mask : 0);
  x->flush(x->display);
}

// The pointer is stored, not the struct, so the backend must stay alive while it is in place.
void SetNumLockBackendForTest(const NumLockBackend* backend) { testBackend = backend; }
