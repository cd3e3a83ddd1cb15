#pragma once
#include <QWidget>

#include "updater/UpdaterWindow.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

// DKUpdate's main window: shows what the file work puts into UpdaterWindow and runs the step
// machine on its 100 ms timer and whenever the application is idle.
class TDKUpdateForm : public QWidget {
  Q_OBJECT

 public:
  explicit TDKUpdateForm(QWidget* parent = nullptr);
  ~TDKUpdateForm() override;

  QListWidget* ListBox1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QFrame* Panel1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QPushButton* BitBtn1;
  QTimer* Timer1;

  void FormCreate();
  void FormDestroy();
  void Timer1Timer();
  void BitBtn1Click();

 private:
  void RunStep();
  void ShowWindowState();
  void ChoiceToggled(int choice, bool checked);

  UpdaterWindowState shown_;
  bool firstShow_ = true;
  bool inStep_ = false;
};

// The one main window of the program; null until it is created.
extern TDKUpdateForm* DKUpdateForm;
