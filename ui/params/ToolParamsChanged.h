#pragma once
#include <cstdint>

// Set by a commit of tool parameters from outside the parameters dialog (the laser cutting
// test's accept passes it to TPagesDlg::CommitParam as the changed flag).
extern uint8_t ToolParamsChanged;
