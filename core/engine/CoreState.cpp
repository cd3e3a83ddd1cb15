/*
 * Defines the core state declared in the header and converts between axis letters and the indices
 * 0..3 used by the per-axis arrays.
 */
#include "core/engine/CoreState.h"

int32_t CoreMode = 0;
std::atomic<int32_t> CoreLinkMode{0};
int32_t CoreConnectionState = 0;
int32_t LastCoreError = 0;
uint8_t BrakeRequest = 0;
uint8_t StopRequest = 0;
uint8_t CoreHomed = 0;
uint8_t HomingActive = 0;
uint8_t HomingDirections = 0;
std::atomic<int32_t> UsbTimeoutState{0};
std::string CoreVersionText;

int AxisIndexOfLetter(int letter) {
  switch (letter) {
    case 'X': case 'x': return 0;
    case 'Y': case 'y': return 1;
    case 'Z': case 'z': return 2;
    case 'U': case 'u': return 3;
    // 10 lies above every axis index, so callers reject an unknown letter by testing for a value
    // above 3.
    default: return 10;
  }
}

char AxisLetterOfIndex(int index) {
  static const char letters[] = {'X', 'Y', 'Z', 'U'};
  return index >= 0 && index < 4 ? letters[index] : '?';
}
