#include "ui/main/Quorvex.h"

#include <QLabel>
#include <QStatusBar>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/RecentFiles.h"
#include "app/SpindleOutput.h"
#include "app/WindowCaption.h"
#include "core/host/Protocol.h"
#include "ui/main/MainWindowRegistry.h"
#include "components/MillimetreFields.h"
#include "components/VarEdit.h"
#include "settings/MacroFiles.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamFiles.h"
#include "settings/ParamTable.h"
#include "settings/ShippedParamFiles.h"

TQuorvex* Quorvex = nullptr;
uint8_t LeftPanelShown = 0;
uint8_t ParamLoadAtStart = 0;
int32_t ActiveWorkOffset = 0;
int32_t ActiveZeroX = 0, ActiveZeroY = 0, ActiveZeroZ = 0;

namespace {
constexpr int kParamOem = 311;
}

TQuorvex::TQuorvex(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Quorvex");
  setProperty("Tag", 10200);
  Quorvex = this;
  ProtocolLine("Mainform : Constructor");
  RecentFileCount = 0;
  LoadRecentFiles();
  const bool installed = !ExePath.empty();  // windows made in tests have no program folder
  if (installed) {
    ParamLoadAtStart = 1;
    InstallShippedParamFiles();
    LoadParamFiles("");
    // The first save writes the clamped values the unclamped start-up load took.
    SaveParamFiles("");
    ResetSpindleOutputMap();
  }
  ResetRegistryAtMainWindowCreation();
  LoadLanguageFiles();
  if (installed) LoadMacroFiles("");
  resize(1062, 860);
  SetOemTitle(ParamTable[kParamOem].value);
  CreateReadoutControls();
  CreateStateControls();
  StartHeartbeat();
}

void TQuorvex::showEvent(QShowEvent* event) {
  ParamLoadAtStart = 0;
  QMainWindow::showEvent(event);
}

// The readouts, collet pictures, work-offset fields and file status bar, by their names; the
// window's layout places them.
void TQuorvex::CreateReadoutControls() {
  auto label = [this](QLabel*& l, const char* name) {
    l = new QLabel(this);
    l->setObjectName(name);
  };
  pLeft = new QWidget(this);
  pLeft->setObjectName("pLeft");
  label(RPosX, "RPosX"), label(RPosY, "RPosY"), label(RPosZ, "RPosZ"), label(RPos4, "RPos4");
  label(LeftJobPanelRPosX, "LeftJobPanelRPosX"), label(LeftJobPanelRPosY, "LeftJobPanelRPosY");
  label(LeftJobPanelRPosZ, "LeftJobPanelRPosZ"), label(LeftJobPanelRPos4, "LeftJobPanelRPos4");
  label(lVorchubGeschwindigkeit, "lVorchubGeschwindigkeit"), label(lSpindelDrehzahl, "lSpindelDrehzahl");
  label(Spannzangebtn, "Spannzangebtn"), label(SpannzangebtnEnabled, "SpannzangebtnEnabled");
  CreateWorkOffsetFields(this, *this);
  FileStatusBar = new QStatusBar(this);
  FileStatusBar->setObjectName("FileStatusBar");
  FileStatusBar->setSizeGripEnabled(false);
  for (QLabel*& panel : FileStatusBarPanels) {
    panel = new QLabel(FileStatusBar);
    FileStatusBar->addWidget(panel, 1);
  }
}

TQuorvex::~TQuorvex() {
  StopHeartbeat();
  WriteRegistryAtMainWindowClose();
  FlushProtocol();
  if (Quorvex == this) Quorvex = nullptr;
}
