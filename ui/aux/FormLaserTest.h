#pragma once
#include <cstdint>
#include <functional>

#include "ui/aux/LaserTestWindow.h"

class QGroupBox;
class QLabel;
class QSlider;

// The laser engraving test window: the speed test burns eleven lines at stepped speeds
// between a minimum and a maximum, the grey-level test columns of grey levels through the
// white, grey and black percentages. The window holds the values and sends the requests;
// the special functions (selector 20) run the burns and switch its pictures.
class TFormLaserTest : public TLaserTestWindow {
  Q_OBJECT
 public:
  explicit TFormLaserTest(QWidget* owner);
  ~TFormLaserTest() override;

  QWidget* PanelTest2 = nullptr;
  QLabel* lGraustufenTest = nullptr;
  TVarEdit* vFokusDurchmesser = nullptr;
  QLabel* lFokusDurchmesser = nullptr;
  QGroupBox* gbGraustufen = nullptr;
  QSlider *tbWeiss = nullptr, *tbGrau = nullptr, *tbSchwarz = nullptr;
  TVarEdit *vWeiss = nullptr, *vGrau = nullptr, *vSchwarz = nullptr;
  TImage *ImageStartGraustufen = nullptr, *ImageStartGraustufenEnabled = nullptr,
         *ImageStartGraustufenDisabled = nullptr;
  TImage *ImageStopRotFocus = nullptr, *ImagePauseEnabledFocus = nullptr;
  QPushButton *FahrBtnGraustufen = nullptr, *bGraustufenTest = nullptr;

  bool SpeedTestPrepared = false, GreyTestPrepared = false, GreyMode = false;
  bool SpeedTestStarted = false, GreyTestStarted = false, TrackSync = false;

  // The looks the special functions give the bar.
  void ShowReadyLook(bool grey);
  void ShowSpeedRunningLook();
  void ShowGreyRunningLook();
  void ShowFinalLook();
  void ShowPausedLook();

  void FormCreate() override;
  void FormShow() override;
  void CheckParam(QObject* sender);
  void FahrBtnClick(QObject* sender);
  void FahrBtnGraustufenClick(QObject* sender);
  void HaltBtnClick(QObject* sender);
  void EndeBtnClick(QObject* sender);
  void ManuellBtnClick();
  void bZNullClick();
  void tbWeissChange();
  void tbGrauChange();
  void tbSchwarzChange();
  void vGeschwindigkeitTest2Change();
  void vGeschwindigkeitTest2aChange();
  void BitBtnClick(QObject* sender) override;

  // The start rules: the speed test needs both speeds and the line length, the grey test a
  // line number or its own speed.
  bool SpeedStartAllowed() const;
  bool GreyStartAllowed() const;

 private:
  void BuildControls() override;
  void BuildSpeedPage();
  void BuildGreyPage();
  void BuildBar();
  void WireHandlers() override;
  void PlaceInTouchWindowByWidth();
  void ShowUnitLabels();
  void FollowPictures() override;
  void StartButtonRule();
  void ClampGreyField(TVarEdit* field, int key, bool raiseToMin, bool lowerToMax, QSlider* bar);
  bool Filling() const;
  bool changingGreySpeed_ = false;
};

extern TFormLaserTest* FormLaserTest;
