#pragma once
#include <optional>
#include <string>
#include <string_view>

// One line of the update command file: its number (0 without leading digits) and its argument.
struct UpdateCommandLine {
  long number = 0;
  std::string argument;
};

// Parses one piece of the command file: the comment from '*' on is cut, blanks, tabs and line ends
// at the end are removed; nullopt for a line that is empty then.
std::optional<UpdateCommandLine> ParseUpdateCommandLine(std::string_view piece);

// Runs DKUPDATE.CMD line by line (the "Update to new version" choice).
void RunUpdateCommands();

// Appends a line to WVELKOR.SYS (0), QUORVEX.QVI (1) or QUORVEX.QVW (2) in the installation folder.
bool AppendSettingLine(int fileNumber, const std::string& line);

// Copies a file named in the command file from the updater's folder into the installation folder.
// Only a bare file name is accepted.
bool CopyNamedFile(const std::string& name);

// At every start: when QUORVEX.MAT and QUORVEX.MA both exist, QUORVEX.MA is deleted.
void ResetMachineSelection();
// Command 4: QUORVEX.MA becomes QUORVEX.MAT again, so Quorvex offers the machine-type selection.
bool RestoreMachineSelection();
