/*
 * Interprets the host's parameter lines: a line starting with '#' sets a value and one starting
 * with '&' queries it, with the second character choosing the command and the rest being its
 * arguments. InterpretParameterCommands gathers host bytes in CoreLineBuffer, logs each finished
 * line and hands it to InterpretParameterLine, which dispatches through SetCommand or
 * QueryCommand. Setters check their fields with Fields, CheckField and the axis-letter helpers and
 * report refusals with CoreError. They then store into the profile, axis, homing or core-parameter
 * tables, clear the prepared marks that hang on the value and acknowledge. Queries answer one line
 * ending in '\r' through Reply.
 */
#include "core/engine/ParameterCommands.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreLineBuffer.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamLoad.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/CoreSystemFile.h"
#include "core/engine/CoreTextParse.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/OperatingCounters.h"
#include "core/engine/ReplyStream.h"
#include "core/engine/SignalMap.h"

// Every line is checked whole before anything is stored: a refused line leaves every value
// as it was and answers only its error number.

namespace {
constexpr double kPi = 3.14159265358979323846;

// The comma-separated fields of a command's arguments; an empty field counts as missing.
class Fields {
 public:
  // Splits at each comma and keeps empty pieces, so field numbers stay in place: "5,,7" gives "5",
  // "" and "7", and empty args give one empty field.
  explicit Fields(std::string_view args) {
    size_t start = 0;
    for (;;) {
      const size_t comma = args.find(',', start);
      fields_.emplace_back(args.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  // An index past the last field reads as empty text.
  bool Has(size_t i) const { return i < fields_.size() && !fields_[i].empty(); }
  std::string_view Text(size_t i) const { return i < fields_.size() ? fields_[i] : std::string_view(); }
  int32_t Decimal(size_t i) const { return ParseDecimal(Text(i)); }
  int32_t Number(size_t i) const { return ParseNumberWithHexSuffix(Text(i)); }

 private:
  // These are views into the argument text; each Fields here lives only while that text does.
  std::vector<std::string_view> fields_;
};

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Formats into 160 bytes, so vsnprintf cuts longer replies; the format attribute lets the
// arguments be checked against the format string.
void Reply(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Reply(const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  PutReplyString(text);
}

void ClearProfileMarks() {
  for (SpeedProfileEntry& p : SpeedProfile) p.prepared = 0;
}

void ClearAxisMarks() {
  for (AxisSpeedData& s : AxisSpeed) s.prepared = 0;
}

// An axis-form change clears the marks that depend on it only when the value changed.
void ClearMarksOnChange(int axis, bool changed) {
  if (!changed) return;
  AxisSpeed[axis].prepared = 0;
  ClearProfileMarks();
}

// Tells the all-axes form "#R200" (digit or sign first) from the axis form "#RX,200" (letter
// first).
bool IsAllAxesForm(std::string_view args) {
  return !args.empty() && ((args[0] >= '0' && args[0] <= '9') || args[0] == '-' || args[0] == '+');
}

// The value of an axis form "a,v": the text after the letter and its comma; missing when
// there is no comma or nothing follows it.
bool AxisFormValue(std::string_view args, std::string_view& value) {
  // Example: "X,150" gives "150", while "X," and "X" are refused.
  if (args.size() < 2 || args[1] != ',') return false;
  value = args.substr(2);
  return !value.empty();
}

// #Gn,v / #En,v,w / #Bn,w: the profile number first.
bool ProfileNumber(const Fields& f, int& n) {
  if (!f.Has(0)) {
    CoreError(3);
    return false;
  }
  const int32_t v = f.Decimal(0);
  if (!InRange(v, 1, kSpeedProfiles)) {
    CoreError(2);
    return false;
  }
  // Profile numbers are 1-based on the line and 0-based in SpeedProfile: "#G1,..." selects entry
  // 0.
  n = v - 1;
  return true;
}

// A missing field gives error 3 and a value outside lo..hi gives the caller's rangeError; value is
// written either way, so callers use it only on true.
bool CheckField(const Fields& f, size_t i, int32_t lo, int32_t hi, int rangeError, int32_t& value) {
  if (!f.Has(i)) {
    CoreError(3);
    return false;
  }
  value = f.Decimal(i);
  if (!InRange(value, lo, hi)) {
    CoreError(rangeError);
    return false;
  }
  return true;
}

void SetProfileSpeed(std::string_view args) {
  const Fields f(args);
  int n = 0;
  int32_t v = 0;
  // Example: "#G2,500" stores 500 as the speed of SpeedProfile[1]; speeds run 10..10000000, error
  // 4 outside.
  if (!ProfileNumber(f, n) || !CheckField(f, 1, 10, 10000000, 4, v)) return;
  SpeedProfile[n].speed = v;
  SpeedProfile[n].prepared = 0;
  SendAcknowledge();
}

void SetProfileSpeedAndAngle(std::string_view args) {
  const Fields f(args);
  int n = 0;
  int32_t v = 0;
  int32_t w = 0;
  // Both fields are checked before either is stored, so a bad angle keeps the old speed as well.
  if (!ProfileNumber(f, n) || !CheckField(f, 1, 10, 10000000, 4, v) || !CheckField(f, 2, 0, 90, 10, w)) return;
  SpeedProfileEntry& p = SpeedProfile[n];
  p.speed = v;
  p.angle = w;
  // Degrees stay in angle for the queries, and angleRad holds radians: 45 gives about 0.7854.
  p.angleRad = w * kPi / 180.0;
  p.prepared = 0;
  SendAcknowledge();
}

void SetProfileAngle(std::string_view args) {
  const Fields f(args);
  int n = 0;
  int32_t w = 0;
  if (!ProfileNumber(f, n) || !CheckField(f, 1, 0, 90, 10, w)) return;
  SpeedProfileEntry& p = SpeedProfile[n];
  p.angle = w;
  p.angleRad = w * kPi / 180.0;
  p.prepared = 0;
  SendAcknowledge();
}

// #R, #S and #M: one axis ("a,v") or all axes ("v").
enum class AxisValue { Ramp, StartSpeed, TopSpeed };

void SetAxisValue(AxisValue which, std::string_view args) {
  // This is the all-axes parameter and the first of four per-axis parameters; each per-axis entry
  // is first plus the axis index 0..3.
  const CoreParamIndex all = which == AxisValue::Ramp ? CP_RZ : which == AxisValue::StartSpeed ? CP_SG : CP_MG;
  const CoreParamIndex first = which == AxisValue::Ramp ? CP_RZ1 : which == AxisValue::StartSpeed ? CP_SG1 : CP_MG1;
  // Ramps accept 10..800, and start and top speeds accept 10..10000000.
  const int32_t hi = which == AxisValue::Ramp ? 800 : 10000000;
  // Ramp values live only in the parameter table, while start and top speeds are also copied into
  // AxisSpeed.
  const auto store = [which](int axis, int32_t v) {
    if (which == AxisValue::StartSpeed) AxisSpeed[axis].rampstart = v;
    if (which == AxisValue::TopSpeed) AxisSpeed[axis].speed = v;
  };
  if (args.empty()) {
    CoreError(3);
    return;
  }
  if (IsAllAxesForm(args)) {
    const int32_t v = ParseDecimal(args);
    if (!InRange(v, 10, hi)) {
      CoreError(which == AxisValue::Ramp ? 6 : 4);
      return;
    }
    // The all-axes form sets the all-axes parameter too and clears every mark, even when no value
    // changed.
    CoreParamTable[all].value = v;
    for (int k = 0; k < kAxes; ++k) {
      CoreParamTable[first + k].value = v;
      store(k, v);
    }
    ClearAxisMarks();
    ClearProfileMarks();
    SendAcknowledge();
    return;
  }
  const int axis = AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
  // An index above 3 is not an axis and is refused with error 2.
  if (axis > 3) {
    CoreError(2);
    return;
  }
  std::string_view text;
  if (!AxisFormValue(args, text)) {
    CoreError(3);
    return;
  }
  const int32_t v = ParseDecimal(text);
  if (!InRange(v, 10, hi)) {
    CoreError(6);
    return;
  }
  // In the axis form the marks are cleared only when the new value differs from the stored one.
  int32_t& slot = CoreParamTable[first + axis].value;
  const bool changed = slot != v;
  slot = v;
  store(axis, v);
  ClearMarksOnChange(axis, changed);
  SendAcknowledge();
}

// #Z, #N, #U, #O, #Y, #P, #L: an axis letter, a comma, then the value.
bool AxisAndComma(std::string_view args, int& axis) {
  // Empty args map to index 10, so they fail the axis check with error 12 instead of reading past
  // the text.
  axis = args.empty() ? 10 : AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
  if (axis > 3) {
    CoreError(12);
    return false;
  }
  if (args.size() < 2 || args[1] != ',') {
    CoreError(3);
    return false;
  }
  return true;
}

enum class AxisRecordValue { Numerator, Denominator, Backlash, Offset };

void SetAxisRecordValue(AxisRecordValue which, std::string_view args) {
  int axis = 0;
  if (!AxisAndComma(args, axis)) return;
  // The value follows "a,", and each case checks its own range and error number before storing.
  const int32_t v = ParseDecimal(args.substr(2));
  switch (which) {
    case AxisRecordValue::Numerator: {
      if (!InRange(v, 2, 100000)) {
        CoreError(13);
        return;
      }
      const bool changed = AxisRecords[axis].numerator != v;
      AxisRecords[axis].numerator = v;
      // Numerator and denominator both rescale the axis, but only the numerator also updates the Z
      // turn constant; ZWithinTurn reads the Z numerator as its turn length.
      RescaleAxis(axis);
      UpdateZTurnConstant();
      ClearMarksOnChange(axis, changed);
      break;
    }
    case AxisRecordValue::Denominator: {
      if (!InRange(v, 2, 1000000)) {
        CoreError(15);
        return;
      }
      const bool changed = AxisRecords[axis].denominator != v;
      AxisRecords[axis].denominator = v;
      RescaleAxis(axis);
      ClearMarksOnChange(axis, changed);
      break;
    }
    case AxisRecordValue::Backlash: {
      if (!InRange(v, 0, 10000)) {
        CoreError(17);
        return;
      }
      AxisRecords[axis].backlash = v;
      bool any = false;
      // BacklashInUse is recomputed over all axes: with X at 5 and the rest at 0, setting X to 0
      // turns it off.
      for (const AxisRecord& a : AxisRecords) any = any || a.backlash != 0;
      BacklashInUse = any ? 1 : 0;
      break;
    }
    case AxisRecordValue::Offset:
      if (!InRange(v, -10000000, 10000000)) {
        CoreError(19);
        return;
      }
      // The offset goes to the homing record and clears no marks.
      HomingRecord[axis].offset = v;
      break;
  }
  SendAcknowledge();
}

void SetAxisDirection(std::string_view args) {
  const int axis = args.empty() ? 10 : AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
  if (axis > 3) {
    CoreError(12);
    return;
  }
  // Only "a,0" or "a,1" is taken, and characters after the digit are ignored.
  if (args.size() < 3 || args[1] != ',' || (args[2] != '0' && args[2] != '1')) {
    CoreError(3);
    return;
  }
  AxisRecords[axis].direction = args[2] - '0';
  SetAxisDirectionBits(axis);
  SendAcknowledge();
}

// #D0a,c / #D1a,n..#D3a,n / #Da,c,p,q,r
void SetHomingRecord(std::string_view args) {
  // A digit 0..3 first selects the single-field form: "#D0X,1" sets the homing direction, and
  // "#D2X,5" sets profile[1] to 4.
  if (!args.empty() && args[0] >= '0' && args[0] <= '3') {
    const int which = args[0] - '0';
    const int axis = args.size() < 2 ? 10 : AxisIndexOfLetter(static_cast<unsigned char>(args[1]));
    if (axis > 3) {
      CoreError(12);
      return;
    }
    const std::string_view value = args.size() >= 3 && args[2] == ',' ? args.substr(3) : std::string_view();
    if (which == 0) {
      if (value.empty() || (value[0] != '0' && value[0] != '1')) {
        CoreError(3);
        return;
      }
      HomingRecord[axis].direction = value[0] - '0';
    } else {
      if (value.empty()) {
        CoreError(3);
        return;
      }
      const int32_t n = ParseDecimal(value);
      if (!InRange(n, 1, kSpeedProfiles)) {
        CoreError(2);
        return;
      }
      HomingRecord[axis].profile[which - 1] = n - 1;
    }
    SendAcknowledge();
    return;
  }
  const int axis = args.empty() ? 10 : AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
  if (axis > 3) {
    CoreError(12);
    return;
  }
  // Otherwise the form is "#DX,1,2,3,4": a direction of 0 or 1 as a whole number, then three
  // profiles, all checked before anything is stored.
  const Fields f(args.size() >= 2 && args[1] == ',' ? args.substr(2) : std::string_view());
  const std::string_view c = f.Text(0);
  if (c.empty() || !IsWholeNumber(c) || !InRange(f.Decimal(0), 0, 1)) {
    CoreError(3);
    return;
  }
  int32_t p[3];
  for (int i = 0; i < 3; ++i)
    if (!CheckField(f, static_cast<size_t>(i + 1), 1, kSpeedProfiles, 2, p[i])) return;
  HomingRecordEntry& h = HomingRecord[axis];
  h.direction = f.Decimal(0);
  for (int i = 0; i < 3; ++i) h.profile[i] = p[i] - 1;
  SendAcknowledge();
}

void MapSignal(bool output, std::string_view args) {
  const Fields f(args);
  int32_t n = 0;
  int32_t bit = 0;
  int32_t invert = 0;
  // Signal number, bit and invert share error 55, while the port has its own error 54.
  if (!CheckField(f, 0, 0, kSignals - 1, 55, n)) return;
  if (!f.Has(1)) {
    CoreError(3);
    return;
  }
  // The port goes through ParseNumberWithHexSuffix, unlike the decimal fields around it.
  const int32_t port = f.Number(1);
  if (!InRange(port, 0, 65535)) {
    CoreError(54);
    return;
  }
  if (!CheckField(f, 2, 0, 7, 55, bit) || !CheckField(f, 3, 0, 1, 55, invert)) return;
  if (output)
    MapOutputSignal(n, port, bit, invert);
  else
    MapInputSignal(n, port, bit, invert);
  SendAcknowledge();
}

void SetPosition(bool steps, std::string_view args) {
  int axis = 0;
  if (!AxisAndComma(args, axis)) return;
  const int32_t v = ParseDecimal(args.substr(2));
  CoreLink& link = Link();
  // #L gives steps: they go to the link, and CorePosition is scaled from the position the link
  // then reports.
  if (steps) {
    CoreStepPosition[axis] = v;
    link.SetLinkAxisPosition(axis, v);
    CorePosition[axis] = AxisScale(link.GetLinkAxisPosition(axis), axis);
  } else {
    // #P gives units: CorePosition takes them as given, and the step count from AxisScaleFixed
    // goes to the link.
    CorePosition[axis] = v;
    CoreStepPosition[axis] = AxisScaleFixed(v, axis);
    link.SetLinkAxisPosition(axis, CoreStepPosition[axis]);
  }
  // Setting a position resets HomingCount, so a later &C17 reports the reference positions instead
  // of -1.
  HomingCount = 0;
  SendAcknowledge();
}

// These command numbers are acknowledged without storing anything; &C answers 0 for them unless
// QueryCoreParam answers them itself.
bool AcceptedWithoutEffect(int32_t k) {
  static constexpr int32_t kNumbers[] = {10, 15, 17, 18, 29, 31, 32, 33, 34, 37, 38, 42, 48, 54, 56, 60, 99, 494};
  for (int32_t n : kNumbers)
    if (n == k) return true;
  return false;
}

void SetCoreParamCommand(std::string_view args) {
  const Fields f(args);
  if (!f.Has(0) || !f.Has(1)) {
    CoreError(3);
    return;
  }
  const int32_t k = f.Decimal(0);
  // 477 keeps its own four values: the first is read with hex suffix and the others as decimal,
  // with missing ones 0, so "#C477,5,6" gives 5, 6, 0, 0.
  if (k == 477) {
    Param477[0] = f.Number(1);
    for (int i = 1; i < 4; ++i) Param477[i] = f.Has(static_cast<size_t>(i + 1)) ? f.Decimal(static_cast<size_t>(i + 1)) : 0;
    SendAcknowledge();
    return;
  }
  if (AcceptedWithoutEffect(k)) {
    SendAcknowledge();
    return;
  }
  const int index = FindCoreParamByCommand(k);
  if (index < 0) {
    CoreError(21);
    return;
  }
  // If SetCoreParam refuses, nothing is acknowledged here; after storing, the value is adjusted by
  // command number.
  if (!SetCoreParam(f.Number(1), index)) return;
  int32_t& value = CoreParamTable[index].value;
  switch (k) {
    case 3:
      SsWorkingValue = value;
      break;
    case 8:
    case 19:
      // Values 1..99 become 100: 50 gives 100, while 0 and 150 stay as they are.
      if (value >= 1 && value <= 99) value = 100;
      break;
    case 9:
    case 28:
      ClearAxisMarks();
      break;
    case 11:
      ClearAxisMarks();
      ClearProfileMarks();
      break;
    case 14:
      // Bit 32 clears bits 2 and 4; otherwise bits 2 and 4 exclude each other with bit 2 winning:
      // 6 gives 2, and 38 gives 32.
      if (value & 32) {
        value &= ~(2 | 4);
        ClearAxisMarks();
      }
      if (value & 2)
        value &= ~4;
      else if (value & 4)
        value &= ~2;
      break;
    case 24:
    case 25:
    case 26:
    case 27:
      // Commands 24..27 feed the ramp factors, which are recomputed after any of them is stored.
      UpdateRampFactors();
      break;
    case 30:
      ExtraOutputsInUse = value != 0 ? 1 : 0;
      break;
    case 36:
      if (value != 0)
        Link().SetMotionFlag();
      else
        Link().ClearMotionFlag();
      break;
    default:
      break;
  }
  SendAcknowledge();
}

void SetOperatingCounterCommand(std::string_view args) {
  const Fields f(args);
  const int32_t k = f.Decimal(0);
  if (!f.Has(0) || !InRange(k, 1, 4) || !f.Has(1)) {
    CoreError(3);
    return;
  }
  int32_t v = f.Decimal(1);
  // Example: "#H3,1000" sets counter 2 to 1000; only 1..4 can be set, since 5 is read only. With
  // BSZ 0 nothing is stored, but the line is still acknowledged.
  AccessOperatingCounter(0, k - 1, v);
  // Pending switch-ons are dropped so they do not add to the value just set; for counter 2 the
  // time mark is reset instead.
  ClearOperatingCounterPending(k - 1);
  SendAcknowledge();
}

void SetCommand(char letter, std::string_view args) {
  switch (letter) {
    case 'G': SetProfileSpeed(args); break;
    case 'E': SetProfileSpeedAndAngle(args); break;
    case 'B': SetProfileAngle(args); break;
    case 'R': SetAxisValue(AxisValue::Ramp, args); break;
    case 'S': SetAxisValue(AxisValue::StartSpeed, args); break;
    case 'M': SetAxisValue(AxisValue::TopSpeed, args); break;
    case 'Z': SetAxisRecordValue(AxisRecordValue::Numerator, args); break;
    case 'N': SetAxisRecordValue(AxisRecordValue::Denominator, args); break;
    case 'U': SetAxisRecordValue(AxisRecordValue::Backlash, args); break;
    case 'O': SetAxisRecordValue(AxisRecordValue::Offset, args); break;
    case 'Y': SetAxisDirection(args); break;
    case 'D': SetHomingRecord(args); break;
    case 'I': MapSignal(false, args); break;
    case 'Q': MapSignal(true, args); break;
    case 'P': SetPosition(false, args); break;
    case 'L': SetPosition(true, args); break;
    case 'C': SetCoreParamCommand(args); break;
    case 'H': SetOperatingCounterCommand(args); break;
    case 'W':
      // The settings are applied and the flags updated before the system file is written, and only
      // a successful write is acknowledged.
      ApplyHardwareModelSettings();
      UpdateCoreFlags();
      if (WriteCoreSystemFile()) SendAcknowledge();
      break;
    case 'X':
      // Only raises the reload request and acknowledges at once.
      ParamReloadRequested = 1;
      SendAcknowledge();
      break;
    default:
      CoreError(21);
      break;
  }
}

// ---- "&" queries ----

void QueryProfile(char letter, std::string_view args) {
  const Fields f(args);
  int n = 0;
  if (!ProfileNumber(f, n)) return;
  const SpeedProfileEntry& p = SpeedProfile[n];
  // Replies carry the 1-based profile number and the angle in degrees: "&E2" answers "&E2,500,45"
  // for speed 500 and angle 45.
  if (letter == 'E')
    Reply("&E%d,%ld,%ld\r", n + 1, static_cast<long>(p.speed), static_cast<long>(p.angle));
  else if (letter == 'G')
    Reply("&G%d,%ld\r", n + 1, static_cast<long>(p.speed));
  else
    Reply("&B%d,%ld\r", n + 1, static_cast<long>(p.angle));
}

void QueryAxisValue(char letter, CoreParamIndex all, CoreParamIndex first, std::string_view args) {
  if (args.empty()) {
    // Without an argument the all-axes parameter is answered: "&R" gives "&R200" when that
    // parameter is 200.
    Reply("&%c%ld\r", letter, static_cast<long>(CoreParamValue(all)));
    return;
  }
  // More than one character after the letter gets no reply at all.
  if (args.size() > 1) return;
  const int axis = AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
  if (axis > 3) {
    CoreError(2);
    return;
  }
  Reply("&%c%c,%ld\r", letter, args[0], static_cast<long>(CoreParamTable[first + axis].value));
}

void QueryAxisRecord(char letter, std::string_view args) {
  const int axis = args.empty() ? 10 : AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
  if (axis > 3) {
    CoreError(12);
    return;
  }
  // The axis letter is checked before the length, so a bad letter gets error 12 and any extra
  // characters after a good one get error 3.
  if (args.size() > 1) {
    CoreError(3);
    return;
  }
  const char a = AxisLetterOfIndex(axis);
  const AxisRecord& r = AxisRecords[axis];
  switch (letter) {
    case 'Z': Reply("&Z%c,%ld\r", a, static_cast<long>(r.numerator)); break;
    case 'N': Reply("&N%c,%ld\r", a, static_cast<long>(r.denominator)); break;
    case 'U': Reply("&U%c,%d\r", a, static_cast<int>(r.backlash)); break;
    case 'O': Reply("&O%c,%ld\r", a, static_cast<long>(HomingRecord[axis].offset)); break;
    case 'Y': Reply("&Y%c,%d\r", a, static_cast<int>(r.direction)); break;
    default: break;
  }
  // Each query here except &Y resets HomingCount.
  if (letter != 'Y') HomingCount = 0;
}

void QueryHomingRecord(std::string_view args) {
  if (args.empty()) {
    CoreError(3);
    return;
  }
  if (args[0] >= '0' && args[0] <= '9') {
    const int which = args[0] - '0';
    const int axis = args.size() < 2 ? 10 : AxisIndexOfLetter(static_cast<unsigned char>(args[1]));
    // Digits 4..9 get error 12, the same as a bad axis letter.
    if (which > 3 || axis > 3) {
      CoreError(12);
      return;
    }
    const HomingRecordEntry& h = HomingRecord[axis];
    const char a = AxisLetterOfIndex(axis);
    if (which == 0)
      Reply("&D0%c,%d\r", a, static_cast<int>(h.direction));
    else
      Reply("&D%d%c,%d\r", which, a, static_cast<int>(h.profile[which - 1] + 1));
    return;
  }
  const int axis = AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
  if (axis > 3) {
    CoreError(12);
    return;
  }
  // Without a digit the whole record is answered with 1-based profiles: "&DX,1,2,3,4" means
  // direction 1 and profiles 2, 3 and 4.
  const HomingRecordEntry& h = HomingRecord[axis];
  Reply("&D%c,%d,%d,%d,%d\r", AxisLetterOfIndex(axis), static_cast<int>(h.direction),
        static_cast<int>(h.profile[0] + 1), static_cast<int>(h.profile[1] + 1), static_cast<int>(h.profile[2] + 1));
}

void QueryCoreParam(std::string_view args) {
  const Fields f(args);
  if (!f.Has(0)) {
    CoreError(3);
    return;
  }
  const int32_t k = f.Decimal(0);
  // Some numbers have fixed or special answers: 10 gives "&C10,0,0", 18 gives 5, 98 gives the
  // value stored by #C3, and 477 gives its four values.
  switch (k) {
    case 10:
      Reply("&C%d,%d,%d\r", 10, 0, 0);
      return;
    case 17:
      // When HomingCount is 2, all four reference positions are answered as -1.
      if (HomingCount == 2)
        Reply("&C17,-1,-1,-1,-1\r");
      else
        Reply("&C%d,%ld,%ld,%ld,%ld\r", 17, static_cast<long>(ReferencePositions[0]),
              static_cast<long>(ReferencePositions[1]), static_cast<long>(ReferencePositions[2]),
              static_cast<long>(ReferencePositions[3]));
      return;
    case 18:
      Reply("&C%d,%ld\r", 18, 5L);
      return;
    case 98:
      Reply("&C%d,%ld\r", 98, static_cast<long>(SsWorkingValue));
      return;
    case 477:
      Reply("&C%d,%ld,%ld,%ld,%ld\r", 477, static_cast<long>(Param477[0]), static_cast<long>(Param477[1]),
            static_cast<long>(Param477[2]), static_cast<long>(Param477[3]));
      return;
    default:
      break;
  }
  if (AcceptedWithoutEffect(k)) {
    Reply("&C%d,%ld\r", static_cast<int>(k), 0L);
    return;
  }
  const int index = FindCoreParamByCommand(k);
  if (index < 0) {
    CoreError(21);
    return;
  }
  // Any other known number answers its stored table value.
  Reply("&C%d,%ld\r", static_cast<int>(k), static_cast<long>(CoreParamTable[index].value));
}

void QueryOperatingCounter(std::string_view args) {
  const Fields f(args);
  const int32_t k = f.Decimal(0);
  if (!f.Has(0) || !InRange(k, 1, 5)) {
    CoreError(3);
    return;
  }
  int32_t value = 0;
  // Mode 2 returns the counter; value starts at 0, so an access that stores nothing answers 0.
  AccessOperatingCounter(2, k - 1, value);
  Reply("&H%d,%ld\r", static_cast<int>(k), static_cast<long>(value));
}

void QuerySignal(bool output, std::string_view args) {
  const Fields f(args);
  int32_t n = 0;
  if (!CheckField(f, 0, 0, kSignals - 1, 55, n)) return;
  int32_t port = 0;
  int bit = 0;
  int invert = 0;
  if (output)
    GetOutputMapping(n, port, bit, invert);
  else
    GetInputMapping(n, port, bit, invert);
  // The port prints in hex with at least three digits and an h suffix: port 255 gives "0FFh".
  Reply("&%c%d,%03Xh,%d,%d\r", output ? 'Q' : 'I', static_cast<int>(n), static_cast<unsigned>(port), bit, invert);
}

// With DA set, Z is reported within one turn of N steps: brought into 0..N by adding N
// while below 0 and subtracting N while above N.
int32_t ZWithinTurn(int32_t p) {
  const int64_t n = AxisRecords[2].numerator;
  if (n <= 0) return p;
  // Example with N 200: -50 gives 150, 450 gives 50, and 400 gives 200, because N itself is kept.
  int64_t v = p;
  if (v < 0)
    v += ((-v + n - 1) / n) * n;
  else if (v > n)
    v -= ((v - 1) / n) * n;
  return static_cast<int32_t>(v);
}

void QueryPosition(bool steps, std::string_view args) {
  const int axis = args.empty() ? 10 : AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
  if (axis > 3) {
    CoreError(12);
    return;
  }
  const char a = AxisLetterOfIndex(axis);
  // Only Z with DA set is folded into one turn; its unit value is p * inenner / izaehler in 64
  // bits, with an izaehler at or below 0 taken as 1.
  const bool turn = axis == 2 && CoreParamValue(CP_DA) != 0;
  int32_t value;
  if (turn) {
    const int32_t p = ZWithinTurn(Link().GetLinkAxisPosition(2));
    const AxisGearData& g = AxisGear[2];
    value = steps ? p
                  : static_cast<int32_t>(static_cast<int64_t>(p) * g.inenner / (g.izaehler > 0 ? g.izaehler : 1));
  } else {
    // Otherwise steps come from the link and units come from CorePosition.
    value = steps ? Link().GetLinkAxisPosition(axis) : CorePosition[axis];
  }
  Reply("&%c%c,%ld\r", steps ? 'L' : 'P', a, static_cast<long>(value));
}

void QueryCommand(char letter, std::string_view args) {
  switch (letter) {
    case 'E':
    case 'G':
    case 'B': QueryProfile(letter, args); break;
    case 'M': QueryAxisValue('M', CP_MG, CP_MG1, args); break;
    case 'S': QueryAxisValue('S', CP_SG, CP_SG1, args); break;
    case 'R': QueryAxisValue('R', CP_RZ, CP_RZ1, args); break;
    case 'Z':
    case 'N':
    case 'U':
    case 'O':
    case 'Y': QueryAxisRecord(letter, args); break;
    case 'D': QueryHomingRecord(args); break;
    case 'C': QueryCoreParam(args); break;
    case 'H': QueryOperatingCounter(args); break;
    case 'I': QuerySignal(false, args); break;
    case 'Q': QuerySignal(true, args); break;
    case 'P': QueryPosition(false, args); break;
    case 'L': QueryPosition(true, args); break;
    default: CoreError(21); break;
  }
}
}  // namespace

void InterpretParameterLine(const char* line) {
  // A null line is treated as empty and refused with error 1.
  const std::string_view text(line ? line : "");
  if (text.empty() || (text[0] != '#' && text[0] != '&')) {
    CoreError(1);
    return;
  }
  // Example: "&G2" gives letter 'G' and args "2"; a bare "#" gives letter '\0', which the dispatch
  // refuses with error 21.
  const char letter = text.size() > 1 ? text[1] : '\0';
  const std::string_view args = text.size() > 2 ? text.substr(2) : std::string_view();
  if (text[0] == '#')
    SetCommand(letter, args);
  else
    QueryCommand(letter, args);
}

void InterpretParameterCommands() {
  while (HostBytesWaiting()) {
    // Bytes are added until Add reports a finished line, which is logged, run and cleared, so one
    // call can handle several lines.
    if (!CoreLineBuffer.Add(ReadHostByte())) continue;
    CoreLog(CoreLineBuffer.Line());
    InterpretParameterLine(CoreLineBuffer.Line());
    CoreLineBuffer.Clear();
  }
}

// Drops any partly received line.
void ResetParameterCommands() { CoreLineBuffer.Clear(); }
