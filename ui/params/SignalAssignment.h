#pragma once
#include <cstdint>
#include <string>

// One logical input or output line of the controller and the connector pin it is bound to:
// the line's language text, its number (0 ends a table), where it is wired (port code, bit,
// inverted), the entry of the pin list that shows it, whether it still has to be sent to the
// controller, and whether a selective machine profile carries it.
struct SignalAssignment {
  std::string text;
  int32_t line = 0;
  int32_t port = 0;
  int32_t bit = 0;
  int32_t invert = 0;
  int32_t pinChoice = 0;
  int32_t sendPending = 0;
  int32_t profileSelected = 0;
};
