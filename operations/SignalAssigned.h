#pragma once
#include <array>
#include <cstdint>

// Which inputs and outputs the controller has wired, by signal number, as the connection
// check read them from its "&I" and "&Q" replies.
struct SignalAssignedMarkSet {
  std::array<uint8_t, 256> inputs{};
  std::array<uint8_t, 256> outputs{};
};
extern SignalAssignedMarkSet SignalAssignedMarks;

bool InputAssigned(int32_t signal);
bool OutputAssigned(int32_t signal);
