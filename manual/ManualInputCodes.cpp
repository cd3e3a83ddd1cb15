/*
 * Turns the key timer's input into manual-mode actions. HandleManualInputCodes first handles a
 * handwheel stop request according to the state. It then takes either the jog key waiting to be
 * pressed again or the next queued event code. HandleRawCode sees the raw code first: it maps
 * torch-height Z inputs to jog keys, ends the mode on leaving keys, starts jogs, and tracks
 * releases and modifiers. The code with alt (+1000) and shift (+2000) added goes to
 * HandleCommandCode only if HandleRawCode returns false and no jog key is held. Configured codes
 * come from the key file through Key, which scans the keyword table on every lookup.
 */
#include <cstring>

#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "operations/ConnectionFacts.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"

using manual::Par;

namespace {

// The configured code of a key-file keyword.
int32_t Key(const char* name) {
  // A linear scan over the key-file keywords; an unknown keyword gives -1.
  for (int n = 0; n < kKeyNames; ++n)
    if (std::strcmp(KeyFunctionName(n), name) == 0) return KeyCodeTable[n];
  return -1;
}

// The axis (0..3) and direction (plus 1 positive, 0 negative) a jog keyword starts.
struct JogKey {
  const char* name;
  int32_t axis;
  int32_t plus;
};
constexpr JogKey kJogKeys[] = {{"movexp", 0, 1}, {"movexm", 0, 0}, {"moveyp", 1, 1}, {"moveym", 1, 0},
                               {"movezp", 2, 1}, {"movezm", 2, 0}, {"move4p", 3, 1}, {"move4m", 3, 0}};

// Returns the entry whose configured code equals code, or null; called with c - 128 to recognise a
// jog key's release.
const JogKey* FindJogKey(int32_t code) {
  for (const JogKey& k : kJogKeys)
    if (Key(k.name) == code) return &k;
  return nullptr;
}

// The command keys of manual mode: a zero point to set and/or one to approach (-1 none).
struct CommandKey {
  const char* name;
  int32_t setKind;
  int32_t moveKind;
};
// setKind goes to SetZeropoint and moveKind to MoveToZeropoint, in that order. For example, set0z
// sets kind 4 and then approaches with kind 8.
constexpr CommandKey kCommandKeys[] = {
    {"set0z", 4, 8},        {"setz", 6, 8},         {"setmaxz", 7, 8},       {"moveparkxy", -1, 6},
    {"moveparkxyz", -1, 5}, {"moveparkx", -1, 11},  {"moveparky", -1, 12},   {"moveparkz", -1, 7},
    {"setparkxy", 8, -1},   {"setparkx", 11, -1},   {"setparky", 12, -1},    {"setparkz", 9, -1},
    {"move0xy", -1, 1},     {"move0x", -1, 2},      {"move0y", -1, 3},       {"move04", -1, 10},
    {"set04", 10, -1},      {"set0xy", 1, -1},      {"set0x", 2, -1},        {"set0y", 3, -1},
    {"set0zblock", -1, 20}, {"setzblock", -1, 22},  {"setmaxzblock", -1, 21}};

// The position in this table is the raster index the key selects, so setdistendless gives 0 and
// setdist10i gives 9.
constexpr const char* kRasterKeys[] = {"setdistendless", "setdist001m", "setdist01m", "setdist1m",
                                       "setdist10m",     "setdist100m", "setdist001i", "setdist01i",
                                       "setdist1i",      "setdist10i"};

// Only in this mode are 555/556 and 811/812 read as the Z jog inputs below.
bool ThcZMode() {
  const int32_t mode = Par(P::ZHKENA);
  return ThcInputsActive && (mode == 2 || mode == 4 || mode == 5);
}

}  // namespace

// In states below 6 nothing is taken, so queued codes wait.
void ManualMachine::HandleManualInputCodes() {
  if (ManuellZustand < 6) return;
  const int32_t s = ManuellZustand;
  // Only the first two branches clear the stop request; in the third it stays set.
  if (HandwheelInput.Present && HandwheelInput.HRSTOPP) {
    if (s >= 303 && s <= 315) {
      HandwheelInput.HRSTOPP = 0;
      ManuellZustand = 330;
    } else if ((s >= 40 && s <= 66) || (s >= 400 && s <= 425)) {
      HandwheelInput.HRSTOPP = 0;
      StopManBtn();
    } else if (!AxesMoving && !SidePanel) {
      Window().PressEndButton();
    }
  }
  int32_t c = 0, b = 0;
  // Replaying a pending key leaves b at 0, so no command runs for it.
  if (!AxesMoving && ManuellZustand == 6 && PendingKeyCode != 0) {
    c = PendingKeyCode;
    PendingKeyCode = 0;
  } else if (HasEventCode()) {
    // A waiting code is taken only when no re-press is due, so neither is lost.
    c = PopEventCode();
    // For example, code 300 with alt and shift held gives 3300; the modifiers are read before
    // HandleRawCode updates them.
    b = c + (InputAltHeld ? 1000 : 0) + (InputShiftHeld ? 2000 : 0);
  }
  if (c != 0 && HandleRawCode(c)) return;
  // While a jog key is held, command codes are dropped.
  if (b != 0 && HeldKeyCode == 0) HandleCommandCode(b);
}

