#pragma once
#include "ui/aux/PinTestWindow.h"

// The pin test window for LPT1 and LPT2 with its eight data pins; held in SigTestRK2 while
// it is shown.
class TSigTestRK2 : public TPinTestWindow {
 public:
  explicit TSigTestRK2(QWidget* owner) : TPinTestWindow(owner, "SigTestRK2", {"Label231", "Label2", "Label57", "Label63", "Label1", "Label58", "Label40", "Label22", "Label21"}) {}
};
