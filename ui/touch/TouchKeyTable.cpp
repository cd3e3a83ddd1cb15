/*
 * Maps a virtual key and a keypad column to a touch-window action, and maps arrow or diagonal keys
 * to a jog under the key orientation, all from constant tables. TouchKeyColumnOf picks one of the
 * four columns from the USBKEYPAD layout and the side panel's state, and TouchKeyTableAction looks
 * the key up in that column. OrientedKeyJog turns a key into a TouchKeyJog by parsing the
 * orientation table's text, and TouchKeyJogText renders that jog back as action text.
 */
#include "ui/touch/TouchKeyTable.h"

#include <cstring>
#include <initializer_list>

#include "platform/VirtualKeys.h"

namespace {
using A = TouchKeyAction;

// Numpad(5) is VK_NUMPAD0 + 5, so each numeric-keypad key can share a row with its navigation
// twin.
constexpr int32_t Numpad(int n) { return VK_NUMPAD0 + n; }

// One row: the keys it holds and the action of each column (Pavlen closed, Pavlen open,
// numeric closed, numeric open).
struct KeyRow {
  std::initializer_list<int32_t> keys;
  // Indexed by static_cast<int>(TouchKeyColumn), so the four entries must stay in the enum's
  // order.
  A action[4];
};

// Rows are searched top to bottom and the first row holding the key decides; a key found in no row
// yields Passes.
const KeyRow kKeyTable[] = {
    {{VK_BACK}, {A::Passes, A::Passes, A::StartNoMotionTest, A::StartNumericPanel}},
    {{VK_TAB}, {A::Passes, A::Passes, A::Passes, A::Modifier}},
    {{VK_CLEAR, Numpad(5)}, {A::ZeroKey, A::Passes, A::ZeroKeyNumeric, A::Numpad5Key}},
    {{VK_RETURN}, {A::Passes, A::Passes, A::StopA, A::StopD}},
    {{VK_SHIFT, VK_CONTROL, VK_NUMLOCK}, {A::Modifier, A::Modifier, A::Modifier, A::Modifier}},
    {{VK_MENU}, {A::Alt, A::Alt, A::Alt, A::Alt}},
    {{VK_ESCAPE}, {A::StopA, A::StopB, A::StopC, A::StopCManual}},
    {{VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, Numpad(1), Numpad(2), Numpad(3),
      Numpad(4), Numpad(6), Numpad(7), Numpad(8), Numpad(9)},
     {A::OpenPanel, A::Jog, A::OpenPanel, A::Jog}},
    {{VK_INSERT, Numpad(0)}, {A::Passes, A::FourthAxisPlus, A::Passes, A::FourthAxisMinus}},
    {{VK_DELETE, VK_DECIMAL}, {A::Passes, A::FourthAxisMinus, A::Passes, A::FourthAxisPlus}},
    {{'K'}, {A::Passes, A::CoolantClick, A::Passes, A::CheckBoxKey}},
    {{'N'}, {A::ZeroKey, A::NKeyPavlen, A::ZeroKeyNumeric, A::NKeyNumeric}},
    {{'S'}, {A::Passes, A::SpindleClick, A::Passes, A::CheckBoxKey}},
    {{'W', 'X', 'Y', 'Z'}, {A::OpenPanel, A::GoTo, A::OpenPanel, A::GoTo}},
    {{VK_MULTIPLY}, {A::Passes, A::Passes, A::Passes, A::ZZeroKey}},
    {{VK_ADD, VK_SUBTRACT}, {A::OpenPanel, A::ZJog, A::OpenPanel, A::ZJog}},
    {{VK_DIVIDE}, {A::Passes, A::Passes, A::Passes, A::SpindleOrCoolantToggle}},
    {{VK_F1 + 2}, {A::StartKey, A::StartPavlenPanel, A::StartKey, A::StartKey}},
    {{VK_F1 + 3, VK_F1 + 7, VK_F1 + 8}, {A::FunctionKey, A::FunctionKey, A::FunctionKey, A::FunctionKey}},
};

// The orientation table: each key's jog for TO 0..3 ("X-" a single-axis jog of X in minus,
// "+X-Y" a diagonal).
struct OrientationRow {
  int32_t key, numpadKey;
  const char* jog[4];
};

// Each key's jogs rotate one step per orientation. VK_LEFT is X- at TO 0 and Y+ at TO 1, which is
// the jog VK_UP gives at TO 0.
const OrientationRow kOrientation[] = {
    {VK_LEFT, Numpad(4), {"X-", "Y+", "X+", "Y-"}},
    {VK_UP, Numpad(8), {"Y+", "X+", "Y-", "X-"}},
    {VK_RIGHT, Numpad(6), {"X+", "Y-", "X-", "Y+"}},
    {VK_DOWN, Numpad(2), {"Y-", "X-", "Y+", "X+"}},
    {VK_PRIOR, Numpad(9), {"+X+Y", "+X-Y", "-X-Y", "-X+Y"}},
    {VK_HOME, Numpad(7), {"-X+Y", "+X+Y", "+X-Y", "-X-Y"}},
    {VK_END, Numpad(1), {"-X-Y", "-X+Y", "+X+Y", "+X-Y"}},
    {VK_NEXT, Numpad(3), {"+X-Y", "-X-Y", "-X+Y", "+X+Y"}},
};

// The diagonals in the order of their direction numbers.
const char* const kDiagonals[4] = {"+X+Y", "-X+Y", "-X-Y", "+X-Y"};
const char* const kDiagonalTexts[4] = {"+X +Y", "-X +Y", "-X -Y", "+X -Y"};

// A two-character text is a single-axis jog, so "Y-" gives axis 1 and plus 0. Longer texts are
// diagonals whose direction is their index in kDiagonals, and a text not found there keeps
// direction 0.
TouchKeyJog ParseJog(const char* text) {
  TouchKeyJog jog;
  if (std::strlen(text) == 2) {
    jog.axis = text[0] == 'X' ? 0 : 1;
    jog.plus = text[1] == '+' ? 1 : 0;
    return jog;
  }
  jog.diagonal = true;
  for (int32_t d = 0; d < 4; ++d)
    if (std::strcmp(text, kDiagonals[d]) == 0) jog.direction = d;
  return jog;
}
}  // namespace

