#include "core/engine/QueryLines.h"

#include "core/engine/CoreLineBuffer.h"
#include "core/engine/CoreLog.h"
#include "core/engine/InProcessChannel.h"

namespace {
CoreLineCollector QueryLineBuffer;
QueryLineInterpreter interpreter = nullptr;
}  // namespace

void AnswerCoreQueries() {
  while (QueryBytesWaiting()) {
    if (!QueryLineBuffer.Add(ReadQueryByte())) continue;
    CoreLog(QueryLineBuffer.Line());
    if (interpreter) interpreter(QueryLineBuffer.Line());
    QueryLineBuffer.Clear();
  }
}

void SetQueryLineInterpreter(QueryLineInterpreter i) { interpreter = i; }

void ResetQueryLines() { QueryLineBuffer.Clear(); }
