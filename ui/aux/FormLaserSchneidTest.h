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

  QWidget* PanelTest1 = nullptr;
  QLabel* lGeschwindigkeitsTest = nullptr;
  TVarEdit *vTestGMin = nullptr, *vTestGMax = nullptr, *vWeg = nullptr, *vAbstandschnitte = nullptr,
           *vFreiFahrWegX = nullptr, *vFreiFahrWegY = nullptr, *vAnzahlFahrtProSchnitt = nullptr,
           *vGeschwindigkeitTest2 = nullptr, *vGeschwindigkeitTest2a = nullptr;
  QLabel *lMinGeschwindigkeitAchseXUnit = nullptr, *lMaxGeschwindigkeitAchseXUnit = nullptr,
         *lLaserGeschwindigkeitUnit = nullptr, *lWegstreckeUnit = nullptr, *lFreifahrStreckeUnit = nullptr,
         *lAbstandSchnitte = nullptr;

  bool RunStarted = false;

  // The looks the special functions give the bar.
  void ShowCutReadyLook();
  void ShowCutRunningLook();
  void ShowCutFinalLook();

  void FormCreate();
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
  void BuildControls();
  void BuildBar();
  void WireHandlers();
  void ShowUnitLabels();
  // Stores the one speed field, puts the two in order and enables FahrBtn by the start rule.
  void SpeedLimitRule(bool minimumField);
  bool StartAllowed() const;
  void FollowPictures() override;
};

extern TFormLaserSchneidTest* FormLaserSchneidTest;
