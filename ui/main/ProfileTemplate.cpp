// The main window's side of the selective profiles: the template file written after one was
// loaded, and the selection of every part for the next profile transfer.
#include <QString>
#include <cstdio>

#include "app/ProgramGlobals.h"
#include "platform/TextFile.h"
#include "settings/MachineSetupFile.h"
#include "settings/SetupFileFormat.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {
// The template is named after the template in use, which a loaded profile may set: only its
// base name counts, and a name that could leave the template folder writes nothing.
std::string TemplateStem(const QString& templateFile) {
  std::string name = templateFile.toStdString();
  const size_t separator = name.find_last_of("/\\");
  if (separator != std::string::npos) name.erase(0, separator + 1);
  const std::string stem = FileStem(name);
  if (stem.empty() || stem.find("..") != std::string::npos || stem == ".") return {};
  return stem;
}
}  // namespace

void TQuorvex::SelectAllProfileItems(const QString&) { MarkAllProfileItems(true); }

void TQuorvex::WriteProfileTemplate(const QString& profilePath) {
  const QString ext = profilePath.section('.', -1).toUpper();
  if (ext.contains("QMS") || ext.contains("QVMS") || !PagesDlg) return;
  const std::string stem = TemplateStem(PagesDlg->TemplateFile);
  if (stem.empty() || TemplateDir.empty()) return;
  // Lines are read whole: a long key line stays one key of the template.
  LineReader in(profilePath.toStdString());
  if (!in.IsOpen()) return;
  std::string line;
  if (!in.Next(line) || line.find("SelectiveFile") == std::string::npos) {
    std::remove((TemplateDir + stem + ".Template").c_str());
    return;
  }
  std::string out = "Quorvex Template File\r\n";
  for (int skipped = 2; skipped <= 4 && in.Next(line); ++skipped) {
  }
  for (int copied = 5; copied <= 6 && in.Next(line); ++copied) out += line + "\r\n";
  bool inMacros = false, macroLineMet = false;
  while (in.Next(line)) {
    if (!line.empty() && line[0] == '-') {
      if (inMacros && !macroLineMet) out += "false\r\n";
      inMacros = line.find("MAC") != std::string::npos;
      macroLineMet = false;
      if (line.find("KEYS") == std::string::npos) out += line + "\r\n";
      continue;
    }
    if (inMacros) {
      if (!macroLineMet) out += "true\r\n";
      macroLineMet = true;
      continue;
    }
    out += (line.find('=') == std::string::npos ? line : LineKey(line)) + "\r\n";
  }
  WriteFileAtomic(TemplateDir + stem + ".Template", out);
}
