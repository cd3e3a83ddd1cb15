#include "operations/PosMove.h"

#include "app/ProgramStateStack.h"
#include "app/StateDispatcher.h"
#include "core/host/Protocol.h"

int32_t pzustand = 0;
int32_t PosMoveKind = 0;
int32_t PosMoveTarget[4] = {};

void ResetPosMove(int32_t trace) {
  if (trace && pzustand != 0) ProtocolStarLine("*** POSFAHRT pzustand = %d", pzustand);
  pzustand = 0;
}

namespace {
constexpr int32_t kPosMoveStop = 45;   // the stop step
constexpr int32_t kPosMoveSetUp = 30;  // being set up: a stop request is ignored
}  // namespace

// The moves themselves come with their own issue; until then a position move ends at once.
void PosMoveStep() {
  pzustand = 0;
  ZustandOp(POP, 0);
  ZustandDispatch();
}

void AbortPosMove() {
  if (pzustand != kPosMoveSetUp) pzustand = kPosMoveStop;
}
