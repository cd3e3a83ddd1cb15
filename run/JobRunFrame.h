#pragma once
#include <cstdint>

// The state groups of the job run; each runs state s and returns false when s is none of its
// own.
bool RunStartCheckState(int32_t s);
bool RunStartState(int32_t s);
bool PlotLoopState(int32_t s);
bool RunToolChangeState(int32_t s);
bool RunEndState(int32_t s);
bool RunOverrideState(int32_t s);
// Loop B of the MultiCAM formats and loop C of the DIN/ISO and ISEL formats.
bool MultiCamLoopState(int32_t s);
bool NcLoopState(int32_t s);
// The next start sends the tools' feed profiles ("#E2nn") again.
void ReloadToolFeedProfiles();

// The torch-height pass of the frame, at most once every ZHKZYKLUS ms.
void ThcCorrectionPass();
void RunBookkeeping();
