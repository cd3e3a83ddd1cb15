/*
 * Shows active input messages one at a time in a TEMeldForm window and records in ShownMessageSlot
 * which record that window belongs to. UpdateInputMessages is polled. It asks the window to close
 * when no record is active and frees a window whose timer has stopped. Then, in the job run, it
 * reports a job-stopping message; otherwise it opens a window for the first active record when
 * none exists.
 */
#include "operations/InputMessages.h"

#include "app/ShiftKeyState.h"
#include "app/ThreadedTimer.h"
#include "core/host/ReceiveState.h"
#include "operations/EMeldForm.h"

int32_t ShownMessageSlot = -1;

namespace {
// A window counts as closed once its EMeldTimer1 is no longer enabled; the object stays allocated
// until FreeClosedWindow deletes it.
bool WindowClosed() { return EMeldForm && !EMeldForm->EMeldTimer1->Enabled(); }

// Frees the closed window; a close with Shift or by a quitOnClose message acknowledges it.
void FreeClosedWindow(int32_t record) {
  delete EMeldForm;
  EMeldForm = nullptr;
  InputMessageRecord& r = InputMessageTable[record];
  if (ShiftKeyHeld() || r.quitOnClose) {
    r.acknowledged = r.active;
    r.active = 0;
  }
  ShownMessageSlot = -1;
}
}  // namespace

int32_t UpdateInputMessages(int32_t show) {
  if (!InputMessagesOn) return 0;
  bool anyActive = false;
  for (const InputMessageRecord& r : InputMessageTable) anyActive = anyActive || r.active != 0;
  // With nothing active the window is only asked to close; it is freed here or on a later call,
  // once WindowClosed reports it.
  if (!anyActive && EMeldForm) EMeldForm->CloseWithOk();
  if (ShownMessageSlot >= 0 && ShownMessageSlot < kInputMessageRecords && WindowClosed())
    FreeClosedWindow(ShownMessageSlot);
  for (int32_t i = 0; i < kInputMessageRecords; ++i) {
    const InputMessageRecord& r = InputMessageTable[i];
    if (!r.active) continue;
    // In the job run no window is touched; the first active record with stopJob set makes the
    // result 1.
    if (show == 0) {
      if (r.stopJob) return 1;
    } else if (!EMeldForm) {
      EMeldForm = new TEMeldForm(nullptr);
      EMeldForm->ShowMessage(r.text, r.picture);
      ShownMessageSlot = i;
    } else if (WindowClosed()) {
      FreeClosedWindow(i);
    }
  }
  return 0;
}

void RaiseInputMessage(int32_t record) {
  if (record >= 0 && record < kInputMessageRecords) InputMessageTable[record].active = 1;
}

void ClearInputMessage(int32_t record) {
  if (record < 0 || record >= kInputMessageRecords) return;
  InputMessageTable[record].active = 0;
  InputMessageTable[record].acknowledged = 0;
}
