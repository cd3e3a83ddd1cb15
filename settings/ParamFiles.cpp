/*
 * Loads the parameter and tool files into ParamTable and the text stores. LoadParamFiles picks the
 * program's or a job's QVI, falling back to a template or the program's own file; LoadToolFile
 * then does the same for the QVW, and a load of the program's files finally applies and saves a
 * pending QVJ set. Every file's text runs line by line through ReadParamFile, which looks up the
 * key, hands text entries to ReadTextValue, guards secret, zero-point and tool-length entries and
 * stores the numbers. MainFileLoading, set before each read, decides which guarded entries a file
 * may set.
 */
#include "settings/ParamFiles.h"

#include <QLabel>
#include <QStatusBar>
#include <cstdio>

#include "app/ErrorDisplay.h"
#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/LogFile.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ToolLengthRoutines.h"
#include "core/host/Protocol.h"
#include "operations/CommandSequencer.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "run/JobRun.h"
#include "settings/DecimalField.h"
#include "settings/ExternalEditor.h"
#include "settings/KeyFile.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamClamps.h"
#include "settings/ParamFileLine.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "ui/main/Quorvex.h"

// This file only ever sets members 1..5 and 7..11, and never clears any.
uint8_t ParamReloadFlags[kParamReloadFlags] = {};
std::string ParamFileName;
std::string ToolFileName;
// Must be set before ReadParamFile runs: it decides the secret entries, EXTEDIT, the N1X block and
// whether MainAutoMesFileName follows the file.
uint8_t MainFileLoading = 0;
// Cleared before each QVI read and set when a WTAST line passes the guards, even if its value then
// fails the number check.
uint8_t WtastFound = 0;

