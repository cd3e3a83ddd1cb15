#include "app/QuestionBox.h"
#include "manual/ManualMove.h"
#include "ui/main/Quorvex.h"

// The handwheel form keeps no counters of its own yet: only the stop request is pending.
void TQuorvex::ClearHandwheelEvents(int32_t) { HandwheelInput.HRSTOPP = 0; }
