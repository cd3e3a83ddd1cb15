#include "run/SpindleOverrideInverted.h"

#include "operations/CommandSequencer.h"
#include "ui/params/PagesDlg.h"

namespace {
uint8_t Inverted = 0;

constexpr int32_t kPwmLine = 218;

// The PWM line's entry among the assigned outputs; the list ends at the first free entry.
const SignalAssignment* PwmAssignment() {
  if (!PagesDlg) return nullptr;
  for (const SignalAssignment& a : PagesDlg->OutputAssignments) {
    if (a.line <= 0) break;
    if (a.line == kPwmLine) return &a;
  }
  return nullptr;
}
}  // namespace

uint8_t SpindleOverrideInverted(int refresh) {
  if (refresh != 1) return Inverted;
  const SignalAssignment* pwm = PwmAssignment();
  Inverted = pwm && pwm->invert == 0 && ControllerVariant >= 2 && ControllerVariant <= 5 && ControllerKindFlag ? 1 : 0;
  return Inverted;
}
