/*
 * Loads a selective profile file: it takes the template name and template file from the header
 * lines, checks the "Quorvex Template File" marker, then walks the sections from the first "QVI"
 * line on. QVI and QVW lines become parameter values, MAC text and the merged KEYS file are staged
 * as files, and SYS or CSYS lines become signal wirings. Nothing is applied until the end section
 * was reached with five counted sections and the staged files were committed. Any error discards
 * the staged files and fails the load, leaving parameters and signals as they were.
 */
#include <cstdio>
#include <vector>

#include <QString>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "app/TextRoutines.h"
#include "core/host/Protocol.h"
#include "operations/ParamTransfers.h"
#include "operations/SequencerPush.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "settings/MacroFiles.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/SetupFileFormat.h"
#include "settings/SetupFileStaging.h"
#include "settings/SetupLoadSteps.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr size_t kTemplateFileLength = 500;

struct ParamValue {
  int n;
  int32_t value;
  bool marked;
  bool ticksBox;
};

// One "I12=005h,3,0" or "Q213=379h,2,1" line of a signal section.
struct SignalLine {
  bool output = false;
  std::string name;
  int32_t signal = 0, port = 0, bit = 0, inverted = 0;
};

// A signal section's line; false for any other line.
bool ParseSignalLine(const std::string& line, SignalLine& out) {
  if (line.size() < 2 || (line[0] != 'I' && line[0] != 'Q') || line[1] < '0' || line[1] > '9') return false;
  const size_t eq = line.find('=');
  // With no '=' the search is skipped and h stays npos, so the line is refused.
  const size_t h = eq == std::string::npos ? eq : line.find_first_of("hH", eq);
  if (h == std::string::npos) return false;
  out.output = line[0] == 'Q';
  out.name = line.substr(0, eq);
  out.signal = std::atoi(out.name.c_str() + 1);
  out.port = HexToInt(line.substr(eq + 1, h - eq - 1));
  out.bit = out.inverted = 0;
  // Missing ",bit,inverted" fields leave the zeros set above, so "I12=005h" gives bit 0 and not
  // inverted.
  std::sscanf(line.c_str() + h + 1, ",%d,%d", &out.bit, &out.inverted);
  return true;
}

// The name an assignment shows in its first four characters ("I12 " gives "I12").
std::string AssignmentName(const SignalAssignment& a) {
  std::string name = a.text.substr(0, 4);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  return name;
}

void Wire(SignalAssignment& a, const SignalLine& s, bool withNumber) {
  // Inputs and own-core outputs take the line's signal number; other outputs keep theirs, since
  // they were matched by it.
  if (withNumber) a.line = s.signal;
  a.port = s.port;
  a.bit = s.bit;
  a.invert = s.inverted;
  a.profileSelected = 1;
  a.sendPending = 1;
}

void ApplySignal(const SignalLine& s, bool ownCore) {
  if (!PagesDlg) return;
  if (!s.output) {
    for (SignalAssignment& a : PagesDlg->InputAssignments)
      if (AssignmentName(a) == s.name) {
        Wire(a, s, true);
        return;
      }
    ProtocolLine("Profile signal not found " + s.name);
    return;
  }
  // One port and bit drive one output: the others that used it are freed. An unwired line
  // (port 0) frees nothing.
  for (SignalAssignment& a : PagesDlg->OutputAssignments)
    if (s.port != 0 && a.port == s.port && a.bit == s.bit && AssignmentName(a) != s.name) {
      a.port = a.bit = a.invert = 0;
      a.profileSelected = 0;
      a.sendPending = 1;
    }
  // An output is found by name and, unless the section is CSYS, also by its signal number; e.g.
  // "Q213" from SYS only wires an assignment whose line is already 213.
  for (SignalAssignment& a : PagesDlg->OutputAssignments)
    if (AssignmentName(a) == s.name && (ownCore || a.line == s.signal)) {
      Wire(a, s, ownCore);
      return;
    }
  ProtocolLine("Profile signal not found " + s.name);
}

void ReadValues(const std::vector<std::string>& body, const MachineLocalValues* local, std::vector<ParamValue>& out) {
  for (const std::string& raw : body) {
    const std::string line = raw.substr(0, kSetupLineExamined);
    if (DropSecretLine(line)) continue;
    const int n = ExactParam(line);
    std::string value = n >= 0 ? line.substr(line.find('=') + 1) : std::string();
    TrimRight(value);
    if (n < 0 || value.empty() || !IsIntegerText(value)) {
      LogUnknownProfileLine(line);
      continue;
    }
    const int32_t v = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
    // A QVI value is not marked when the machine keeps its own value for that parameter. QVW
    // passes no local values, so its values are always marked and never tick the tool box.
    out.push_back({n, v, !(local && local->Keeps(n)), local && IsToolBoxParam(n)});
  }
}

