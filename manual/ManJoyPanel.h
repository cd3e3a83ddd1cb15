#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/SpaceMouse.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSocketNotifier;
class QTimer;
class TImage;

// The dialog of joystick and 3D-mouse jogging. It exists while program state 10 runs: the
// machine creates it, its timer shows it modally once, and with the 3D mouse it owns the
// connection to the device and turns the device's events into the stick input.
class TManJoyPanel : public QDialog {
  Q_OBJECT
 public:
  explicit TManJoyPanel(QWidget* parent = nullptr);
  ~TManJoyPanel() override;

  // The layout for the device in use: all four axes with buttons and bars for the 3D mouse,
  // X, Y and Z only for the joystick.
  void ShowDeviceLayout();
  // The machine and workpiece position of axis 0..3 in its two labels.
  void ShowJoyPosition(int32_t axis);
  // Blocks or frees the axis for the 3D mouse; the button's font tells which.
  void ToggleJoyAxis(int32_t axis);
  // The four axis buttons.
  void BitBtn1Click(QObject* sender);
  void stopbtnClick();
  void endebtnClick();
  void ManjoyTimerTimer();
  void FormShow();
  // The bars follow the 3D mouse's deflections.
  void ShowDeflectionBars();

  // The 3D mouse's socket has data: every pending event is handled.
  void SpaceMouseReadable();
  void HandleSpaceMouseEvent(const spacemouse::Event& e);
  // The focused axis button's axis, -1 when the focus is elsewhere.
  int32_t FocusedAxis() const;

  QLabel* Label1 = nullptr;
  QGroupBox *Maschinenkoordinaten = nullptr, *Werkstueckkoordinaten = nullptr;
  QLabel *AbsPosX = nullptr, *AbsPosY = nullptr, *AbsPosZ = nullptr, *AbsPos4 = nullptr;
  QLabel *RelPosX = nullptr, *RelPosY = nullptr, *RelPosZ = nullptr, *RelPos4 = nullptr;
  QLabel *Label2 = nullptr, *Label3 = nullptr;
  QPushButton *endebtn = nullptr, *stopbtn = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
  QProgressBar *PBX = nullptr, *PBY = nullptr, *PBZ = nullptr, *PB4 = nullptr;
  TImage* Image1 = nullptr;
  QTimer* ManjoyTimer = nullptr;

  // The 3D-mouse connection.
  bool SpaceMouseLoaded = false, SpaceMouseOpen = false;
  int32_t SpaceMouseFullScale = 0;
  spacemouse::Functions SpaceMouseLibrary;
  QSocketNotifier* SpaceMouseNotifier = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void FormCreate();
  void FormDestroy();
  void SetUpSpaceMouse();
  void CloseSpaceMouse();
  void SpaceMouseMotionEvent(const spacemouse::Event& e);
  void SpaceMouseButtonEvent(const spacemouse::Event& e);
  QPushButton* AxisButton(int32_t axis) const;
  QProgressBar* AxisBar(int32_t axis) const;
};

extern TManJoyPanel* ManJoyPanel;
