/*
 * Always reports 100, so every check that needs 60 or more passes.
 */
#include "settings/WindowsVersion.h"

int32_t GetWindowsVersionNumber() { return 100; }
