/*
 * Sets the job's tool and the active tool number, stores the number as LastTool, shows it in
 * whichever main windows exist and logs it. SetToolInUse also sets the Z zero from the tool's
 * length. ShiftJobZForToolLength keeps the resume Z in step with a changed length.
 */
#include "run/ToolInUse.h"

#include <QLabel>

#include "app/ProgramGlobals.h"
#include "app/ToolLengthRoutines.h"
#include "core/host/Protocol.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/params/ToolCount.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// Updates both the touch window's label and the status bar panel, each only when it exists.
void ShowTool(int32_t n) {
  if (TouchUiActive && FNewQuorvex)
    if (auto* label = FNewQuorvex->findChild<QLabel*>(QStringLiteral("lActiveTool")))
      label->setText(QStringLiteral("T%1").arg(n));
  if (Quorvex && Quorvex->StatusBarPanels[1]) Quorvex->StatusBarPanels[1]->setText(QString::number(n));
}

void MakeActive(int32_t n) {
  ActiveTool = n;
  RegWriteValue(RegValueId::LastTool, n, n, nullptr);
  CurrentPen = n;
  ShowTool(n);
  ProtocolLineFormat("New tool %d", n);
}
}  // namespace

void SetToolInUse(int32_t n) {
  // The divisor is ToolCount + 1, or 1 when that is not positive, which forces n to 0. With
  // ToolCount 8, n = 10 becomes 1.
  n %= ToolCount + 1 > 0 ? ToolCount + 1 : 1;
  JobTool = n;
  MakeActive(n);
  SetZeroZFromToolLength(1, JobTool);
}

void SetActiveTool(int32_t n) {
  n %= ToolCount + 1 > 0 ? ToolCount + 1 : 1;
  MakeActive(n);
}

void ShiftJobZForToolLength(int32_t oldLength, int32_t newLength, int32_t tool) {
  // Acts only while a job is loaded, resume is on and the tool is StartPen. A length going from
  // 50000 to 50500 raises ResumeZ by 500.
  if (JobCommandCount != 0 && ParamTable[P::RESUME].value && tool == StartPen) ResumeZ += newLength - oldLength;
}
