#pragma once
#include "ui/aux/PinTestWindow.h"

// The pin test window for LPT1 and LPT2, whose eight data pins serve either as inputs or as
// outputs; held in SigTestRK2 while it is shown. Layout A (the USB controllers with all three
// connectors) maps all sixteen outputs; layout B leaves LPT2's pin 14 to the 5 V supply.
class TSigTestRK2 : public TPinTestWindow {
  Q_OBJECT
 public:
  explicit TSigTestRK2(QWidget* owner);

  QLabel* Label41 = nullptr;
  // Fixed at creation by the controller.
  bool LayoutA() const { return layoutA_; }

  // The lamps of the window in SigTestRK2 brought up to the test state.
  static void RefreshLamps();
  void AutoLed6Click(QObject* sender);
  void FormCreate();

 protected:
  bool Acts(int32_t output) const override;

 private:
  Row lpt1Inputs_, lpt1Outputs_, lpt2Inputs_, dataInputs_, lpt2Outputs_, dataOutputs_;
  bool layoutA_ = false;
};
