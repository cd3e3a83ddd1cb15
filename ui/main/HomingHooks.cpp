#include "app/QuestionBox.h"
#include "manual/ManualMove.h"
#include "ui/main/Quorvex.h"

// The handwheel form keeps no counters of its own yet: only the stop request is pending.
void TQuorvex::ClearHandwheelEvents(int32_t) { ManualEngine.HandwheelStopRequest = 0; }

void TQuorvex::WarnUnreferenced() {
  auto* box = new TFrage(this);
  Frage = box;
  box->Ask(35);
  delete box;
  Frage = nullptr;
}
