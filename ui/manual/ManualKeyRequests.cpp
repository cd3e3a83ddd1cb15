/*
 * Each ManualKeyRequests member forwards to the global function of the same name;
 * EngineKeyRequests returns one function-local static, built on first use and shared by every
 * caller.
 */
#include "ui/manual/ManualKeyRequests.h"

#include "manual/ManualMove.h"

void ManualKeyRequests::MoveToZeropoint(int32_t kind) { ::MoveToZeropoint(kind); }
void ManualKeyRequests::SetZeropoint(int32_t kind) { ::SetZeropoint(kind); }
void ManualKeyRequests::StopMan() { ::StopMan(); }
void ManualKeyRequests::StopManBtn() { ::StopManBtn(); }
void ManualKeyRequests::SetJogRaster(int32_t index) { ::SetJogRaster(index); }

ManualKeyRequests& EngineKeyRequests() {
  static ManualKeyRequests engine;
  return engine;
}
