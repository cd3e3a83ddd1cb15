/*
 * Converts Qt key numbers into the Windows virtual-key numbers the program stores. Keypad keys are
 * tried first, and when the keypad mapping gives 0 the key is handled like a main-keyboard key.
 * Function keys map by offset and special keys by a switch. Everything else goes to the character
 * mapping for letters, digits, US punctuation and German Latin-1 letters, where 0 means there is
 * no virtual key.
 */
#include "platform/VirtualKeys.h"

namespace {
// Qt's key numbers (Qt::Key); this layer includes no Qt header.
constexpr int kEscape = 0x01000000;
constexpr int kTab = 0x01000001;
constexpr int kBacktab = 0x01000002;
constexpr int kBackspace = 0x01000003;
constexpr int kReturn = 0x01000004;
constexpr int kEnter = 0x01000005;
constexpr int kInsert = 0x01000006;
constexpr int kDelete = 0x01000007;
constexpr int kPause = 0x01000008;
constexpr int kPrint = 0x01000009;
constexpr int kClear = 0x0100000B;
constexpr int kHome = 0x01000010;
constexpr int kEnd = 0x01000011;
constexpr int kLeft = 0x01000012;
constexpr int kUp = 0x01000013;
constexpr int kRight = 0x01000014;
constexpr int kDown = 0x01000015;
constexpr int kPageUp = 0x01000016;
constexpr int kPageDown = 0x01000017;
constexpr int kShift = 0x01000020;
constexpr int kControl = 0x01000021;
constexpr int kAlt = 0x01000023;
constexpr int kCapsLock = 0x01000024;
constexpr int kNumLock = 0x01000025;
constexpr int kScrollLock = 0x01000026;
constexpr int kF1 = 0x01000030;
constexpr int kF24 = 0x01000047;
constexpr int kSuperL = 0x01000053;
constexpr int kSuperR = 0x01000054;
constexpr int kMenu = 0x01000055;

int KeypadKey(int k) {
  // For example, keypad '7' becomes VK_NUMPAD0 + 7 = 0x67.
  if (k >= '0' && k <= '9') return VK_NUMPAD0 + (k - '0');
  switch (k) {
    case '*': return VK_MULTIPLY;
    case '+': return VK_ADD;
    case '-': return VK_SUBTRACT;
    case '.':
    // Both decimal separators map to the keypad's decimal key, so it works whichever separator the
    // layout sends.
    case ',': return VK_DECIMAL;
    case '/': return VK_DIVIDE;
    default: return 0;  // navigation keys of the keypad map like the main ones
  }
}

int CharacterKey(int k) {
  if (k >= 'A' && k <= 'Z') return k;
  // Lower-case letters give the same virtual key as upper case, since a virtual key names the key
  // and not the character.
  if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
  if (k >= '0' && k <= '9') return k;
  switch (k) {
    case ' ': return VK_SPACE;
    // The US layout's punctuation keys and their shifted symbols.
    case ';': case ':': return VK_OEM_1;
    case '=': case '+': return VK_OEM_PLUS;
    case ',': case '<': return VK_OEM_COMMA;
    case '-': case '_': return VK_OEM_MINUS;
    case '.': case '>': return VK_OEM_PERIOD;
    case '/': case '?': return VK_OEM_2;
    case '`': case '~': return VK_OEM_3;
    case '[': case '{': return VK_OEM_4;
    case '\\': case '|': return VK_OEM_5;
    case ']': case '}': return VK_OEM_6;
    case '\'': case '"': return VK_OEM_7;
    // Shifted digit symbols map to the digit key that carries them on the US layout.
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ')': return '0';
    // The German layout's letters and dead keys.
    case 0xDC: case 0xFC: return VK_OEM_1;  // Ü ü
    case 0xD6: case 0xF6: return VK_OEM_3;  // Ö ö
    case 0xC4: case 0xE4: return VK_OEM_7;  // Ä ä
    case 0xDF: return VK_OEM_4;             // ß
    case 0xB4: return VK_OEM_6;             // ´
    case 0xB0: return VK_OEM_5;             // ° (Shift of ^)
    case 0xA7: return '3';                  // § (Shift of 3)
    default: return 0;
  }
}
}  // namespace

int VirtualKeyFromQtKey(int qtKey, bool keypad) {
  if (keypad) {
    // Keypad keys without a keypad-specific code, such as arrows, fall through to the
    // main-keyboard mapping.
    if (const int vk = KeypadKey(qtKey)) return vk;
  }
  // Both ranges are contiguous: F24 is kF1 + 23, and VK_F1 + 23 = 0x87, which is VK_F24.
  if (qtKey >= kF1 && qtKey <= kF24) return VK_F1 + (qtKey - kF1);
  switch (qtKey) {
    case kEscape: return VK_ESCAPE;
    case kTab:
    // Backtab is what Qt reports for Shift+Tab, so it is still the Tab key.
    case kBacktab: return VK_TAB;
    case kBackspace: return VK_BACK;
    case kReturn:
    // The keypad Enter and the main Return give the same virtual key.
    case kEnter: return VK_RETURN;
    case kInsert: return VK_INSERT;
    case kDelete: return VK_DELETE;
    case kPause: return VK_PAUSE;
    case kPrint: return VK_SNAPSHOT;
    case kClear: return VK_CLEAR;
    case kHome: return VK_HOME;
    case kEnd: return VK_END;
    case kLeft: return VK_LEFT;
    case kUp: return VK_UP;
    case kRight: return VK_RIGHT;
    case kDown: return VK_DOWN;
    case kPageUp: return VK_PRIOR;
    case kPageDown: return VK_NEXT;
    case kShift: return VK_SHIFT;
    case kControl: return VK_CONTROL;
    case kAlt: return VK_MENU;
    case kCapsLock: return VK_CAPITAL;
    case kNumLock: return VK_NUMLOCK;
    case kScrollLock: return VK_SCROLL;
    case kSuperL: return VK_LWIN;
    case kSuperR: return VK_RWIN;
    case kMenu: return VK_APPS;
    default: break;
  }
  return CharacterKey(qtKey);
}
