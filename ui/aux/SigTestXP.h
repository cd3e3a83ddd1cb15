#pragma once
#include "ui/aux/PinTestWindow.h"

// The pin test window for LPT1 and LPT2 with five inputs and four outputs each; held in
// SigTestXP while it is shown.
class TSigTestXP : public TPinTestWindow {
 public:
  explicit TSigTestXP(QWidget* owner) : TPinTestWindow(owner, "SigTestXP", {"Label231", "Label233", "Label2", "Label3", "Label1", "Label14", "Label22", "Label17"}) {}
};
