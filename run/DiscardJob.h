#pragma once

// Unloads the job as the user interface sees it: program state back to idle (under a running
// sequencer), the start commands off, the title back, the file list hidden.
void DiscardJob();
