#pragma once
#include <ctime>
#include <string>

// The 13-character name proposed for a saved profile: "20", the year's two digits, month and
// day, a hyphen, hour and minute ("20261215-2105").
std::string SaveTimeStamp(const std::tm& local);
// The stamp of the current local time.
std::string SaveTimeStampNow();
