#pragma once

// The ramp file RAMPE.DAT in the core folder: up to 128 lines of eight whole numbers
// separated by blanks or tabs; line k fills ramp table entries 8k..8k+7 (16 bits each).
// Reading stops at the end of the file, after 128 lines, or at the first line with fewer
// than eight numbers; every entry read as 0 becomes 1. False when the file is missing.
bool ReadRampFile();
