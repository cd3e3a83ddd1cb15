#pragma once
#include "app/ProgramStateStack.h"

namespace qvtest {
// Empties the program state stack and leaves state 0 current. A state replaced at depth 0
// (a job loaded by an earlier test) cannot be popped: popping it would raise the stack-error
// box for ever.
inline void BackToIdle() {
  while (ZustandDepth > 0) ZustandOp(POP, 0);
  if (CurrentZustand != ZsIdle) ZustandOp(REPLACE, ZsIdle);
}
// The state is current or lies on the stack below.
inline bool StateOnStack(int32_t state) {
  if (CurrentZustand == state) return true;
  for (int i = 0; i < ZustandDepth; ++i)
    if (ZustandStack[i] == state) return true;
  return false;
}
}  // namespace qvtest
