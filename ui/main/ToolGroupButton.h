#pragma once
#include <cstdint>

class QObject;
class TQuorvex;

// The tool-group button of the classic main window: the next group of ten tools. Counts its
// calls until the main window's own part builds it.
void cbNextWerkzeugGroupClick(TQuorvex& window, QObject* sender);
extern int32_t ToolGroupClicks;
