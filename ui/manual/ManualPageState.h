#pragma once
#include <cstdint>

// What the manual dialog reads of the main window and the parameters dialog, until those
// windows carry it: the page at the dialog's last close (-1 never closed), how manual mode
// was asked for (a jog key, the handwheel), the unlocked service pages and the probe-plate
// option.
extern int32_t LastManualPage;
extern uint8_t ManualByKey, ManualByHandwheel;
extern uint8_t ServiceUnlocked;
extern uint8_t ProbePlateOptionOn;
