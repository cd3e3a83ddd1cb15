#pragma once
#include <cstdint>

#include "app/BoxForm.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TBoxImage;

// The modal message box of running machine activities (homing, moves, macros, progress,
// the error box). Its users fill in the lines and choose the buttons shown; Stop acts on the
// program state that is current when it is pressed.
class TFahrMeldung : public TBoxForm {
  Q_OBJECT
 public:
  explicit TFahrMeldung(QWidget* owner);
  ~TFahrMeldung() override;

  void StopButtonClick();
  void ImageOKClick();
  void BitBtn2Click();
  void ManuellBtnClick();
  void spannzangebtnClick();
  void FormClick();
  void Ms100TimerTimer();
  void SetInvisibleTimer();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  TBoxImage* Image1 = nullptr;
  TBoxImage *ImageStop = nullptr, *ImageStopRot = nullptr;
  TBoxImage *ImageOK = nullptr, *ImageOKEnabled = nullptr;
  TBoxImage *ImageAbbruch = nullptr, *ImageAbbruchEnabled = nullptr;
  TBoxImage *ManuellBtn = nullptr, *ManuellBtnEnabled = nullptr;
  TBoxImage *spannzangebtn = nullptr, *spannzangebtnEnabled = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
  QFrame* Panel1 = nullptr;
  QTimer* SetInvisible = nullptr;
  QTimer* Ms100Timer = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void FormClose() override;
  bool FormKeyDown(int virtualKey) override;
  void FormMouseMove() override;

 private:
  void FormCreate();
  // The stop keys of the keypads and Enter: the state's stop, the box stays open.
  void ShortStop();
  void OpenErrorHelp();
};

// The boxes' instance variables; each holds at most one box, set to null by its user.
extern TFahrMeldung* FahrMeldung;   // motion and progress of most activities
extern TFahrMeldung* FahrMeldung1;  // homing
extern TFahrMeldung* FahrMeldung2;  // drawing the job in the preview
extern TFahrMeldung* Meldung;       // the error box; also macros, connection check, transfers
extern TFahrMeldung* MakroMeldung;  // a running macro's message

// Ends the motion box FahrMeldung as its OK button does and frees it; nothing without one.
void EndFahrMeldungWithOk();
