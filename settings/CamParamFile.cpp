/*
 * Loads and saves the job's contour-engine parameters in the job's QVO file; both do nothing while
 * JobFileName is empty. Loading splits each line into key and value and skips unknown and secret
 * keys. It reports error 7 for missing or non-numeric values and clamps out-of-range ones after
 * storing them. Saving gathers the line of each Cam-group entry and writes them in one atomic
 * write, reporting the bare file name on failure.
 */
#include "settings/CamParamFile.h"

#include "app/ErrorDisplay.h"
#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "platform/TextFile.h"
#include "settings/DecimalField.h"
#include "settings/FileWriteFailures.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFileLine.h"
#include "settings/ParamTable.h"

void LoadCamParamFile() {
  if (JobFileName.empty()) return;
  std::string text;
  if (!ReadFileBytes(MakeExeFileName(JobFileName, "QVO"), text)) return;
  for (const std::string& raw : SplitLines(text)) {
    ParamFileLine line;
    if (!SplitParamFileLine(raw, line)) continue;
    const int n = FindParam(line.key);
    // The job's file sets neither the passwords nor the user-level switch.
    if (n < 0 || IsSecretParam(n)) continue;
    ParamEntry& e = ParamTable[n];
    // Line without a separator or with a non-number value: the entry keeps its current value.
    if (!line.hasSeparator || !IsParamNumber(line.value)) {
      ShowError(7, 0, e.key);
      continue;
    }
    const int32_t v = DecimalFieldValue(line.value);
    // The change is logged before the clamp, so the log holds the file's value rather than the
    // clamped one.
    LogParamChange(n, 0, v);
    e.value = v;
    // Clamping example: with limits 0..100, a file value of 150 is stored, shows error 7 and ends
    // as 100.
    if (v < e.minValue || v > e.maxValue) {
      ShowError(7, 0, e.key);
      e.value = v < e.minValue ? e.minValue : e.maxValue;
    }
  }
}

void SaveCamParamFile() {
  if (JobFileName.empty()) return;
  std::string out;
  // The table ends at the first entry with a null key.
  for (int n = 0; ParamTable[n].key; ++n)
    if (ParamTable[n].group == ParamGroupCam) out += ParamFileLineFor(n);
  if (!WriteFileAtomic(MakeExeFileName(JobFileName, "QVO"), out)) ReportFileNotWritten(MakeBareFileName(JobFileName, "QVO"));
}
