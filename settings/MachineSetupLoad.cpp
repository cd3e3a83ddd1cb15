/*
 * Reads a machine setup file back. LoadMachineSetupFile remembers this machine's local values,
 * clears all selection marks and dispatches on the first line: the selective marker goes to
 * LoadSelectiveSetupFile, the full marker to LoadFullSetupFile, and anything else fails with 54.
 * An unopened file fails with 56. The full loader queues core-file sections as ControllerFile
 * entries and stages the other files through StagedFiles instead of writing them. Only after the
 * END section was reached are the controller files sent and then the staged files committed; any
 * failure discards the staged files and calls FailProfileLoad.
 */
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "app/ErrorDisplay.h"
#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/Protocol.h"
#include "operations/CommandSequencer.h"
#include "operations/SequencerPush.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "settings/MachineSetupFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/SetupCoreFiles.h"
#include "settings/SetupFileFormat.h"
#include "settings/SetupFileStaging.h"
#include "settings/SetupLoadSteps.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// A controller file to send (or, with an empty section of PLO, AWL or STR, to remove) once
// the whole profile has been read.
struct ControllerFile {
  // The core file's index 0..3, as CoreFileSection numbers them.
  int file = 0;
  bool remove = false;
  std::string content;
};

std::string ParamLine(int n, long value) { return std::string(ParamTable[n].key) + "=" + std::to_string(value) + kLineEnd; }

// Secret lines are dropped, and lines are matched on their first kSetupLineExamined characters.
// Machine-local parameters take this machine's remembered value instead of the profile's. Tool-box
// parameters are rewritten from their parsed number and also collected in boxes for TickToolBox
// after a successful load.
std::string RewriteQvi(const std::vector<std::string>& body, const MachineLocalValues& local,
                       std::vector<std::pair<int, int32_t>>& boxes) {
  std::string out;
  for (const std::string& line : body) {
    const std::string examined = line.substr(0, kSetupLineExamined);
    if (DropSecretLine(examined)) continue;
    const int n = ExactParam(examined);
    if (n >= 0 && local.Keeps(n)) {
      out += ParamLine(n, local.value[n]);
    } else if (n >= 0 && IsToolBoxParam(n)) {
      // The text after the first '=' is parsed in base 10: "250" gives 250, and a non-numeric
      // value gives 0.
      const long value = std::strtol(examined.c_str() + examined.find('=') + 1, nullptr, 10);
      out += ParamLine(n, value);
      boxes.emplace_back(n, static_cast<int32_t>(value));
    } else {
      // Other lines pass unchanged, ended with CR LF.
      out += line + kLineEnd;
    }
  }
  return out;
}

std::string Copied(const std::vector<std::string>& body) {
  std::string out;
  for (const std::string& line : body) out += line + kLineEnd;
  return out;
}

// The profile's SPORT line never reaches this machine: its own takes the place.
std::string CopiedWithOwnPort(const std::vector<std::string>& body, const std::string& portLine) {
  std::string out;
  for (const std::string& line : body) {
    // Every line starting with SPORT is replaced by the machine's own line. With two such lines
    // the own line appears twice, and with none it is not added; an empty own line is dropped.
    if (line.rfind("SPORT", 0) == 0) {
      if (!portLine.empty()) out += portLine + kLineEnd;
      continue;
    }
    out += line + kLineEnd;
  }
  return out;
}

// The controller's files leave out lines that begin with '0'; its system file keeps AA at 0.
std::string ControllerContent(int file, const std::vector<std::string>& body) {
  std::string out;
  for (const std::string& line : body) {
    // File 1 keeps every line. In file 0, any line containing "AA=" anywhere becomes exactly
    // "AA=0".
    if (file != 1 && !line.empty() && line[0] == '0') continue;
    out += (file == 0 && line.find("AA=") != std::string::npos ? std::string("AA=0") : line) + kLineEnd;
  }
  return out;
}

int CoreFileIndex(const std::string& section) {
  for (int file = 0; file < 4; ++file)
    if (section == CoreFileSection(file)) return file;
  return -1;
}

// Sends the controller's files; the error number of the first failure, 0 when all went.
int SendControllerFiles(const std::vector<ControllerFile>& files) {
  const std::string exchange = CoreFileExchangeName();
  for (const ControllerFile& f : files) {
    const std::string section = CoreFileSection(f.file);
    if (f.remove) {
      RunCoreFileTransferKind(20 + f.file);
      ProtocolLine(std::string(CoreFileName(f.file)) + " gelöscht");
      continue;
    }
    if (!WriteExclusiveFile(exchange, f.content)) {
      ProtocolLine("QUORVEX.CCC (" + section + ") not created");
      return 41;
    }
    ProtocolLine("QUORVEX.CCC (" + section + ") created");
    const int32_t result = RunCoreFileTransferKind(10 + f.file);
    std::remove(exchange.c_str());
    if (result != 1) {
      ProtocolLine(TransferFailureText(f.file, result));
      return 56;
    }
    ProtocolLine(std::string(CoreFileName(f.file)) + " übertragen");
  }
  return 0;
}

