// The jog buttons of the left panel: which axis, direction and speed a button means by the
// key orientation, and when a mouse or space-key jog starts and stops.
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <string>

#include "app/ErrorDisplay.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {

// None is what MeaningOf returns for a button that is not a jog button, and Start ignores it.
enum class Jog { None, Slow, Fast, Diagonal };
struct Meaning {
  Jog kind = Jog::None;
  int32_t axis = 0, plus = 0;  // for a diagonal: axis is its direction 0..3, plus its fast flag
};

// A straight X/Y button as its standard direction: 0 X+, 1 X-, 2 Y+, 3 Y-.
struct Straight {
  int32_t axis, plus;
};
// Reads the row for the orientation and the column for the button: orientation 1 with the X+
// button (0) gives axis 1, plus 0. Only orientation 3 with the variant flag changes the result,
// and only for the Y buttons: Y+ (2) there gives {0,0}, which becomes plus 1.
Straight Turned(int direction, int32_t to, bool korvanit) {
  // Rows: key orientation 0..3; columns: the X+, X-, Y+ and Y- buttons.
  static const Straight kTable[4][4] = {{{0, 1}, {0, 0}, {1, 1}, {1, 0}},
                                        {{1, 0}, {1, 1}, {0, 1}, {0, 0}},
                                        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
                                        {{1, 1}, {1, 0}, {0, 0}, {0, 1}}};
  Straight s = kTable[to][direction];
  if (to == 3 && korvanit && direction >= 2) s.plus = !s.plus;
  return s;
}

// Any stored value outside 1..3 falls back to 0, which keeps the kTable row in range.
int32_t Orientation() {
  const int32_t to = ParamTable[P::TO].value;
  return to >= 1 && to <= 3 ? to : 0;
}

// Compares the button pointer with three groups in turn. Only the mouse path asks for the variant
// flag. Diagonals are turned by the orientation: button 0 under orientation 1 gives (0-1+4)%4 = 3,
// and the +4 keeps the result at or above 0. Z rows become axis 2 and fourth-axis rows axis 3;
// even rows are plus, and ZAXDIS flips Z only.
Meaning MeaningOf(const TQuorvex& w, const QPushButton* b, bool withVariant) {
  const int32_t to = Orientation();
  const bool korvanit = withVariant && ParamTable[P::KORVANIT].value != 0;
  const bool zReversed = ParamTable[P::ZAXDIS].value != 0;
  struct Row {
    QPushButton* slow;
    QPushButton* fast;
  };
  const Row straight[4] = {{w.BtnXPlusSlow, w.BtnXPlusFast},
                           {w.BtnXMinusSlow, w.BtnXMinusFast},
                           {w.BtnYPlusSlow, w.BtnYPlusFast},
                           {w.BtnYMinusSlow, w.BtnYMinusFast}};
  for (int d = 0; d < 4; ++d)
    if (b == straight[d].slow || b == straight[d].fast) {
      const Straight s = Turned(d, to, korvanit);
      return {b == straight[d].fast ? Jog::Fast : Jog::Slow, s.axis, s.plus};
    }
  const Row diagonal[4] = {{w.BtnXPYPSlow, w.BtnXPYPFast},
                           {w.BtnXMYPSlow, w.BtnXMYPFast},
                           {w.BtnXMYMSlow, w.BtnXMYMFast},
                           {w.BtnXPYMSlow, w.BtnXPYMFast}};
  for (int d = 0; d < 4; ++d)
    if (b == diagonal[d].slow || b == diagonal[d].fast) return {Jog::Diagonal, (d - to + 4) % 4, b == diagonal[d].fast};
  const Row others[4] = {{w.BtnZPlusSlow, w.BtnZPlusFast},
                         {w.BtnZMinusSlow, w.BtnZMinusFast},
                         {w.Btn4PlusSlow, w.Btn4PlusFast},
                         {w.Btn4MinusSlow, w.Btn4MinusFast}};
  for (int k = 0; k < 4; ++k)
    if (b == others[k].slow || b == others[k].fast) {
      int32_t plus = k % 2 == 0;
      if (k < 2 && zReversed) plus = !plus;
      return {b == others[k].fast ? Jog::Fast : Jog::Slow, k < 2 ? 2 : 3, plus};
    }
  return {};
}

