#pragma once
#include <cstdint>

class QObject;
class TQuorvex;

// The levelling switch of the main windows: with the parameters dialog as sender it shows the
// mode of AUTOMESSST, with any other sender it advances the mode (0 off, 1 on with the grid,
// 2 on without it); the job is redrawn when the correction turned on or off.
void imLevellingOnClick(TQuorvex& window, QObject* sender);
// The correction state at the switch's last redraw decision.
extern uint8_t SurfaceCorrectionShown;