// The section's lines laid over the key file: a key-file line whose name is that of the
// current section line is replaced by it. Every other key-file line stays; section lines
// left without a match are dropped.
std::string MergeKeys(const std::vector<std::string>& keyFile, const std::vector<std::string>& section) {
  std::string out;
  size_t next = 0;
  for (const std::string& line : keyFile) {
    // Matching keeps order: only the next unused section line is tried. With section lines A and
    // B, a key file B, A replaces B, and A is left over and logged.
    if (next < section.size() && line.find('=') != std::string::npos && LineKey(line) == LineKey(section[next])) {
      out += section[next++] + kLineEnd;
      continue;
    }
    out += line + kLineEnd;
  }
  for (; next < section.size(); ++next) ProtocolLine("Profile key line without match " + section[next]);
  return out;
}

}  // namespace

void LoadSelectiveSetupFile(SetupLines& lines, const MachineLocalValues& local) {
  lines.Advance();
  if (Quorvex) Quorvex->TemplateName = QString::fromStdString(lines.Current());
  lines.Advance();
  const std::string templateFile = lines.Current().substr(0, kTemplateFileLength);
  if (PagesDlg) PagesDlg->TemplateFile = QString::fromStdString(templateFile);
  RegWriteValue(RegValueId::LastUsedTemplate, 0, 0, templateFile.c_str());
  lines.Advance();
  // A header without the marker fails with 54 before any section is read.
  if (lines.Current().rfind("Quorvex Template File", 0) != 0) {
    FailProfileLoad(54);
    ParamsModified = 0;
    return;
  }
  lines.Advance();  // the variant line
  lines.Advance();
  while (!lines.AtEnd() && lines.Current().find("QVI") == std::string::npos) lines.Advance();

  StagedFiles staged;
  std::vector<ParamValue> values;
  std::vector<SignalLine> signalLines;
  bool macros = false, ended = false, ownCoreSignals = false;
  int sections = 0, error = 0;
  std::string name;
  std::vector<std::string> body;
  while (error == 0 && lines.NextSection(name, body)) {
    if (name == "QVI" || name == "QVW" || name == "MAC" || name == "KEYS" || name == "SYS" || name == "CSYS") ++sections;
    if (name == "QVI") {
      ReadValues(body, &local, values);
    } else if (name == "QVW") {
      ReadValues(body, nullptr, values);
    } else if (name == "MAC" && !body.empty()) {
      std::string content;
      for (const std::string& line : body) content += line + kLineEnd;
      if (!staged.Stage(MakeExeFileName(ExePath, "MAC"), "QUORVEX.MAC", content)) error = 41;
      macros = true;
    } else if (name == "KEYS" && !body.empty()) {
      const std::string keys = MakeExeFileName(ExePath, "KEYS");
      std::string text;
      if (!ReadFileBytes(keys, text)) {
        for (const std::string& line : body) ProtocolLine("Profile key line without match " + line);
        // A missing key file only logs the section's lines; the load goes on without error.
        continue;
      }
      if (!staged.Stage(keys + ".2", "QUORVEX.KEYS.2", text, false) ||
          !staged.Stage(keys, "QUORVEX.KEYS", MergeKeys(SplitLines(text), body)))
        error = 41;
    } else if (name == "SYS" || name == "CSYS") {
      // Only the last signal section read decides, for all gathered signal lines, whether outputs
      // are wired as own-core.
      ownCoreSignals = name == "CSYS";
      for (const std::string& line : body) {
        SignalLine s;
        if (ParseSignalLine(line.substr(0, kSetupLineExamined), s)) signalLines.push_back(s);
      }
    }
  }
  ended = lines.AtEndSection();
  // Each of QVI, QVW, MAC, KEYS, SYS and CSYS counts, also when empty, so a file needs exactly
  // five of them.
  if (error == 0 && (!ended || sections != 5)) {
    ProtocolLine("*** Selective file incomplete, sections " + std::to_string(sections));
    error = 56;
  }
  if (error == 0 && !staged.Commit()) error = 56;
  if (error != 0) {
    staged.Discard();
    FailProfileLoad(error);
    ParamsModified = 0;
    return;
  }
  for (const ParamValue& v : values) {
    // The tool box is ticked even for a value the machine keeps.
    if (v.ticksBox) TickToolBox(v.n, v.value);
    if (!v.marked) continue;
    ParamTable[v.n].value = v.value;
    // The raw value is stored first so that ClampedParamValue can bring it into the parameter's
    // range.
    ParamTable[v.n].value = ClampedParamValue(v.n);
    ParamTable[v.n].selective = 1;
  }
  ProtocolLine("QVI Parameters from Selectivefile loaded");
  ProtocolLine("QVW Parameters from Selectivefile loaded");
  for (const SignalLine& s : signalLines) ApplySignal(s, ownCoreSignals);
  if (macros) {
    ProtocolLine("QUORVEX.MAC loaded");
    ApplyLoadedMacros();
  }
  SignalsChanged = 1;
  ParamsChanged = 1;
  LoadMacroFiles(JobFileName);
  PushCommandOp(3);
  ParamsModified = 0;
}
