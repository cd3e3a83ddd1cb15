#include <QAction>
#include <QWidget>
#include <fstream>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "job/JobFormatDetect.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamFiles.h"
#include "settings/RegistryValues.h"
#include "components/Image.h"
#include "ui/params/PagesDlg.h"
#include "ui/main/Quorvex.h"

// The least of the job load roads: the job's parameters, the format guess, program state 1
// and the start commands; the window's own issue completes them.
void TQuorvex::LoadJobRoad(const std::string& path, bool withParameters) {
  if (!std::ifstream(path, std::ios::binary)) {
    JobFileName.clear();
    return;
  }
  JobStreamed = 0;
  JobFileName = path;
  if (withParameters) {
    LoadParamFiles(path);
    if (PagesDlg) PagesDlg->FillAllPages();
  }
  DetectJobFormat();
  JobReloadRequest = 1;
  JobLoadActive = 1;
  ZustandOp(REPLACE, ZsJobLoaded);
  for (QAction* a : {Start1, Startab1, StartEinzelschritt1}) a->setEnabled(true);
  StartBtn->setEnabled(true);
  StartBtn->setVisible(true);
  StartBtn->raise();
  DateiInfo->setEnabled(true);
  ProtocolLine(withParameters ? "Load CNC file" : "Load CNC file, no parameters");
  ProtocolLine(JobFileName);
}

void TQuorvex::LoadStartupJob() { LoadJobRoad(JobFileName, true); }

void TQuorvex::LoadJobByName(const QString& file) { LoadJobRoad(file.toStdString(), true); }

// A job handed over by another program (or by the 2D CAM): loaded with its parameters, and
// the value reset so that it loads once.
void TQuorvex::PollRegistryNewFile() {
  std::string name;
  if (!RegReadValue(RegValueId::NewFile, nullptr, nullptr, &name)) return;
  if (name.empty() || name == "nul") return;
  RegWriteValue(RegValueId::NewFile, 0, 0, "nul");
  LoadJobRoad(name, true);
}
