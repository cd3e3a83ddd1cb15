#include "settings/ParamFileSave.h"

#include <cstdio>
#include <vector>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "operations/CommandSequencer.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "settings/FileWriteFailures.h"
#include "settings/MacroFiles.h"
#include "settings/ParamFileLine.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
int32_t V(int n) { return ParamTable[n].value; }

std::string ExeFile(const char* ext) { return MakeExeFileName(ExePath, ext); }

bool MainGroup(int n) {
  const uint8_t g = ParamTable[n].group;
  return g == ParamGroupMachine || g == ParamGroupInterface;
}

// Every entry of one group in table order.
std::string GroupText(uint8_t group) {
  std::string out;
  for (int n = 0; ParamTable[n].key; ++n)
    if (ParamTable[n].group == group) out += ParamFileLineFor(n);
  return out;
}

// The whole main parameter file: every entry but the tool group.
std::string FullMainText() {
  std::string out;
  for (int n = 0; ParamTable[n].key; ++n)
    if (ParamTable[n].group != ParamGroupTool || n == P::EXTEDIT || n == P::AUTOMESSDATEI)
      out += ParamFileLineFor(n);
  return out;
}

// The old main file with its lines of groups 1 and 3 rewritten, its other lines copied,
// empty and comment lines and the secret entries dropped; the entries that follow the last
// key of the old file appended.
std::string PartialMainText(const std::string& old) {
  std::string out;
  std::vector<bool> present(kParamCount, false);
  bool anyKeyLine = false;
  int lastKey = -1;
  for (const std::string& raw : SplitLines(old)) {
    ParamFileLine line;
    if (!SplitParamFileLine(raw, line)) continue;
    const int n = FindParam(line.key);
    anyKeyLine = true;
    lastKey = n;
    if (n >= 0) present[n] = true;
    if (n >= 0 && IsSecretParam(n)) continue;
    if (n >= 0 && MainGroup(n))
      out += ParamFileLineFor(n);
    else
      out += raw + kParamLineEnd;
  }
  if (anyKeyLine && lastKey >= 0) {
    for (int n = lastKey + 1; ParamTable[n].key; ++n) {
      out += ParamFileLineFor(n);
      present[n] = true;
    }
  }
  // An entry of groups 1 and 3 that has no line of its own would lose its change.
  for (int n = 0; ParamTable[n].key; ++n)
    if (!present[n] && MainGroup(n)) out += ParamFileLineFor(n);
  return out;
}

bool ContainsMainFileName(const std::string& name) {
  return ToUpperAscii(name).find(ToUpperAscii(MakeBareFileName(ExePath, "QVI"))) != std::string::npos;
}

// Writes one file of a save; a failure is reported under the name the protocol shows.
bool WriteSavedFile(const std::string& path, const std::string& text, const std::string& shownName) {
  if (WriteFileAtomic(path, text)) return true;
  ReportFileNotWritten(shownName);
  return false;
}

bool SaveParamFilesWith(const std::string& projectIn, bool alwaysFullWrite) {
  FileWriteBatch batch;
  std::string project = projectIn;
  if (V(P::NOPRJPAR)) project.clear();
  const bool camHandOver = FileReadable(CamTmpFileName);
  bool fullWrite;
  if (!project.empty()) {
    if (ContainsMainFileName(project)) {
      project.clear();
      fullWrite = camHandOver;
    } else {
      fullWrite = false;
    }
  } else {
    fullWrite = !camHandOver;
  }
  if (alwaysFullWrite) {
    project.clear();
    fullWrite = true;
  }

  bool written = true;
  if (!project.empty() && V(P::PCC) == 0) {
    ProtocolLine("Parameter sichern - projekt.QVI");
    ParamFileName = MakeExeFileName(project, "QVI");
    written = WriteSavedFile(ParamFileName, GroupText(ParamGroupProject), MakeBareFileName(project, "QVI")) && written;
    ProtocolLine("Parameter sichern - projekt.QVW");
    ToolFileName = MakeExeFileName(project, "QVW");
    written = WriteSavedFile(ToolFileName, GroupText(ParamGroupTool), MakeBareFileName(project, "QVW")) && written;
  }

  const std::string qvi = ExeFile("QVI");
  std::string old;
  const bool oldExists = ReadFileBytes(qvi, old);
  std::string text;
  // Without an old file to update, the full write keeps every change of groups 1 and 3.
  if (fullWrite || !oldExists) {
    ProtocolLine("Parameter sichern - QUORVEX.QVI");
    text = FullMainText();
  } else {
    ProtocolLine("Parameter sichern - QUORVEX.QVI teils");
    text = PartialMainText(old);
  }
  // The copy that takes the main file's place is what the protocol names.
  written = WriteSavedFile(qvi, text, MakeBareFileName(ExePath, "$$$")) && written;

  if (fullWrite) {
    ProtocolLine("Parameter sichern - QUORVEX.QVW");
    written = WriteSavedFile(ExeFile("QVW"), GroupText(ParamGroupTool), MakeBareFileName(ExePath, "QVW")) && written;
  }
  if (MacrosModified) SaveMacroFiles();
  if (V(P::PCC) && ControllerVersion >= 10010 && CurrentZustand != ZsCommand) {
    CommandOp = 20;
    ZustandOp(PUSH, ZsCommand);
  }
  return written;
}
}  // namespace

bool SaveParamFiles(const std::string& projectName) { return SaveParamFilesWith(projectName, false); }

bool SaveAllParamFiles() { return SaveParamFilesWith("", true); }

void ChangeParamFileLine(int n, int32_t value) {
  if (n < 0 || n >= kParamCount || IsSecretParam(n)) return;
  const std::string qvi = ExeFile("QVI");
  std::string old;
  if (!ReadFileBytes(qvi, old)) {
    ProtocolLine("Cannot change QUORVEX.QVI line");
    return;
  }
  const std::string key = ParamTable[n].key;
  char line[64];
  std::snprintf(line, sizeof line, "%s=%ld", key.c_str(), static_cast<long>(value));
  std::string out;
  bool matched = false;
  for (const std::string& raw : SplitLines(old)) {
    if (raw.substr(0, raw.find('=')) == key) {
      out += std::string(line) + kParamLineEnd;
      ProtocolLine(std::string("QVI Param Line changed ") + line);
      matched = true;
    } else {
      out += raw + kParamLineEnd;
    }
  }
  if (!matched) {
    out += std::string(line) + kParamLineEnd;
    ProtocolLine(std::string("QVI Param Line added ") + line);
  }
  if (!WriteFileAtomic(qvi, out)) ProtocolLine("Cannot change QUORVEX.QVI line");
}
