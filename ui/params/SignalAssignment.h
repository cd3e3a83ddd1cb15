#pragma once
#include <string>

// One input or output line of the signal assignment pages.
struct SignalAssignment {
  std::string text;
};
