#include "operations/InputMessages.h"

// The input-triggered messages come with their own issue; with none defined a pass has
// nothing to show.
void UpdateInputMessages(int32_t) {}

int32_t InputMessageActive[kInputMessageRecords] = {};
int32_t InputMessageAcknowledged[kInputMessageRecords] = {};
int32_t InputMessageInput[kInputMessageRecords] = {};

void RaiseInputMessage(int32_t record) {
  if (record >= 0 && record < kInputMessageRecords) InputMessageActive[record] = 1;
}

void ClearInputMessage(int32_t record) {
  if (record < 0 || record >= kInputMessageRecords) return;
  InputMessageActive[record] = 0;
  InputMessageAcknowledged[record] = 0;
}
