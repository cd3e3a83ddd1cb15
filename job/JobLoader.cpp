/*
 * Drives the job load as a small state machine stepped by LoadJobFile. State 0 reads a fresh job,
 * 2 re-reads the same job, 1 keeps a loaded job up to date and 3 refreshes the job-text list. A
 * read picks the reader pair for SP in SelectJobParser, runs it in batches, applies the post
 * passes and shows either the job or the empty state. While loaded, each step handles height-map
 * changes, reload requests, the pending dispense pass, redraws, the simulation and a file-age
 * poll. loaderBusy stops a call that arrives while a step is running from entering the machine
 * again.
 */
#include "job/JobLoader.h"

#include <sys/stat.h>

#include <QRadioButton>

#include <cctype>
#include <cstdio>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ToolLengthRoutines.h"
#include "core/host/Protocol.h"
#include "job/DispensePass.h"
#include "job/JobCharReader.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoadView.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "job/LevelledJobList.h"
#include "platform/Clock.h"
#include "preview/DrawJob.h"
#include "preview/JobView.h"
#include "preview/MoveButtons.h"
#include "preview/ToolLayerButtons.h"
#include "preview/cam/CamModel.h"
#include "preview/cam/ContourCam.h"
#include "run/FeedPointer.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/FileListWindow.h"
#include "ui/main/NcListing.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

JobReaderInitFunction JobReaderInit = nullptr;
JobReaderStepFunction JobReaderStep = nullptr;

namespace {
// The loaded state's file-age poll runs at most once per this many ticks.
constexpr int32_t kFileAgePollMs = 500;

uint8_t loaderBusy = 0;
// Set once RotateJobRecords ran; cleared by a fresh read, by a read of another file and by a
// reload request.
uint8_t rotationPassDone = 0;
// Set after the post passes; the next loaded step runs InsertDispenseOffMarks once and clears it.
uint8_t dispensePassPending = 0;
// Set by CheckFileAge: it holds back the loaded step's redraw and sends that step to a reload; a
// reload clears it.
uint8_t reloadFromCheck = 0;
int32_t lastFileAgePoll = 0;
// simulationStart is the tick of the last simulation increment, and simulationRestart asks the
// next increment to draw from the job's head.
int32_t simulationStart = 0;
uint8_t simulationStarted = 0;
int32_t simulationRestart = 0;
// The name of the last file read, so that a reload can tell the same file from another one.
std::string loadedFileName;

int32_t Param(unsigned n) { return ParamTable[n].value; }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  // Only the tail of s is upper-cased, so the tail argument must be given in upper case; e.g.
  // "job.ai" matches "AI".
  return s.size() >= t.size() && Upper(s.substr(s.size() - t.size())) == t;
}

// The start commands off, no file, and program state 0: the end of a load without a job.
void EndWithoutJob() {
  ZustandOp(REPLACE, ZsIdle);
  ReleaseJobPreview();
  HideFileList();
  DisableJobStartCommands();
  JobFileName.clear();
}

void FinishLoad() {
  JobLoadActive = 0;
}

// Reads the whole file through the reader pair, pacing the user interface per batch.
void RunBatchLoop() {
  // A batch ends when the count passes the limit, and the next limit is that count plus one batch:
  // 3757 records passes 3756, so the next limit becomes 7513.
  JobBatchLimit = kJobBatchRecords;
  // The destructor closes the box on every path out of this function.
  JobProgress progress;
  // Without a reader the data counts as ended and nothing is read.
  if (!JobReaderStep) {
    JobDataEnd = 1;
    return;
  }
  // An abort is seen only between reader steps, so the step under way always completes.
  while (!JobLoadAbort && JobReaderStep()) {
    if (JobRecordCount > JobBatchLimit) {
      HandleOnePendingMessage();
      JobBatchLimit = JobRecordCount + kJobBatchRecords;
      progress.Update(JobRecordCount);
      RunJobHeartbeat();
      // GUPD2 is checked only at batch ends, so a job is marked large up to one batch after it
      // passes the limit.
      if (JobRecordCount > Param(P::GUPD2)) LargeJob = 1;
    }
  }
  progress.Close();
}

