/*
 * Collects query bytes into lines, logs each complete line and passes it to the installed
 * interpreter. The default interpreter is InterpretQueryLine.
 */
#include "core/engine/QueryLines.h"

#include "core/engine/CoreLineBuffer.h"
#include "core/engine/CoreLog.h"
#include "core/engine/InProcessChannel.h"

namespace {
CoreLineCollector QueryLineBuffer;
QueryLineInterpreter interpreter = &InterpretQueryLine;
}  // namespace

void AnswerCoreQueries() {
  while (QueryBytesWaiting()) {
    if (!QueryLineBuffer.Add(ReadQueryByte())) continue;
    CoreLog(QueryLineBuffer.Line());
    if (interpreter) interpreter(QueryLineBuffer.Line());
    QueryLineBuffer.Clear();
  }
}

// Passing null restores InterpretQueryLine, so the interpreter pointer is not left empty.
void SetQueryLineInterpreter(QueryLineInterpreter i) { interpreter = i ? i : &InterpretQueryLine; }

void ResetQueryLines() { QueryLineBuffer.Clear(); }
