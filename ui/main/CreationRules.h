#pragma once
#include <QString>
#include <cstdint>

// The rules of the main window's creation and first show that depend on numbers alone.

// The command channel's baud rate for the parameter CB: 0..4 give 4800..57600, any other
// value 115200.
int BaudRateOf(int32_t cb);

// The heartbeat's interval: 1 ms with the in-process control core, else 5 ms; a SYSTIMER
// above 0 replaces it.
int HeartbeatIntervalOf(bool internalCore, int32_t systimer);

// POSTOREGISTRY as the creation takes it: 1..49 become 50, everything else stays.
int32_t StatusPublicationPeriodOf(int32_t postoregistry);

// The screen-class scaling of the creation. storedScreenClass is -1 on a first start.
struct ScreenClassScale {
  double factor = 1.0;  // F; 999 for the full screen
  int decrement = 0;    // D
  int targetWidth = 0, targetHeight = 0;
  uint8_t firstStart = 0;
  bool fullScreen = false;
  bool scale = false;          // the target differs from the design size
  int menuFontSize = 0;        // the menu font before the form is scaled
  int scaledMenuFontSize = 0;  // and after
};
ScreenClassScale ComputeScreenClassScale(int32_t screenClass, int32_t storedScreenClass, int designWidth,
                                         int designHeight, int screenWidth, int screenHeight, int menuFontSize);

// The profile name stored at the last exit as the first show takes it: cut at the first
// of a "**" pair, trailing blanks and control characters removed.
QString StartProfileName(const QString& stored);