// The machine's own SPORT line, from its core system file.
std::string OwnPortLine() {
  // Read before the profile's system file is staged, so the line is this machine's current one.
  LineReader reader(ExeDir + "WVELKOR.SYS");
  std::string line, found;
  while (reader.IsOpen() && reader.Next(line))
    if (line.rfind("SPORT", 0) == 0) {
      found = line;
      break;
    }
  ProtocolLine("PORT identified");
  return found;
}

}  // namespace

void LoadFullSetupFile(SetupLines& lines, const MachineLocalValues& local) {
  if (Quorvex) Quorvex->TemplateName.clear();
  lines.Advance();  // the variant line: read, not acted on
  lines.Advance();  // the version line
  lines.Advance();
  StagedFiles staged;
  std::vector<ControllerFile> controller;
  std::vector<std::pair<int, int32_t>> boxes;
  std::vector<std::string> loaded;
  bool macros = false, ended = false;  // "--- END ---" was reached
  int error = 0;
  // A failed stage sets error 41, which ends the section loop. The result tells the MAC branch
  // whether macros were staged.
  auto stage = [&](const std::string& target, const std::string& content) {
    const std::string name = BaseNameOf(target);
    if (!staged.Stage(target, name, content)) {
      ProtocolLine(name + " not created");
      error = 41;
      return false;
    }
    loaded.push_back(name + " loaded");
    return true;
  };
  std::string name;
  std::vector<std::string> body;
  while (error == 0 && lines.NextSection(name, body)) {
    const int file = CoreFileIndex(name);
    // An empty section for file 0 leaves that file alone; an empty section for files 1..3 queues
    // its removal.
    if (file >= 0) {
      if (!body.empty())
        controller.push_back({file, false, ControllerContent(file, body)});
      else if (file > 0)
        controller.push_back({file, true, {}});
      continue;
    }
    // Empty sections keep the local file, and unknown section names are ignored.
    if (body.empty()) continue;
    if (name == "QVI") {
      stage(MakeExeFileName(ExePath, "QVI"), RewriteQvi(body, local, boxes));
    } else if (name == "QVW") {
      stage(MakeExeFileName(ExePath, "QVW"), Copied(body));
    } else if (name == "MAC") {
      macros = stage(MakeExeFileName(ExePath, "MAC"), Copied(body));
    } else if (name == "KEYS") {
      stage(MakeExeFileName(ExePath, "KEYS"), Copied(body));
    } else if (name == "SYS") {
      stage(ExeDir + "WVELKOR.SYS", CopiedWithOwnPort(body, local.portLine));
    }
  }
  // After an error from staging, error is already nonzero and this check adds nothing.
  ended = lines.AtEndSection();
  if (error == 0 && !ended) {
    ProtocolLine("*** Profile ends before --- END ---");
    error = 56;
  }
  // The controller is only touched once the whole file was read, the local files only once
  // the controller took its files.
  if (error == 0) error = SendControllerFiles(controller);
  if (error == 0 && !staged.Commit()) error = 56;
  if (error != 0) {
    staged.Discard();
    FailProfileLoad(error);
  } else {
    for (const std::string& line : loaded) ProtocolLine(line);
    for (const auto& [n, value] : boxes) TickToolBox(n, value);
    if (macros) ApplyLoadedMacros();
    MarkAllProfileItems(true);
    PushCommandOp(4);
  }
  // Cleared after success and failure alike.
  ParamsModified = 0;
}

void LoadMachineSetupFile(const std::string& path) {
  // Cleared first, so only this load's outcome shows.
  ProfileLoadFailed = 0;
  MachineLocalValues local;
  // Taken before anything is read, so kept values are those from before the load.
  local.Remember();
  // The path is stored only when POSTOREGISTRY is positive, even if the file then fails to open.
  if (ParamTable[P::POSTOREGISTRY].value > 0) RegWriteValue(RegValueId::CurrentProfile, 0, 0, path.c_str());
  if (ControllerVariant != 0) local.portLine = OwnPortLine();
  SetupLines lines;
  if (!lines.Read(path)) {
    ProtocolLine("*** Profile not opened " + path);
    FailProfileLoad(56);
  } else {
    RegWriteValue(RegValueId::LastUsedTemplate, 0, 0, "");
    // Marks are cleared once the file opened. A failed load leaves them cleared, while the full
    // loader sets them all after success.
    for (int n = 0; n < kParamCount; ++n) ParamTable[n].selective = 0;
    if (PagesDlg) {
      for (SignalAssignment& a : PagesDlg->InputAssignments) a.profileSelected = 0;
      for (SignalAssignment& a : PagesDlg->OutputAssignments) a.profileSelected = 0;
    }
    // Matched as a prefix within the examined length, so text after the marker is allowed.
    const std::string first = lines.Current().substr(0, kSetupLineExamined);
    if (first.rfind("SelectiveFile", 0) == 0)
      LoadSelectiveSetupFile(lines, local);
    else if (first.rfind("Quorvex Machine Setup File", 0) == 0)
      LoadFullSetupFile(lines, local);
    else
      FailProfileLoad(54);
  }
  // Restores the working directory in every outcome.
  if (!ExeDir.empty() && ::chdir(ExeDir.c_str()) != 0) ProtocolLine("*** chdir " + ExeDir);
}
