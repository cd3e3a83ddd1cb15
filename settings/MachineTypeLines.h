#pragma once
#include <string>
#include <vector>

// The controller lines a machine type's core system file stands for, and the machine-type
// list's lines.

// A core line keeps at most this many characters before its carriage return.
constexpr size_t kCoreLineLength = 97;

// The commands one line of a core system file produces ("RZ1=200" gives "#RX,200\r"); keys
// outside the table give none. ownCore: controller variant 0, with its own keys and ports.
std::vector<std::string> MachineTypeCommands(const std::string& line, bool ownCore);

// The 180 lines that free every input and output line the types assign.
std::vector<std::string> MachineTypeResetLines();

// One line of the list: the type's name and its files, classified by what they contain.
struct MachineTypeEntry {
  std::string name, sysFile, paramFile, pictureFile;
};
// A file name that is not a plain name (a folder part or "..") is left out with a
// protocol line.
MachineTypeEntry ParseMachineTypeLine(const std::string& line);
// The lines of the list file that end in a line end (at most 189 characters examined).
std::vector<std::string> MachineTypeListLines(const std::string& text);
