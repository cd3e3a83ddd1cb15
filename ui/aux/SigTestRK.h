#pragma once
#include "ui/aux/PinTestWindow.h"

// The pin test window for one LPT connector and the EA25/EA15 connectors of the I/O
// extension board; held in SigTestRK while it is shown.
class TSigTestRK : public TPinTestWindow {
 public:
  explicit TSigTestRK(QWidget* owner) : TPinTestWindow(owner, "SigTestRK", {"Label2", "Label57", "Label63", "Label1", "Label58", "Label22", "Label21"}) {}
};