void RunPostPasses() {
  // Only format 3 has its extents computed here, by a walk of the list.
  if (DataFormat == 3) ComputeJobExtents();
  // The merge, the power scale and the rotation run only while JobStreamed is 0, before a run's
  // refill has read the data to its end.
  if (JobStreamed == 0) {
    MergeShortMoves();
    ScaleJobPower();
    // The rotation is applied at most once per file, guarded by rotationPassDone.
    if (Param(P::WTAST) != 0 && !rotationPassDone) {
      RotateJobRecords();
      rotationPassDone = 1;
    }
  }
  switch (DataFormat) {
    case 0: case 3: case 4: case 5: case 8: case 9: DropLeadingUpMoves(); break;
    default: break;
  }
  dispensePassPending = 1;
}

bool BoxStillEmpty() {
  const JobBox& b = JobBoundingBox;
  // All six bounds still equal their sentinels, so no move widened the box.
  return b.MaxX == kBoxMaxSentinel && b.MaxY == kBoxMaxSentinel && b.MinX == kBoxMinSentinel &&
         b.MinY == kBoxMinSentinel && b.MaxZ == kBoxMaxSentinel && b.MinZ == kBoxMinSentinel;
}

void UseLevelledList(bool wanted) {
  if (!wanted) return;
  // The list as read is kept in JobBaseList; JobList switches only if BuildLevelledList produced a
  // list.
  JobBaseList = JobList;
  BuildLevelledList();
  if (LevelledJobList) JobList = LevelledJobList;
}

// Makes the list as read JobList again and frees the refined copy.
void BackToListAsRead() {
  if (JobBaseList) {
    // JobList goes back only if it points at the levelled list; the levelled list is freed in
    // every case.
    if (JobList == LevelledJobList) JobList = JobBaseList;
    JobBaseList = nullptr;
  }
  FreeLevelledList();
}

// The read of state 0 (fresh) or 2 (reload); returns the next loader state.
void ReadJob(bool reload) {
  JobEmpty = 0;
  JobReloadRequest = 0;  // one request reads the file once
  // A fresh read returns to the list as read at once; a reload does so only after its file has
  // opened.
  if (!reload) BackToListAsRead();
  CloseJobFile();
  // The rotation may run again unless this is a reload of the very same file.
  if (!reload || JobFileName != loadedFileName) rotationPassDone = 0;
  loadedFileName = JobFileName;
  PrepareJobFile();
  // A file that does not open ends the load with no job, in state 0.
  if (!OpenJobFile(JobFileName, JobFileDataOffset())) {
    EndWithoutJob();
    JobLoadState = 0;
    FinishLoad();
    return;
  }
  if (reload) {
    BackToListAsRead();
    HideFileList();
    DeleteJobPreviewLists();
  }
  JobRedrawRequest = 1;
  NewJobMark = 1;
  SetJobStatusPanel(6, GetText(6, 47));
  LargeJob = 0;
  if (!reload) FreeLevelledList();
  SelectJobParser();
  if (JobReaderInit) JobReaderInit();
  RunBatchLoop();
  if (!reload) CloseJobDumpFile();
  if (JobRecordLimitHit) ShowJobTooLarge();
  // A fresh read builds the levelled list when either the correction is on or a map is loaded; a
  // reload needs both.
  UseLevelledList(reload ? (SurfaceCorrectionOn && SurfaceMapLoaded) : (SurfaceCorrectionOn || SurfaceMapLoaded));

  const bool aborted = JobLoadAbort != 0;
  // Only the box tells an empty job: the drawing reader numbers no lines, and the plotter
  // reader numbers them only while a listing is shown.
  const bool empty = BoxStillEmpty();
  // An empty box also resets JobSourceLine to 0.
  if (empty) JobSourceLine = 0;
  if (empty || aborted) {
    JobEmpty = 1;
    ShowEmptyJobText();
  } else {
    StartNcListing();
  }
  // A file whose data did not end stays open, so RefillJobRecords can read further batches from it
  // during a run.
  if (JobDataEnd || aborted) CloseJobFile();
  if (!aborted) {
    RunPostPasses();
    // The stored age is what the loaded state's poll and CheckFileAge compare against later.
    JobFileAge = ReadFileAge(JobFileName.c_str());
  }
  if (aborted) {
    EndWithoutJob();
    ShowNoJobPanels();
    JobLoadAbort = 0;
    SetJobWindowTitle(false);
    JobLoadState = 0;
  } else if (!JobEmpty) {
    ShowJobPanels();
    JobLoadState = 1;
    // The title marks a transferred file when the name contains ".TMP", in any letter case.
    SetJobWindowTitle(Upper(JobFileName).find(".TMP") != std::string::npos);
    SetJobStatusPanel(5, "1:1");
    FitJobView();
    if (!reload) reloadFromCheck = 0;
    // After a load the contour CAM is offered with ask 0, so AUTOSORT decides whether a question
    // is shown.
    AskRunContourCam(0);
  } else {
    // A read that produced no records shows error 10, goes back to idle and clears the file name.
    ReleaseJobPreview();
    ShowEmptyJobText();
    JobEmpty = 1;
    ShowError(10);
    ZustandOp(REPLACE, ZsIdle);
    DisableJobStartCommands();
    JobFileName.clear();
    JobLoadState = 0;
    SetJobWindowTitle(false);
    ShowNoJobPanels();
    SetJobStatusPanel(5, "0:0");
  }
  SetJobStatusPanel(6, "");
  if (reload) {
    reloadFromCheck = 0;
    if (JobLoadState == 1) FitJobView();
  }
  FinishLoad();
}

