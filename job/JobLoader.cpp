#include "job/JobLoader.h"

#include "app/ProgramStateStack.h"
#include "ui/main/Quorvex.h"

uint8_t JobReloadRequest = 0;

// The readers come with their own issues: until then no file yields a usable job, so a load
// that was started ends at once without one.
void LoadJobFile() {
  if (!JobLoadActive) return;
  JobLoadActive = 0;
  ZustandOp(REPLACE, ZsIdle);
}
