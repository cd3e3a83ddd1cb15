/*
 * Writes a machine setup file in one of two layouts, each a run of SectionHeader sections closed
 * by an END section, built in one string and written by a single WriteFileAtomic call. The full
 * layout copies the parameter, tool, macro and key files line by line without secret lines. It
 * then adds either the local system file or the controller's four core files fetched through an
 * exchange file, followed by the operating counters. The selective layout writes only parameters
 * marked selective, the selected signal lines, and the macro file when MacrosSelected is set.
 * SaveMachineSetupFile first saves the parameter and macro files, so the copies read their current
 * contents.
 */
#include "settings/MachineSetupFile.h"

#include <unistd.h>

#include <QString>
#include <cstdio>
#include <vector>

#include "app/BoxImage.h"
#include "app/ErrorDisplay.h"
#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/Protocol.h"
#include "operations/CommandSequencer.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "settings/MacroFiles.h"
#include "settings/ParamFileLine.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/SetupCoreFiles.h"
#include "settings/SetupFileFormat.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

uint8_t MacrosSelected = 0;
uint8_t ProfileLoadFailed = 0;

namespace {

void Line(std::string& out, const std::string& line) { out += line + "\n"; }

// Copies a source file's lines into its section; false (and the section stays empty) when it
// does not open. Lines for the passwords are never copied.
bool CopySection(std::string& out, const char* name, const std::string& source) {
  // The header goes out even when the source cannot be read, leaving an empty section.
  Line(out, SectionHeader(name));
  std::string text;
  if (source.empty() || !ReadFileBytes(source, text)) return false;
  for (const std::string& line : SplitLines(text))
    if (!IsSecretLine(line)) Line(out, line);
  return true;
}

void CopyLogged(std::string& out, const char* name, const std::string& source) {
  // Without a source name, the protocol shows the name the file would have beside the executable.
  const std::string shown = source.empty() ? MakeBareFileName(ExePath, name) : BaseNameOf(source);
  ProtocolLine(shown + (CopySection(out, name, source) ? " saved" : " not found"));
}

// The controller's four core files through the exchange file; false when a transfer failed.
bool FetchCoreFiles(std::string& out) {
  const std::string exchange = CoreFileExchangeName();
  // Core files 0..3 in order; each transfer leaves its content in the exchange file, which is
  // removed after reading so the next transfer does not read stale content.
  for (int file = 0; file < 4; ++file) {
    const int32_t result = RunCoreFileTransferKind(file);
    Line(out, SectionHeader(CoreFileSection(file)));
    // Result 1 means the content arrived. Result 3 is only logged and leaves the section empty,
    // while any other result ends the fetch and the whole save.
    if (result == 1) {
      std::string text;
      const bool read = ReadFileBytes(exchange, text);
      for (const std::string& line : SplitLines(text)) Line(out, line);
      std::remove(exchange.c_str());
      ProtocolLine(std::string(CoreFileName(file)) + (read ? " saved" : " not saved"));
      continue;
    }
    ProtocolLine(TransferFailureText(file, result));
    if (result != 3) return false;
  }
  return true;
}

void CounterLines(std::string& out) {
  static const char* const kNames[8] = {"Quorvex_gZeit",  "Maschine_gZeit",   "Spindel_gZeit",    "Kuehlung_gZeit",
                                        "Dosieren_gZeit", "Spindel_gKlicks", "Kuehlung_gKlicks", "Dosieren_gKlicks"};
  // Counter ids 900..907 pair with the names above in the same order, one "name: value" line each.
  for (int k = 0; k < 8; ++k) Line(out, std::string(kNames[k]) + ": " + std::to_string(GetBDZ(900 + k)));
}

void ParamLines(std::string& out, bool (*inGroup)(uint8_t)) {
  for (int n = 0; n < kParamCount; ++n) {
    const ParamEntry& e = ParamTable[n];
    // Skips entries that are unmarked, belong to another group, or are secret; the written value
    // goes through ClampedParamValue.
    if (!e.selective || !inGroup(e.group) || IsSecretParam(n)) continue;
    Line(out, std::string(e.key) + "=" + std::to_string(ClampedParamValue(n)));
  }
}

std::string UpperHex(int32_t port) {
  char text[16];
  // Masked to three upper-case digits, so port 0x12A5 gives "2A5h" and 0x2A5 also gives "2A5h".
  std::snprintf(text, sizeof text, "%03Xh", static_cast<unsigned>(port) & 0xFFFu);
  return text;
}
std::string LowerHex(int32_t port) {
  char text[16];
  // No mask or padding and lower case, so 0x2a5 gives "2a5h".
  std::snprintf(text, sizeof text, "%xh", static_cast<unsigned>(port));
  return text;
}

std::string SignalLine(char letter, const SignalAssignment& a, bool ownCore) {
  // For other variants, a line with port 0 is written as "I12=000h,0,0", for example. On the own
  // core the real port, bit and invert are always written.
  const bool wired = a.port != 0 || ownCore;
  return letter + std::to_string(a.line) + "=" + (ownCore ? LowerHex(a.port) : UpperHex(wired ? a.port : 0)) + "," +
         std::to_string(wired ? a.bit : 0) + "," + std::to_string(wired ? a.invert : 0);
}

// SYS: the selected lines by line number, inputs first; CSYS: in table order up to the first
// entry without a line number.
void SignalSection(std::string& out) {
  // ControllerVariant 0 is the own core, whose signals go under CSYS.
  const bool ownCore = ControllerVariant == 0;
  Line(out, SectionHeader(ownCore ? "CSYS" : "SYS"));
  // Without the parameters dialog, the header stands alone with no lines under it.
  if (!PagesDlg) return;
  const std::array<SignalAssignment, 256>* tables[2] = {&PagesDlg->InputAssignments, &PagesDlg->OutputAssignments};
  for (int t = 0; t < 2; ++t) {
    const char letter = t == 0 ? 'I' : 'Q';
    if (ownCore) {
      for (const SignalAssignment& a : *tables[t]) {
        if (a.line == 0) break;
        if (a.profileSelected) Line(out, SignalLine(letter, a, true));
      }
      continue;
    }
    std::vector<std::string> byNumber(256);
    for (const SignalAssignment& a : *tables[t])
      if (a.profileSelected && a.line > 0 && a.line < 256) byNumber[a.line] = SignalLine(letter, a, false);
    for (const std::string& line : byNumber)
      if (!line.empty()) Line(out, line);
  }
}

bool Finish(const std::string& path, const std::string& out) {
  if (WriteFileAtomic(path, out)) return true;
  // Error 41 is shown on a failed write; false keeps the caller from showing the saved box or the
  // new profile name.
  ShowError(41);
  return false;
}

void ShowProfileName(const std::string& name) {
  if (Quorvex) Quorvex->ShowProfileText(QString::fromStdString(name));
  RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, (name + "        ").c_str());
}

