#include <QAction>
#include <QFrame>

#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/Koordinaten.h"
#include "preview/OpenGl.h"
#include "preview/PreviewPanel.h"
#include "preview/PreviewViewState.h"
#include "preview/ToolLayerButtons.h"

#include <cstdlib>
#include "ui/main/NcListing.h"
#include "components/Image.h"
#include "ui/main/Quorvex.h"

// What the loader switches beyond the form: the coordinate plot over the coordinates panel
// and the NC listing's timer. The start commands stay disabled until a job is loaded.
void TQuorvex::CreateJobLoadControls() {
  Koordinaten = new TKoordinaten(Panel3 ? static_cast<QWidget*>(Panel3) : this);
  Koordinaten->setObjectName("Koordinaten");
  Koordinaten->hide();
  for (QAction* a : {Start1, Startab1, StartEinzelschritt1, DateiInfo})
    if (a) a->setEnabled(false);
  if (NcListTimer) NcListTimer->SetOnTimer([this](QObject*) { NcListTimerTimer(); });
  StartupJobPending = !JobFileName.empty() ? 1 : 0;
}

void TQuorvex::NcListTimerTimer() {
  NcListTimer->SetEnabled(false);
  LoadNcListing();
}