void LoadedStep() {
  // Nothing runs while the job-text list is still being filled.
  if (NcListingPending) return;
  // A changed height map rebuilds the levelled list from the list as read, then redraws.
  if (SurfaceMapChanged) {
    SurfaceMapChanged = 0;
    BackToListAsRead();
    UseLevelledList(SurfaceCorrectionOn && SurfaceMapLoaded);
    DrawJob();
  }
  // A reload request closes the file and switches to state 2 at once; the remaining work waits for
  // the step after the reload.
  if (JobReloadRequest) {
    CloseJobFile();
    rotationPassDone = 0;
    JobReloadRequest = 0;
    JobLoadState = 2;
    return;
  }
  if (dispensePassPending) {
    dispensePassPending = 0;
    InsertDispenseOffMarks();
  }
  if (JobRedrawRequest && !reloadFromCheck) {
    PlaceJobOrigin();
    FitJobView();
    UpdateToolLayerButtons();
    ShowPreviewPanel();
    DrawJob();
    JobRedrawRequest = 0;
    // The full-view and zoom buttons are enabled only while JobStreamed is below 1, and never for
    // OEM 6 or 7.
    if (JobStreamed < 1 && Param(P::OEM) != 6 && Param(P::OEM) != 7) EnableFullViewAndZoom();
    UpdateMoveButtons();
  }
  // Speeds 1..5 draw one increment per interval from kStepMs, e.g. speed 2 waits 300 ticks; speed
  // 6 draws every increment in one step and then stops. Any other value ends the simulation and
  // rearms its start.
  if (SimulationSpeed >= 1 && SimulationSpeed <= 6) {
    static const int32_t kStepMs[6] = {1000, 300, 100, 30, 1, 0};
    // A simulation that starts draws from the job's head.
    if (!simulationStarted) {
      simulationStarted = 1;
      simulationRestart = 1;
      simulationStart = Tick;
    }
    if (SimulationSpeed == 6) {
      while (DrawJobIncrement(simulationRestart)) simulationRestart = 0;
      SimulationSpeed = 0;
    } else if (Tick - simulationStart >= kStepMs[SimulationSpeed - 1]) {
      simulationStart = Tick;
      const int32_t restart = simulationRestart;
      simulationRestart = 0;
      // The simulation stops itself once no increment is left.
      if (!DrawJobIncrement(restart)) SimulationSpeed = 0;
    }
  } else {
    SimulationSpeed = 0;
    simulationStarted = 0;
  }
  if (reloadFromCheck) {
    JobLoadState = 2;
    return;
  }
  if (JobTextRefreshRequest) {
    JobTextRefreshRequest = 0;
    JobLoadState = 3;
    return;
  }
  // Every 500 ticks the file's age is compared with the age at the last load. A change reloads the
  // job only with AL on, a non-zero age, the application active, and a name without "QUORVEX.TMP".
  if (Tick - lastFileAgePoll >= kFileAgePollMs) {
    lastFileAgePoll = Tick;
    const int64_t age = ReadFileAge(JobFileName.c_str());
    if (Param(P::AL) && age != 0 && age != JobFileAge && JobApplicationActive() &&
        Upper(JobFileName).find("QUORVEX.TMP") == std::string::npos) {
      NewJobMark = 1;
      JobLoadState = 2;
      // With OUTCAMFILEPAR the parameter files belonging to the job name are loaded as well.
      if (Param(P::OUTCAMFILEPAR)) LoadParamFiles(JobFileName);
      ProtocolLine("Datei wegen Fage neu laden");
    }
  }
}

