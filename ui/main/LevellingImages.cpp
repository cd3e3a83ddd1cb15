/*
 * Switches surface levelling between off, on, and on without grid, showing the matching image on
 * the classic window and, while the touch interface is active, on the touch window. It also loads
 * and unloads the measuring file behind the levelling. imLevellingOnClick steps the mode kept in
 * AUTOMESSST through the kModes table, and redraws the job only when the correction state differs
 * from SurfaceCorrectionShown. LadeMessdatenDateiClick asks for a file in the last used folder,
 * loads the height map, forces mode 1, records two preview lists and remembers the path.
 * EntferneMessdatenClick clears the map, hides every mode image and disables both unload buttons.
 */
#include "ui/main/LevellingImages.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <fstream>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/ColorBut.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "operations/MesFile.h"
#include "operations/SurfaceMap.h"
#include "preview/DrawJob.h"
#include "preview/OpenGl.h"
#include "preview/PreviewViewState.h"
#include "preview/SurfaceMap3D.h"
#include "run/RunControl.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "settings/RegistryValues.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/main/OwnFileDialogs.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

// The correction state that the last job drawing used; it is compared with SurfaceCorrectionOn to
// decide on a redraw.
uint8_t SurfaceCorrectionShown = 0;

namespace {
// One row per mode, indexed by the mode number. Mode 0 is off, mode 1 is on with 3 layers, and
// mode 2 is on with 0 layers; both modes 1 and 2 switch the correction on.
struct ModeRow {
  bool off, on, onWithoutGrid;
  uint8_t correction;
  int32_t layers;
};
constexpr ModeRow kModes[3] = {{true, false, false, 0, 0}, {false, true, false, 1, 3}, {false, false, true, 1, 0}};

void ShowImages(QWidget* form, const ModeRow& row) {
  const std::pair<const char*, bool> images[] = {
      {"imLevellingOff", row.off}, {"imLevellingOn", row.on}, {"imLevellingOnGitterOff", row.onWithoutGrid}};
  for (const auto& [name, shown] : images)
    if (auto* image = form->findChild<QWidget*>(name)) image->setVisible(shown);
}

// The row on the classic window, and on the touch window while it is the interface.
void ApplyMode(TQuorvex& w, int32_t mode) {
  // The mode must be 0 to 2; callers check it or pass a constant.
  const ModeRow& row = kModes[mode];
  ShowImages(&w, row);
  if (TouchUiActive && FNewQuorvex) ShowImages(FNewQuorvex, row);
  SurfaceCorrectionOn = row.correction;
  SurfaceMapLayers = row.layers;
}

void SetTouchUnloadEnabled(bool enabled) {
  if (TouchUiActive && FNewQuorvex)
    if (auto* unload = FNewQuorvex->findChild<QWidget*>("EntferneMessdaten")) unload->setEnabled(enabled);
}

bool OpensForReading(const QString& path) {
  std::ifstream probe(path.toStdString(), std::ios::binary);
  // An empty path counts as unreadable.
  return !path.isEmpty() && probe.is_open();
}

// The touch window goes back to its main menu and opens the page its marked button names.
void RefreshTouchPages() {
  if (!TouchUiActive || !FNewQuorvex) return;
  TFNewQuorvex& t = *FNewQuorvex;
  // The touch window returns to its main menu first. Then the first of the three buttons that
  // shows the active colour, checked in this order, has its page reopened.
  t.pbMainMenueClick();
  const QColor active(0x00, 0x40, 0x77);  // the page button's colour while its page is open
  if (t.cbMain && t.cbMain->Color() == active)
    t.cbMainClick();
  else if (t.cbGrafik && t.cbGrafik->Color() == active)
    t.cbGrafikClick();
  else if (t.cbMainMenue && t.cbMainMenue->Color() == active)
    t.cbMainMenueClick();
}

QString AskMeasuringFile(TQuorvex& w, const QString& folder) {
  // A WINDIALOG of 1 uses the Qt dialog limited to .MES files; any other value uses the program's
  // own dialog. Cancelling or selecting nothing returns an empty string, which OpensForReading
  // rejects.
  if (ParamTable[P::WINDIALOG].value == 1) {
    QFileDialog dialog(&w, QString::fromStdString(GetText(1, 151)), folder);
    dialog.setObjectName("OpenDialogM");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter("Messdatei (*.MES *.mes)");
    if (ShowModalForm(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
  }
  return AskOwnOpenFile(w, 4);
}
}  // namespace

void imLevellingOnClick(TQuorvex& w, QObject* sender) {
  // Refused at operator level. A stored mode outside 0 to 2 is left alone.
  if (w.RefusedAtOperatorLevel()) return;
  int32_t& mode = ParamTable[P::AUTOMESSST].value;
  if (mode < 0 || mode > 2) return;
  // A click from the pages dialog applies the stored mode as it is; any other sender steps it 0 →
  // 1 → 2 → 0.
  if (sender != PagesDlg || !PagesDlg) mode = (mode + 1) % 3;
  ApplyMode(w, mode);
  // Moving from mode 1 to 2 keeps the correction at 1, so no redraw happens; only changes to or
  // from mode 0 redraw.
  if (SurfaceCorrectionOn != SurfaceCorrectionShown && w.JobLoaded) DrawJob();
  SurfaceCorrectionShown = SurfaceCorrectionOn;
}

void TQuorvex::LadeMessdatenDateiClick() {
  QString folder;
  std::string last;
  // The registry holds the last file's full path, and its folder is taken as the start folder.
  // AutoMesFileName gets that folder with a trailing slash.
  if (RegReadValue(RegValueId::LastMessDir, nullptr, nullptr, &last) && !last.empty()) {
    folder = QFileInfo(QString::fromStdString(last)).path();
    AutoMesFileName = folder.toStdString() + "/";
  }
  const QString path = AskMeasuringFile(*this, folder);
  // Only a file that opens is loaded. Otherwise nothing changes except the touch page refresh at
  // the end.
  if (OpensForReading(path)) {
    ClearSaved();
    ProtocolLine("Load MES file");
    ProtocolLine(path.toStdString());
    LoadHeightMap(path.toStdString());
    ParamTable[P::AUTOMESSST].value = 1;
    ApplyMode(*this, 1);
    if (JobLoaded && Preview) {
      // Display lists 40 and 41 hold the 3D map drawn without and with the grid.
      for (int grid : {0, 1}) {
        Preview->BeginList(40 + grid);
        DrawSurfaceMap3D(PreviewViewMode, grid);
        Preview->EndList();
      }
    }
    EntferneMessdaten->setEnabled(true);
    SetTouchUnloadEnabled(true);
    if (JobLoaded) SurfaceMapChanged = 1;
    RegWriteValue(RegValueId::LastMessDir, 0, 0, path.toStdString().c_str());
  }
  // Runs after every attempt, whether or not a file was loaded.
  RefreshTouchPages();
}

void TQuorvex::EntferneMessdatenClick() {
  ProtocolLine("UnLoad MES file");
  // AUTOMESSST is left unchanged, while all three mode images are hidden. A later click on the
  // image therefore steps from the stored mode.
  SurfaceCorrectionOn = SurfaceMapLoaded = 0;
  SurfaceMapLayers = 0;
  for (QWidget* form : {static_cast<QWidget*>(this), static_cast<QWidget*>(TouchUiActive ? FNewQuorvex : nullptr)})
    if (form)
      for (const char* name : {"imLevellingOff", "imLevellingOn", "imLevellingOnGitterOff"})
        if (auto* image = form->findChild<QWidget*>(name)) image->hide();
  SetTouchUnloadEnabled(false);
  EntferneMessdaten->setEnabled(false);
  SurfaceMap = SurfaceMapData{};
  if (JobLoaded) DrawJob();
}
