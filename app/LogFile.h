#pragma once
#include <cstdint>
#include <ctime>

// Appends "DD.MM.YYYY hh:mm:ss   text" to the dated log file while the parameter LOG is on.
// With a null text: the file's size (-1 when it does not open) while LOG is on, else 0.
int32_t WriteLogFile(const char* text);

// The stamp of a log line: the instant two hours after UTC, split into date and time.
void LogFileStamp(std::time_t now, char out[32]);
