#pragma once
#include <cstddef>
#include <cstdint>

// True when a HID report descriptor holds a Report ID item: the device then sends its report
// number as the first byte of every report. A truncated item ends the walk.
bool ReportDescriptorDeclaresIds(const uint8_t* bytes, size_t size);
