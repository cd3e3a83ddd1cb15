#include "settings/MachineSetupFile.h"

#include <QString>
#include <cstdio>

#include "app/ErrorDisplay.h"
#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "platform/TextFile.h"
#include "settings/MacroFiles.h"
#include "settings/ParamFileSave.h"

namespace {
// A section header and the lines of the file as they stand (header only when it is missing).
void AppendSection(std::string& out, const char* name, const std::string& file) {
  out += std::string("--- ") + name + " ---\n";
  std::string text;
  if (file.empty() || !ReadFileBytes(file, text)) return;
  for (const std::string& line : SplitLines(text)) out += line + "\n";
}
}  // namespace

// The machine profile's own issue completes the format (variant and version lines, the
// controller's core files, the counters); this writes the sections the backup relies on.
void SaveMachineSetupFile(const std::string& path, bool silent) {
  SaveParamFiles("");
  SaveMacroFiles();
  std::string out = "Quorvex Machine Setup File\n";
  AppendSection(out, "QVI", MakeExeFileName(ExePath, "QVI"));
  AppendSection(out, "QVW", MakeExeFileName(ExePath, "QVW"));
  AppendSection(out, "MAC", MacroFileName);
  AppendSection(out, "KEYS", MakeExeFileName(ExePath, "KEYS"));
  AppendSection(out, "SYS", ExeDir + "WVELKOR.SYS");
  out += "--- END ---\n";
  // Written beside and renamed over: a failure leaves no partial file.
  if (!WriteFileAtomic(path, out)) {
    std::remove(path.c_str());
    ShowError(56);
    return;
  }
  if (silent) {
    ZustandOp(POP, 0);
  } else {
    ShowPlainMessage(QString::fromStdString(GetText(1, 132) + " " + path));
  }
}
