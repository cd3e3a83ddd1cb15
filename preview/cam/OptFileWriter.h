#pragma once
#include <cstdint>
#include <string>

// Writes the model as a file of the own data format beside the job: "T", "M", "L" and "D"
// lines in micrometres. The file is built whole and renamed over the target, so a cancel or
// a failed write leaves any older file of that name as it was. True when this run wrote it.
bool WriteOptFile();

// The name of the result: the job's name with the extension OPT, in the job's folder.
std::string CamResultFileName();

int32_t FileUnitsToMicrometres(int32_t v);
int32_t ExactToMicrometres(double v);
