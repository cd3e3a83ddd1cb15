#pragma once
#include <array>
#include <cstdint>

// Joystick and 3D-mouse jogging (program state 10): the stick's deflections become axis
// velocities in the controller's direct-command mode, with its own dialog. States 0 start,
// 1..27 the joystick, 30..35 the offline simulation, 40..44 leaving, 101..118 the 3D mouse.
extern int32_t ManjoyZustand;

struct StickJogState {
  // Deflection per axis that the last pass acted on (3D mouse: the equivalent of a
  // ramp-limited speed).
  std::array<int32_t, 4> LastDeflection{};
  std::array<int32_t, 4> CommandSpeed{};  // 3D mouse: speed last sent
  std::array<uint8_t, 4> AxisBlocked{};   // 3D mouse: the axis ignores the device
  int32_t StickFunction = 6;              // button function selected, 6 none; kept between runs
  uint8_t HoldUntilCentred = 0;           // after a stop, until the stick was centred once
  uint8_t DialogPending = 0;              // the dialog was created and not yet shown
  int32_t CycleTick = 0;
  int32_t Button2Since = 0;               // 3D mouse: Tick since button 2 is held, 0 when not
  int32_t WatchedState = -1, WatchStart = 0;
};
extern StickJogState StickJog;

// One step of the machine; the state dispatcher calls it while program state 10 is current.
void JoystickJogStep();
// The watchdog: with t > 0 and the state unchanged for more than t ms, error 100; the machine
// then stops the axes (online) or simulates (offline). t 0 or a new state restarts the clock.
void JoystickStepTimeout(int32_t t);
// Pushing program state 10: the machine starts afresh; a dialog left over is freed.
void ResetJoystickJog();
// The stop button: brake, or the offline simulation while the controller is offline.
void RequestJoystickStop();
// The dialog's timer: shows the created dialog modally once no error is pending; when the
// display ends the machine leaves.
void ShowJoystickDialog();
// The dialog's modal display has ended: leave, unless the machine has ended already.
void JoystickDialogEnded();
// 3D mouse: the axis's machine position becomes its zero point (axis 0..3).
void SetJoystickZeropoint(int32_t axis);

// Deflection d with dead zone m and full scale n as a speed of full-scale speed v: 0 inside
// the dead zone, linear beyond it and not clamped; 0 when the range n - m is empty.
int32_t JoystickSpeed(int32_t d, int32_t m, int32_t n, int32_t v);
