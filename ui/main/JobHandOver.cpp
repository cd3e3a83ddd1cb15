/*
 * Takes over job files that other programs hand to the window, either through the registry values
 * NewFile and NewFileWithoutParameters, polled at most every 300 ms, or through the CAM output
 * file CamTmpFileName, watched at most every 350 ms. Both paths set JobFileName and the file bar,
 * may load the parameter files and detect the job format, then run FinishHandOver to put the
 * window into the job-loaded state. The watch also turns the text editor off while the current job
 * is the CAM file. Both polls are paced by their own tick stamps against the shared Tick.
 */
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "job/JobFormatDetect.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoadView.h"
#include "job/JobLoader.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "run/NewJobLoaded.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/BdzJobReset.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/NcListing.h"
#include "ui/main/Quorvex.h"

namespace {
// Minimum gaps in milliseconds between two registry polls and between two CAM-file checks.
constexpr int32_t kRegistryPollMs = 300;
constexpr int32_t kCamWatchMs = 350;

// The CAM output is taken only from the user's own private place: a regular file of this
// user in a folder that neither the group nor others may write.
bool CamFileTrusted(const std::string& path, struct stat& st) {
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) return false;
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat dir{};
  return stat(folder.c_str(), &dir) == 0 && (dir.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void SetFileBar(TQuorvex& w, const std::string& text) {
  if (w.FileStatusBarPanels[0]) w.FileStatusBarPanels[0]->setText(QString::fromStdString(text));
}

// What a hand-over does after the format guess: the preview, state 1, the start commands.
void FinishHandOver(TQuorvex& w, bool startButtonShown) {
  ShowJobPanels();                                   // L14
  w.JobLoaded = 1;
  w.ShowEmptyMoves = 0;                              // L15
  JobReloadRequest = 1;                              // L13
  JobLoadActive = 1;
  if (ParamTable[P::USEAUTOLEVEL].value && w.LadeMessdatenDatei) w.LadeMessdatenDatei->setEnabled(true);
  ZustandOp(REPLACE, ZsJobLoaded);                   // L16
  for (QAction* a : {w.Start1, w.Startab1, w.StartEinzelschritt1})  // L17
    if (a) a->setEnabled(true);
  w.StartBtn->setEnabled(true);
  if (startButtonShown) {
    w.StartBtn->setVisible(true);
    w.StartBtn->raise();
  }
  if (w.DateiInfo) w.DateiInfo->setEnabled(true);   // L19
  ParamsModified = 0;                                // L20
  ClearSaved();
  BDZJobReset = 1;                                   // L22
  NewJobLoaded = 1;
}

void StatusPanel5(TQuorvex& w) {
  if (!w.StatusBarPanels[5]) return;
  w.StatusBarPanels[5]->setText(QStringLiteral("0:0"));
  if (w.StatusBar) w.StatusBar->repaint();
}

// The registry value is reset to "nul" before the file is tried, so one hand-over is taken only
// once, even when its file does not open. Parameter files are loaded only for NewFile.
void HandOver(TQuorvex& w, RegValueId id, const char* name, const std::string& path) {
  const bool withParameters = id == RegValueId::NewFile;
  ProtocolLine(std::string("Registry ") + name);
  ProtocolLine(path);
  RegWriteValue(id, 0, 0, "nul");
  if (!std::ifstream(path).is_open()) {
    w.PreviewBusy = 0;
    // A failed hand-over leaves a loaded job as it was.
    if (!w.JobLoaded) {
      JobFileName.clear();
      RegWriteValue(RegValueId::CurrentNCFile, 0, 0, "");
    }
    ProtocolLine(std::string("Registry ") + name + " not found");
    return;
  }
  w.CamFileLoaded = 0;
  NcListingReady = 0;
  w.PreviewBusy = 1;
  SetFileBar(w, path);
  JobStreamed = 0;
  JobFileName = path;
  if (withParameters) {
    WriteLogFile("New file transfer");
    LoadParamFiles(path);
  }
  if (w.FileStatusBar) w.FileStatusBar->repaint();
  DetectJobFormat();
  FinishHandOver(w, false);
  RegWriteValue(RegValueId::CurrentNCFile, 0, 0, JobFileName.c_str());
  ProtocolLine("Load CNC file");
  ProtocolLine(JobFileName);
  StatusPanel5(w);
}
}  // namespace

void TQuorvex::PollRegistryNewFile() {
  // The unsigned difference keeps the pacing correct across a tick wrap. A gap of exactly 300 ms
  // still waits.
  if (static_cast<uint32_t>(Tick - RegistryPollTick) <= static_cast<uint32_t>(kRegistryPollMs)) return;
  RegistryPollTick = Tick;
  // The text of a job still being listed is not cut short by the next one.
  if (NcListingPending) return;
  // Hand-overs are taken only while the job application is active, KORVANIT or REGCONTROL is set,
  // or the program started minimized.
  if (!(JobApplicationActive() || ParamTable[P::KORVANIT].value || ParamTable[P::REGCONTROL].value || StartMinimized))
    return;
  std::string withParameters, withoutParameters;
  // Both values must be readable. When both name a file, NewFile is taken and the other waits for
  // a later poll.
  if (!RegReadValue(RegValueId::NewFile, nullptr, nullptr, &withParameters) ||
      !RegReadValue(RegValueId::NewFileWithoutParameters, nullptr, nullptr, &withoutParameters))
    return;
  if (withParameters != "nul")
    HandOver(*this, RegValueId::NewFile, "NewFile", withParameters);
  else if (withoutParameters != "nul")
    HandOver(*this, RegValueId::NewFileWithoutParameters, "NewFileWithoutParameters", withoutParameters);
}

void TQuorvex::WatchCamOutputFile() {
  if (static_cast<uint32_t>(Tick - CamWatchTick) <= static_cast<uint32_t>(kCamWatchMs)) return;
  CamWatchTick = Tick;
  if (NcListingPending || CamTmpFileName.empty()) return;
  struct stat st{};
  if (!CamFileTrusted(CamTmpFileName, st)) return;
  // The modification time in nanoseconds. CamLoadedStamp is set only after a load, so a changed
  // file keeps being checked until it is loaded.
  const int64_t stamp = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  const int32_t oem = ParamTable[P::OEM].value;
  if (stamp != CamLoadedStamp && (JobApplicationActive() || oem == 6 || oem == 7)) {
    std::ifstream in(CamTmpFileName, std::ios::binary | std::ios::ate);
    if (!in.is_open()) {
      if (!JobLoaded) JobFileName.clear();
    } else {
      const int64_t size = static_cast<int64_t>(in.tellg());
      in.close();
      // The file is loaded only when its size matches the size seen on the previous check, so a
      // file still growing waits. Example: 1000 then 1500 bytes gives no load, and 1500 again on
      // the next check 350 ms later loads it.
      if (size == CamLastSize) {
        LoadCamOutputFile();
        CamLoadedStamp = stamp;
      }
      CamLastSize = size;
    }
  }
  // The text editor stays off while the current job is the CAM file.
  if (!IsBound(Editor1)) return;
  // The lock holds while the CAM file opens and the job name contains ".TMP". The buttons are
  // switched only when the lock state and the editor's enabled state disagree.
  const bool lock = std::ifstream(CamTmpFileName).is_open() && JobFileName.find(".TMP") != std::string::npos;
  if (lock && Editor1->isEnabled()) {
    Editor1->setEnabled(false);
    EditBtn->setEnabled(false);
    EditBtnDisabled->show();
    EditBtnDisabled->raise();
    EditBtn->hide();
    EditBtnEnabled->hide();
  } else if (!lock && !Editor1->isEnabled()) {
    Editor1->setEnabled(true);
    EditBtn->setEnabled(true);
    EditBtnDisabled->hide();
    EditBtn->show();
    EditBtn->raise();
  }
}

void TQuorvex::LoadCamOutputFile() {
  NcListingReady = 0;
  MeasureMode = 0;
  SetFileBar(*this, CamTmpFileName);
  CamFileLoaded = 1;
  JobStreamed = 0;
  JobFileName = CamTmpFileName;
  WriteLogFile("OUTCAM file");
  if (ParamTable[P::OUTCAMFILEPAR].value) {
    LoadParamFiles(CamTmpFileName);
    if (FileStatusBar) FileStatusBar->repaint();
  }
  DetectJobFormat();
  // As in the road without parameters, the last five parameter reload flags are set.
  for (int i = kParamReloadFlags - 5; i < kParamReloadFlags; ++i) ParamReloadFlags[i] = 1;
  FinishHandOver(*this, true);
  ProtocolLine("Load CNC file");
  ProtocolLine("OUTCAM file");
  StatusPanel5(*this);
}
