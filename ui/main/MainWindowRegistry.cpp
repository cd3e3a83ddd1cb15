/*
 * Keeps the registry values that other instances and tools read in step with the main window's
 * life. At creation it clears the hand-over values unless a second instance is involved, restores
 * the saved screen layout, drops a pending command 99 and zeroes the error, state and readiness
 * values. At close it stores the view mode, state 999 and the four last axis positions, then
 * clears the live flag.
 */
#include "ui/main/MainWindowRegistry.h"

#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "settings/RegistryValues.h"
#include "settings/ScreenCheck.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "ui/main/Quorvex.h"

namespace {
std::string* const kNoText = nullptr;
}

void ResetRegistryAtMainWindowCreation() {
  // A second instance handed its job to the first through NewFile: leave it there.
  if (!SecondInstanceAllowed && !RunsAsSecondInstance) {
    RegWriteValue(RegValueId::NewFile, 0, 0, "nul");
    RegWriteValue(RegValueId::NewFileWithoutParameters, 0, 0, "nul");
  }
  LoadSavedScreenLayout();
  int32_t command = 0;
  // Only a stored command of 99 is cleared; any other pending command, or a failed read, leaves
  // the value as it is.
  if (RegReadValue(RegValueId::Command, &command, nullptr, kNoText) && command == 99)
    RegWriteValue(RegValueId::Command, 0, 0, nullptr);
  for (RegValueId id : {RegValueId::ErrorNo, RegValueId::ErrorQuit, RegValueId::State, RegValueId::MachineReady})
    RegWriteValue(id, 0, 0, nullptr);
}

void WriteRegistryAtMainWindowClose() {
  RegWriteValue(RegValueId::Viewport, ViewMode, 0, nullptr);
  RegWriteValue(RegValueId::State, 999, 0, nullptr);
  const RegValueId last[4] = {RegValueId::LastXPos, RegValueId::LastYPos, RegValueId::LastZPos, RegValueId::LastUPos};
  for (int axis = 0; axis < 4; ++axis) RegWriteValue(last[axis], MachinePosition[axis], 0, nullptr);
  ProtocolLine("CloseMainform ok");
  FlushProtocol();
  // Written after everything else, including the protocol flush, so the live flag is the last
  // value to change at close.
  RegWriteValue(RegValueId::IsLive, 0, 0, nullptr);
}
