#pragma once
#include <cstdint>

// The job outputs 1 to 8 as the bits 0 to 7 of one byte; output 7 marks the collet as closed
// with a tool in it.
extern uint8_t JobOutputByte;
// n > 0 sets job output n, n < 0 clears output -n; other numbers change nothing. The
// controller line of an output is not sent from here.
void SetJobOutput(int32_t n);
// Makes n (modulo ToolCount + 1; 0: none) the job's tool and the active tool, remembers it in
// LastTool and traces "New tool %d".
void SetToolInUse(int32_t n);
// As SetToolInUse, but only the active tool changes: no zero-point update.
void SetActiveTool(int32_t n);