namespace {
int32_t& V(int n) { return ParamTable[n].value; }

bool InRange(int n, int first, int count) { return n >= first && n < first + count; }

std::string ExeFile(const char* ext) { return MakeExeFileName(ExePath, ext); }

// Case-sensitive: "x.MES" does not end in "mes".
bool EndsWith(const std::string& text, const char* tail) {
  const std::string t(tail);
  return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

// The 8-bit text cut to its store and taken into memory as UTF-8.
std::string StoredText(const std::string& raw, size_t size) { return Cp1252ToUtf8(raw.substr(0, size)); }

// Inclusive at both ends: (1, 5) sets five flags.
void SetReloadFlags(int first, int last) {
  for (int i = first; i <= last; ++i) ParamReloadFlags[i] = 1;
}

// The first value change of a selective entry marks the current machine profile modified.
void MarkProfileModified() {
  // Nothing happens without a main window or during a core-reset reload; a '*' already in the
  // profile name means the panel was marked, so its text is set only once.
  if (!Quorvex || CoreResetReloading) return;
  if (Quorvex->ProfileName.contains(QLatin1Char('*'))) return;
  if (QLabel* panel = Quorvex->FileStatusBarPanels[1])
    panel->setText(QString::fromStdString(GetText(1, 132)) + " " + Quorvex->ProfileName + "*       ");
  if (Quorvex->FileStatusBar) Quorvex->FileStatusBar->repaint();
}

// The texts of one line; a line without text leaves each store as the key's rule says.
void ReadTextValue(int n, const ParamFileLine& line) {
  // "KEY=" has a separator but empty text, so it counts as no text just like a bare "KEY".
  const bool hasText = line.hasSeparator && !line.text.empty();
  if (n == P::AUTOMESSDATEI) {
    // The cut to the store size comes before the suffix test, so a longer name is judged by its
    // first 499 characters.
    const std::string raw = line.text.substr(0, kParamPathLength);
    AutoMesFileName = hasText && EndsWith(raw, "mes") ? Cp1252ToUtf8(raw) : std::string();
    if (MainFileLoading) MainAutoMesFileName = AutoMesFileName;
  } else if (n == P::EXTEDIT) {
    // Which program the editor command runs comes from the program's own files only, never
    // from a file that came with a job.
    if (!MainFileLoading) return;
    const std::string path = hasText ? Cp1252ToUtf8(line.text) : std::string();
    ExternalEditorPath = ExternalEditorAcceptable(path) ? path : std::string();
  } else if (InRange(n, P::WB1, kToolNames)) {
    // Unlike the other texts, a tool name keeps its old value when the line has no text.
    if (hasText) ToolNameTable[n - P::WB1] = StoredText(line.text, kToolNameLength);
  } else if (InRange(n, P::MMELD1, kInputMessages)) {
    InputMessageTable[n - P::MMELD1].text = hasText ? StoredText(line.text, kInputMessageTextLength) : "---";
  } else if (InRange(n, P::MBILD1, kInputMessages)) {
    InputMessageTable[n - P::MBILD1].picture = hasText ? StoredText(line.text, kInputMessagePictureLength) : "";
  } else if (n == P::ETHA) {
    EthAdapterName = hasText ? StoredText(line.text, kEthAdapterNameLength) : "";
  }
}

bool IsMainParamFile(const std::string& fileName) {
  return ToUpperAscii(fileName).find(ToUpperAscii(MakeBareFileName(ExePath, "QVI"))) != std::string::npos;
}

// Two passes, every lower limit first, then every upper one; each change is logged before it is
// made.
void ClampToLimits() {
  for (int n = 0; ParamTable[n].key; ++n) {
    if (V(n) < ParamTable[n].minValue) {
      LogParamChange(n, 0, ParamTable[n].minValue);
      V(n) = ParamTable[n].minValue;
    }
  }
  for (int n = 0; ParamTable[n].key; ++n) {
    if (V(n) > ParamTable[n].maxValue) {
      LogParamChange(n, 0, ParamTable[n].maxValue);
      V(n) = ParamTable[n].maxValue;
    }
  }
}

// Opens one parameter file; false when it does not open.
bool OpenParamFile(const std::string& path, std::string& text) { return ReadFileBytes(path, text); }

void ProtocolNamed(const char* what, const std::string& name) {
  ProtocolLine(what);
  ProtocolLine(name);
}
}  // namespace

void ReadParamFile(std::string_view fileText, const std::string& fileName) {
  // Only the tool-length guard uses this; the test is a case-insensitive search for the program's
  // QVI name inside fileName.
  const bool mainFile = IsMainParamFile(fileName);
  bool profileMarked = false;
  for (const std::string& raw : SplitLines(fileText)) {
    ParamFileLine line;
    if (!SplitParamFileLine(raw, line)) continue;
    const int n = FindParam(line.key);
    // Unknown keys are dropped without an error, unlike a known key with a bad value.
    if (n < 0) continue;
    if (IsTextParam(n)) {
      ReadTextValue(n, line);
      continue;
    }
    // Passwords and the user-level switch are never in a file the program writes; a file
    // that came with a job must not set them.
    if (IsSecretParam(n) && !MainFileLoading) continue;
    // The 24 entries from N1X come from a job file only when MNPR is non-zero; an MNPR line
    // earlier in the same file already counts, since V reads the table as it is being filled.
    if (InRange(n, P::N1X, 24) && !MainFileLoading && V(P::MNPR) == 0) continue;
    if (InRange(n, P::WLEN1, 30)) {
      // Tool lengths are taken only with WLSICHERN 1, and with WLEN2SYS 1 only from the program's
      // QVI; a skipped one is logged with its unchanged value.
      const bool take = V(P::WLSICHERN) == 1 && (V(P::WLEN2SYS) != 1 || mainFile);
      if (!take) {
        ProtocolLine("Toollength skip and keep");
        LogParamChange(n, 0, V(n));
        continue;
      }
    }
    if (n == P::WTAST) WtastFound = 1;
    // A bare key, or a value with other characters such as "1.5", shows error 7 and leaves the
    // entry as it was.
    if (!line.hasSeparator || !IsParamNumber(line.value)) {
      ShowError(7, 0, ParamTable[n].key);
      continue;
    }
    const int32_t v = DecimalFieldValue(line.value);
    if (InRange(n, P::MSTOP1, kInputMessages)) {
      InputMessageTable[n - P::MSTOP1].stopJob = v;
    } else if (InRange(n, P::MQUIT1, kInputMessages)) {
      InputMessageTable[n - P::MQUIT1].quitOnClose = v;
    } else if (n == P::MNPR) {
      LogParamChange(n, 0, v);
      V(n) = v;
      // MNPR 1 puts every entry N1X..N64 into the project group, so a project save writes them
      // into the job's QVI.
      if (v == 1)
        for (int k = P::N1X; k <= P::N64; ++k) ParamTable[k].group = ParamGroupProject;
    } else {
      // Only the first selective entry whose value really changes marks the profile; equal values
      // do not count.
      if (v != V(n) && ParamTable[n].selective && !profileMarked) {
        profileMarked = true;
        MarkProfileModified();
      }
      LogParamChange(n, 0, v);
      V(n) = v;
    }
  }
  if (!ParamLoadAtStart) ClampToLimits();
  // DIGENA is forced to 1 after every read, whatever the file held.
  V(P::DIGENA) = 1;
}

namespace {
// Sets groups from switches the file just set: TELK moves the three entries from GEX into the
// project group, TP2P moves four blocks of 30 into the tool group, and WLEN2SYS with WLSICHERN
// moves the tool lengths into the machine group. It only assigns groups and never sets them back.
void Regroup() {
  auto setGroup = [](int first, int count, uint8_t group) {
    for (int n = first; n < first + count; ++n) ParamTable[n].group = group;
  };
  if (V(P::TELK)) setGroup(P::GEX, 3, ParamGroupProject);
  if (V(P::ORMIS)) setGroup(P::SURBL, 1, ParamGroupProject);
  if (V(P::TP2P)) {
    for (int first : {P::WWX1, P::WWY1, P::WWZ1, P::WWU1}) setGroup(first, 30, ParamGroupTool);
  }
  if (V(P::WLEN2SYS) && V(P::WLSICHERN)) setGroup(P::WLEN1, 30, ParamGroupMachine);
}

// Three outcomes: the named QVW, the QTW template when KEEPPAR is 1, or the program's own QVW;
// only the first two set reload flags 7..11, and only the first clamps tool speeds. ToolFileName
// is left empty when nothing opens.
void LoadToolFile(const std::string& jobName) {
  const bool withJob = !jobName.empty();
  ToolFileName = withJob ? MakeExeFileName(jobName, "QVW") : ExeFile("QVW");
  std::string text;
  if (OpenParamFile(ToolFileName, text)) {
    ProtocolNamed("Get tool param file", ToolFileName);
    WriteLogFile(ToolFileName.c_str());
    ReadParamFile(text, ToolFileName);
    ClampToolSpeeds();
    SetReloadFlags(7, 11);
  } else if (V(P::KEEPPAR) == 1) {
    const std::string tmpl = withJob ? MakeExeFileName(jobName, "QTW") : ExeFile("QTW");
    if (OpenParamFile(tmpl, text)) {
      ToolFileName = tmpl;
      ReadParamFile(text, tmpl);
      SetReloadFlags(7, 11);
    } else {
      ToolFileName.clear();
    }
  } else {
    ToolFileName = ExeFile("QVW");
    if (OpenParamFile(ToolFileName, text)) {
      ProtocolNamed("Get std. QVW file", ToolFileName);
      ReadParamFile(text, ToolFileName);
    } else {
      ProtocolLine("QUORVEX.QVW not found");
      ToolFileName.clear();
    }
  }
}

// The pending set QUORVEX.QVJ: applied over the program's parameter and tool files, saved
// into both whole and then deleted. It stays when the save failed, so that its values are
// not lost.
void ApplyPendingParamSet() {
  const std::string qvj = ExeFile("QVJ");
  std::string text;
  if (!OpenParamFile(qvj, text)) return;
  ProtocolLine("QUORVEX.QVJ found");
  ReadParamFile(text, qvj);
  ClampSpeedsToAxisMax();
  ClampToolSpeeds();
  Regroup();
  // Deleted only after every file of the full save was written; otherwise it is applied again at
  // the next load of the program's files.
  if (!SaveAllParamFiles()) return;
  std::remove(qvj.c_str());
  ProtocolLine("QUORVEX.QVJ deleted");
}
}  // namespace

void LoadParamFiles(const std::string& jobNameIn) {
  std::string jobName = jobNameIn;
  if (V(P::NOPRJPAR)) jobName.clear();
  // With the parameters kept in the controller, a job brings none.
  if (!jobName.empty() && V(P::PCC)) return;
  // Every entry's to-send mark is cleared before any file is read.
  for (int n = 0; ParamTable[n].key; ++n) ParamTable[n].dirty = 0;

  const bool withJob = !jobName.empty();
  // With a job, UZ is remembered so that a job that changes it sets the Z zero from the tool
  // length at the end; the fallback to the program's QVI turns this off.
  bool zeroRemembered = withJob;
  const int32_t rememberedUz = V(P::UZ);
  ParamFileName = withJob ? MakeExeFileName(jobName, "QVI") : ExeFile("QVI");
  // The fallback branch sets this again, since it reads the program's own file.
  MainFileLoading = withJob ? 0 : 1;
  LogFileName = ExeFile("LOG");

  std::string text;
  const bool paramFileRead = OpenParamFile(ParamFileName, text);
  if (paramFileRead) {
    ProtocolNamed("Get param file", ParamFileName);
    WtastFound = 0;
    ReadParamFile(text, ParamFileName);
    ClampSpeedsToAxisMax();
    if (!withJob) WriteLogFile("Start session");
    // WTAST keeps its value only from a job file that names it; after the program's file it is
    // always 0.
    if (!withJob || !WtastFound) V(P::WTAST) = 0;
    WriteLogFile(ParamFileName.c_str());
    SetReloadFlags(1, 5);
    PositionRefreshRequest = 1;
    // Only the program's own file regroups, so a job's switches move no entries between files.
    if (!withJob) Regroup();
  } else if (V(P::KEEPPAR) == 1) {
    V(P::WTAST) = 0;
    if (!withJob) ProtocolLine("QUORVEX.QVI not found");
    const std::string tmpl = withJob ? MakeExeFileName(jobName, "QTI") : ExeFile("QTI");
    if (OpenParamFile(tmpl, text)) {
      ProtocolLine("QUORVEX.QTI found");
      ParamFileName = tmpl;
      ReadParamFile(text, tmpl);
      ClampSpeedsToAxisMax();
      SetReloadFlags(1, 5);
    } else {
      ProtocolLine("QUORVEX.QTI not found");
      ParamFileName.clear();
    }
  } else {
    ParamFileName = ExeFile("QVI");
    MainFileLoading = 1;
    zeroRemembered = false;
    if (OpenParamFile(ParamFileName, text)) {
      ProtocolNamed("Get std. param file", ParamFileName);
      WtastFound = 0;
      ReadParamFile(text, ParamFileName);
      ClampSpeedsToAxisMax();
    } else {
      ProtocolLine("QUORVEX.QVI not found");
      ParamFileName.clear();
    }
  }

  LoadToolFile(withJob ? jobName : std::string());
  // The pending set is applied once the tool file is in, so that its save keeps the tools.
  if (!withJob && paramFileRead) ApplyPendingParamSet();
  UpdateCommonAxisLimits();
  SetLanguage(V(P::TX));
  if (!withJob) ReloadKeyCodeTable();
  // Compared with the value before any file was read: UZ 0 before and 5 after a job load triggers
  // it.
  if (zeroRemembered && V(P::UZ) != rememberedUz) SetZeroZFromToolLength(1, JobTool);
  V(P::WLNULL) = 0;
  if (V(P::USEMULTIPLE0)) V(P::NP) = 1;
}
