#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/CaptureSource.h"

class QCheckBox;
class QImage;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class TCameraOverlay;
class TFormCamera;

// The camera view: the live picture of the machine's camera in the host window with a red
// cross through its centre, optional square and circle marks around it, and the settings
// panel with brightness, contrast and mark sizes. Stays on top of the program's windows.
class TFCameraForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TFCameraForm2(QWidget* owner);
  ~TFCameraForm2() override;

  QPushButton* bVideoSettings = nullptr;
  QWidget* pVideoSettings = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  QSlider *TrackBar1 = nullptr, *TrackBar2 = nullptr;  // brightness, contrast
  QCheckBox *cbUseRectangle = nullptr, *cbUseCircle = nullptr;
  QSlider *tbUseRectangle = nullptr, *tbUseCircle = nullptr;
  QPushButton* bOK = nullptr;
  QTimer* Timer1 = nullptr;

  std::string CameraName, FoundName, ChosenName;
  // 0 no camera, 1 chosen from the list, 2 used directly.
  int32_t CameraState = 0;
  uint8_t Placing = 0;
  uint8_t RectangleShown = 0, CircleShown = 0;
  // The marks' surface over the video; a transparent pixel lets the picture show.
  std::unique_ptr<QImage> OverlayCanvas;

  // The capture graph: the bound camera, whether it runs, and the host window it draws into.
  std::unique_ptr<cam::Device> CaptureFilter;
  bool MediaControl = false;
  TFormCamera* VideoWindow = nullptr;

  int32_t EnumerateCameras();
  void BuildCaptureGraph();
  void ApplyAmplifierSettings();
  void ResizeVideo();
  void ReleaseCaptureGraph();

  void EraseOverlay();
  void DrawRectangleMark();
  void DrawCircleMark();
  using MarkDraw = void (TFCameraForm2::*)();
  void ToggleMark(QCheckBox* box, MarkDraw draw, uint8_t& shown, QCheckBox* otherBox, MarkDraw otherDraw,
                  uint8_t& otherShown);
  void DrawCrosshair();

  void FormShow();
  void Timer1Timer();
  void bVideoSettingsMouseDown();
  void bOKClick();
  void TrackBar1Change();
  void TrackBar2Change();
  void tbUseRectangleChange();
  void tbUseCircleChange();
  void cbUseRectangleClick();
  void cbUseCircleClick();
  // Takes the newest frame of the running camera into the host window.
  void ShowNextFrame();

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // The navigation keys belong to the view, not to its focused control.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void CreateSettingsPanel();
  // The host window at the 4-pixel inset of the view's client area.
  void PlaceHostInset();
  void FormResize();
  void FormClose();
  // Hides the first visible camera-search panel, ends the motion box, shows the picture.
  void StartPicture();
  void OptionOffInFirstWindow();
  TCameraOverlay* Overlay = nullptr;
  QTimer* FrameTimer = nullptr;
  bool Shown = false;
};

extern TFCameraForm2* FCameraForm2;
// Set by the camera view when no camera exists; the opener reads and clears it.
extern uint8_t NoCameraFound;