// Layouts 0, 3 and 5 share the numeric columns; any other value, such as 1, yields no column.
std::optional<TouchKeyColumn> TouchKeyColumnOf(int32_t usbKeypad, bool panelOpen) {
  switch (usbKeypad) {
    case 4: return panelOpen ? TouchKeyColumn::PavlenOpen : TouchKeyColumn::PavlenClosed;
    case 0: case 3: case 5: return panelOpen ? TouchKeyColumn::NumericOpen : TouchKeyColumn::NumericClosed;
    default: return std::nullopt;
  }
}

bool IsPavlenColumn(TouchKeyColumn column) {
  return column == TouchKeyColumn::PavlenClosed || column == TouchKeyColumn::PavlenOpen;
}

const char* TouchKeyPrefix(TouchKeyColumn column) {
  switch (column) {
    case TouchKeyColumn::PavlenClosed:
    case TouchKeyColumn::PavlenOpen: return "Pavlen Keypad ";
    case TouchKeyColumn::NumericClosed: return "Numeric Keypad - Main- New Design ";
    case TouchKeyColumn::NumericOpen: return "Numeric Keypad New Design";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

// Example: VK_ESCAPE in NumericOpen takes the fourth action of its row, StopCManual.
TouchKeyAction TouchKeyTableAction(int32_t key, TouchKeyColumn column) {
  for (const KeyRow& row : kKeyTable)
    for (int32_t k : row.keys)
      if (k == key) return row.action[static_cast<int>(column)];
  return A::Passes;
}

std::optional<TouchKeyJog> OrientedKeyJog(int32_t key, int32_t orientation) {
  // An orientation such as 7 or -1 is read as 0.
  const int32_t to = orientation >= 0 && orientation <= 3 ? orientation : 0;
  for (const OrientationRow& row : kOrientation)
    if (key == row.key || key == row.numpadKey) return ParseJog(row.jog[to]);
  return std::nullopt;
}

std::string TouchKeyJogText(const TouchKeyJog& jog, bool fast) {
  const char* const speed = fast ? " schnell fahren " : " langsam fahren ";
  // The direction is masked with & 3, so any stored value indexes the four texts. VK_PRIOR at TO 0
  // gives direction 0, and when fast the text is "+X +Y schnell fahren rechts".
  if (jog.diagonal) return std::string(kDiagonalTexts[jog.direction & 3]) + speed + "rechts";
  return std::string(jog.axis == 0 ? "X" : "Y") + speed + (jog.plus ? "rechts" : "links");
}

bool IsTouchJogKey(int32_t key) {
  // Orientation 0 is enough for this test because every orientation row maps the same two keys at
  // every TO.
  return OrientedKeyJog(key, 0).has_value() || key == VK_ADD || key == VK_SUBTRACT;
}
