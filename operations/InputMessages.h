#pragma once
#include <cstdint>

// One pass of the input-triggered message manager (idle with a job loaded).
void UpdateInputMessages(int32_t pass);
