#pragma once

// The keyboard's NumLock lock. On an X11 display it is read and set through the keyboard
// extension of libX11 (loaded at run time); elsewhere (offscreen, Wayland, no display) reading
// gives false, setting does nothing, and the first call logs that once.
bool NumLockOn();
void SetNumLock(bool on);

// Tests put a fake in place of the display (nullptr puts the display back).
struct NumLockBackend {
  bool (*read)();
  void (*write)(bool on);
};
void SetNumLockBackendForTest(const NumLockBackend* backend);
