/*
 * Answers and carries out the "@" query lines, each handled by one helper that writes its reply
 * with PutReplyString or PutReplyByte, or sends an acknowledgement or a core error. The mode
 * switch hands over between the mode interpreters, in the order leave, acknowledge, then enter.
 * The per-axis "@K" values live in a table that ClearAxisValueTable empties. Percentages are kept
 * in 1/128 units and converted when read or written.
 */
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreClock.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreDumpFiles.h"
#include "core/engine/CoreModes.h"
#include "core/engine/DirectCommands.h"
#include "core/engine/JobStreamCommands.h"
#include "core/engine/OperatingCounters.h"
#include "core/engine/PositioningCommands.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/CoreTextParse.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/QueryLines.h"
#include "core/engine/ReplyStream.h"
#include "core/engine/SignalMap.h"

// The "@" lines: the mode switch, status and input words, positions, braking and stopping,
// overrides, inputs and outputs, line marks, versions and identity, the interpreter states,
// the per-axis values of "@K", the stream file, the test dumps and the axis records.

namespace {
// "@K": one value per axis, stored by the set form and answered by the query.
int32_t axisValues[4] = {0, 0, 0, 0};

// The text is cut to 127 characters by snprintf.
void Reply(const char* format, long value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  PutReplyString(text);
}

void ReplyAxis(const char* format, char letter, long value) {
  char text[128];
  std::snprintf(text, sizeof text, format, letter, value);
  PutReplyString(text);
}

// Converts 1/128 units to whole per cent, truncating; for example, 128 gives 100 and 64 gives 50.
long Percent(int32_t value128) { return static_cast<long>(value128) * 100 / 128; }

// The release date of the core as "dd.mm.yy", from the build date.
std::string CoreDate() {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* d = __DATE__;  // "Mmm dd yyyy"
  int month = 1;
  for (int m = 0; m < 12; ++m)
    if (std::strncmp(d, kMonths[m], 3) == 0) month = m + 1;
  // For single-digit days, the tens position of the build date is a blank, which counts as 0. The
  // year is written as its last two digits.
  const int day = (d[4] == ' ' ? 0 : d[4] - '0') * 10 + (d[5] - '0');
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%c%c", day, month, d[9], d[10]);
  return text;
}

// "1.80/64U": the version up to its "/" (at most 5 characters), "/64" and the kind letter.
std::string VersionAndKind() {
  std::string v = CoreVersionText;
  if (v.rfind("Version ", 0) == 0) v = v.substr(8);
  const size_t slash = v.find('/');
  std::string head = v.substr(0, slash == std::string::npos ? v.size() : slash);
  // The version text may start with "Version ", which is removed. The part before the first "/" is
  // cut to five characters, and "/64U" is appended.
  if (head.size() > 5) head.resize(5);
  return head + "/64U";
}

void PutBytes(const std::string& text) {
  for (char c : text) PutReplyByte(static_cast<uint8_t>(c));
}

void Versions(const char* line) {
  const char which = line[2];
  std::string data;
  switch (which) {
    case '\0': data = VersionAndKind() + " " + CoreDate(); break;
    case '1': data = VersionAndKind(); break;
    case '2': data = CoreDate(); break;
    case '4': data = "6666" + Link().HardwareNumberText(); break;
    case '5': data = Link().HardwareNumberText(); break;
    case '6': break;
    case '7': {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      char text[16];
      // Seconds since local midnight, zero-padded to ten digits; for example, 01:02:03 gives
      // 0000003723.
      std::snprintf(text, sizeof text, "%010d", local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
      data = text;
      break;
    }
    case '8': data = Link().UsesSerialPort() ? "1" : "0"; break;
    case '9': {
      char text[16];
      std::snprintf(text, sizeof text, "%u", Link().FirmwareVersion());
      data = text;
      break;
    }
    default: CoreError(29); return;
  }
  PutBytes("@V" + data + "\r");
}

// "@M" answers the mode as two digits. "@Mn" accepts only a first digit of 0, 1, 2 or 4, and
// acknowledges at once if that mode is already set. It is refused while motion is pending, and
// mode 2 also needs the axes homed and no limit switch active.
void ModeSwitch(const char* line) {
  if (line[2] == '\0') {
    Reply("@M%02ld\r", static_cast<long>(CoreMode));
    return;
  }
  const char c = line[2];
  if (c != '0' && c != '1' && c != '2' && c != '4') {
    CoreError(27);
    return;
  }
  const int32_t m = ParseDecimal(line + 2);
  if (m == CoreMode) {
    SendAcknowledge();
    return;
  }
  if (Link().MotionPending() != 0) {
    CoreError(28);
    return;
  }
  if (m == 2 && !CoreHomed) {
    CoreError(41);
    return;
  }
  if (m == 2 && LimitSwitchBits != 0) {
    CoreError(62);
    return;
  }
  LeaveModeInterpreter(CoreMode);
  SendAcknowledge();
  CoreMode = m;
  EnterModeInterpreter(m);
}

void Status() {
  // Sends two hex digits. The first holds motion pending (1) and outputs 242, 243 and 244 (2, 4,
  // 8), each counted only when mapped and on. The second holds the flush flag (1), link mode other
  // than 2 (2), homed (4) and homing active (8). For example, a homed core with motion pending
  // answers "@X14".
  const int first = (Link().MotionPending() != 0 ? 1 : 0) | (OutputMapped(242) && OutputState(242) ? 2 : 0) |
                    (OutputMapped(243) && OutputState(243) ? 4 : 0) | (OutputMapped(244) && OutputState(244) ? 8 : 0);
  const int second = (Link().GetFlushFlag() ? 1 : 0) | (CoreLinkMode.load() != 2 ? 2 : 0) | (CoreHomed ? 4 : 0) |
                     (HomingActive ? 8 : 0);
  const char text[] = {'@', 'X', HexDigitChar(first), HexDigitChar(second), '\r', '\0'};
  PutReplyString(text);
}

void Inputs() {
  // The first digit holds inputs 254 and 247 in its upper bits. The second holds inputs 238 down
  // to 235. The last two are the high and low nibbles of the limit-switch bits.
  const int d1 = (InputActive(254) ? 8 : 0) + (InputActive(247) ? 4 : 0);
  const int d2 = (InputActive(238) ? 8 : 0) + (InputActive(237) ? 4 : 0) + (InputActive(236) ? 2 : 0) +
                 (InputActive(235) ? 1 : 0);
  const int d3 = (LimitSwitchBits >> 4) & 0x0F;
  const int d4 = LimitSwitchBits & 0x0F;
  const char text[] = {'@', 'Y', HexDigitChar(d1), HexDigitChar(d2), HexDigitChar(d3), HexDigitChar(d4), '\r', '\0'};
  PutReplyString(text);
}

// Brings a Z position into 0..numerator, both ends included. With a numerator of 100, -5 becomes
// 95 and 250 becomes 50. A numerator of zero or below leaves the position unchanged.
int32_t ZWithinTurn(int32_t p) {
  const int64_t n = AxisRecords[2].numerator;
  if (n <= 0) return p;
  int64_t v = p;
  while (v < 0) v += n;
  while (v > n) v -= n;
  return static_cast<int32_t>(v);
}

void Position(const char* line, bool steps) {
  const int axis = AxisIndexOfLetter(static_cast<unsigned char>(line[2]));
  if (axis == 10) {
    CoreError(12);
    return;
  }
  const char letter = AxisLetterOfIndex(axis);
  const int32_t p = Link().GetLinkAxisPosition(axis);
  long value;
  // With CP_DA set, Z is reported within one turn. In user units it is scaled by inenner over
  // izaehler, and an izaehler of zero or below counts as 1.
  if (CoreParamValue(CP_DA) && axis == 2) {
    const int32_t z = ZWithinTurn(p);
    const AxisGearData& g = AxisGear[2];
    value = steps ? z : static_cast<long>(static_cast<int64_t>(z) * g.inenner / (g.izaehler > 0 ? g.izaehler : 1));
  } else {
    value = steps ? p : AxisScale(p, axis);
  }
  ReplyAxis(steps ? "@L%c%ld\r" : "@P%c%ld\r", letter, value);
}

// A per-cent override value: 1..200 in 1/128, 0 switches it off; anything else is kept.
bool OverrideValue(const char* text, int32_t& out) {
  const int32_t v = ParseDecimal(text);
  if (v >= 1 && v <= 200) {
    // For example, 50 per cent is stored as 64.
    out = v * 128 / 100;
    return true;
  }
  if (v == 0) {
    out = 0;
    return true;
  }
  return false;
}

// "@OX" handles the dynamic override, "@OZ" the spindle override at the link and "@OS" the core's
// spindle override, which is also sent to the link. A plain number after "@O" sets the link's
// dynamic and spindle overrides together. An invalid value changes nothing but is still
// acknowledged.
void Overrides(const char* line) {
  CoreLink& link = Link();
  const char sub = line[2];
  int32_t v = 0;
  if (sub == 'X') {
    if (line[3] == '\0') return Reply("@OX%ld\r", Percent(link.GetDynamicOverride()));
    if (OverrideValue(line + 3, v)) link.SetDynamicOverride(v);
    SendAcknowledge();
    if (CoreMode == 1) link.SetOutputRequest(2);
  } else if (sub == 'Z') {
    if (line[3] == '\0') return Reply("@OZ%ld\r", Percent(link.GetSpindleOverride()));
    if (OverrideValue(line + 3, v)) link.SetSpindleOverrideValue(v);
    SendAcknowledge();
  } else if (sub == 'S') {
    if (line[3] == '\0') return Reply("@OS%ld\r", Percent(CoreSpindleOverride));
    if (OverrideValue(line + 3, v)) CoreSpindleOverride = v;
    SendAcknowledge();
    link.SendSpindleOverride(CoreSpindleOverride);
  } else if (sub == '\0') {
    Reply("@O%ld\r", Percent(link.GetDynamicOverride()));
  } else {
    if (OverrideValue(line + 2, v)) {
      link.SetSpindleOverrideValue(v);
      link.SetDynamicOverride(v);
    }
    SendAcknowledge();
    if (CoreMode == 1) link.SetOutputRequest(2);
  }
}

void SpindleOverride(const char* line) {
  if (line[2] == '\0') return Reply("@C%ld\r", Percent(CoreSpindleOverride));
  const int32_t v = ParseDecimal(line + 2);
  // "@C" accepts 10..200 per cent, and 0 restores 128, i.e. 100 per cent. Any other value keeps
  // the old setting, is still acknowledged and is sent again.
  if (v >= 10 && v <= 200)
    CoreSpindleOverride = v * 128 / 100;
  else if (v == 0)
    CoreSpindleOverride = 128;
  SendAcknowledge();
  Link().SendSpindleOverride(CoreSpindleOverride);
}

void StatusFlags(const char* line) {
  int32_t v = 0;
  if (!ReadHexByte(line + 2, v)) {
    CoreError(3);
    return;
  }
  // Bit 1 marks the axes homed and resets the homing count, bit 4 requests braking, and bit 8
  // clears the homed flag. Bit 8 is applied after bit 1, so a value with both bits ends unhomed.
  if (v & 1) {
    CoreHomed = 1;
    HomingCount = 0;
  }
  if (v & 4) BrakeRequest = 1;
  if (v & 8) CoreHomed = 0;
  SendAcknowledge();
}

void AllInputs(const char* line) {
  if (line[2] == '\0') {
    std::string text = "@I,";
    // Sends 64 hex digits, starting with input 255 and counting down. Each digit packs four
    // inputs, the highest in bit 8, so the last digit covers inputs 3..0.
    for (int k = 0; k < 64; ++k) {
      const int d = (InputActive(255 - 4 * k) ? 8 : 0) | (InputActive(254 - 4 * k) ? 4 : 0) |
                    (InputActive(253 - 4 * k) ? 2 : 0) | (InputActive(252 - 4 * k) ? 1 : 0);
      text += HexDigitChar(d);
    }
    text += '\r';
    PutReplyString(text.c_str());
    return;
  }
  const int32_t n = ParseDecimal(line + 2);
  char text[48];
  std::snprintf(text, sizeof text, "@I%d,%d\r", static_cast<int>(n), InputActive(n) ? 1 : 0);
  PutReplyString(text);
}

void Outputs(const char* line) {
  if (line[2] == '\0') {
    CoreError(3);
    return;
  }
  const int32_t n = ParseDecimal(line + 2);
  const char* comma = std::strchr(line + 2, ',');
  if (!comma) {
    char text[48];
    std::snprintf(text, sizeof text, "@Q%d,%d\r", static_cast<int>(n), OutputState(n) ? 1 : 0);
    PutReplyString(text);
    return;
  }
  const bool wasOn = OutputState(n) != 0;
  // Only ",0" and ",1" switch the output. Any other text after the comma is still acknowledged,
  // and the ports are refreshed if the output is mapped.
  if (comma[1] == '0' && comma[2] == '\0') {
    OutputOff(n);
  } else if (comma[1] == '1' && comma[2] == '\0') {
    OutputOn(n);
    // Outputs 242 and 243 count a switch from off to on, as the output byte does.
    if (!wasOn && (n == 242 || n == 243)) CountOutputSwitchOn(n - 242);
  }
  if (OutputMapped(n)) UpdateOutputPorts(1);
  SendAcknowledge();
}

void AxisValue(const char* line) {
  const int axis = AxisIndexOfLetter(static_cast<unsigned char>(line[2]));
  if (axis > 3) {
    CoreError(12);
    return;
  }
  if (line[3] == '\0') {
    ReplyAxis("@K%c%ld\r", AxisLetterOfIndex(axis), static_cast<long>(axisValues[axis]));
    return;
  }
  axisValues[axis] = ParseDecimal(line + 3);
  SendAcknowledge();
}

void StreamFile(const char* line) {
  if (line[2] == '\0') return Reply("@A%ld\r", StrFileOpen ? 1L : 0L);
  // Only "@A0" and "@A1" are accepted. Opening the stream file also needs CP_RES7 to be nonzero.
  if (line[3] != '\0' || (line[2] != '0' && line[2] != '1')) {
    CoreError(1);
    return;
  }
  if (line[2] == '0') {
    CloseStreamFile();
  } else {
    if (CoreParamValue(CP_RES7) == 0) {
      CoreError(1);
      return;
    }
    OpenStreamFile();
  }
  SendAcknowledge();
}

void InterpreterStates() {
  char text[96];
  // The job-stream, positioning and direct-move states are sent as numbers, followed by 'g' when
  // the link is braked and 'r' when the axes are homed; a '-' stands in either place otherwise.
  std::snprintf(text, sizeof text, "@+p%do%ds%d%c%c", static_cast<int>(GetJobStreamState()),
                static_cast<int>(GetPositioningState()), static_cast<int>(GetDirectMoveState()),
                Link().IsBraked() ? 'g' : '-', CoreHomed ? 'r' : '-');
  PutReplyString(text);
}

// The axis' resolution record as the core has always listed it: the gear values, its
// backlash and direction, and the resolution it was derived from.
void AxisRecordLines() {
  for (int k = 0; k < kAxes; ++k) {
    const AxisGearData& g = AxisGear[k];
    const AxisRecord& r = AxisRecords[k];
    const long v[15] = {g.izaehler,       g.inenner,           g.integerPath,  g.digit[0],    g.digit[1],
                        g.digit[2],       g.halvedNumerator,   g.halvedDenominator, g.numeratorCopy, g.remainder,
                        g.roundingHalf,   r.backlash,          r.direction,    r.numerator,   r.denominator};
    char text[256];
    // The fields follow the format's order, not the array's. For example, the digit[2] and
    // halvedNumerator pair comes before digit[1], which is printed as an int.
    std::snprintf(text, sizeof text, "%d : %ld.%ld,%ld.%ld,%d,%ld.%ld.%ld,%ld.%ld,%ld.%ld.%ld\r", k + 1, v[0], v[1],
                  v[5], v[6], static_cast<int>(v[4]), v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14]);
    PutReplyString(text);
  }
}

// "@=" and "@!": every block of the ring unless a number follows.
int32_t DumpCount(const char* line) { return line[2] == '\0' ? kBlockRingSize : ParseDecimal(line + 2); }

void RingState() {
  CoreLink& link = Link();
  char text[96];
  std::snprintf(text, sizeof text, "@$T=%ld,I=%d,O=%d,B=%d", static_cast<long>(CoreClockMs()),
                static_cast<int>(link.GetInzeiger()), static_cast<int>(link.GetOutzeiger()),
                static_cast<int>(link.NextReleaseTime() & 0xFF));
  PutReplyString(text);
}
}  // namespace

