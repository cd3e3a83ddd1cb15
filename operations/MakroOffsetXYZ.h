#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TThreadedTimer;
class TVarEdit;

// The macro offsets X, Y and Z in millimetres, asked for by a running macro; the receive
// side stays served while it is open.
class TFMakroOffsetXYZ : public QDialog {
  Q_OBJECT
 public:
  explicit TFMakroOffsetXYZ(QWidget* owner);
  ~TFMakroOffsetXYZ() override;

  // The three fields from MacroOffset X, Y, Z (micrometres).
  void ShowOffsets();
  void BitBtn1Click();
  void BitBtn2Click();
  void QuorvexTimerCallTimer();

  QLabel *lOffsetX = nullptr, *lOffsetY = nullptr, *lOffsetZ = nullptr;
  TVarEdit *OffsetX = nullptr, *OffsetY = nullptr, *OffsetZ = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
  TThreadedTimer* QuorvexTimerCall = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormCreate();
};

extern TFMakroOffsetXYZ* FMakroOffsetXYZ;
