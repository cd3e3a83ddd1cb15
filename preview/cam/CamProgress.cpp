/*
 * Fills the dialog's nine result rows as the stages report: each stage kind takes the next row for
 * its caption, and later value reports go to that row. rowCounter carries the current row between
 * calls, and only a (0, 0) reset restarts it.
 */
#include "preview/cam/CamProgress.h"

#include <string>

#include "app/LanguageTexts.h"
#include "preview/cam/CamDialogHooks.h"

CamDialogHooks* CamDialog = nullptr;

namespace {

constexpr int kResultRows = 9;
// Language text ids (section 6) of the captions of kinds 1..9.
constexpr int32_t kCaptionIds[kResultRows + 1] = {0, 134, 146, 135, 136, 138, 139, 140, 161, 148};
constexpr int32_t kWaitingTextId = 150;
constexpr int32_t kDoneTextId = 145;

int rowCounter = 0;

void ShowValue(int32_t value) {
  // Values before the first caption or past row 9 are dropped.
  if (rowCounter < 1 || rowCounter > kResultRows) return;
  CamDialog->SetResultValue(rowCounter, value == -1 ? GetText(6, kDoneTextId) : std::to_string(value), true);
}

}  // namespace

void ShowCamProgress(int32_t kind, int32_t value) {
  if (!CamDialog) return;
  // Row 1 shows the waiting text until the next caption overwrites it.
  if (kind == 0 && value == 0) {
    rowCounter = 0;
    CamDialog->SetResultCaption(1, GetText(6, kWaitingTextId), true);
    CamDialog->SetResultValue(1, std::string(), false);
    for (int r = 2; r <= kResultRows; ++r) {
      CamDialog->SetResultCaption(r, std::string(), false);
      CamDialog->SetResultValue(r, std::string(), false);
    }
    return;
  }
  if (kind >= 1 && kind <= kResultRows) {
    ++rowCounter;
    // A tenth caption is ignored along with its value.
    if (rowCounter > kResultRows) return;
    CamDialog->SetResultCaption(rowCounter, GetText(6, kCaptionIds[kind]), true);
  } else if (kind != 0) {
    return;
  }
  ShowValue(value);
}