// The box that tells the file was written.
void ShowSavedMessage() {
  // Any box still open is deleted first; all buttons but OK are hidden.
  delete Meldung;
  Meldung = new TFahrMeldung(nullptr);
  for (QWidget* w : {static_cast<QWidget*>(Meldung->ImageAbbruch), static_cast<QWidget*>(Meldung->ImageStop),
                     static_cast<QWidget*>(Meldung->spannzangebtn), static_cast<QWidget*>(Meldung->ManuellBtn)})
    w->hide();
  Meldung->ImageOK->show();
  Meldung->Label1->setText(QString::fromStdString(GetText(6, 120)));
  Meldung->Label2->setText(QString());
  // The program state is pushed for the modal box and popped once it closes.
  ZustandOp(PUSH, ZsErrorMessage);
  ShowModalForm(Meldung);
  ZustandOp(POP, 0);
  delete Meldung;
  Meldung = nullptr;
}

void SaveFull(const std::string& path, bool backupMode) {
  if (Quorvex) Quorvex->TemplateName.clear();
  std::string out;
  Line(out, "Quorvex Machine Setup File");
  Line(out, SetupVariantWord());
  Line(out, SetupVersionLine());
  CopyLogged(out, "QVI", MakeExeFileName(ExePath, "QVI"));
  CopyLogged(out, "QVW", MakeExeFileName(ExePath, "QVW"));
  CopyLogged(out, "MAC", MacroFileName);
  CopyLogged(out, "KEYS", MakeExeFileName(ExePath, "KEYS"));
  bool ok = true;
  // Other variants copy the local system file; the own core fetches its files from the controller.
  if (ControllerVariant != 0) {
    Line(out, SectionHeader("SYS"));
    std::string text;
    const bool read = ReadFileBytes(ExeDir + "WVELKOR.SYS", text);
    for (const std::string& line : SplitLines(text)) Line(out, line);
    ProtocolLine(read ? "WVELKOR.SYS saved" : "WVELKOR.SYS not found");
  } else {
    ok = FetchCoreFiles(out);
  }
  // The exchange file is removed again whatever happened, including after a transfer that failed
  // midway.
  std::remove(CoreFileExchangeName().c_str());
  // After a failed fetch, nothing is written and error 56 is shown.
  if (!ok) {
    ShowError(56);
    return;
  }
  Line(out, SectionHeader("END"));
  CounterLines(out);
  if (!Finish(path, out)) return;
  ShowProfileName(FileStem(path));
  // A backup pops the program state instead of showing the saved box.
  if (backupMode)
    ZustandOp(POP, 0);
  else
    ShowSavedMessage();
}

