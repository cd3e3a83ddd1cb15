// The joystick dialog's 3D mouse: the connection to the device's daemon, its events as the
// stick input, the bars and the button commands.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdlib>

#include "app/ErrorDisplay.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "manual/AxisRampSlope.h"
#include "manual/JoystickInput.h"
#include "manual/JoystickJog.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "manual/ManJoyPanel.h"

namespace {
// Written to JSMIN on set-up, replacing the joystick's dead zone.
constexpr int32_t kSpaceMouseDeadZone = 20;
// The axis ramp slope is computed for a 50 ms cycle.
constexpr int32_t kRampCycleMs = 50;
// A daemon that floods the socket cannot hold the user-interface thread.
constexpr int kEventsPerWake = 256;
}  // namespace

// Loading, opening and the device check run in order. Error 69 means no library; error 68 means no
// open or no device, and a failed device check closes the connection again. After any failure
// SpaceMouseOpen stays false, so SpaceMouseReadable ignores the socket.
void TManJoyPanel::SetUpSpaceMouse() {
  if (!spacemouse::Load(SpaceMouseLibrary)) {
    ShowError(69);
    return;
  }
  SpaceMouseLoaded = true;
  if (SpaceMouseLibrary.open() != 0) {
    ShowError(68);
    return;
  }
  if (!spacemouse::DevicePresent(SpaceMouseLibrary)) {
    ShowError(68);
    SpaceMouseLibrary.close();
    return;
  }
  SpaceMouseOpen = true;
  SpaceMouseFullScale = ParamTable[P::JOY3DMAX].value;
  // JSNR takes the device's full scale, so JoystickSpeed scales deflections by the device's range.
  ParamTable[P::JSNR].value = SpaceMouseFullScale;
  ParamTable[P::JSMIN].value = kSpaceMouseDeadZone;
  for (QProgressBar* bar : {PBX, PBY, PBZ, PB4}) {
    // The bars run from 0 to twice the full scale with the rest position in the middle: a full
    // scale of 350 gives 0..700, centred on 350.
    bar->setRange(0, 2 * SpaceMouseFullScale);
    bar->setValue(SpaceMouseFullScale);
  }
  ComputeAxisRampSlope(kRampCycleMs);
  const int fd = SpaceMouseLibrary.fd();
  // Without a descriptor no notifier is made, and no events are read.
  if (fd >= 0) {
    SpaceMouseNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(SpaceMouseNotifier, &QSocketNotifier::activated, this, [this] { SpaceMouseReadable(); });
  }
  Image1->show();
}

void TManJoyPanel::CloseSpaceMouse() {
  delete SpaceMouseNotifier;
  SpaceMouseNotifier = nullptr;
  if (SpaceMouseLoaded) {
    if (SpaceMouseOpen) SpaceMouseLibrary.close();
    spacemouse::Unload();
  }
  // Emptying the function table leaves no stale entry points after the unload.
  SpaceMouseLibrary = spacemouse::Functions{};
  SpaceMouseOpen = SpaceMouseLoaded = false;
}

void TManJoyPanel::SpaceMouseReadable() {
  if (!SpaceMouseOpen) return;
  spacemouse::RawEvent raw{};
  int n = 0;
  // At most 256 events are handled per wake; the rest wait for the next activation.
  for (; n < kEventsPerWake && SpaceMouseLibrary.pollEvent(&raw) > 0; ++n) {
    HandleSpaceMouseEvent(spacemouse::Decode(raw));
    // The raw event is cleared before each poll.
    raw = spacemouse::RawEvent{};
  }
  // A daemon that went away leaves its socket readable for ever: stop watching it.
  if (n == 0 && SpaceMouseNotifier && spacemouse::PeerClosed(static_cast<int>(SpaceMouseNotifier->socket()))) {
    SpaceMouseNotifier->setEnabled(false);
    ProtocolLine("3D mouse daemon gone");
  }
}

void TManJoyPanel::HandleSpaceMouseEvent(const spacemouse::Event& e) {
  switch (e.kind) {
    case spacemouse::Event::Motion: SpaceMouseMotionEvent(e); break;
    case spacemouse::Event::Zero:
      // A zero event clears all four deflections and centres the bars.
      std::fill(std::begin(SpaceMouseMotion), std::end(SpaceMouseMotion), 0);
      ShowDeflectionBars();
      break;
    case spacemouse::Event::Button: SpaceMouseButtonEvent(e); break;
    default: break;
  }
}

void TManJoyPanel::SpaceMouseMotionEvent(const spacemouse::Event& e) {
  // Device axes map to the stick: X from tx, Y from tz, Z from negated ty, and the fourth axis
  // from negated ry.
  const int32_t values[4] = {e.tx, e.tz, -e.ty, -e.ry};
  int32_t largest = 0;
  for (int a = 0; a < 4; ++a) {
    SpaceMouseMotion[a] = values[a];
    largest = std::max(largest, std::abs(values[a]));
  }
  // With a full scale of 350 and a reading of 420, the full scale, JOY3DMAX (value and edit value)
  // and JSNR all become 420, and the bars' maximum becomes 840.
  if (largest > SpaceMouseFullScale) {
    // The full scale grows to what the device gives, so that a full deflection is full speed.
    SpaceMouseFullScale = largest;
    ParamTable[P::JOY3DMAX].value = ParamTable[P::JOY3DMAX].editValue = largest;
    ParamTable[P::JSNR].value = largest;
    for (QProgressBar* bar : {PBX, PBY, PBZ, PB4}) bar->setMaximum(2 * largest);
  }
  ShowDeflectionBars();
}

void TManJoyPanel::ShowDeflectionBars() {
  QProgressBar* const bars[4] = {PBX, PBY, PBZ, PB4};
  // Offset by the full scale, so a zero deflection sits at the middle of each bar.
  for (int a = 0; a < 4; ++a) bars[a]->setValue(SpaceMouseMotion[a] + SpaceMouseFullScale);
}

void TManJoyPanel::SpaceMouseButtonEvent(const spacemouse::Event& e) {
  // Focus cycles through three or four axis buttons; with three axes it wraps from Z back to X.
  const int32_t axes = FourthAxisOn ? 4 : 3;
  // Releases in an event are handled before presses.
  if (e.released == 2) {
    StickButton2Down = 0;
    const int32_t focused = FocusedAxis();
    if (focused >= 0) AxisButton((focused + 1) % axes)->setFocus();
  } else if (e.released == 1) {
    StickButton1Down = 0;
    BitBtn1Click(focusWidget());
  }
  if (e.pressed == 2) {
    StickButton2Down = 1;
  } else if (e.pressed == 1) {
    StickButton1Down = 1;
    // Button 1 pressed while button 2 is held sets the focused axis's zero point instead of
    // toggling the axis.
    if (StickButton2Down) {
      const int32_t focused = FocusedAxis();
      if (focused >= 0) SetJoystickZeropoint(focused);
    } else {
      BitBtn1Click(focusWidget());
    }
  }
}
