#pragma once
#include <cstdint>

// Appends a listing of the whole model for one stage to the stage dump file (newFile 1
// starts it anew). Written only while the dump file is named and the dialog's field "steps"
// is visible.
void DumpCamStage(int32_t newFile, int32_t stage);
