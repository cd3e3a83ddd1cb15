#include "operations/PosMove.h"

#include "core/host/Protocol.h"

int32_t pzustand = 0;

void ResetPosMove(int32_t trace) {
  if (trace && pzustand != 0) ProtocolStarLine("*** POSFAHRT pzustand = %d", pzustand);
  pzustand = 0;
}
