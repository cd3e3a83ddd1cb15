#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What a key does in the touch window, by keypad layout and the side panel's state: the key
// table, the jog orientation table and the protocol prefixes, as data.

// The table's four columns: the keypad layout, and the manual side panel closed or open.
enum class TouchKeyColumn { PavlenClosed, PavlenOpen, NumericClosed, NumericOpen };

// The column of the layout USBKEYPAD (4 Pavlen; 0, 3, 5 numeric); none for a layout whose
// only keys are F2, F5 and F7.
std::optional<TouchKeyColumn> TouchKeyColumnOf(int32_t usbKeypad, bool panelOpen);
bool IsPavlenColumn(TouchKeyColumn column);
// The text every protocol line of the column starts with.
const char* TouchKeyPrefix(TouchKeyColumn column);

enum class TouchKeyAction {
  Passes,  // not taken: the key goes on to the focused control
  Modifier,
  Alt,
  OpenPanel,
  Jog,
  FourthAxisPlus,
  FourthAxisMinus,
  ZJog,
  GoTo,
  FunctionKey,
  StartKey,
  StartNoMotionTest,
  StartNumericPanel,
  StartPavlenPanel,
  StopA,
  StopB,
  StopC,
  StopCManual,
  StopD,
  ZeroKey,
  ZeroKeyNumeric,
  Numpad5Key,
  NKeyPavlen,
  NKeyNumeric,
  ZZeroKey,
  SpindleClick,
  CoolantClick,
  CheckBoxKey,
  SpindleOrCoolantToggle,
};

TouchKeyAction TouchKeyTableAction(int32_t key, TouchKeyColumn column);

// A jog by key: one axis (0 X, 1 Y) in a direction (1 plus, 0 minus), or a diagonal
// (0 +X+Y, 1 -X+Y, 2 -X-Y, 3 +X-Y).
struct TouchKeyJog {
  bool diagonal = false;
  int32_t axis = 0;
  int32_t plus = 0;
  int32_t direction = 0;
  bool operator==(const TouchKeyJog&) const = default;
};

// The jog of an arrow or diagonal key (or its numeric-keypad twin) under the key orientation
// TO; values outside 0..3 act as 0. None for any other key.
std::optional<TouchKeyJog> OrientedKeyJog(int32_t key, int32_t orientation);
// The jog's action text: "X schnell fahren rechts", "-X +Y langsam fahren rechts" ...
std::string TouchKeyJogText(const TouchKeyJog& jog, bool fast);
// The eight jog keys and numpad + and -: the keys the handwheel page takes back.
bool IsTouchJogKey(int32_t key);
