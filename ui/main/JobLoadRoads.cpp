/*
 * Runs the open commands, the reload of the current job, loading by name and the start-up load
 * through one common road, LoadJobRoad. A LoadRoad switches its numbered steps L1 to L24 on or off
 * and, for the start-up, changes their order. The open commands first ask to save changed
 * parameters and then prepare the file dialog from the registry values LastDir and FileExt. A path
 * is chosen either in the system dialog or in the program's own TFOpen form, and LoadJobRoad
 * writes LastDir and FileExt back. Every command except the start-up load ends in
 * EndOfOpenCommand.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>
#include <fstream>
#include <string>

#include "app/LanguageTexts.h"
#include "app/FormScaling.h"
#include "app/LogFile.h"
#include "app/ModalForms.h"
#include "app/PositionDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/RecentFiles.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobFormatDetect.h"
#include "platform/Clock.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoadView.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "run/NewJobLoaded.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/BdzJobReset.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/NcListing.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

// Which steps of the common load road a road runs, and how.
struct TQuorvex::LoadRoad {
  bool clearCamFlag = true;       // L1
  bool clearListing = true;       // L2
  bool leaveMeasuring = true;     // L3
  bool fileBar = true;            // L4
  bool touchLabel = false;        // L4
  bool addRecent = true;          // L5
  // Loads the parameter files that belong to the job and refills every page of the parameter
  // dialog.
  bool parameters = true;         // L8, L10
  bool levelling = true;          // L9
  bool reloadFlags = false;       // L12
  bool emptyMoves = false;        // L15
  // Keeps a running command state on top of the job-loaded state instead of replacing it.
  bool fiveAware = false;         // L16
  bool startImages = false;       // L18
  bool keepSaved = false;         // L20: the restart point survives
  bool fileExt = true;            // L21
  bool statusPanel5 = true;       // L24
  // The file bar is repainted before format detection, and detection runs after the start commands
  // are enabled instead of at L11.
  bool startup = false;           // the start-up order
};

namespace {
bool OpensForReading(const std::string& path) { return !path.empty() && std::ifstream(path).is_open(); }

// Example: "/jobs/a.nc" gives "/jobs". A name without a slash gives an empty folder, which callers
// treat as unknown.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void SetShown(QWidget* w, bool shown) {
  if (w) w->setVisible(shown);
}
}  // namespace

// A job runs: the start commands set JobRunning, the run's states sit at or above 7.
bool TQuorvex::JobRunsNow() const {
  // The stack is read up to ZustandDepth but never past its size, so a job run anywhere below the
  // top also counts.
  if (JobRunning || CurrentZustand == ZsJobRun) return true;
  for (int32_t i = 0; i < ZustandDepth && i < kZustandStackSize; ++i)
    if (ZustandStack[i] == ZsJobRun) return true;
  return false;
}

extern int32_t SessionStartTick;

void TQuorvex::CreateOpenCommands() {
  SessionStartTick = static_cast<int32_t>(timeGetTime());
  BindCommand(Oeffnen1, [this] { Oeffnen1Click(); });
  BindCommand(Oeffnen2, [this] { Oeffnen2Click(); });
  BindPictures({FileOpenBtn, FileOpenBtnEnabled}, [this] { Oeffnen1Click(); });
  if (FileOpenBtnDisabled) FileOpenBtnDisabled->hide();
  if (FileOpenBtn) FileOpenBtn->raise();
  // The ten recent-file entries pass 1 to 10, both from the menu items and from the popup buttons.
  // The menu items start hidden.
  for (int k = 0; k < 10; ++k) {
    BindCommand(LetzteDatei[k], [this, k] { LetzteDateiClick(k + 1); });
    LetzteDatei[k]->setVisible(false);
    QObject::connect(bLetzteDatei[k], &QPushButton::clicked, this, [this, k] { LetzteDateiClick(k + 1); });
  }
  BindPictures({bZuletztGeoeffnet, bZuletztGeoeffnetEnabled}, [this] { ZuletztgeoeffnetClick(); });
  if (bZuletztGeoeffnetDisabled) bZuletztGeoeffnetDisabled->hide();
  if (bZuletztGeoeffnet) bZuletztGeoeffnet->raise();
  QObject::connect(Datei1, &QMenu::aboutToShow, this, [this] { Datei1Click(); });
  BindCommand(Installationsverzeichnisanzeigen1, [this] { Installationsverzeichnisanzeigen1Click(); });
  BindCommand(DateiInfo, [this] { DateiInfoClick(); });
  DateiInfo->setEnabled(false);
  BindCommand(Laden1, [this] { Laden1Click(); });
  BindCommand(ParamSichernals, [this] { ParamSichernalsClick(); });
  BindCommand(paramreset, [this] { paramresetClick(); });
  BindPictures({ExitBtn, ExitBtnEnabled}, [this] { Beenden1Click(); });
  // Keeps the first recent button's width, the popup's width and the button's offset within the
  // popup as they are at this point.
  RecentButtonDesignWidth = bLetzteDatei[0]->width();
  RecentPopupDesignWidth = pZuletztGeoeffnet->width();
  RecentPopupMargin = bLetzteDatei[0]->x() - pZuletztGeoeffnet->x();
}

void TQuorvex::SetJobFileFilter() {
  static const char* const kFixed[9][2] = {
      {"", "*.PLT;*.DIN;*.SMM;*.EXC;*.DRL;*.CNC;*.GC;*.OPT;*.AI;*.EPS;*.NCP;*.DXF;*.NC; *.CNC;*.TAP;*.GC;*.GCODE;*.DIN;*.LAS"},
      {" (*.PLT,*.OPT)", "*.PLT;*.OPT"},
      {" (*.PLT,*.DXF,*.EPS,*.AI)", "*.PLT;*.DXF;*.EPS;*.AI;*.OPT"},
      {" (*.EPS,*.AI)", "*.EPS;*.AI"},
      {" (*.NCP)", "*.NCP"},
      {" (*.DXF)", "*.DXF"},
      {" (*.SMM *.EXC *.DRL)", "*.SMM;*.EXC;*.DRL"},
      {" (*.NC,*.CNC,*.TAP,*.GC,*.GCODE,*.DIN,*.LAS)", "*.NC;*.CNC;*.TAP;*.GC;*.GCODE;*.DIN;*.LAS"},
      {" (*.*)", "*.*"},
  };
  if (!OpenDialog) return;
  QStringList filters;
  for (int i = 0; i < 9; ++i) {
    // Qt takes the masks from the last brackets, blank-separated; both letter cases match.
    QStringList masks;
    // Example: "*.NC; *.CNC" gives "*.NC" and "*.CNC" plus "*.nc" and "*.cnc". Duplicates, such as
    // the second "*.CNC" in the first row, are then removed.
    for (const QString& m : QString::fromLatin1(kFixed[i][1]).split(';')) {
      const QString t = m.trimmed();
      if (t.isEmpty()) continue;
      masks << t;
      if (t != "*.*") masks << t.toLower();
    }
    masks.removeDuplicates();
    filters << QString::fromStdString(GetText(1, 118 + i)) + QString::fromLatin1(kFixed[i][0]) + " (" +
                   masks.join(' ') + ")";
  }
  OpenDialog->setNameFilters(filters);
}

// Steps O2 to O8 of both open commands: false when the command ends early.
namespace {
enum class Dialog { System, Own };
}

// With OEM 6 or 7, parameters are saved without asking. Otherwise changed parameters with PCC at 0
// raise question 9: cancel ends the command, OK saves first, and any other answer continues
// without saving.
static bool AskToSaveParameters(TQuorvex& w) {
  const int32_t oem = ParamTable[P::OEM].value;
  if (oem == 6 || oem == 7) {
    w.ParamSichernClick();
    ParamsModified = 0;
  }
  if (ParamsModified && ParamTable[P::PCC].value == 0) {
    auto* box = new TFrage(&w);
    Frage = box;
    const int32_t answer = box->Ask(9);
    delete box;
    Frage = nullptr;
    if (answer == QuestionCancel) return false;
    if (answer == QuestionOk) {
      w.ParamSichernClick();
      ParamsModified = 0;
    }
  }
  return true;
}

// The dialog is made once and kept. The folder comes from LastDir and the 1-based filter from
// FileExt, and an index out of range leaves the filter as it is.
static void PrepareOpenDialog(TQuorvex& w, bool storeFilterIndex) {
  if (!w.OpenDialog) {
    w.OpenDialog = new QFileDialog(&w);
    w.OpenDialog->setObjectName("OpenDialog");
    w.OpenDialog->setFileMode(QFileDialog::ExistingFile);
    w.OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    w.SetJobFileFilter();
  }
  std::string last;
  if (RegReadValue(RegValueId::LastDir, nullptr, nullptr, &last)) {
    w.LastJobFolder = FolderOf(last);
    if (!w.LastJobFolder.empty() && QDir(QString::fromStdString(w.LastJobFolder)).exists())
      w.OpenDialog->setDirectory(QString::fromStdString(w.LastJobFolder));
  }
  int32_t ext = 0;
  if (RegReadValue(RegValueId::FileExt, &ext, nullptr, nullptr)) {
    const QStringList filters = w.OpenDialog->nameFilters();
    if (ext >= 1 && ext <= filters.size()) w.OpenDialog->selectNameFilter(filters[ext - 1]);
    if (storeFilterIndex) w.LastMaskIndex = ext;
  }
  w.OpenDialog->setWindowTitle(QString::fromStdString(GetText(5, 15)));
}

// Returns the filter's position counted from 1. A filter not in the list gives -1 + 1 = 0.
static int FilterIndexOf(const QFileDialog* dialog) {
  return static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1;
}

// O7: the path chosen, or empty when the user cancelled.
static std::string ChooseJobFile(TQuorvex& w, Dialog dialog) {
  if (dialog == Dialog::System) {
    w.SetJobFileFilter();
    if (ShowModalForm(w.OpenDialog) != QDialog::Accepted) return {};
    const QStringList chosen = w.OpenDialog->selectedFiles();
    if (chosen.isEmpty()) return {};
    w.OpenDialogResult = 1;
    return chosen.first().toStdString();
  }
  w.OpenDialogResult = 0;
  w.OpenDialogKind = 1;
  w.OpenDialogToFile = 1;
  FOpen = new TFOpen(&w);
  ShowModalForm(FOpen);
  delete FOpen;
  FOpen = nullptr;
  if (!w.OpenDialogResult) return {};
  return w.OpenDialogFile.toStdString();
}

static void OpenCommand(TQuorvex& w, bool withParameters) {
  // A running job keeps its file and its state.
  if (w.JobRunsNow()) return;
  // The own dialog is used in the touch design or when WINDIALOG is 0, and the system dialog
  // otherwise.
  const Dialog dialog = (TouchUiActive || ParamTable[P::WINDIALOG].value == 0) ? Dialog::Own : Dialog::System;
  if (withParameters) {
    SetShown(w.pZuletztGeoeffnet, false);
    if (dialog == Dialog::Own && w.OrbitMode) w.OrbitMode = 0;
  }
  if (AskToSaveParameters(w)) {
    PrepareOpenDialog(w, withParameters || dialog == Dialog::Own);
    const std::string path = ChooseJobFile(w, dialog);
    if (!path.empty()) {
      if (!OpensForReading(path)) {
        // A file that does not open leaves a loaded job as it was.
        if (!w.JobLoaded) JobFileName.clear();
      } else {
        // With parameters, the parameter files and levelling are loaded. Without them, the last
        // five reload flags are set and the protocol line says "no parameters".
        TQuorvex::LoadRoad road;
        road.parameters = road.levelling = withParameters;
        road.reloadFlags = !withParameters;
        road.leaveMeasuring = dialog == Dialog::System;
        road.touchLabel = dialog == Dialog::Own;
        road.startImages = dialog == Dialog::Own;
        road.emptyMoves = withParameters && dialog == Dialog::Own;
        road.fileExt = dialog == Dialog::System;
        w.LoadJobRoad(path, road);
      }
    }
  }
  w.EndOfOpenCommand();
}

void TQuorvex::Oeffnen1Click() { OpenCommand(*this, true); }
void TQuorvex::Oeffnen2Click() { OpenCommand(*this, false); }

// Saves the parameters and then reloads the newest recent file without adding it to the list or
// writing the file bar. It does nothing when no job is loaded.
void TQuorvex::ReloadCurrentJob() {
  if (!JobLoaded) return;
  const std::string path = RecentFiles[0];
  ParamSichernClick();
  ParamsModified = 0;
  if (!OpensForReading(path)) {
    // JobLoaded is set at this point, so the name is cleared only for an empty path.
    if (!JobLoaded || path.empty()) JobFileName.clear();
  } else {
    LoadRoad road;
    road.clearCamFlag = road.clearListing = false;
    road.fileBar = road.addRecent = road.levelling = false;
    road.fiveAware = true;
    road.startImages = TouchUiActive;
    LoadJobRoad(path, road);
  }
  EndOfOpenCommand();
}

void TQuorvex::LoadJobByName(const QString& file) {
  std::string path = file.toStdString();
  const QString panel = FileStatusBarPanels[0] ? FileStatusBarPanels[0]->text() : QString();
  // While a CAM file is loaded and the file bar shows its TMP name, that path is loaded instead of
  // the one passed in.
  if (CamFileLoaded && panel.contains(QStringLiteral("Quorvex.TMP"))) path = panel.toStdString();
  const bool keepSaved = false;
  if (keepSaved || AskToSaveParameters(*this)) {
    PrepareOpenDialog(*this, false);
    // A file that does not open raises question 21 and is removed from the saved recent-file list.
    if (!OpensForReading(path)) {
      if (!JobLoaded) JobFileName.clear();
      auto* box = new TFrage(this);
      Frage = box;
      box->Ask(21);
      delete box;
      Frage = nullptr;
      RemoveRecentFile(path);
      SaveRecentFiles();
    } else {
      LoadRoad road;
      road.clearCamFlag = false;
      road.touchLabel = TouchUiActive;
      road.startImages = TouchUiActive;
      road.keepSaved = keepSaved;
      LoadJobRoad(path, road);
      if (!TouchUiActive) repaint();
    }
  }
  EndOfOpenCommand();
}

void TQuorvex::ReloadLastJob() { LoadJobByName(QString::fromStdString(RecentFiles[0])); }

// Makes the job's folder the current folder before loading. ScaleFormBusy is cleared whether or
// not a job was loaded.
void TQuorvex::LoadStartupJob() {
  if (!JobFileName.empty()) {
    const std::string folder = FolderOf(JobFileName);
    if (!folder.empty()) QDir::setCurrent(QString::fromStdString(folder));
    if (OpensForReading(JobFileName)) {
      LoadRoad road;
      road.touchLabel = true;
      road.addRecent = false;
      road.fiveAware = true;
      road.startImages = TouchUiActive;
      road.fileExt = false;
      road.statusPanel5 = false;
      road.startup = true;
      LoadJobRoad(JobFileName, road);
    } else {
      JobFileName.clear();
    }
  }
  ScaleFormBusy = 0;
}

// Runs the common load steps in their fixed order. JobFileName, JobLoaded, the start commands and
// the registry values LastDir and CurrentNCFile are set on every road, whatever the road's
// switches.
void TQuorvex::LoadJobRoad(const std::string& path, const LoadRoad& road) {
  if (road.clearCamFlag) CamFileLoaded = 0;                       // L1
  if (road.clearListing) NcListingReady = 0;                      // L2
  if (road.leaveMeasuring) MeasureMode = 0;                       // L3
  if (road.fileBar && FileStatusBarPanels[0])                     // L4
    FileStatusBarPanels[0]->setText(QString::fromStdString(path));
  if (road.addRecent) {                                           // L5
    AddRecentFile(path);
    SaveRecentFiles();
  }
  JobStreamed = 0;                                                // L6
  JobFileName = path;
  WriteLogFile(path.c_str());                                     // L7
  if (road.parameters) {                                          // L8, L10
    LoadParamFiles(path);
    if (PagesDlg) PagesDlg->FillAllPages();
  }
  if (road.startup && FileStatusBar) FileStatusBar->repaint();
  if (!road.startup) DetectJobFormat();                           // L11
  if (road.reloadFlags)                                           // L12
    for (int i = kParamReloadFlags - 5; i < kParamReloadFlags; ++i) ParamReloadFlags[i] = 1;
  JobReloadRequest = 1;                                           // L13
  JobLoadActive = 1;
  if (ParamTable[P::USEAUTOLEVEL].value && LadeMessdatenDatei) LadeMessdatenDatei->setEnabled(true);
  ShowJobPanels();                                                // L14
  JobLoaded = 1;
  // Each load resets the preview to no zoom, no pan and the default view.
  ZoomFactor = 1.0;
  PanX = PanY = 0;
  ZoomMode = PanMode = OrbitMode = SideView = ObliqueView = FrontView = 0;
  SetShown(Panel2, true);
  ShowEmptyMoves = road.emptyMoves ? 1 : 0;                       // L15
  // With a command on top, the command is popped, the state beneath it is replaced with
  // ZsJobLoaded, and the command is pushed again so that it still runs.
  if (road.fiveAware && CurrentZustand == ZsCommand) {            // L16
    ZustandOp(POP, 0);
    ZustandOp(REPLACE, ZsJobLoaded);
    ZustandOp(PUSH, ZsCommand);
  } else {
    ZustandOp(REPLACE, ZsJobLoaded);
  }
  for (QAction* a : {Start1, Startab1, StartEinzelschritt1})     // L17
    if (a) a->setEnabled(true);
  StartBtn->setEnabled(true);
  StartBtn->setVisible(true);
  StartBtn->raise();
  if (DateiInfo) DateiInfo->setEnabled(true);                     // L19
  if (road.startup) DetectJobFormat();
  ParamsModified = 0;                                             // L20
  if (!road.keepSaved) ClearSaved();
  RegWriteValue(RegValueId::LastDir, 0, 0, path.c_str());         // L21
  RegWriteValue(RegValueId::CurrentNCFile, 0, 0, path.c_str());
  // Stores the chosen filter, counted from 1, so PrepareOpenDialog selects it next time.
  if (road.fileExt && OpenDialog) RegWriteValue(RegValueId::FileExt, FilterIndexOf(OpenDialog), 0, nullptr);
  BDZJobReset = 1;                                                // L22
  NewJobLoaded = 1;
  ProtocolLine(road.reloadFlags ? "Load CNC file, no parameters" : "Load CNC file");  // L23
  ProtocolLine(JobFileName);
  if (road.statusPanel5 && StatusBarPanels[5]) {                  // L24
    StatusBarPanels[5]->setText(QStringLiteral("0:0"));
    if (StatusBar) StatusBar->repaint();
  }
}

// Step E: the position display returns to work coordinates.
void TQuorvex::EndOfOpenCommand() {
  // Does nothing without a loaded job, and the display images switch only while the left panel is
  // shown.
  if (!JobLoaded) return;
  if (LeftPanelShown) {
    AbsoluteDisplay = 0;
    SetShown(ImageRelativ, true);
    SetShown(ImageJobRelativ, true);
    SetShown(ImageAbsolut, false);
    SetShown(ImageJobAbsolut, false);
  }
  // Redraws all four axes from DisplayedPosition, so the new display mode takes effect at once.
  for (int32_t axis = 0; axis < 4; ++axis) UpdatePositionDisplay(axis, DisplayedPosition[axis]);
}
