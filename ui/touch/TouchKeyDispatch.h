#pragma once
#include <cstdint>
#include <string>

#include "ui/touch/TouchKeyTable.h"

// The touch window's key cycle: the key-down dispatch (the child-key message, before the
// focused control sees the key) and the key-up that ends what a held key started. What it
// reads of the window and what it calls goes through TouchKeyPort, so that the window calls
// its handlers and a test can record the calls.

// The window's fields of the key cycle.
struct TouchKeyFields {
  // The last key-down the dispatch took; 0 = none. Its repeats pass to the focused control.
  int32_t LastKeyCode = 0;
  // A key started a jog (or another action that ends with the key's release).
  uint8_t JogKeyDown = 0;
  // The next key-up leaves a manual move running (a key or picture started a positioning move).
  uint8_t NoStopOnKeyUp = 0;
  // F5 opened the manual dialog from the touch window; the manual-move machine clears it.
  uint8_t ManualDialogFromTouch = 0;
};

// What the dispatch asks of the window.
enum class TouchKeyFact {
  PanelOpen,          // the manual side panel svManuell
  FieldFocused,       // one of the fields whose typed keys must not move the machine
  HandwheelPageShown,
  JobRunning,
  JobLoaded,
  StartGateOpen,
  MotionBoxShown,     // FahrMeldung exists
  ManualStateCurrent, // the program state is manual mode
  JobPausedByTouch,
  PauseAllowed,
  PauseShown,         // the red pause picture
  MultipleZeroShown,  // the work-offset button bMultipleZero
  XYAwayFromZero,     // X or Y is not at the zero point (the XY test)
  ZeroMoveRunning,
};

// What the dispatch calls: the window's handlers, the manual-move engine's requests and the
// few routines of the application it runs itself.
enum class TouchKeyOp {
  sbManuellClick,
  Manuell1Click,
  ImageDateiOeffnenClick,
  ImageEditClick,
  Panel3Click,            // sender
  StopBtnClick,
  ImageStartPauseClick,   // sender
  ImageStartClick,
  ImageReferenzButtonClick,
  ImageNullFahrenButtonClick,
  ImageParkButtonClick,
  BitBtn1Click,
  BitBtn2Click,
  b0SetzenXClick,         // sender
  bFahrenXClick,          // sender
  SpindelSignalClick,
  KuehlerSignalClick,
  NullpunktXY1Click,      // sender (a control of the touch window)
  JogSlow,                // axis, direction
  JogFast,                // axis, direction
  JogDiagonal,            // direction, fast
  MoveToZeropoint,        // kind
  SetZeropoint,           // kind
  StopManBtn,
  StopMan,
  ShowManualPosition,     // axis
  StoreWorkOffset,        // the active work offset from the current zero point
  RefreshWorkOffsetFields,
  UpdatePositionDisplay,  // field, value
  CloseMotionBox,         // FahrMeldung ended with OK
  RequestPendingStart,    // the classic window starts the job a moment later
  InvertCheckBox,         // 1 SpindelSignal, 0 KuehlerSignal: the tick only
  ToggleSwitch,           // 1 spindle, 0 coolant: tick, pictures and the output
};

struct TouchKeyCall {
  TouchKeyOp op;
  int32_t a = 0, b = 0;
  const char* sender = nullptr;  // a control of the touch window by name; none: the window
  bool operator==(const TouchKeyCall& o) const;
};

class TouchKeyPort {
 public:
  virtual ~TouchKeyPort() = default;
  virtual bool Fact(TouchKeyFact fact) = 0;
  virtual void Run(const TouchKeyCall& call) = 0;
};

// The XY test of the zero keys: X or Y differs from the zero point by a length the display
// unit shows. The zero point is the active work offset's while several are in use (USEMULTIPLE0),
// else UX, UY.
bool XYAwayFromZeroPoint();

class TouchKeyDispatch {
 public:
  TouchKeyDispatch(TouchKeyPort& port, TouchKeyFields& fields) : port_(port), f_(fields) {}

  // The child-key message of a key-down; true when the key is consumed.
  bool ChildKey(int32_t key);
  // The window's key-up handler.
  void KeyUp(int32_t key);

 private:
  // Runs the action of the key's column; false when the key is not taken after all.
  bool Execute(TouchKeyAction action, int32_t key);
  void Jog(int32_t key);
  void AxisJog(int32_t axis, int32_t plus);
  void ZJog(int32_t key);
  void GoTo(int32_t key);
  void FunctionKey(int32_t key);
  void StartKey(bool motionTest, const char* startText);
  void StartNumericPanel();
  void StartPavlenPanel();
  void StopA();
  void StopB();
  void StopC(bool manual);
  void StopD();
  void ZeroKey();
  void ZeroKeyNumeric();
  void Numpad5Key();
  void NKeyPavlen();
  void NKeyNumeric();
  void ZZeroKey();
  // The work offset's store after a zero setting, while several zero points are in use.
  void StoreAfterZero(bool showPositions);
  void StartJobIfAllowed(const char* text);
  void HomeByKey();
  void ExitManual();

  bool Is(TouchKeyFact fact) { return port_.Fact(fact); }
  void Run(TouchKeyOp op, int32_t a = 0, int32_t b = 0) { port_.Run({op, a, b, nullptr}); }
  void RunWith(TouchKeyOp op, const char* sender) { port_.Run({op, 0, 0, sender}); }
  // The action's text, and whether it is written outside the numeric open column.
  void Text(const char* text, bool logged) {
    text_ = text;
    logged_ = logged;
  }

  TouchKeyPort& port_;
  TouchKeyFields& f_;
  TouchKeyColumn column_ = TouchKeyColumn::PavlenClosed;
  std::string text_;
  bool logged_ = false;
};
