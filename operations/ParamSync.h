#pragma once

// The parameter sync: the axis values that differ from what the controller holds, the
// option switches of the parameters dialog, the DFL lines and the changed signal
// assignments, as one list ended by "#W".

// Fills the command list for the sync and marks what it sends as held by the controller.
void BuildParamSyncList();
// One step of the sync; false when czustand is none of its steps.
bool ParamSyncStep();
