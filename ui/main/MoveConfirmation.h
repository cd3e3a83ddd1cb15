#pragma once
#include <cstdint>

class QWidget;

// The confirmation of a toolbar move while MOVEBCONFIRM is on: question 25 with text 3/23 and
// the move's text. True to go on (also when no confirmation is asked).
bool ConfirmToolbarMove(QWidget* owner, int32_t section, int32_t id);
