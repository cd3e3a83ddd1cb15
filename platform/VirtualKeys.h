#pragma once

// Key codes in key files, tables and the key dispatch are Windows virtual-key numbers,
// because stored key files carry them. These are the numbers the program uses by name.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;  // Page Up
constexpr int VK_NEXT = 0x22;   // Page Down
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;
constexpr int VK_APPS = 0x5D;
constexpr int VK_NUMPAD0 = 0x60;  // .. VK_NUMPAD9 = 0x69
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;  // .. VK_F24 = 0x87
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
constexpr int VK_OEM_1 = 0xBA;  // ;  (German ü)
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF;    // /  (German #)
constexpr int VK_OEM_3 = 0xC0;    // `  (German ö)
constexpr int VK_OEM_4 = 0xDB;    // [  (German ß)
constexpr int VK_OEM_5 = 0xDC;    // \  (German ^)
constexpr int VK_OEM_6 = 0xDD;    // ]  (German ´)
constexpr int VK_OEM_7 = 0xDE;    // '  (German ä)

// The virtual-key number of a key event, given as the toolkit's key number (the values of
// Qt's key enumeration, which are stable) and whether the key came from the numeric keypad.
// Letters and digits map to their upper-case character, keypad digits to VK_NUMPAD0..9,
// punctuation to the key that carries it on the US layout (German letters to their keys on
// the German layout). 0 for a key without a virtual-key number.
int VirtualKeyFromQtKey(int qtKey, bool keypad);
