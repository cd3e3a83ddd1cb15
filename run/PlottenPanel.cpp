/*
 * Builds the job-run dialog's widgets and turns its button presses into counters, flags and
 * override codes that the job run reads later; only Stop acts at once, through CancelJob. The
 * constructor registers the instance in the global PlottenPanel. The destructor clears that global
 * only while it still points here, so destroying an older panel never unregisters a newer one. The
 * file also defines the shared run globals JobPaused, JobWorkOffset and SingleStepMode.
 */
#include "run/PlottenPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/touch/FNewQuorvex.h"

TPlottenPanel* PlottenPanel = nullptr;
int32_t JobPaused = 0;
int32_t JobWorkOffset = 0;
uint8_t SingleStepMode = 0;

TPlottenPanel::TPlottenPanel(QWidget* parent) : QDialog(parent) {
  setObjectName("PlottenPanel");
  PlottenPanel = this;
  // Creates a child button with a UTF-8 caption and object name, writing it through the reference
  // so each member pointer is set; the dialog is its Qt parent.
  auto button = [this](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
  };
  button(ResetBtn, "ResetBtn", "Neustart");
  button(WeiterBtn, "WeiterBtn", "Fortsetzen");
  button(StopBtn, "StopBtn", "Stop");
  button(BtnFOPlus, "BtnFOPlus", "F+"), button(BtnFOMinus, "BtnFOMinus", "F-");
  button(BtnSOPlus, "BtnSOPlus", "S+"), button(BtnSOMinus, "BtnSOMinus", "S-");
  // The two arrays must keep the same order and the length 4 of the loop, since label i gets name
  // i.
  QLabel** const labels[] = {&Label1, &Label2, &Label4, &Label6};
  const char* const names[] = {"Label1", "Label2", "Label4", "Label6"};
  for (int i = 0; i < 4; ++i) {
    *labels[i] = new QLabel(this);
    (*labels[i])->setObjectName(names[i]);
  }
  CBEinzelschritt = new QCheckBox(this);
  CBEinzelschritt->setObjectName("CBEinzelschritt");
}

TPlottenPanel::~TPlottenPanel() {
  if (PlottenPanel == this) PlottenPanel = nullptr;
}

void TPlottenPanel::ResetBtnClick() { ++RestartCount; }

void TPlottenPanel::WeiterBtnClick() {
  // Single-step mode wins whatever JobPaused is. Otherwise the first press pauses. Since JobPaused
  // is not cleared here, every later press only sets ResumeRequested again until something else
  // clears it.
  if (CBEinzelschritt->isChecked()) {
    ++StepCount;
  } else if (!JobPaused) {
    JobPaused = 1;
    WriteLogFile("Job paused");
  } else {
    ResumeRequested = 1;
  }
}

void TPlottenPanel::StopBtnClick(QObject* sender) {
  // Only the dialog's own Stop button may trigger the touch window's pause, and it gets a
  // different protocol line from other senders.
  const bool ownButton = sender == StopBtn;
  if (!TouchUiActive) {
    ProtocolLine("Plotten-Dialog Stop-Button");
    WriteLogFile("Job canceled");
    ProtocolLine("Job canceled 1");
  } else {
    if (ownButton && ParamTable[P::RESUME].value > 0 && FNewQuorvex) FNewQuorvex->ImageStartPauseClick(sender);
    WriteLogFile("Job canceled");
    ProtocolLine(ownButton ? "Job canceled 3" : "Job canceled 5");
  }
  // Every path ends in CancelJob, which picks the end from the current run state.
  CancelJob();
}

void TPlottenPanel::BtnFOMinusClick(QObject* sender) {
  // A sender other than the four override buttons leaves OverrideKeyRequest unchanged; each press
  // overwrites the previous request.
  if (sender == BtnFOMinus)
    OverrideKeyRequest = -1;
  else if (sender == BtnFOPlus)
    OverrideKeyRequest = 1;
  else if (sender == BtnSOMinus)
    OverrideKeyRequest = -2;
  else if (sender == BtnSOPlus)
    OverrideKeyRequest = 2;
}
