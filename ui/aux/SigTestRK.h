#pragma once
#include "ui/aux/PinTestWindow.h"

// The pin test window for one LPT connector and the connectors "EA25" (inputs) and "EA15"
// (outputs) of the I/O extension board; held in SigTestRK while it is shown.
class TSigTestRK : public TPinTestWindow {
  Q_OBJECT
 public:
  explicit TSigTestRK(QWidget* owner);

  // The lamps of the window in SigTestRK brought up to the test state.
  static void RefreshLamps();
  void AutoLed6Click(QObject* sender);
  void FormCreate();

 protected:
  bool Acts(int32_t output) const override;

 private:
  Row lptInputs_, lptOutputs_, boardInputs1_, boardInputs2_, boardOutputs_;
};
