#pragma once
#include "ui/aux/TestWindow.h"

class QComboBox;
class QLabel;
class QRadioButton;
class TVarEdit;

// The motor test window: the axis, speed, ramp, distance, pause and direction of the test
// moves, and the buttons that start, pause, stop and end the test. The special functions
// fill and read the fields, switch the picture sets and close the window on errors.
class TMotortestform : public TTestWindow {
  Q_OBJECT
 public:
  explicit TMotortestform(QWidget* owner);

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
  QComboBox* achse = nullptr;
  TVarEdit *ges = nullptr, *rampe = nullptr, *weg = nullptr, *pause = nullptr;
  QRadioButton *rbpos = nullptr, *rbneg = nullptr;

  // The set a running test shows.
  void ShowRunningLook();

  void FormCreate();
  void FormShow() override;
  void EscapeKey() override;
  void BitBtnClick(QObject* sender) override;

 private:
  void BuildControls();
};
