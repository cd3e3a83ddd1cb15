#pragma once
#include <cstdint>
#include <string>

// One input or output line of the signal assignment pages: the controller's signal number
// (0 ends a table), where it is wired (port, bit, inverted) and whether it was changed since
// it was last sent.
struct SignalAssignment {
  std::string text;
  int32_t signal = 0;
  int32_t port = 0;
  int32_t bit = 0;
  int32_t inverted = 0;
  int32_t spare = 0;
  uint8_t changed = 0;
  uint8_t selected = 0;  // carried by a selective machine profile
};
