/*
 * Keeps the program state as one current value over a fixed stack of saved states. ZustandOp
 * pushes, pops, replaces or reads it, and each change is traced to the protocol. Pushing some
 * states first puts their state machines back to the start. Overflow shows error 3 and underflow
 * error 2, and both leave the stack unchanged.
 */
#include "app/ProgramStateStack.h"

#include <string>

#include "app/ErrorDisplay.h"
#include "core/host/Protocol.h"
#include "manual/JoystickJog.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/PosMove.h"
#include "run/JobRun.h"

int32_t CurrentZustand = 0;
int32_t ZustandStack[kZustandStackSize];
// Counts only the saved states, so 0 means that just the current state exists.
int32_t ZustandDepth = 0;

namespace {
void Trace(const char* word) {
  std::string line = word;
  // E.g. saved states 0 and 1 under current state 7 trace as "Zustand, PUSH, 0 1 7".
  for (int32_t i = 0; i < ZustandDepth; ++i) line += std::to_string(ZustandStack[i]) + " ";
  line += std::to_string(CurrentZustand);
  ProtocolLine(line);
}

// Pushing one of these states puts its machine back to its first step.
void RunStartHook(int32_t state) {
  switch (state) {
    case ZsCommand: ResetCommandSequencer(1); break;
    case ZsManual: ResetManuellZustand(1); break;
    case ZsJoystickDrive: ResetJoystickJog(); break;
    case ZsJobRun: ResetJobRunState(1); break;
    case ZsPosMove: ResetPosMove(1); break;
    default: break;
  }
}

void Push(int32_t state) {
  if (ZustandDepth >= kZustandStackSize) {
    ShowError(3);
  } else {
    RunStartHook(state);
    // These states refuse a push onto themselves, but the start hook above has already run for
    // them.
    const bool single = state == ZsManual || state == ZsHoming || state == ZsPosMove || state == ZsJobRun;
    if (single && state == CurrentZustand) {
      ProtocolLine("Zustand " + std::to_string(state) + " doppelt, nicht gesetzt");
    } else {
      ZustandStack[ZustandDepth++] = CurrentZustand;
      CurrentZustand = state;
    }
  }
  Trace("Zustand, PUSH, ");
}

// The trace is written even when the pop fails.
void Pop() {
  if (ZustandDepth == 0) {
    ShowError(2);
  } else {
    CurrentZustand = ZustandStack[--ZustandDepth];
  }
  Trace("Zustand, POP, ");
}

// Meant only for the bottom of the stack in state 0 or 1; in any other case it logs a line but
// still replaces.
void Replace(int32_t state) {
  if ((CurrentZustand != ZsIdle && CurrentZustand != ZsJobLoaded) || ZustandDepth != 0)
    ProtocolLine("Zustand, REPLACE fehlerhaft");
  CurrentZustand = state;
  Trace("Zustand, REPLACE, ");
}
}  // namespace

bool ZustandStackFull() { return ZustandDepth >= kZustandStackSize; }

int32_t ZustandOp(int32_t op, int32_t state) {
  switch (op) {
    case PUSH: Push(state); break;
    case POP: Pop(); break;
    case REPLACE: Replace(state); break;
    // REQUEST only reads, falling through to return the current state.
    case REQUEST: break;
    // The state a POP would return to, or the current one when nothing is saved.
    case REQLAST: return ZustandDepth > 0 ? ZustandStack[ZustandDepth - 1] : CurrentZustand;
    default: Trace("Zustand, UNKNOWN, "); break;
  }
  return CurrentZustand;
}
