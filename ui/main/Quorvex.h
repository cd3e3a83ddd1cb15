#pragma once
#include <QMainWindow>
#include <QString>
#include <cstdint>

#include "components/MillimetreFields.h"
#include "core/host/Serial.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class TSpeedButton;
class TThreadedTimer;
class TVarEdit;

// The classic main window.
class TQuorvex : public QMainWindow, public WorkOffsetFields {
  Q_OBJECT
 public:
  explicit TQuorvex(QWidget* parent = nullptr);
  ~TQuorvex() override;

 protected:
  void showEvent(QShowEvent* event) override;

 public:

  // Position, speed and spindle readouts of the left panel and of the left job panel.
  QLabel *RPosX = nullptr, *RPosY = nullptr, *RPosZ = nullptr, *RPos4 = nullptr;
  QLabel *LeftJobPanelRPosX = nullptr, *LeftJobPanelRPosY = nullptr, *LeftJobPanelRPosZ = nullptr,
         *LeftJobPanelRPos4 = nullptr;
  QLabel *lVorchubGeschwindigkeit = nullptr, *lSpindelDrehzahl = nullptr;
  QWidget* pLeft = nullptr;
  // The collet pictures: closed, and open.
  QLabel *Spannzangebtn = nullptr, *SpannzangebtnEnabled = nullptr;
  // The file status bar: panel 0 the job file, panel 1 the machine profile.
  QStatusBar* FileStatusBar = nullptr;
  QLabel* FileStatusBarPanels[2] = {nullptr, nullptr};
  QString ProfileName;
  // The position labels show machine instead of workpiece coordinates.
  uint8_t AbsoluteDisplay = 0;

  // The program's one command channel to the controller (one for the whole program, so it
  // is there before and after the window).
  static Serial ControllerChannel;

  // The heartbeat: its threaded timer, the busy counter that keeps a beat from re-entering
  // the receive side and the dispatcher, and one beat.
  TThreadedTimer* SystemTimer = nullptr;
  int32_t TimerBusy = 0;
  void SystemTimerTimer();
  // The 100 ms timer: it shows a controller error of 400 and above once no box is open.
  QTimer* ShowTimerW2 = nullptr;
  void ShowTimerW2Timer();

  // Set by the boxes' answer buttons; tool buttons ignore clicks while it is set.
  uint8_t DialogGuard = 0;
  // Where the mouse is for the cursor; the boxes set 1 (outside the preview).
  int32_t CursorZone = 0;
  // Shown by question kind 36: the measuring file to be loaded at start.
  QString InfoText;
  // The user manual's file name in the current language.
  QString HandbookFile;
  // Font size of the last scaled file list × 0.125 (the file dialog's scroll width).
  double ListTextWidthFactor = 0;
  // The set-position pick of the preview is under way (posbtnClick sets it).
  uint8_t SetPositionMode = 0;

  // Controls switched by the error display and by the end of the angle and scale
  // measurement; the window's layout places them.
  QAction* rehoming = nullptr;
  QLabel* lWinkelSkalierungAnweisung = nullptr;
  QPushButton *bWinkelSkalierungAbbrechen = nullptr, *bWinkelSkalierungStart = nullptr;
  TSpeedButton *sbWinkelSkalierung = nullptr, *sbWinkelSkalierungNormal = nullptr;
  QWidget *PanelAnleitung = nullptr, *Panel1 = nullptr, *Panel2 = nullptr;
  // The commands that need the controller, switched by going online and offline.
  QAction *SIGNALTEST1 = nullptr, *Motortest1 = nullptr, *SpindelWarmlauf = nullptr, *Steuerung1 = nullptr,
          *paramreset = nullptr, *flaeche = nullptr, *MaschineSichern = nullptr, *MaschineLaden = nullptr,
          *teachin = nullptr;
  // The status bar: panel 0 online or offline, 1 the tool, 2 the motion state (drawn by the
  // window itself while the machine is locked), 6 the macro status.
  QStatusBar* StatusBar = nullptr;
  QLabel* StatusBarPanels[7] = {};
  uint8_t MotionPanelOwnerDrawn = 0;
  QMenu *Datei1 = nullptr, *Fahren2 = nullptr, *Parameter1 = nullptr, *Sonderfunktionen1 = nullptr,
        *Hilfe1 = nullptr;

  // Commands and idle work that the dispatcher, the boxes and the remote command call.
  void posbtnClick();
  void ResizePreview();
  void RequestBeep(int32_t kind);
  void ParamSichernClick();
  void bMultipleZeroClick();
  void sbNullFahrenClick();
  void sbParkPositionClick();
  void WatchCamOutputFile();
  void PollRegistryNewFile();

 private:
  void CreateReadoutControls();
  void CreateStateControls();
  // Opens the command channel, pushes the connection check and starts the heartbeat; the
  // destructor stops it before anything else.
  void StartHeartbeat();
  void StopHeartbeat();
};

// The left side panel pLeft is shown.
extern uint8_t LeftPanelShown;
// Set by the creation before its first parameter load, cleared by the first show.
extern uint8_t ParamLoadAtStart;
// The active work offset G54..G59 (0..5) and the copy of UX, UY, UZ taken when it was chosen.
extern int32_t ActiveWorkOffset;
extern int32_t ActiveZeroX, ActiveZeroY, ActiveZeroZ;

// Set by the window's job-open paths before a job file is loaded; the loader clears it.
extern uint8_t JobLoadActive;
// The two-point angle and scale measurement: its sub-step and its two point flags.
extern int32_t AngleScaleStep;
extern uint8_t PointOneFromDevice, PointTwoFromDevice;
// Set by the side-panel machine before it reports an error; the error display clears it.
extern uint8_t SidePanelErrorPending;
// Width, left edge and height of the monitor that holds the main window.
extern int32_t MonitorWidth, MonitorLeft, MonitorHeight;
// The Tick of the last dialog button click (DialogGuard is cleared 200 ms after it).
extern int32_t GuardTick;
// The program ends from the touch window (the close then stores no window position).
extern uint8_t ExitFromTouch;
// The parameters were changed since they were last saved.
extern uint8_t ParamsModified;

extern TQuorvex* Quorvex;
