// The run controls of the left panel's job page (the keys call them too).
#include <QPushButton>

#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "settings/PrintMode.h"
#include "ui/main/Quorvex.h"

void TQuorvex::StopBtnClick() {
  ProtocolLine("LeftPanel Plotten-Dialog Stop-Button");
  StopGuard = 1;  // the tool buttons ignore clicks for a moment
  GuardTick = Tick;
  if (Printing3DActive) JobPaused = 0;
  WriteLogFile("Job canceled");
  ProtocolLine(Printing3DActive ? "Job canceled 8" : "Job canceled 7");
  CancelJob();
}

// A 3D print pauses on the first click (the run turns the cancel into a pause) and goes on
// with the second.
void TQuorvex::WeiterBtnClick() {
  if (Printing3DActive) {
    if (!JobPaused) {
      JobPaused = 1;
      WriteLogFile("Job paused");
      ProtocolLine("LeftPanel Plotten-Dialog Weiter-Button");
      CancelJob();
      return;
    }
    JobPaused = 0;
  }
  RequestJobResume();
}

void TQuorvex::ResetBtnClick() {
  ProtocolLine("LeftPanel Plotten-Dialog Neustart-Button");
  RequestJobRestart();
}

void TQuorvex::BtnFOMinusClick(QObject* sender) {
  if (sender == BtnFOMinus) HandleJobOverrideKey(-1);
  if (sender == BtnFOPlus) HandleJobOverrideKey(1);
  if (Printing3DActive) return;  // a 3D printer's spindle override is the extruder's
  if (sender == BtnSOMinus) HandleJobOverrideKey(-2);
  if (sender == BtnSOPlus) HandleJobOverrideKey(2);
}
