#pragma once

// The "@" query and control lines: they arrive through the query ring ahead of everything
// waiting in the command ring and are answered in every core mode. AnswerCoreQueries
// collects each complete line by the core's line rule, writes it to the core log and hands
// it to the query interpreter. Until one is installed a line is logged and gets no reply.
void AnswerCoreQueries();

using QueryLineInterpreter = void (*)(const char* line);
void SetQueryLineInterpreter(QueryLineInterpreter interpreter);
void ResetQueryLines();
