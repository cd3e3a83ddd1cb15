#pragma once
#include <QDialog>

class QTimer;

// The language and machine-type dialog of program state 17. While it is open its own timer
// leaves state 17; its creator shows it modally and frees it.
class TTypwahlForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTypwahlForm(QWidget* owner);
  QTimer* Timer1 = nullptr;
  void Timer1Timer();
};

// Null while no dialog exists.
extern TTypwahlForm* TypwahlForm;
