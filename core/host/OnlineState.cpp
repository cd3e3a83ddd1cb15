#include "core/host/OnlineState.h"

#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "settings/RegistryValues.h"

void GoOffline() {
  ProtocolLine("Connection offline");
  ControllerOffline = 1;
  RegWriteValue(RegValueId::MachineReady, 0, 0, nullptr);
  RegWriteValue(RegValueId::IsOnline, 0, 0, nullptr);
}
