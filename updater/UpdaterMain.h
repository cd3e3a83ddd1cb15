#pragma once

// DKUpdate's program entry: keeps its own path as UpdaterPath, creates the main form and runs
// the event loop until the step machine ends the program or the window is closed.
int UpdaterMain(int argc, char** argv);