void RefreshJobText() {
  // The list is shown again only with NCFENSTER on, a job present and the touch design off; with
  // the left panel shown, the file list comes back instead of a new listing.
  if (Param(P::NCFENSTER) && !JobEmpty && !TouchUiActive) {
    if (LeftPanelShown)
      ShowFileList();
    else
      StartNcListing();
  }
  JobLoadState = 1;
}
}  // namespace

void SelectJobParser() {
  ResetJobBox();
  // Format 3 forces MA to 3 (logged), so its data is taken at 1000 units per millimetre.
  if (Param(P::SP) == 3) {
    LogParamChange(P::MA, Param(P::MA), 3);
    ParamTable[P::MA].value = 3;
  }
  // UX, UY and UZ are scaled by units per millimetre times 0.001: MA 0 gives 0.01, so a UX of 2500
  // becomes 25 file units; UZ is tool-length corrected first.
  const double unit = JobUnitsPerMillimetre() * 0.001;
  StartPoint.X = Param(P::UX) * unit;
  StartPoint.Y = Param(P::UY) * unit;
  StartPoint.Z = ToolLengthCorrectedZ(Param(P::UZ)) * unit;
  PendingPoint.X = StartPoint.X, PendingPoint.Y = StartPoint.Y, PendingPoint.Z = StartPoint.Z;
  LastRecordType = 0;
  // Entries 0..ToolCount are cleared, or 0..30 when ToolCount is outside 1..30.
  const int32_t tools = ToolCount > 0 && ToolCount <= 30 ? ToolCount : 30;
  for (int32_t t = 0; t <= tools; ++t) JobToolsUsed[t] = 0;
  FreeAllJobLists();
  JobExtentsCursor = nullptr;
  FeedPointer = nullptr;
  const JobReaderPair pair = JobReaderPairOf(Param(P::SP));
  JobReaderInit = pair.Init;
  JobReaderStep = pair.Step;
  DataFormat = Param(P::SP);
  ResetJobExtentsPosition();
  JobAbsoluteMode = 1;
  JobAxisModes = 0;
  ClearJobCharBuffer();
  JobDataEnd = 0;
  ReopenJobDumpFile();
  MaxJobPower = 0;
}

void SetDataFormat(int32_t n) {
  if (PagesDlg) {
    QRadioButton* const buttons[10] = {PagesDlg->rbHPGL,       PagesDlg->RadioButton2, PagesDlg->RadioButton3,
                                       PagesDlg->rbDinIso,     PagesDlg->RadioButton5, PagesDlg->rbMulticam2d,
                                       PagesDlg->rbIsel,       PagesDlg->RadioButton8, PagesDlg->RadioButton9,
                                       PagesDlg->RadioButton10};
    // Formats 1..9 check their own button; 0 and any other n check the button at index 0.
    if (QRadioButton* b = buttons[(n >= 1 && n <= 9) ? n : 0]) b->setChecked(true);
  }
  // An n of 10 or more is kept only in DataFormat, and SP stays unchanged.
  if (n < 10) {
    LogParamChange(P::SP, Param(P::SP), n);
    ParamTable[P::SP].value = n;
  }
  DataFormat = n;
}

