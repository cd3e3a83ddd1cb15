#pragma once
#include <cstdint>

// The signal is wired (a port other than 0) in the parameters dialog's assignment tables;
// false while the dialog does not exist.
bool InputAssigned(int32_t signal);
bool OutputAssigned(int32_t signal);
// The signal test window's spindle test speed in percent; -1 while it offers none.
int32_t GetTestSpindleSpeed();
