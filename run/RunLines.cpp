/*
 * Shared helpers of the job-run state machine. They send formatted or reply-awaited lines on the
 * controller channel, fire macros and tool changes by pushing program states, and pick the record
 * loop's states from DataFormat. They also time waits against StateTick, compute lift heights,
 * measure requests and spindle outputs, and update the tool and override labels in both windows.
 * RunQuery clears ReplyReceived, so the state after it can poll for the reply.
 */
#include "run/RunLines.h"

#include <QLabel>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ToolLengthRoutines.h"
#include "app/SpindleOutput.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "job/SurfaceMapCorrection.h"
#include "operations/CommandSequencer.h"
#include "operations/Macro.h"
#include "operations/ToolChange.h"
#include "run/JobOverrides.h"
#include "run/JobRun.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "operations/ConnectionFacts.h"
#include "ui/params/ToolCount.h"
#include "ui/touch/FNewQuorvex.h"

uint8_t JobRunEnded = 0;

namespace {
void SetText(QLabel* label, const QString& text) {
  if (label) label->setText(text);
}
}  // namespace

void RunSend(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  // Lines longer than 255 characters are truncated.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  TQuorvex::ControllerChannel.SendString(line);
}

void RunQuery(const char* line) {
  ReplyReceived = 0;
  TQuorvex::ControllerChannel.SendString(line);
}

bool FireMacro(int32_t m) {
  // Numbers outside 0..kMacroCount-1 and empty table entries push nothing and leave PendingMacro
  // untouched.
  if (m < 0 || m >= kMacroCount || !MacroTable[m]) return false;
  PendingMacro = m;
  ZustandOp(PUSH, ZsMacro);
  return true;
}

bool NcFormat() { return DataFormat == 3 || DataFormat == 6; }
bool MultiCamFormat() { return DataFormat == 4 || DataFormat == 5; }
// E.g. DataFormat 4 gives 200 with fetch 201; any format other than 3..6 uses 100.
int32_t LoopStartState() { return NcFormat() ? 300 : MultiCamFormat() ? 200 : 100; }
int32_t LoopFetchState() { return LoopStartState() + 1; }

bool LaserActive() { return Pv(P::UL) && Pv(P::MCL); }
bool DosingOrLaser() { return (DosingOn && Pv(P::UD)) || LaserActive(); }

bool StateTickAfter(int32_t ms) {
  // Unsigned subtraction stays right across Tick wraparound: StateTick 0xFFFFFFF0 and Tick 0x10
  // give 32.
  return static_cast<uint32_t>(Tick) - static_cast<uint32_t>(StateTick) >= static_cast<uint32_t>(ms);
}

void SendRapidXY(int32_t x, int32_t y) {
  // 64-bit differences cannot overflow for coordinates of opposite sign; equal distances choose
  // profile 2.
  const int64_t dx = std::llabs(static_cast<int64_t>(x) - LastX), dy = std::llabs(static_cast<int64_t>(y) - LastY);
  RunSend("V%d,X%ld,Y%ld\r", dy < dx ? 1 : 2, static_cast<long>(x), static_cast<long>(y));
}

int32_t RunLiftHeight(int32_t x, int32_t y, bool withSurface) {
  // Tool-length-corrected UZ plus the job's Z offset, minus TLIFT, minus the surface correction at
  // (x, y) when asked for.
  int32_t z = ToolLengthCorrectedZ(Pv(P::UZ) + JobOffset[2]) - Pv(P::TLIFT);
  if (withSurface) z -= SurfaceMapCorrection(x, y);
  // With MBC, a height that crosses zero against UZ's sign is clamped to 0, and ZAXDIS picks the
  // direction; e.g. ZAXDIS 0, UZ 0 and z = -200 give 0.
  if (Pv(P::MBC)) {
    if (!Pv(P::ZAXDIS) && z < 0 && Pv(P::UZ) >= 0) z = 0;
    if (Pv(P::ZAXDIS) && z > 0 && Pv(P::UZ) < 1) z = 0;
  }
  return z;
}

void EndJobRun() {
  plzustand = 0;
  JobRunEnded = 1;
  ZustandOp(POP, 0);
}

bool OverrideTo(int32_t returnCode) {
  // Without a request plzustand is left unchanged; otherwise the return code is kept for state
  // 700.
  if (JobOverrideRequest == 0) return false;
  OverrideReturn = returnCode;
  plzustand = 700;
  return true;
}

void ShowRunTool(int32_t n) {
  if (Quorvex && Quorvex->StatusBarPanels[1]) Quorvex->StatusBarPanels[1]->setText(QString::number(n));
  if (TouchUiActive && FNewQuorvex)
    if (auto* label = FNewQuorvex->findChild<QLabel*>(QStringLiteral("lActiveTool")))
      label->setText(QStringLiteral("T%1").arg(n));
}

int32_t ToolSpindleOutput(int32_t tool) {
  return std::min(SpindleSpeedToOutput(ToolPv(P::WD1, tool)), 255);
}

int32_t MeasureRequest(int32_t tool) {
  // Tools 1..30 become 401..430, and values above 430 drop by ToolCount; e.g. ToolCount 8 turns
  // 435 into 427. Tool 35 stays 35, and ToolCount 0 reduces nothing.
  int32_t r = tool >= 1 && tool <= 30 ? tool + 400 : tool;
  while (r > 430 && ToolCount > 0) r -= ToolCount;
  return r;
}

void PushToolChange(int32_t request) {
  ToolCommand = request;
  ZustandOp(PUSH, ZsToolChange);
}

void ShowOverrideLabels() {
  const QString feed = QStringLiteral("%1%").arg(FeedOverride);
  const QString spindle = QStringLiteral("%1%").arg(SpindleOverride);
  // Missing windows or labels are skipped; both windows get the same texts.
  if (Quorvex) SetText(Quorvex->Label38, feed), SetText(Quorvex->Label39, spindle);
  if (PlottenPanel) SetText(PlottenPanel->Label4, feed), SetText(PlottenPanel->Label6, spindle);
}
