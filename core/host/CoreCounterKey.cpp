/*
 * Builds the settings-store key for the core's operating counters from the program key and a
 * controller number, then passes it to the core.
 */
#include "core/host/CoreCounterKey.h"

#include "app/ProgramGlobals.h"
#include "core/engine/CoreEnvironment.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"

std::string CoreCounterKey() {
  if (NoRegistry) return "";
  const bool sulper = ParamTable[P::SULPER].value == 1;
  return std::string(RegProgramKey) + "\\" + std::to_string(sulper ? ControllerNumber : ControllerIdNumber);
}

void RefreshCoreCounterKey() { SetOperatingCounterKey(CoreCounterKey()); }
