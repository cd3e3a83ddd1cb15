#pragma once
#include <cstdint>
#include <string>

// A machine setup file bundles one machine's configuration: a full profile carries the
// parameter, tool, macro and key files, the core files and the operating counters; a
// selective file only the parameters, signal lines and macros marked as selected.

// The macro file belongs to a selective file.
extern uint8_t MacrosSelected;
// Cleared at the start of every load, set when it failed.
extern uint8_t ProfileLoadFailed;

// Writes the file at path with the extension of the kind written (the main window's
// ProfileSaveKind: 0 full, else selective; a backup is always full). backupMode: no message,
// and the current program state is left once the file is written. Failures are shown as
// errors (41 not created, 56 a core file not fetched) and leave no file.
void SaveMachineSetupFile(const std::string& path, bool backupMode);

// Reads a full profile or a selective file, whatever its extension. Nothing local changes
// unless the file was read completely; then the sequencer is pushed to set the controller
// up again. ProfileLoadFailed tells whether it failed (its error has been shown).
void LoadMachineSetupFile(const std::string& path);

// Every parameter, signal line and the macros marked for the next selective file, or none.
void MarkAllProfileItems(bool selected);