int64_t JobFileDataOffset() {
  if (!EndsWith(JobFileName, "AI") && !EndsWith(JobFileName, "PS")) return 0;
  FILE* f = std::fopen(JobFileName.c_str(), "rb");
  if (!f) return 0;
  const int first = std::getc(f);
  std::fclose(f);
  // An AI or PS file whose first byte is '!', '%' or 'P', or which is empty, is read from 0; any
  // other first byte starts the reading at byte 30. A file that cannot be opened also gives 0.
  return (first == '!' || first == '%' || first == 'P' || first == EOF) ? 0 : 30;
}

int32_t PrepareJobFile() {
  JobTempCopyName.clear();
  return 1;
}

void LoadJobFile() {
  if (loaderBusy) return;
  loaderBusy = 1;
  switch (JobLoadState) {
    case 0: ReadJob(false); break;
    case 2: ReadJob(true); break;
    case 1: LoadedStep(); break;
    case 3: RefreshJobText(); break;
    // An unknown state falls back to 0, so the next step reads afresh.
    default: JobLoadState = 0; break;
  }
  loaderBusy = 0;
}

void RefillJobRecords() {
  // Nothing is done without a reader or after the data has ended.
  if (!JobReaderStep || JobDataEnd) return;
  JobRecord* const tail = JobListTail;
  const int32_t count = JobRecordCount;
  // Steps until the count exceeds its value at entry by more than one batch, the reader stops, or
  // an abort; e.g. from 5000 records it stops once the count passes 8756.
  while (!JobLoadAbort && JobReaderStep() && JobRecordCount <= count + kJobBatchRecords) {
  }
  if (JobDataEnd) {
    CloseJobFile();
    JobStreamed = 1;
    JobRedrawRequest = 1;
  }
  // The run's feed pointer moves to the first record added after the old tail; it stays put when
  // nothing was added or the list was empty before.
  if (tail && tail->Next) FeedPointer = tail->Next;
}

void CheckFileAge() {
  // A differing age counts only with AL on; KORVANIT forces the reload even when the age is the
  // same.
  const bool changed = ReadFileAge(JobFileName.c_str()) != JobFileAge && Param(P::AL);
  if (!changed && !Param(P::KORVANIT)) {
    ProtocolLine("CheckFileAge : same");
    return;
  }
  ProtocolLine("CheckFileAge : different");
  reloadFromCheck = 1;
  NewJobMark = 1;
  // From the loaded state with no listing pending, the first step turns the flag into state 2, the
  // second re-reads the file, and the third runs the loaded step that draws it.
  LoadJobFile();
  LoadJobFile();
  LoadJobFile();
}

void AskRunContourCam(int32_t ask) {
  // Formats 3, 4 and 6, and files ending in OPT, never get the offer.
  if (DataFormat == 3 || DataFormat == 4 || DataFormat == 6) return;
  if (EndsWith(JobFileName, "OPT")) return;
  const int32_t autoSort = Param(P::AUTOSORT);
  // AUTOSORT 0 with ask 0 returns at once, and AUTOSORT 1 with ask 0 runs without a question.
  // Every other case asks question 5 under a pushed program state and runs only on OK.
  if (autoSort == 0 && ask == 0) return;
  if (!(autoSort == 1 && ask == 0)) {
    ZustandOp(PUSH, ZsQuestion);
    auto* box = new TFrage(Quorvex);
    Frage = box;
    const int32_t answer = box->Ask(5);
    delete box;
    Frage = nullptr;
    ZustandOp(POP, 0);
    if (answer != QuestionOk) return;
  }
  // The engine hands its result over through NewFile itself; a cancel of an earlier run must
  // not stop this one.
  CamCancelled = 0;
  RunContourCam();
}

int64_t ReadFileAge(const char* path) {
  struct stat st {};
  // A null or empty path, or a failed stat, gives 0, which the loaded state's poll ignores.
  if (!path || !*path || ::stat(path, &st) != 0) return 0;
  // The seconds and nanoseconds of st_mtim are combined into one nanosecond count.
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}
