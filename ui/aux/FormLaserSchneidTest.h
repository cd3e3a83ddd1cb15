#pragma once
#include <functional>

#include "ui/aux/LaserTestWindow.h"

class QLabel;

// The laser cutting test window: the special functions (selector 21) cut eleven cuts from
// the highest speed down, each run a number of passes; the operator picks the best cut, and
// accept keeps its speed and the passes in the parameters.
class TFormLaserSchneidTest : public TLaserTestWindow {
  Q_OBJECT
 public:
  explicit TFormLaserSchneidTest(QWidget* owner);
  ~TFormLaserSchneidTest() override;

  TVarEdit *vAbstandschnitte = nullptr, *vAnzahlFahrtProSchnitt = nullptr;
  QLabel* lAbstandSchnitte = nullptr;

  bool RunStarted = false;

  // The looks the special functions give the bar.
  void ShowCutReadyLook();
  void ShowCutRunningLook();
  void ShowCutFinalLook();

  void FormCreate() override;
  void FormShow() override;
  void vTestGMinExit();
  void vTestGMaxExit();
  void vGeschwindigkeitTest2Change();
  void vAnzahlFahrtProSchnittChange();
  void bbUebernehmenClick(QObject* sender);
  void FahrBtnClick(QObject* sender);
  void EndeBtnClick(QObject* sender);
  void ManuellBtnClick();
  void bZNullClick();
  void BitBtnClick(QObject* sender) override;

 private:
  void BuildControls() override;
  void BuildBar();
  void WireHandlers() override;
  void ShowUnitLabels();
  // Stores the one speed field, puts the two in order and enables FahrBtn by the start rule.
  void SpeedLimitRule(bool minimumField);
  bool StartAllowed() const;
  void FollowPictures() override;
};

extern TFormLaserSchneidTest* FormLaserSchneidTest;
