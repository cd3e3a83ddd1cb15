/*
 * Pulls the controller's bytes into a 1024-byte ring and parses them one at a time, after running
 * the keep-alive and offline check. Event bytes act at once; '=' and '!' start collectors for
 * input-event lines and position reports. A CR ends the active collector, or else a reply line
 * that runs in the ring from lineStart to the CR, and during a core file transfer every second
 * comma also ends a line. Results land in the shared flags and positions of ReceiveState, and the
 * last reply line is kept for LastReplyLine.
 */
#include "core/host/ReceivePump.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/ErrorDisplay.h"
#include "app/MotionMessageBox.h"
#include "app/PositionDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/Digitize.h"
#include "operations/Homing.h"
#include "operations/InputMessages.h"
#include "operations/PosMove.h"
#include "operations/ToolChange.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/FileListWindow.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"

namespace {

constexpr int kRingSize = 1024;
// Reading stops once more unparsed bytes than this wait, so writeIndex never comes round to
// parseIndex, which would make a full ring look empty.
constexpr int kRingStopFill = 1014;
constexpr size_t kReplyKeep = 100;
constexpr size_t kCommaKeep = 999;
constexpr size_t kCollectorSize = 128;

uint8_t ring[kRingSize];
int writeIndex = 0;
int parseIndex = 0;
// Ring index where the line being received begins; reply and comma lines are copied from here up
// to parseIndex.
int lineStart = 0;
// Set while ReceivePump runs, so a nested call returns at once.
bool busy = false;
// Commas counted during a core file transfer; every second one ends a line.
int commaCount = 0;
// The job line the lists were last told to follow.
int32_t shownNcLine = 0;

// An "=" input-event line or a "!" position report being received.
struct Collector {
  char text[kCollectorSize] = {};
  size_t length = 0;
  bool Active() const { return length != 0; }
  // Keeps the text NUL-terminated; characters past the 127th are dropped.
  void Append(char c) {
    if (length + 1 < kCollectorSize) text[length++] = c;
    text[length] = '\0';
  }
  void Clear() {
    length = 0;
    text[0] = '\0';
  }
};
Collector inputEvent;
Collector position;

// Room for 999 copied bytes, the CR and the NUL.
char replyLine[kCommaKeep + 2] = "";

// Maps any int, negative ones too, into 0..1023: Wrap(-3) is 1021 and Wrap(1025) is 1.
int Wrap(int index) { return (index % kRingSize + kRingSize) % kRingSize; }

Serial& Channel() { return TQuorvex::ControllerChannel; }

void Send(const char* line) { Channel().SendString(line); }

// The run of digits and minus signs at text, as a number.
int32_t NumberAt(const char* text) {
  std::string digits;
  // strtol reads only the leading number of the run, so "-150Y20" gives -150 and "12-3" gives 12;
  // no digits at all gives 0.
  for (; *text && (std::isdigit(static_cast<unsigned char>(*text)) || *text == '-'); ++text) digits += *text;
  return static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool SidePanelUsable() { return !TouchUiActive && ParamTable[P::LEFTP].value && LeftPanelShown && LeftManuellClass; }

// The guard opened: the running operation stops by the current program state.
void StopForOpenGuard() {
  switch (CurrentZustand) {
    case ZsJobRun: CancelJob(); break;
    case ZsHoming: StopHoming(); break;
    case ZsManual:
      SwitchManualOutputs(0);
      StopMan();
      break;
    // A macro stops the job run or tool change that ZustandOp(REQLAST, 0) returns.
    case ZsMacro: {
      const int32_t below = ZustandOp(REQLAST, 0);
      if (below == ZsJobRun) CancelJob();
      if (below == ZsToolChange) StopToolChange();
      break;
    }
    case ZsPosMove: AbortPosMove(); break;
    case ZsToolChange: StopToolChange(); break;
    case ZsDigitize: StopDigitizing(); break;
    case ZsCommand: break;
    // In any other state a moving test run in the special functions is halted; otherwise the side
    // panel's manual outputs and moves stop when that panel is usable.
    default:
      if (CurrentZustand == ZsSpecialFunctions && AxesMoving) {
        HaltTestRun(1);
      } else if (SidePanelUsable()) {
        LeftManuellClass->SwitchManualOutputs(0);
        LeftManuellClass->StopMan();
      }
      break;
  }
}

// Flags set here are cleared by their readers. Bytes 8 to 11 log themselves and return early, so
// each byte is logged once; byte 5 is echoed back only while REP5 is set.
void TakeEventByte(uint8_t byte) {
  switch (byte) {
    case 1: MoveDoneReceived = 1; break;
    case 2: XonReceived = 1; break;
    case 3: XoffReceived = 1; break;
    case 4: HomingDoneReceived = 1; break;
    case 5:
      if (ParamTable[P::REP5].value) Channel().SendByte(5);
      break;
    case 6: Event6Received = 1; break;
    case 7: Event7Received = 1; break;
    case 8:
      LogEventByte(8);
      GuardOpen = 1;
      ProtocolLine("Schutzhaube offen");
      StopForOpenGuard();
      return;
    case 9:
      LogEventByte(9);
      GuardOpen = 0;
      ProtocolLine("Schutzhaube geschlossen");
      return;
    case 10:
    case 11:
      // Both bytes also report the axes idle through ShowMotionState(0).
      MachineLocked = byte == 10;
      LogEventByte(byte);
      ShowMotionState(0);
      return;
    case 21: Event21Received = 1; break;
    default: break;
  }
  LogEventByte(byte);
}

void EndInputEventLine() {
  inputEvent.Append('\r');
  const char* t = inputEvent.text;
  // The collector holds '=', three digits and the CR just appended, so "=548\r" has length 5.
  const bool wellFormed = inputEvent.length == 5 && std::isdigit(static_cast<unsigned char>(t[1])) &&
                          std::isdigit(static_cast<unsigned char>(t[2])) &&
                          std::isdigit(static_cast<unsigned char>(t[3]));
  if (wellFormed) {
    // For "=548" n is 548: it is queued as an event code and ErrorQuit is written as 1, while 804
    // writes it back to 0. While input messages are on, codes 481..500 raise input message 0..19
    // and 737..756 clear it.
    const int32_t n = (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
    if (n > 1 && n < 820) QueueEventCode(n);
    if (!(n == 500 && Input200Assigned)) {
      if (n >= 481 && n <= 500 && InputMessagesOn) RaiseInputMessage(n - 481);
      if (n >= 737 && n <= 756 && InputMessagesOn) ClearInputMessage(n - 737);
      if (n == 548) RegWriteValue(RegValueId::ErrorQuit, 1, 0, nullptr);
      if (n == 804) RegWriteValue(RegValueId::ErrorQuit, 0, 0, nullptr);
    }
  }
  // Five bytes on, as for a well-formed line; a shorter line must not carry the start past
  // its own end, or the next reply would be read from stale bytes of the ring.
  lineStart = Wrap(parseIndex + 1 - lineStart) < 5 ? Wrap(parseIndex + 1) : Wrap(lineStart + 5);
  ProtocolLine(inputEvent.text);
  inputEvent.Clear();
}

void EndPositionReport() {
  const char* t = position.text;
  if (ProtocolDetail) ProtocolWriteDirect(t);
  lineStart = Wrap(parseIndex + 1);
  if (t[0] == '!') {
    const bool displayAxes = PositionDisplayShown || TouchUiActive || LeftPanelShown;
    const bool displayRates = TouchUiActive || LeftPanelShown;
    // Each letter takes the number right after it: "!X100Y-20F500" sets X to 100, Y to -20 and the
    // feed to 500. A, F and S have their own fields; Y, Z and U go to axes 1 to 3, and every other
    // letter to axis 0.
    for (const char* p = t + 1; *p; ++p) {
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
      if (!std::isalpha(static_cast<unsigned char>(letter))) continue;
      const int32_t value = NumberAt(p + 1);
      if (letter == 'A') {
        ReportedPosition[RepA] = value;
      } else if (letter == 'F' || letter == 'S') {
        const bool feed = letter == 'F';
        ReportedPosition[feed ? RepF : RepS] = value;
        if (displayRates) UpdatePositionDisplay(feed ? 5 : 6, value);
      } else {
        const int axis = letter == 'Y' ? 1 : letter == 'Z' ? 2 : letter == 'U' ? 3 : 0;
        ReportedPosition[axis] = value;
        if (displayAxes) {
          DisplayedPosition[axis] = value;
          UpdatePositionDisplay(axis, value);
        }
      }
    }
  }
  PositionChangedMark = 1;
  position.Clear();
}

// Drops control bytes and any punctuation outside "&*,-./:@" from reply lines.
bool KeptInReply(unsigned char c) {
  return std::isalnum(c) || c == ' ' || std::strchr("&*,-./:@", c) != nullptr;
}

void TakeReplyContent(const char* line) {
  const size_t length = std::strlen(line);
  // "@PX1234" sets both MachinePosition and DisplayedPosition of X to 1234.
  if (length >= 3 && line[0] == '@' && line[1] == 'P' && std::strchr("XYZU", line[2])) {
    PositionReplyReceived = 1;
    const int axis = line[2] == 'X' ? 0 : line[2] == 'Y' ? 1 : line[2] == 'Z' ? 2 : 3;
    DisplayedPosition[axis] = MachinePosition[axis] = NumberAt(line + 3);
  } else if (length >= 4 && line[0] == '@' && line[1] == 'X' && HexDigit(line[2]) >= 0 && HexDigit(line[3]) >= 0) {
    const int first = HexDigit(line[2]);
    const int second = HexDigit(line[3]);
    const uint8_t moving = first & 1;
    // Compared before AxesMoving is updated, so ShowMotionState runs only when the moving bit
    // changes.
    if (moving != AxesMoving) ShowMotionState(moving);
    AxesMoving = moving;
    Output242On = (first >> 1) & 1;
    Output243On = (first >> 2) & 1;
    Output244On = (first >> 3) & 1;
    LinkFlushReported = second & 1;
    CoreLinkDown = (second >> 1) & 1;
    MachineHomed = (second >> 2) & 1;
  } else if (length >= 3 && line[0] == '@' && line[1] == 'N' &&
             (std::isdigit(static_cast<unsigned char>(line[2])) || line[2] == '-')) {
    CurrentNcLine = NumberAt(line + 2);
    if (CurrentNcLine != shownNcLine) {
      shownNcLine = CurrentNcLine;
      TrackFileListLine(CurrentNcLine);
      // The touch window's own job-line list follows once that window has it.
    }
  } else if (length >= 2 && length <= 19 && line[0] == '*' &&
             (std::isdigit(static_cast<unsigned char>(line[1])) || line[1] == '-')) {
    const int32_t number = NumberAt(line + 1);
    if (number == 31 && ControllerVariant == 0) {
      ControllerErrorNo = 0;
      return;
    }
    ControllerErrorNo = (number == 21 || number == 60 || number == 61) ? 0 : number;
    ++ControllerErrorLines;
  }
}

// Copies at most 100 filtered bytes from lineStart up to, but not including, the CR.
void EndReplyLine() {
  ReplyReceived = 1;
  LastReplyTime = Tick;
  char line[kReplyKeep + 1];
  size_t n = 0;
  for (int i = lineStart; i != parseIndex && n < kReplyKeep; i = Wrap(i + 1))
    if (KeptInReply(ring[i])) line[n++] = static_cast<char>(ring[i]);
  line[n] = '\0';
  const char* text = line;
  // One stray character in front of an '@' is dropped: "x@X01" becomes "@X01", while "@@X" and
  // "x@@" stay as they are.
  if (n >= 3 && line[1] == '@' && line[0] != '@' && line[2] != '@') ++text;
  if (!ProtocolFileName.empty()) ProtocolLine(std::string("  ") + text);
  // Stored with a closing CR; the protocol copy above gets two leading blanks instead.
  std::snprintf(replyLine, sizeof replyLine, "%s\r", text);
  lineStart = Wrap(parseIndex + 1);
  TakeReplyContent(text);
}

// Outside a core file transfer a comma is an ordinary byte and the count starts again.
void TakeComma() {
  if (!CoreFileTransferActive) {
    commaCount = 0;
    return;
  }
  if (++commaCount < 2) return;
  CommaLineReceived = 1;
  size_t n = 0;
  // Copied raw, without the reply filter, up to 999 bytes; the first comma of the pair stays in
  // the line and the second is left out.
  for (int i = lineStart; i != parseIndex && n < kCommaKeep; i = Wrap(i + 1)) replyLine[n++] = static_cast<char>(ring[i]);
  replyLine[n++] = '\r';
  replyLine[n] = '\0';
  lineStart = Wrap(parseIndex + 1);
  commaCount = 0;
}

bool IsEventByte(uint8_t b) { return (b >= 1 && b <= 11) || b == 21; }

void ParseByte(uint8_t b) {
  if (IsEventByte(b)) {
    TakeEventByte(b);
    // Advances lineStart by one, so an event byte received where a line would begin is not part of
    // the next line.
    lineStart = Wrap(lineStart + 1);
    return;
  }
  switch (b) {
    case '=':
      inputEvent.Clear();
      inputEvent.Append('=');
      return;
    case '!': position.Append('!'); return;
    // A CR ends whichever collector is active; only when neither is active does it end a reply
    // line.
    case '\r':
      if (inputEvent.Active())
        EndInputEventLine();
      else if (position.Active())
        EndPositionReport();
      else
        EndReplyLine();
      return;
    case ',':
      TakeComma();
      // During a transfer a comma is not added to any collector.
      if (CoreFileTransferActive) return;
      break;
    default: break;
  }
  if (inputEvent.Active()) inputEvent.Append(static_cast<char>(b));
  if (position.Active()) position.Append(static_cast<char>(b));
}

// While offline and not in an error state, "@M" probes go out more than 2000 ticks apart, and a
// reply seen more than 1000 ticks after a probe starts the connection check. Example: probe at
// 10000, check at 11001, LastProbeTime moves to 10700, so the next probe waits until after 12700.
void KeepConnection() {
  if (ControllerOffline) {
    if (ControllerErrorState) return;
    if (Tick - LastProbeTime > 2000) {
      ReplyReceived = 0;
      Send("@M\r");
      LastProbeTime = Tick;
    }
    if (Tick - LastProbeTime > 1000 && ReplyReceived) {
      ReplyReceived = 0;
      StartConnectionCheck();
      LastProbeTime += 700;
    }
    return;
  }
  // A core file transfer keeps both times current, so neither the keep-alive nor the offline check
  // fires during it.
  if (CoreFileTransferActive) {
    LastReplyTime = LastSendTime = Tick;
    return;
  }
  // Variant 0 sends "@X" after 750 quiet ticks and goes offline after 3000 ticks without a reply;
  // other variants use 7000 and 40000.
  const int32_t keepAlive = ControllerVariant > 0 ? 7000 : 750;
  const int32_t silence = ControllerVariant > 0 ? 40000 : 3000;
  if (Tick - LastSendTime > keepAlive) {
    ReplyReceived = 0;
    Send("@X\r");
  }
  // Going offline also needs 400 ticks since the last send and no byte waiting, so a reply that is
  // already arriving still counts.
  if (Tick - LastReplyTime > silence && Tick - LastSendTime > 400 && !Channel().BytesAvailable()) GoOffline();
}

void ReadWaitingBytes() {
  while (Channel().BytesAvailable()) {
    if (ControllerOffline && !ProtocolFileName.empty()) ProtocolLineFormat("(bufptr) %d", writeIndex);
    ring[writeIndex] = Channel().ReadByte();
    writeIndex = Wrap(writeIndex + 1);
    // Leaves the remaining bytes in the channel for the next pump instead of overwriting unparsed
    // ones.
    if (Wrap(writeIndex - parseIndex) > kRingStopFill) {
      ProtocolLine("*** Empfangspuffer-Überlauf verhindert");
      break;
    }
  }
}

}  // namespace

// The keep-alive runs first, so its offline check sees bytes not yet read; everything read is then
// parsed in the same call.
void ReceivePump() {
  if (busy) return;
  busy = true;
  KeepConnection();
  ReadWaitingBytes();
  while (parseIndex != writeIndex) {
    ParseByte(ring[parseIndex]);
    parseIndex = Wrap(parseIndex + 1);
  }
  busy = false;
}

const char* LastReplyLine() { return replyLine; }

// With the error message as the current state, this closes that box and clears Meldung instead of
// pushing the command state.
void StartConnectionCheck() {
  if (ZustandOp(REQUEST, 0) == ZsErrorMessage) {
    CloseErrorMessage();
    Meldung = nullptr;
    return;
  }
  CommandOp = 2;
  ZustandOp(PUSH, ZsCommand);
}

void LogEventByte(int32_t n) { ProtocolLineFormat("#%02d", n); }

void ResetReceiveSide() {
  writeIndex = parseIndex = lineStart = 0;
  commaCount = 0;
  busy = false;
  inputEvent.Clear();
  position.Clear();
  replyLine[0] = '\0';
}
