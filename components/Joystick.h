#pragma once
#include <QObject>

#include <cstdint>
#include <functional>

#include "components/ClockTimer.h"
#include "platform/Joystick.h"

enum class TGamePort { One, Two, None };

using TButtonNotifyEvent = std::function<void(QObject* sender, bool Pushed)>;
// The handler may change X and Y.
using TJoyMoveEvent = std::function<void(QObject* sender, int32_t& X, int32_t& Y)>;

// Polls a joystick on a timer, turns the raw position into signed steps with six calibration
// values and reports buttons and position through events.
class TJoystick : public QObject {
  Q_OBJECT
 public:
  explicit TJoystick(QObject* AOwner = nullptr);
  ~TJoystick() override;

  void Activate();
  void DeActivate();
  // The number of joysticks the system supports, at most 2.
  void Devices(uint16_t& Value);
  // The buttons of joystick 1 for port 2, of joystick 0 for any other port; 0 when unknown.
  void Buttons(int Port, uint16_t& Value);
  void CalibrateCenter();
  void CalibrateUpLeft();
  void CalibrateDownRight();
  // 0 CenterX, 1 CenterY, 2 DeltaPosX, 3 DeltaPosY, 4 DeltaNegX, 5 DeltaNegY.
  int32_t GetValue(int no) const;
  void SetValue(int no, int32_t value);

  bool Active() const { return FActive; }
  TGamePort GamePort() const { return FGamePort; }
  void SetGamePort(TGamePort port);  // ignored while active
  int32_t NotifyRange() const { return FNotifyRange; }
  void SetNotifyRange(int32_t steps);  // ignored while active
  int32_t PollRate() const { return FPollRate; }
  void SetPollRate(int32_t ms);  // ignored while active

  // Stored only; while Enabled is off the poll does nothing.
  bool Enabled = true;
  bool RepeatPosition = true;
  bool RepeatButton1 = false, RepeatButton2 = false, RepeatButton3 = false, RepeatButton4 = false;

  TButtonNotifyEvent OnButton1, OnButton2, OnButton3, OnButton4;
  TJoyMoveEvent OnJoyMove;

  TClockTimer* PollTimer() const { return FTimer; }

 private:
  void Poll();

  int32_t CenterX = 32768, CenterY = 32768;
  int32_t DeltaPosX = 8192, DeltaNegX = 8192, DeltaPosY = 8192, DeltaNegY = 8192;
  uint16_t JoyId = 0;
  joy::Caps JoyCaps;
  joy::Position JoyInfo;
  bool FActive = false;
  TGamePort FGamePort = TGamePort::One;
  int32_t FNotifyRange = 50;
  int32_t FPollRate = 50;
  int32_t LastJoyX = 0, LastJoyY = 0;
  bool LastButton[4] = {false, false, false, false};
  TClockTimer* FTimer = nullptr;
};
