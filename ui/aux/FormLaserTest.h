#pragma once
#include <QDialog>

// The laser grey-level test and the laser cutting test windows. Their tests come with their
// own work; each takes the main window's LaserTestOpened when it is made.
class TFormLaserTest : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLaserTest(QWidget* parent = nullptr);
};

class TFormLaserSchneidTest : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLaserSchneidTest(QWidget* parent = nullptr);
};
