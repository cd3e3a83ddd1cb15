#include "ui/main/ToolGroupButton.h"

int32_t ToolGroupClicks = 0;

void cbNextWerkzeugGroupClick(TQuorvex&, QObject*) { ++ToolGroupClicks; }
