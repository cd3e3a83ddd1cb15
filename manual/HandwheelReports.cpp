// The three handwheels' report formats, decoded into HandwheelInput.
#include <string>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/HidForm.h"
#include "manual/WheelSpeedWindow.h"

namespace {

// Reads a report byte as a signed count, so 0xFF is -1 and 0x80 is -128.
int32_t Signed(uint8_t b) { return static_cast<int8_t>(b); }

// The QW keys in the order they are taken: byte, bit, name and the flag they raise (null for
// the two mode keys).
struct QwKey {
  int byte;
  uint8_t bit;
  const char* name;
  // Member pointer to the flag to raise, so one loop serves every key.
  int32_t THandwheelInput::*flag;
};
constexpr QwKey kQwKeys[] = {
    {4, 0x10, "HRSTART", &THandwheelInput::HRSTART},     {4, 0x08, "HRSTOPP", &THandwheelInput::HRSTOPP},
    {5, 0x04, "HRCONT", nullptr},                        {5, 0x40, "HRSTEP", nullptr},
    {4, 0x40, "HRGOTO0", &THandwheelInput::HRGOTO0},     {6, 0x40, "HRSET0", &THandwheelInput::HRSET0},
    {4, 0x04, "HRSETAX0", &THandwheelInput::HRSETAX0},   {6, 0x02, "HRFEEDRST", &THandwheelInput::HRFEEDRST},
    {6, 0x01, "HRSPINDLERST", &THandwheelInput::HRSPINDLERST}, {4, 0x20, "HRGOTOREF", &THandwheelInput::HRGOTOREF},
    {4, 0x02, "HRMIST", &THandwheelInput::HRMIST},       {5, 0x01, "HRBLOCK", &THandwheelInput::HRBLOCK},
};
constexpr int kQwKeyCount = sizeof kQwKeys / sizeof kQwKeys[0];
// Tick of each key's press, 0 while it is not pressed.
int32_t ButtonPressTick[kQwKeyCount] = {};

}  // namespace

// A report whose first byte is not 0x7F carries the three signed counts and feeds the wheel speed.
// A 0x7F report carries the keys in bytes 4 to 6 and the selectors in bytes 5 and 6.
void THidForm::DecodeQw(const uint8_t* data, int) {
  THandwheelInput& h = HandwheelInput;
  if (data[0] != 0x7F) {
    h.WheelCount += Signed(data[0]);
    h.FeedCount += Signed(data[1]);
    h.SpindleCount += Signed(data[2]);
    WheelSpeedWindow.Measure(HandwheelQW, Signed(data[0]), Tick);
    return;
  }
  // Keys are taken in table order, so the guard check after the fourth key, the second mode key,
  // also undoes a continuous-mode press in the same report.
  for (int k = 0; k < kQwKeyCount; ++k) {
    const QwKey& key = kQwKeys[k];
    const bool down = (data[key.byte] & key.bit) != 0;
    // A press is a bit set now and clear in the previous report; only bytes 4 to 6 of
    // PreviousReport are kept, the ones the keys use.
    if (down && (PreviousReport[static_cast<size_t>(key.byte)] & key.bit) == 0) {
      ProtocolLine(std::string(key.name) + " erkannt");
      ButtonPressTick[k] = Tick;
    }
    if (!down) ButtonPressTick[k] = 0;
    // A key acts once per press, and only when held longer than 30 ms.
    if (ButtonPressTick[k] != 0 && ButtonPressTick[k] + 30 < Tick) {
      ProtocolLine(std::string(key.name) + " gesetzt");
      if (key.flag)
        h.*key.flag = 1;
      else
        h.Mode = key.bit == 0x04 ? 1 : 0;
      ButtonPressTick[k] = 0;
    }
    // With the guard open the QW handwheel works in step mode only.
    if (k == 3 && GuardOpen) h.Mode = 0;
  }
  // The selector bits, the last set one winning.
  const uint8_t b5 = data[5], b6 = data[6];
  // Example: byte 6 with both 0x10 and 0x20 set gives axis 2.
  if (b6 & 0x10) h.Axis = 0;
  if (b6 & 0x08) h.Axis = 1;
  if (b6 & 0x20) h.Axis = 2;
  if (b6 & 0x04) h.Axis = 3;
  if (b5 & 0x20) h.Distance = 0;
  if (b5 & 0x10) h.Distance = 1;
  if (b5 & 0x08) h.Distance = 2;
  if (GuardOpen) h.Distance = 0;
  for (int i = 4; i <= 6; ++i) PreviousReport[static_cast<size_t>(i)] = data[i];
}

