/*
 * Keeps the eight job outputs in one byte and switches the tool. SetToolInUse goes through
 * SetActiveTool, then copies the result into JobTool and sets the Z zero from that tool's length.
 */
#include "run/JobOutputs.h"

#include "app/ToolLengthRoutines.h"
#include "core/host/Protocol.h"
#include "run/JobRun.h"
#include "settings/RegistryValues.h"
#include "ui/params/ToolCount.h"

uint8_t JobOutputByte = 0;

void SetJobOutput(int32_t n) {
  // For example, n = -3 clears bit 2 (value 4), while 0, 9 and -9 change nothing.
  const int32_t output = n < 0 ? -n : n;
  if (output < 1 || output > 8) return;
  const uint8_t bit = static_cast<uint8_t>(1u << (output - 1));
  if (n > 0)
    JobOutputByte |= bit;
  else
    JobOutputByte &= static_cast<uint8_t>(~bit);
}

void SetToolInUse(int32_t n) {
  SetActiveTool(n);
  JobTool = ActiveTool;
  SetZeroZFromToolLength(1, ActiveTool);
}

void SetActiveTool(int32_t n) {
  // There are ToolCount + 1 places, and at least 1. The double modulo brings any n into range:
  // with ToolCount 5, n = 7 gives 1 and n = -1 gives 5.
  const int32_t tools = ToolCount + 1 > 0 ? ToolCount + 1 : 1;
  const int32_t tool = ((n % tools) + tools) % tools;
  ActiveTool = tool;
  RegWriteValue(RegValueId::LastTool, tool, tool, nullptr);
  ProtocolLineFormat("New tool %d", tool);
}