// False when the code goes on to the command table.
bool ManualMachine::HandleRawCode(int32_t c) {
  if (ThcZMode()) {
    if (c == 812 && HeldKeyCode == Key("movezm")) {
      ThcJogDownHeld = 0;
      StopManBtn();
      HeldKeyCode = 0;
    } else if (c == 811 && HeldKeyCode == Key("movezp")) {
      ThcJogUpHeld = 0;
      StopManBtn();
      HeldKeyCode = 0;
      if (ThcJogDownHeld) PushBackEventCode(556);
    } else if (c == 556 && HeldKeyCode == Key("movezp")) {
      ThcJogDownHeld = 1;
      PushBackEventCode(556);
      StopManBtn();
      HeldKeyCode = 0;
    } else if (c == 556 && HeldKeyCode == 0) {
      ThcJogDownHeld = 1;
      c = Key("movezm");
    } else if (c == 555 && HeldKeyCode == 0) {
      ThcJogUpHeld = 1;
      c = Key("movezp");
    }
  }
  const bool stop = c == Key("stop");
  // With the manual controls disabled, stop only stops the move and does not leave the mode.
  if (stop && ManualControlsEnabled == 0) {
    StopManBtn();
    return false;
  }
  if (c == Key("start") || c == Key("esc") || c == Key("menu") || c == Key("reference") ||
      (stop && Par(P::SULPER) == 0)) {
    if (HeldKeyCode != 0) return false;
    // The main window handles the code once manual mode has ended.
    PushBackEventCode(c);
    EndeMan();
    return true;
  }
  if (const JogKey* key = FindJogKey(c)) {
    if (ManuellZustand == 6) {
      int32_t plus = key->plus;
      // ZAXDIS reverses the Z direction; alt selects the fast jog.
      if (key->axis == 2 && Par(P::ZAXDIS)) plus = !plus;
      if (InputAltHeld) JogFast(key->axis, plus);
      else JogSlow(key->axis, plus);
      // A repeat without release: the long move at once, without the lead-in.
      if (HeldKeyCode == c) ManuellZustand = 12;
      HeldKeyCode = c;
    }
    return false;
  }
  const int32_t alt = Key("alt");
  // Alt pressed or released (+128) changes the jog speed; the running jog stops and its key is
  // replayed at the new speed once idle.
  if (c == alt || c == alt + 128) {
    InputAltHeld = c == alt;
    if (HeldKeyCode != 0) {
      PendingKeyCode = HeldKeyCode;
      StopMan();
    }
    return false;
  }
  // A jog key released stops the move and forgets both the held and the pending key.
  if (FindJogKey(c - 128)) {
    StopMan();
    PendingKeyCode = HeldKeyCode = 0;
    return false;
  }
  const int32_t shift = Key("shift");
  if (c == shift) InputShiftHeld = 1;
  if (c == shift + 128) InputShiftHeld = 0;
  return false;
}

void ManualMachine::HandleCommandCode(int32_t b) {
  // These codes include modifier offsets, so a configured code needs the matching alt/shift held.
  // Start, reference and 550..552/555 are re-queued for the main window before leaving.
  if (b == Key("start") || b == Key("reference") || b == 550 || b == 551 || b == 552 || b == 555) {
    PushBackEventCode(b);
    EndeMan();
    return;
  }
  for (const CommandKey& k : kCommandKeys) {
    if (b != Key(k.name)) continue;
    if (k.setKind >= 0) SetZeropoint(k.setKind);
    if (k.moveKind >= 0) MoveToZeropoint(k.moveKind);
    return;
  }
  if (b == Key("spindle") || b == Key("mister")) {
    // While the guard is open, spindle and coolant do not toggle.
    if (GuardOpen) return;
    if (b == Key("spindle")) Window().ToggleSpindleBox();
    else Window().ToggleCoolantBox();
    return;
  }
  if (b == Key("setdist")) {
    // Cycles 0..9 (9 wraps to 0), so the free step slot 10 is never reached this way.
    JogRasterIndex = JogRasterIndex >= 9 ? 0 : JogRasterIndex + 1;
    Window().ShowRaster(JogRasterIndex);
    return;
  }
  for (int32_t i = 0; i < 10; ++i) {
    if (b != Key(kRasterKeys[i])) continue;
    JogRasterIndex = i;
    Window().ShowRaster(JogRasterIndex);
    return;
  }
}
