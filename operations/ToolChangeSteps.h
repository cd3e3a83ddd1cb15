#pragma once
#include <cstdint>

// The small steps the tool machine and its measuring paths share.

int32_t ToolParam(int key);
bool ToolParamOn(int key);
// Macro n has commands.
bool ToolMacroDefined(int n);
// Pushes the macro executor for macro n above the tool machine when the macro has commands.
void FireToolMacro(int n);

// Hands a line to the command channel; Ask clears ReplyReceived first.
void ToolSend(const char* line);
void ToolSendFormat(const char* format, long value);
void ToolSendFormat(const char* format, long a, long b);
void ToolAsk(const char* line);
// The reply has come: true; else the watchdog with TOP.
bool ToolReplyArrived();

// The standstill wait: wait sub-state, then its check sub-state; true once the axes stand.
bool ToolStandstill(int32_t wait, int32_t check);

// The dialog's busy look (stop active, OK inactive) or its idle look.
void ToolDialogLook(bool busy);

// A new message box with text (section, id), waiting to be shown by the main window's timer.
void OpenToolMessage(int section, int id);
// Closes the box when it is up; a box never shown is freed.
void CloseToolMessage();
// The box is up: its modal result becomes OK.
void CloseShowingToolMessage();
