#pragma once
#include <cstdint>

// The 3D mouse through libspnav, the client library of the spacenavd daemon. The library is
// optional: it is loaded at run time by its soname only, and the program works without it
// or its daemon. Whoever uses the device gets a table of the library's functions, so that a
// test can hand over a table of its own.
namespace spacemouse {

// The library's event record as it lies in memory: a type word followed by the motion
// (six values, a period and a data pointer) or the button (pressed flag, number from 0). Room
// is left for the larger records of newer library versions.
struct RawEvent {
  int type;
  int value[6];
  unsigned period;
  int* data;
  int spare[16];
};
constexpr int kRawMotion = 1;
constexpr int kRawButton = 2;

// The library's functions that the program calls. deviceName and protocol are optional
// (newer library versions only) and may be null.
struct Functions {
  int (*open)() = nullptr;                      // 0 when the daemon was reached, -1 otherwise
  int (*close)() = nullptr;
  int (*fd)() = nullptr;                        // the socket to watch, -1 when closed
  int (*pollEvent)(RawEvent* event) = nullptr;  // a pending event's type, 0 when none
  int (*protocol)() = nullptr;                  // the daemon's protocol version, -1 unknown
  int (*deviceName)(char* buffer, int size) = nullptr;  // -1 when the daemon has no device
};

// Loads the library and fills the table; false, with the table empty, when it or one of its
// required functions is missing.
using Loader = bool (*)(Functions& table);
bool LoadSystemLibrary(Functions& table);
// Frees what LoadSystemLibrary loaded; nothing for a test's table.
void UnloadSystemLibrary();

// The loader every user calls: the system library unless a test has put its own in.
bool Load(Functions& table);
void Unload();
// nullptr goes back to the system library.
void UseLoader(Loader loader, void (*unloader)() = nullptr);

// False when the daemon reports that it has no device (only daemons that can tell).
bool DevicePresent(const Functions& table);

// The daemon's socket was closed from its side (the daemon ended): it will stay readable with
// nothing to read. False for anything that is not a socket.
bool PeerClosed(int fd);

// A decoded event: motion values in the program's units, a motion of all zeros as the zero
// event, button numbers counted from 1.
struct Event {
  enum Kind { None, Motion, Zero, Button } kind = None;
  int32_t tx = 0, ty = 0, tz = 0, rx = 0, ry = 0, rz = 0;
  int32_t pressed = -1, released = -1;
};
// The daemon's values reach about 350 at full deflection; this factor brings that to about
// the default full scale of 512.
constexpr int32_t kMotionNumerator = 3, kMotionDenominator = 2;
Event Decode(const RawEvent& raw);

}  // namespace spacemouse
