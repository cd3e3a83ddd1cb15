/*
 * Looks up a signal number in the input or output marks; numbers outside 0 to 255 count as not
 * assigned.
 */
#include "operations/SignalAssigned.h"

SignalAssignedMarkSet SignalAssignedMarks;

namespace {

bool Marked(const std::array<uint8_t, 256>& marks, int32_t signal) {
  return signal >= 0 && signal < static_cast<int32_t>(marks.size()) && marks[signal] != 0;
}

}  // namespace

bool InputAssigned(int32_t signal) { return Marked(SignalAssignedMarks.inputs, signal); }
bool OutputAssigned(int32_t signal) { return Marked(SignalAssignedMarks.outputs, signal); }
