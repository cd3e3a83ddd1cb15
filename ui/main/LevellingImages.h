#pragma once
#include <cstdint>

class QObject;
class TQuorvex;

// The levelling images of the main windows: with the parameters dialog as sender they show the
// current correction state, with any other sender they switch it. Counts its calls until the
// main window's own part builds it.
void imLevellingOnClick(TQuorvex& window, QObject* sender);
extern int32_t LevellingClicks;
