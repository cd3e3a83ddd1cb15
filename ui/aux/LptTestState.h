#pragma once
#include <cstdint>

// The parallel-port signal test's state, shared by the sequencer and the test windows: five
// blocks of 25 entries, each block indexed by the output or input number.
constexpr int32_t kLptTestBlock = 25;
constexpr int32_t kLptTestEntries = 5 * kLptTestBlock;
// Block starts: the output's state (1 on), the state its lamp shows, the window's request to
// toggle it; the input's state and the state its lamp shows.
constexpr int32_t LptOutputState = 0;
constexpr int32_t LptOutputShown = 25;
constexpr int32_t LptOutputToggle = 50;
constexpr int32_t LptInputState = 75;
constexpr int32_t LptInputShown = 100;
extern int32_t LptTestState[kLptTestEntries];
