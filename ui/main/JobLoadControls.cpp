#include <QAction>
#include <QListWidget>
#include <QTimer>
#include <type_traits>

#include "app/ProgramGlobals.h"
#include "components/Koordinaten.h"
#include "preview/OpenGl.h"
#include "ui/main/NcListing.h"
#include "ui/main/Quorvex.h"

// The controls that the job loader switches, by their names; the window's layout and menus
// place them. The start commands stay disabled until a job is loaded.
void TQuorvex::CreateJobLoadControls() {
  auto make = [this](auto*& control, const char* name) {
    using T = std::remove_reference_t<decltype(*control)>;
    control = new T(this);
    control->setObjectName(name);
  };
  make(Start1, "Start1");
  make(Startab1, "Startab1");
  make(StartEinzelschritt1, "StartEinzelschritt1");
  make(DateiInfo, "DateiInfo");
  make(StartBtn, "StartBtn");
  make(Panel3, "Panel3");
  make(Panel4, "Panel4");
  make(PanelOpenGl, "PanelOpenGl");
  make(vollbtn, "vollbtn");
  make(zoombtn, "zoombtn");
  make(Koordinaten, "Koordinaten");
  make(LBNCFile, "LBNCFile");
  for (QAction* a : {Start1, Startab1, StartEinzelschritt1, DateiInfo}) a->setEnabled(false);
  StartBtn->setEnabled(false);
  NcListTimer = new QTimer(this);
  NcListTimer->setObjectName("NcListTimer");
  NcListTimer->setSingleShot(true);
  NcListTimer->setInterval(10);
  connect(NcListTimer, &QTimer::timeout, this, &TQuorvex::NcListTimerTimer);
  StartupJobPending = !JobFileName.empty() ? 1 : 0;
}

void TQuorvex::NcListTimerTimer() {
  NcListTimer->stop();
  LoadNcListing();
}

void TQuorvex::ReleasePreview() {
  if (!Preview) return;
  Preview->DeleteLists();
  delete Preview;
  Preview = nullptr;
}
