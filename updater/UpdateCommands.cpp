#include "updater/UpdateCommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/ProgramPaths.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "updater/FileCopy.h"
#include "updater/InstallationSearch.h"
#include "updater/PackageInstall.h"
#include "updater/SavedVersions.h"
#include "updater/TextPieceReader.h"
#include "updater/UpdateStepMachine.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"
#include "updater/UpdaterWindow.h"

namespace {
// Lines are read in pieces of at most this many characters.
constexpr size_t kMaxPiece = 99;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A name from the command file may only name a file directly in its folder.
bool IsBareFileName(const std::string& name) {
  if (name.empty() || name == ".") return false;
  if (name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

// Runs one command; false when it failed.
bool RunCommand(const UpdateCommandLine& cmd) {
  const long n = cmd.number;
  bool ok = true;
  if (n >= 80 && n <= 87 && (ProductVariant == 2 || ProductVariant == 5)) {
    // No core package fits these variants; the command runs all the same, but the update is incomplete.
    ShowUpdateMessage(9);
    ok = false;
  }
  switch (n) {
    case 0:
      if (!cmd.argument.empty()) ShowLine(Cp1252ToUtf8(cmd.argument));
      return ok;
    case 1:
    case 2:
    case 3:
      return AppendSettingLine(static_cast<int>(n - 1), cmd.argument) && ok;
    case 4:
      return RestoreMachineSelection() && ok;
    case 5:
      return CopyNamedFile(cmd.argument) && ok;
    case 86:
      return InstallAllPackages() && ok;
    case 80:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
    case 87:
      return InstallPackage(static_cast<int>(n - 80)) && ok;
    default:
      return ok;
  }
}
}  // namespace

std::optional<UpdateCommandLine> ParseUpdateCommandLine(std::string_view piece) {
  if (const size_t star = piece.find('*'); star != std::string_view::npos) piece = piece.substr(0, star);
  while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
  if (piece.empty()) return std::nullopt;
  UpdateCommandLine cmd;
  size_t i = 0;
  while (i < piece.size() && piece[i] >= '0' && piece[i] <= '9') {
    // Saturates: a number that long names no command.
    if (cmd.number < 1000000) cmd.number = cmd.number * 10 + (piece[i] - '0');
    ++i;
  }
  if (i > 0)
    while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
  cmd.argument = std::string(piece.substr(i));
  return cmd;
}

void RunUpdateCommands() {
  if (RefuseProtectedInstallation()) return;
  CommandFile = std::fopen(CommandFileName.c_str(), "rb");
  if (!CommandFile) {
    ShowUpdateMessage(74);
    UpdateState = 5;
    return;
  }
  bool ok = true;
  TextPieceReader reader(CommandFile, kMaxPiece);
  std::string piece;
  bool ended = false;
  while (reader.Next(piece, ended)) {
    if (const auto cmd = ParseUpdateCommandLine(piece)) ok = RunCommand(*cmd) && ok;
  }
  std::fclose(CommandFile);
  CommandFile = nullptr;
  // Success is only claimed when every command did its work.
  ShowUpdateMessage(ok ? 61 : 9);
  FindInstallation();

  UpdaterWindow.Label7.text = "n/a";
  for (LabelState* l : {&UpdaterWindow.Label3, &UpdaterWindow.Label6, &UpdaterWindow.Label4, &UpdaterWindow.Label7})
    l->enabled = false;
  for (ChoiceState* c : {&UpdaterWindow.RadioButton1, &UpdaterWindow.RadioButton2, &UpdaterWindow.RadioButton3})
    c->enabled = false;
  SelectChoice(4);
  SavedVersion = 0;
  UpdateState = 5;
}

bool AppendSettingLine(int fileNumber, const std::string& line) {
  static constexpr const char* kFiles[] = {instfile::CoreSystem, instfile::Params, instfile::ToolParams};
  if (fileNumber < 0 || fileNumber > 2) return false;
  if (line.empty()) ShowUpdateMessage(7);
  const std::string path = InstallationFolder() + kFiles[fileNumber];
  // Appending in place would leave a torn last line on a full disk: the whole new file is
  // written beside the old one and renamed over it. A missing file is created, as an append would.
  std::string text;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !ReadFileBytes(path, text)) {
    ShowUpdateMessage(4 + fileNumber);
    return false;
  }
  text += line + "\r\n";
  if (!WriteFileAtomic(path, text, exists ? (st.st_mode & 07777) : 0644)) {
    ShowUpdateMessage(8);
    return false;
  }
  ShowUpdateMessage(71 + fileNumber);
  return true;
}

bool CopyNamedFile(const std::string& name) {
  if (!IsBareFileName(name)) {
    ShowUpdateMessage(7);
    return false;
  }
  const std::string shown = Cp1252ToUtf8(name);
  const std::string source = UpdaterFolder() + name;
  const std::string destination = InstallationFolder() + name;
  if (!FileReadable(source)) {
    ShowUpdateMessage(100, UpdaterFolder() + shown);
    ShowUpdateMessage(78, shown);
    return false;
  }
  if (!CopyOver(source, destination, destination + ".$$$")) {
    ShowUpdateMessage(78, shown);
    return false;
  }
  ShowUpdateMessage(77, shown);
  return true;
}

void ResetMachineSelection() {
  const std::string folder = InstallationFolder();
  const std::string chosen = folder + instfile::MachineTypesChosen;
  if (FileExists(folder + instfile::MachineTypes) && FileExists(chosen) && ::unlink(chosen.c_str()) == 0)
    ShowUpdateMessage(70);
}

bool RestoreMachineSelection() {
  const std::string folder = InstallationFolder();
  const std::string chosen = folder + instfile::MachineTypesChosen;
  if (!FileExists(chosen)) return true;
  if (std::rename(chosen.c_str(), (folder + instfile::MachineTypes).c_str()) != 0) {
    ShowUpdateMessage(13);
    return false;
  }
  ShowUpdateMessage(76);
  return true;
}
