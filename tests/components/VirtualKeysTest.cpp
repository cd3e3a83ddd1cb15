/*
 * Tables Qt key codes, each with a keypad flag, against the Windows virtual-key code that
 * VirtualKeyFromQtKey must give, and checks every row. The flag splits digits and operators
 * between the main keys and the numeric pad. Letters and top-row digits map to their own
 * characters, a shifted symbol such as Exclam gives the key it sits on, and a key with no mapping
 * yields 0.
 */
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

#include <Qt>

// The platform layer spells the toolkit's key numbers out; they must be the toolkit's own.
TEST(VirtualKeys, ToolkitKeysMapToWindowsVirtualKeys) {
  // keypad marks a key from the numeric pad, so one qt value can appear twice with different vk
  // values, as Key_Minus does for VK_SUBTRACT and VK_OEM_MINUS. Function keys are checked as
  // offsets from VK_F1, so F12 is VK_F1 + 11 and F24 is VK_F1 + 23.
  const struct {
    int qt;
    bool keypad;
    int vk;
  } cases[] = {
      {Qt::Key_Escape, false, VK_ESCAPE},    {Qt::Key_Tab, false, VK_TAB},
      {Qt::Key_Backtab, false, VK_TAB},      {Qt::Key_Backspace, false, VK_BACK},
      {Qt::Key_Return, false, VK_RETURN},    {Qt::Key_Enter, true, VK_RETURN},
      {Qt::Key_Insert, false, VK_INSERT},    {Qt::Key_Delete, false, VK_DELETE},
      {Qt::Key_Pause, false, VK_PAUSE},      {Qt::Key_Print, false, VK_SNAPSHOT},
      {Qt::Key_Clear, true, VK_CLEAR},       {Qt::Key_Home, false, VK_HOME},
      {Qt::Key_End, false, VK_END},          {Qt::Key_Left, false, VK_LEFT},
      {Qt::Key_Up, false, VK_UP},            {Qt::Key_Right, false, VK_RIGHT},
      {Qt::Key_Down, true, VK_DOWN},         {Qt::Key_PageUp, false, VK_PRIOR},
      {Qt::Key_PageDown, false, VK_NEXT},    {Qt::Key_Shift, false, VK_SHIFT},
      {Qt::Key_Control, false, VK_CONTROL},  {Qt::Key_Alt, false, VK_MENU},
      {Qt::Key_CapsLock, false, VK_CAPITAL}, {Qt::Key_NumLock, false, VK_NUMLOCK},
      {Qt::Key_ScrollLock, false, VK_SCROLL}, {Qt::Key_F1, false, VK_F1},
      {Qt::Key_F12, false, VK_F1 + 11},      {Qt::Key_F24, false, VK_F1 + 23},
      {Qt::Key_Super_L, false, VK_LWIN},     {Qt::Key_Super_R, false, VK_RWIN},
      {Qt::Key_Menu, false, VK_APPS},        {Qt::Key_Space, false, VK_SPACE},
      {Qt::Key_A, false, 'A'},               {Qt::Key_Z, false, 'Z'},
      {Qt::Key_0, false, '0'},               {Qt::Key_9, false, '9'},
      {Qt::Key_0, true, VK_NUMPAD0},         {Qt::Key_7, true, VK_NUMPAD0 + 7},
      {Qt::Key_Asterisk, true, VK_MULTIPLY}, {Qt::Key_Plus, true, VK_ADD},
      {Qt::Key_Minus, true, VK_SUBTRACT},    {Qt::Key_Minus, false, VK_OEM_MINUS},
      {Qt::Key_Period, true, VK_DECIMAL},    {Qt::Key_Comma, true, VK_DECIMAL},
      {Qt::Key_Slash, true, VK_DIVIDE},      {Qt::Key_Plus, false, VK_OEM_PLUS},
      {Qt::Key_Comma, false, VK_OEM_COMMA},  {Qt::Key_Period, false, VK_OEM_PERIOD},
      {Qt::Key_Exclam, false, '1'},          {Qt::Key_Udiaeresis, false, VK_OEM_1},
      {Qt::Key_Odiaeresis, false, VK_OEM_3}, {Qt::Key_Adiaeresis, false, VK_OEM_7},
      {Qt::Key_ssharp, false, VK_OEM_4},     {Qt::Key_VolumeUp, false, 0},
  };
  // On a failure the row's Qt code is printed in hexadecimal.
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromQtKey(c.qt, c.keypad), c.vk) << std::hex << c.qt;
}
