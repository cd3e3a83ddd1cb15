#pragma once
#include <cstdint>

#include "settings/ParamTextStores.h"

// The messages of inputs 181..200 (InputMessageTable): the receive side raises and clears
// them, UpdateInputMessages shows the lowest active one in TEMeldForm and acknowledges it
// when it is closed with Shift held or its quitOnClose set.

// The record whose window exists; -1: none.
extern int32_t ShownMessageSlot;

// show 1 (idle with a job loaded): manages the window, 0. show 0 (the job run): 1 while an
// active message stops the job, else 0. Nothing while the feature is off.
int32_t UpdateInputMessages(int32_t show);

// The input of the record became active; became inactive (its acknowledgement goes too).
void RaiseInputMessage(int32_t record);
void ClearInputMessage(int32_t record);
