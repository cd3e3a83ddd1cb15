#pragma once
#include <cstdint>

// One pass of the input-triggered message manager (idle with a job loaded).
void UpdateInputMessages(int32_t pass);

// The twenty records of inputs 181..200: raised while the input is active, acknowledged when
// dismissed while it still is.
constexpr int kInputMessageRecords = 20;
extern int32_t InputMessageActive[kInputMessageRecords];
extern int32_t InputMessageAcknowledged[kInputMessageRecords];
// The input each record watches (181..200 by the connection check; 0: none).
extern int32_t InputMessageInput[kInputMessageRecords];
// The input of record became active; became inactive (its acknowledgement goes too).
void RaiseInputMessage(int32_t record);
void ClearInputMessage(int32_t record);