void ClearAxisValueTable() {
  for (int32_t& v : axisValues) v = 0;
}

void InterpretQueryLine(const char* line) {
  if (!line || line[0] != '@') return;
  CoreLink& link = Link();
  switch (line[1]) {
    case 'M': ModeSwitch(line); break;
    case 'X': Status(); break;
    case 'Y': Inputs(); break;
    case 'E': Reply("@E%ld\r", static_cast<long>(LastCoreError)); break;
    case 'P': Position(line, false); break;
    case 'L': Position(line, true); break;
    case 'B':
      // "@B" and "@S" act only while the link has motion pending, but are always acknowledged.
      if (link.MotionPending() != 0) BrakeRequest = 1;
      SendAcknowledge();
      break;
    case 'S':
      if (link.MotionPending() != 0) {
        link.StopAtOnce();
        StopRequest = 1;
      }
      SendAcknowledge();
      break;
    case 'N':
      if (line[2] == '\0') {
        Reply("@N%ld\r", static_cast<long>(link.GetLineMarkCount()));
      } else {
        link.SetLineMarkCount(ParseDecimal(line + 2));
        SendAcknowledge();
      }
      break;
    case 'O': Overrides(line); break;
    case 'C': SpindleOverride(line); break;
    case 'D': StatusFlags(line); break;
    case 'R':
    case '-': SendAcknowledge(); break;
    case '@':
      // "@@" marks the axes homed without running a homing.
      CoreHomed = 1;
      SendAcknowledge();
      break;
    case 'I': AllInputs(line); break;
    case 'Q': Outputs(line); break;
    case 'G':
      if (line[2] == 'Z')
        SendAcknowledge();
      else
        CoreError(3);
      break;
    case 'H':
      // Only a bare "@H" is answered; any argument gets no reply.
      if (line[2] == '\0') PutReplyString("@H50\r");
      break;
    case '$': RingState(); break;
    case 'V': Versions(line); break;
    case 'K': AxisValue(line); break;
    case 'A': StreamFile(line); break;
    case '+': InterpreterStates(); break;
    case '=': WriteBlockTimesDump(DumpCount(line)); break;
    case '!': WriteBlockDump(DumpCount(line)); break;
    case '.': WriteRampDump(); break;
    case '*': AxisRecordLines(); break;
    default: CoreError(29); break;
  }
}