void SaveSelective(const std::string& path) {
  const std::string name = FileStem(path);
  // Empty without the dialog; the path is stored in the registry and written as the third line.
  const QString templateFile = PagesDlg ? PagesDlg->TemplateFile : QString();
  RegWriteValue(RegValueId::LastUsedTemplate, 0, 0, templateFile.toStdString().c_str());
  std::string out;
  Line(out, "SelectiveFile");
  Line(out, name);
  Line(out, templateFile.toStdString());
  Line(out, "Quorvex Template File");
  Line(out, SetupVariantWord());
  Line(out, SetupVersionLine());
  Line(out, SectionHeader("QVI"));
  // Groups are split across sections: project and machine into QVI, tool into QVW, interface into
  // KEYS.
  ParamLines(out, [](uint8_t g) { return g == ParamGroupProject || g == ParamGroupMachine; });
  Line(out, SectionHeader("QVW"));
  ParamLines(out, [](uint8_t g) { return g == ParamGroupTool; });
  if (MacrosSelected) {
    CopySection(out, "MAC", MacroFileName);
  } else {
    Line(out, SectionHeader("MAC"));
  }
  Line(out, SectionHeader("KEYS"));
  ParamLines(out, [](uint8_t g) { return g == ParamGroupInterface; });
  SignalSection(out);
  Line(out, SectionHeader("END"));
  if (!Finish(path, out)) return;
  ShowSavedMessage();
  ShowProfileName(name);
}

}  // namespace

void SaveMachineSetupFile(const std::string& path, bool backupMode) {
  // Cleared for every save; SaveSelective writes the template again.
  RegWriteValue(RegValueId::LastUsedTemplate, 0, 0, "");
  SaveParamFiles("");
  SaveMacroFiles();
  // Selective only when this is not a backup, the main window exists and its ProfileSaveKind is at
  // least 1.
  const bool selective = !backupMode && Quorvex && Quorvex->ProfileSaveKind >= 1;
  const std::string target = WithExtension(path, SetupFileExtension(selective));
  // An empty folder means the current directory. It needs write and search permission, otherwise
  // error 41 is shown and nothing is written.
  const std::string folder = FolderOf(target).empty() ? "." : FolderOf(target);
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    ShowError(41);
  else if (selective)
    SaveSelective(target);
  else
    SaveFull(target, backupMode);
  // Returns to the executable's folder; a failure is only logged. The "Profile saved" line follows
  // in every case.
  if (!ExeDir.empty() && ::chdir(ExeDir.c_str()) != 0) ProtocolLine("*** chdir " + ExeDir);
  ProtocolLine("Profile saved " + target);
}

// Sets one mark on every parameter, on both signal tables when the dialog exists, and on the
// macros.
void MarkAllProfileItems(bool selected) {
  for (int n = 0; n < kParamCount; ++n) ParamTable[n].selective = selected ? 1 : 0;
  if (PagesDlg) {
    for (SignalAssignment& a : PagesDlg->InputAssignments) a.profileSelected = selected ? 1 : 0;
    for (SignalAssignment& a : PagesDlg->OutputAssignments) a.profileSelected = selected ? 1 : 0;
  }
  MacrosSelected = selected ? 1 : 0;
}