// Does nothing without the side panel; the kind picks one of the three jog calls.
void Start(const Meaning& m) {
  TLeftManuellClass* side = LeftManuellClass;
  if (!side) return;
  if (m.kind == Jog::Slow) side->JogSlow(m.axis, m.plus);
  if (m.kind == Jog::Fast) side->JogFast(m.axis, m.plus);
  if (m.kind == Jog::Diagonal) side->JogDiagonal(m.axis, m.plus);
}

void StopSide() {
  if (LeftManuellClass) LeftManuellClass->StopMan();
}

std::string NameOf(const QObject* o) { return o ? o->objectName().toStdString() : std::string(); }

// True when the machine is not homed but the controller is online; both start and stop then only
// re-arm the reference question.
bool UnreferencedOnline() { return !MachineHomed && !ControllerOffline; }

}  // namespace

// A second activation while a button is held stops the jog instead of starting another.
void TQuorvex::BtnXPlusFastMouseActivate(QPushButton* button, Qt::MouseButton mouse) {
  if (JogButtonHeld) {
    ProtocolLine("MouseOnActivate Stoppen");
    ManStoppen(button);
    return;
  }
  if (button) button->setFocus();
  ActiveJogButton = button;
  JogButtonHeld = 1;
  ProtocolLine("MouseOnActivate Fahren");
  FahrenButton(button, mouse);
}

// The checks run in order: emergency stop first, then the reference state, then the mouse button,
// so only a left click on a ready machine starts a jog.
void TQuorvex::FahrenButton(QPushButton* button, Qt::MouseButton mouse) {
  if (EmergencyStopActive()) {
    ShowError(214);
    return;
  }
  if (UnreferencedOnline()) {
    ReferenceAsked = 0;  // the heartbeat asks the reference question again
    return;
  }
  if (mouse != Qt::LeftButton) {
    ProtocolLine("Fahren - !mbLeft");
    return;
  }
  ActiveJogButton = button;
  ProtocolLine("Fahren - " + NameOf(button));
  Start(MeaningOf(*this, button, true));
}

void TQuorvex::ManStoppen(QObject* sender) {
  if (UnreferencedOnline()) {
    ReferenceAsked = 0;
    return;
  }
  if (!JogButtonHeld) return;
  ProtocolLine("ManStoppen - " + NameOf(sender));
  ActiveJogButton = nullptr;
  JogButtonHeld = 0;
  StopSide();
}

// Held is cleared on any leave, but the jog stops only when the mouse leaves the button that
// started it.
void TQuorvex::tasetMouseLeave(QObject* sender) {
  if (!JogButtonHeld) return;
  JogButtonHeld = 0;
  std::string line = "MouseLeave - " + NameOf(sender);
  if (ActiveJogButton) line += " LeaveFrom - " + NameOf(ActiveJogButton);
  ProtocolLine(line);
  if (sender && sender == ActiveJogButton) {
    ActiveJogButton = nullptr;
    StopSide();
  }
}

// A held jog also ends when its button can no longer see the release: the focus went
// elsewhere, the window was deactivated or a modal box took the mouse.
void TQuorvex::StopHeldJog(const char* why) {
  // Does nothing when no jog is held, so repeated focus or deactivation events stop the side panel
  // once.
  if (!JogButtonHeld && !ActiveJogButton) return;
  ProtocolLine(std::string("Jog released: ") + why + " " + NameOf(ActiveJogButton));
  JogButtonHeld = 0;
  ActiveJogButton = nullptr;
  StopSide();
}

void TQuorvex::BtnYPlusSlowKeyDown(QPushButton* button, int32_t key) {
  // 32 is the space key.
  if (key != 32) return;
  // Set even when no jog starts, so the matching key-up still calls StopSide.
  KeyJogActive = 1;
  const Meaning m = MeaningOf(*this, button, false);
  // Only slow or fast X, Y and Z buttons start from the key; diagonals and the fourth axis (axis
  // 3) do not.
  const bool straight = m.kind != Jog::Diagonal && m.kind != Jog::None && m.axis <= 2;
  if (straight) Start(m);
}

void TQuorvex::BtnYPlusSlowKeyUp() {
  if (KeyJogActive) {
    KeyJogActive = 0;
    StopSide();
  }
  // Cleared on every key-up, whether or not a key jog was running.
  PanelMoveActive = 0;
}

void TQuorvex::BtnStopClick() {
  PanelMoveActive = 0;
  if (LeftManuellClass) LeftManuellClass->StopManBtn();
}
