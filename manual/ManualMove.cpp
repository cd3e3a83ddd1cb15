#include "manual/ManualMove.h"

#include "core/host/Protocol.h"

int32_t mzustand = 0;

void ResetManuellZustand(int32_t trace) {
  if (trace && mzustand != 0) ProtocolStarLine("*** MANUELLFAHRT mzustand = %d", mzustand);
  mzustand = 0;
}
