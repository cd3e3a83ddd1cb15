#pragma once
#include <cstdio>
#include <functional>

// The updater's step machine: one step per timer tick or idle pass.
extern int UpdateState;
// The update command file while it is read; null otherwise.
extern FILE* CommandFile;

// Ends the process; the window sets a hook that leaves its event loop. Default: std::exit.
extern std::function<void(int)> ExitProcess;

// The state that follows "Done": the program is ending and nothing more runs.
inline constexpr int kStateEnded = 100;

void UpdateStep();

// Puts "Please restart as admin" into the hint label.
void ShowAdminHint();
// Closes the update log and the command file and ends the process with exit code 0.
void CloseFilesAndExit();

// True when the installation may be changed: no Quorvex runs (its instance lock is free) and the
// installed program file opens for appending.
bool InstallationWritable();
// When the installation may not be changed: message 17, the hint, state 99, and true.
bool RefuseProtectedInstallation();