// Byte 1 is a key code that acts only when it differs from the last report's, so a held key acts
// once and each knob code counts one detent.
void THidForm::DecodeXhc1(const uint8_t* data, int) {
  THandwheelInput& h = HandwheelInput;
  const uint8_t code = data[1];
  if (code != PreviousReport[1]) {
    switch (code) {
      case 1: case 2: h.HRSTOPP = 1; break;
      case 3: h.HRSTART = 1; break;
      case 4: ++h.FeedCount; break;
      case 5: --h.FeedCount; break;
      case 6: ++h.SpindleCount; break;
      case 7: --h.SpindleCount; break;
      case 8: h.HRGOTOREF = 1; break;
      case 9: h.HRSET0 = 1; break;
      case 10: h.HRGOTO0 = 1; break;
      case 11: h.HRSPINDLERST = 1; break;
      case 12: h.HRSET0Z = 1; break;
      case 13: h.HRMIST = 1; break;
      default: break;
    }
  }
  const uint8_t step = data[3];
  if (step >= 0x0D && step <= 0x10) h.Distance = step - 0x0D;
  // Mode is written on every report and is 1 only for 0x1A, so any other byte 3 means step mode.
  h.Mode = step == 0x1A ? 1 : 0;
  // An axis byte outside 0x11..0x14 leaves the axis unchanged.
  if (data[4] >= 0x11 && data[4] <= 0x14) h.Axis = data[4] - 0x11;
  h.WheelCount += Signed(data[5]);
  WheelSpeedWindow.Measure(HandwheelXHC1, Signed(data[5]), Tick);
  for (int i = 1; i <= 5; ++i) PreviousReport[static_cast<size_t>(i)] = data[i];
}

void THidForm::DecodeXhc2(const uint8_t* data, int size) {
  THandwheelInput& h = HandwheelInput;
  // Byte 0 is the key code, byte 2 the axis and byte 3 the signed wheel count. Distance cycles 0,
  // 1, 2, 0; 3 goes to 0 and any other value to 1.
  const uint8_t code = data[0];
  // The distance and mode keys act on every report that carries them.
  if (code == 13) h.Distance = h.Distance == 0 ? 1 : h.Distance == 1 ? 2 : h.Distance == 2 || h.Distance == 3 ? 0 : 1;
  // Mode toggles, and any value other than 0 or 1 becomes 1.
  if (code == 14) h.Mode = h.Mode == 0 ? 1 : h.Mode == 1 ? 0 : 1;
  if (code != PreviousReport[0]) {
    switch (code) {
      case 1: h.HRGOTO0 = 1; break;
      case 2: h.HRSTART = 1; break;
      case 3: case 9: h.HRGOTOREF = 1; break;
      case 4: h.HRBLOCK = 1; break;
      case 5: ++h.FeedCount; break;
      case 16: --h.FeedCount; break;
      case 7: h.HRSET0 = 1; break;
      case 8: h.HRSET0Z = 1; break;
      case 10: h.HRMIST = 1; break;
      case 11: ++h.SpindleCount; break;
      case 15: --h.SpindleCount; break;
      case 12: h.HRSPINDLERST = 1; break;
      case 22: case 23: h.HRSTOPP = 1; break;
      default: break;
    }
  }
  switch (data[2]) {
    case 0x11: h.Axis = 0; break;
    case 0x12: h.Axis = 1; break;
    case 0x13: h.Axis = 2; break;
    case 0x18: h.Axis = 3; break;
    default: break;
  }
  h.WheelCount += Signed(data[3]);
  WheelSpeedWindow.Measure(HandwheelXHC2, Signed(data[3]), Tick);
  // Only as many bytes as the report has are kept, at most six.
  for (int i = 0; i <= 5 && i < size; ++i) PreviousReport[static_cast<size_t>(i)] = data[i];
}
