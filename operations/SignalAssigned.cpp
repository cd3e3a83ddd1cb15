#include "operations/SignalAssigned.h"

#include "ui/params/PagesDlg.h"

namespace {

template <typename Table>
bool Assigned(const Table& table, int32_t signal) {
  for (const SignalAssignment& a : table) {
    if (a.signal == 0) break;
    if (a.signal == signal) return a.port != 0;
  }
  return false;
}

}  // namespace

bool InputAssigned(int32_t signal) { return PagesDlg && Assigned(PagesDlg->InputAssignments, signal); }
bool OutputAssigned(int32_t signal) { return PagesDlg && Assigned(PagesDlg->OutputAssignments, signal); }

// The signal test window comes with its own issue; until then no test speed is offered.
int32_t GetTestSpindleSpeed() { return -1; }
