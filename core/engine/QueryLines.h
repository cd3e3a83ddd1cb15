#pragma once

// The "@" query and control lines: they arrive through the query ring ahead of everything
// waiting in the command ring and are answered in every core mode. AnswerCoreQueries
// collects each complete line by the core's line rule, writes it to the core log and hands
// it to the query interpreter (InterpretQueryLine unless another one is installed).
void AnswerCoreQueries();

using QueryLineInterpreter = void (*)(const char* line);
// nullptr: back to InterpretQueryLine.
void SetQueryLineInterpreter(QueryLineInterpreter interpreter);

// The "@" lines the core answers itself (QueryLineCommands.cpp).
void InterpretQueryLine(const char* line);
void ResetQueryLines();
// The per-axis values of "@K" := 0 (a completed homing run clears them).
void ClearAxisValueTable();
