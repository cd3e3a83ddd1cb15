#include "ui/main/MainWindowRegistry.h"

#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "settings/RegistryValues.h"
#include "settings/ScreenCheck.h"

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
  if (RegReadValue(RegValueId::Command, &command, nullptr, kNoText) && command == 99)
    RegWriteValue(RegValueId::Command, 0, 0, nullptr);
  for (RegValueId id : {RegValueId::ErrorNo, RegValueId::ErrorQuit, RegValueId::State, RegValueId::MachineReady})
    RegWriteValue(id, 0, 0, nullptr);
}

void WriteRegistryAtMainWindowClose() {
  RegWriteValue(RegValueId::State, 999, 0, nullptr);
  for (RegValueId id : {RegValueId::LastXPos, RegValueId::LastYPos, RegValueId::LastZPos, RegValueId::LastUPos})
    RegWriteValue(id, 0, 0, nullptr);
  RegWriteValue(RegValueId::IsLive, 0, 0, nullptr);
}
