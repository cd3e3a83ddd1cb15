#pragma once
#include <cstdint>
#include <string>

// Tells the user how many contours kept no corrected path: on the settings dialog's result
// page while it is open, else in a message box.
void ReportFailedContours(int32_t count);
// The text shown, in the current language.
std::string FailedContoursText(int32_t count);
