#include "run/JobRunHooks.h"

#include <QLabel>
#include <QPushButton>

#include "run/dialogs/PlottenPanel.h"

int32_t JobStopReason = 0;
int32_t JobResumeHeight = 0;
int32_t PreviousZeroZ = 0;
int32_t JobRecordTotal = 0;
int32_t JobZeroZ = 0;

namespace {
int32_t overrideRequest = 0;
}

int32_t GetJobOverrideRequest() { return overrideRequest; }
void SetJobOverrideRequest(int32_t request) { overrideRequest = request; }

int32_t GetJobRecordTotal() { return JobRecordTotal; }

void ShowJobProgress(int32_t done, int32_t total) {
  if (!PlottenPanel || total <= 0) return;
  PlottenPanel->Label2->setText(QStringLiteral("%1 / %2").arg(done).arg(total));
}

void EnableJobStopButtons(int32_t on) {
  if (PlottenPanel && PlottenPanel->StopBtn) PlottenPanel->StopBtn->setEnabled(on != 0);
}

// The job run keeps its Z origin as the zero point it was started with.
void SetJobZeroZ(int32_t, int32_t newZero, int32_t) { JobZeroZ = newZero; }
