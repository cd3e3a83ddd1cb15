#pragma once
#include "ui/aux/PinTestWindow.h"

class TAutoLed;

// The pin test window for the connectors LPT1 and LPT2 with five inputs and four outputs
// each; held in SigTestXP while it is shown. LPT2 takes part only below hardware number 50000.
class TSigTestXP : public TPinTestWindow {
  Q_OBJECT
 public:
  explicit TSigTestXP(QWidget* owner);

  // The older lamp set at the places of HAutoLed1 … HAutoLed18, kept hidden (index 0 unused).
  TAutoLed* AutoLed[19] = {};

  // The lamps of the window in SigTestXP brought up to the test state.
  static void RefreshLamps();
  void AutoLed11Click(QObject* sender);
  void FormCreate();

 protected:
  bool Refreshed(bool output, int32_t index) const override;
  bool Acts(int32_t output) const override;
  QWidget* CentreOn() const override;

 private:
  Row lpt1Inputs_, lpt1Outputs_, lpt2Inputs_, lpt2Outputs_;
};
