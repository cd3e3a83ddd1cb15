#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The joystick calibration's guide: four steps of two lines each, enabled one after the other
// by the calibration (program state 9), and Cancel, OK and Save. Its timer shows it modally
// once after the calibration has created it.
class Tjoycal : public QDialog {
  Q_OBJECT
 public:
  explicit Tjoycal(QWidget* owner);

  QPushButton *cancelbtn = nullptr, *okbtn = nullptr, *savebtn = nullptr;
  QTimer* JoycalTimer = nullptr;
  // Two lines a step.
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
         *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;

  void FormCreate();
  void FormShow();
  void savebtnClick();
  void JoycalTimerTimer();

 protected:
  void showEvent(QShowEvent* event) override;
};

// The dialog while the calibration runs, null otherwise.
extern Tjoycal* joycal;
