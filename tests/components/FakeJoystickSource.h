/*
 * Stands in for a joystick source. A test sets the device count, which of the two devices exist,
 * their ranges and positions, and whether reads fail. Both devices start with a maximum of 65535
 * on each axis, four buttons and a position of 32768. GetPos counts every call, including failed
 * ones.
 */
#pragma once
#include "platform/Joystick.h"

// A joystick source whose devices, ranges and positions a test sets; it counts the reads.
struct FakeJoystickSource : joy::Source {
  unsigned devices = 2;
  bool present[2] = {true, false};
  bool readFails = false;
  joy::Caps caps[2];
  joy::Position pos[2];
  int reads = 0;

  FakeJoystickSource() {
    for (joy::Caps& c : caps) {
      c.xMax = c.yMax = 65535;
      c.numButtons = 4;
    }
    for (joy::Position& p : pos) p.x = p.y = 32768;
  }
  unsigned NumDevs() override { return devices; }
  bool GetDevCaps(unsigned id, joy::Caps& c) override {
    // Ids of 2 and above fail even when devices reports more.
    if (id >= 2 || !present[id]) return false;
    c = caps[id];
    return true;
  }
  bool GetPos(unsigned id, joy::Position& p) override {
    ++reads;
    if (id >= 2 || !present[id] || readFails) return false;
    p = pos[id];
    return true;
  }
};
