#include "ui/aux/IoTest.h"

#include <QLabel>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "platform/TextCodec.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SignalTest.h"
#include "ui/aux/SignalTestDialog.h"

int32_t IoEntry[kIoEntries] = {};
int32_t IoInitCounter = 0;

namespace {

// A definition line: the letter, three digits, one character left alone, then the caption;
// the caption is cut where the line would pass 89 characters.
constexpr size_t kLineLength = 89, kCaptionStart = 5;

// The action in hand was one of the automatic first reads; its entry (from 0).
bool actionAutomatic = false;
int32_t actionEntry = 0;

bool ValidLine(const std::string& line) {
  if (line.size() < 4 || (line[0] != 'I' && line[0] != 'Q')) return false;
  for (int i = 1; i <= 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  return true;
}

// The entries and their captions, read up to the first line that is not an entry.
void ReadDefinition(TSignaltestformNeu* w) {
  // A file that cannot be opened gives empty text, so no entry is read and every IoEntry stays 0.
  std::ifstream in(MakeExeFileName(ExePath, "IO"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  for (int entry = 0; entry < kIoEntries && at < text.size(); ++entry) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    // Steps past the line end: two characters for CR LF, one for a lone CR or LF; at the end of
    // the text this passes its size and the loop stops.
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    // The first line that is not an entry ends the reading, so entries are filled from 0 without
    // gaps.
    if (!ValidLine(line)) break;
    const int32_t number = (line[1] - '0') * 100 + (line[2] - '0') * 10 + (line[3] - '0');
    const bool input = line[0] == 'I';
    // Example: "Q007 Valve" is an output, so 7 from the digits is stored as -7; "I012" stores 12.
    IoEntry[entry] = input ? number : -number;
    // Without a window the entries are still read; only lamps and captions are skipped.
    if (!w) continue;
    const std::string caption =
        line.size() > kCaptionStart ? line.substr(kCaptionStart, kLineLength - kCaptionStart) : std::string();
    // Lamps and captions are numbered from 1, hence entry + 1; inputs start black, outputs blue.
    w->SetLamp(TSignaltestformNeu::LampOfEntry(entry + 1), input ? kLampBlack : kLampBlue);
    w->Label[TSignaltestformNeu::CaptionOfEntry(entry + 1)]->setText(QString::fromStdString(Cp1252ToUtf8(caption)));
  }
}

TSignaltestformNeu* Window() { return SignalTestWindow(); }

void SetEntryLamp(int32_t entry, const QColor& colour) {
  if (TSignaltestformNeu* w = Window()) w->SetLamp(TSignaltestformNeu::LampOfEntry(entry + 1), colour);
}

// The character before the reply's closing carriage return (0 when there is none).
char LastReplyChar() {
  const char* reply = LastReplyLine();
  const char* cr = std::strchr(reply, '\r');
  const size_t end = cr ? static_cast<size_t>(cr - reply) : std::strlen(reply);
  // Example: a reply "@Q007,1\r" gives '1'; an empty reply or one starting with CR gives 0.
  return end > 0 ? reply[end - 1] : '\0';
}

void SendFor(const char* format, int32_t number, int32_t next) {
  char line[24];
  std::snprintf(line, sizeof line, format, static_cast<int>(number));
  SendSpecialFunctionLine(line, next);
}

void NextEntryOrEnd(int32_t next) {
  ++TestSlotIndex;
  // After the last entry (index 29 becomes 30) the chain goes on at next; otherwise it checks the
  // following entry at 303.
  SpecialFunctionState = TestSlotIndex >= kIoEntries ? next : 303;
}

void StartEntryCheck() {
  const int32_t e = TestSlotIndex;
  // The first empty entry ends the check, since the definition leaves no gaps.
  if (e < 0 || e >= kIoEntries || IoEntry[e] == 0) {
    SpecialFunctionState = 305;
    return;
  }
  SendFor(IoEntry[e] > 0 ? "&I%03d\r" : "&Q%03d\r", IoEntry[e] > 0 ? IoEntry[e] : -IoEntry[e], 304);
}

void PollOrAct() {
  // Counter values 1 to 30 become the actions of entries 0 to 29, one per pass, before anything
  // else is served; at 31 the automatic phase is over.
  if (IoInitCounter < kIoEntries + 1) {
    IoTestAction = IoInitCounter++;
    actionAutomatic = true;
  } else if (IoTestAction) {
    actionAutomatic = false;
  }
  if (IoTestAction) {
    SpecialFunctionState = 310;
    return;
  }
  const int32_t e = TestSlotIndex;
  // Only inputs are polled; outputs and empty entries go straight on to the next slot.
  if (e >= 0 && e < kIoEntries && IoEntry[e] > 0)
    SendFor("@I%03d\r", IoEntry[e], 308);
  else
    SpecialFunctionState = 309;
}

void StartAction() {
  // Action numbers count from 1, entries from 0.
  actionEntry = IoTestAction - 1;
  if (actionEntry >= 0 && actionEntry < kIoEntries && IoEntry[actionEntry] < 0) {
    SendFor("@Q%03d\r", -IoEntry[actionEntry], 311);
    return;
  }
  // Inputs and empty entries send nothing; ReplyReceived is set before moving to 312, which waits
  // for a reply.
  ReplyReceived = 1;
  SpecialFunctionState = 312;
}

void TakeOutputState() {
  const bool off = LastReplyChar() == '0';
  // An automatic read only shows the state: blue when off, lime when on.
  if (actionAutomatic) {
    SetEntryLamp(actionEntry, off ? kLampBlue : kLampLime);
    SpecialFunctionState = 312;
    return;
  }
  // A user action sends the opposite state and shows the lamp as it will be after the switch.
  SendFor(off ? "@Q%03d,1\r" : "@Q%03d,0\r", -IoEntry[actionEntry], 312);
  SetEntryLamp(actionEntry, off ? kLampLime : kLampBlue);
}

}  // namespace

// Every reply wait is timed (TOP) as the signal test's are: a controller that stops
// answering ends the test and closes its window rather than leaving it open for ever.
void IoTestStep() {
  switch (SpecialFunctionState) {
    case 300:
      ProtocolLine("Signal test 2");
      CreateSignalTestWindow();
      SpecialFunctionState = 301;
      break;
    case 301: {
      std::memset(SignalAssigned, 0, kIoEntries);
      // Cleared before the file is read, so entries of an earlier run do not remain.
      std::memset(IoEntry, 0, sizeof IoEntry);
      TSignaltestformNeu* w = Window();
      ReadDefinition(w);
      // Entries left at 0 have no signal; their lamps are hidden.
      if (w)
        for (int32_t e = 0; e < kIoEntries; ++e)
          if (IoEntry[e] == 0) w->ShowLamp(TSignaltestformNeu::LampOfEntry(e + 1), false);
      SendSpecialFunctionLine("@M0\r", 302);
      SignalTestWindowPending = 1;
      break;
    }
    case 302:
      // Only the reply is timed; the window may take its time to be shown.
      if (!SpecialFunctionReplied() || SignalTestWindowPending) break;
      TestSlotIndex = 0;
      SpecialFunctionState = 303;
      break;
    case 303: StartEntryCheck(); break;
    case 304:
      if (!SpecialFunctionReplied()) break;
      // This reply marks the signal as absent: the entry becomes 0 and its lamp silver, and it is
      // neither polled nor switched later.
      if (std::strstr(LastReplyLine(), ",000h,0,0")) {
        IoEntry[TestSlotIndex] = 0;
        SetEntryLamp(TestSlotIndex, kLampSilver);
      }
      NextEntryOrEnd(305);
      break;
    case 305: SendSpecialFunctionLine("@M1\r", 306); break;
    case 306:
      if (!SpecialFunctionReplied()) break;
      IoInitCounter = 1;
      TestSlotIndex = 0;
      SpecialFunctionState = 307;
      break;
    case 307: PollOrAct(); break;
    case 308:
      if (!SpecialFunctionReplied()) break;
      // Input lamp: red when the reply ends in 1, black otherwise.
      SetEntryLamp(TestSlotIndex, LastReplyChar() == '1' ? kLampRed : kLampBlack);
      SpecialFunctionState = 309;
      break;
    case 309:
      // The poll runs round: after entry 29 it starts again at 0.
      TestSlotIndex = TestSlotIndex + 1 >= kIoEntries ? 0 : TestSlotIndex + 1;
      SpecialFunctionState = 307;
      break;
    case 310: StartAction(); break;
    case 311:
      if (SpecialFunctionReplied()) TakeOutputState();
      break;
    case 312:
      if (!SpecialFunctionReplied()) break;
      // Clearing the action lets 307 go back to polling or take the next action.
      IoTestAction = 0;
      SpecialFunctionState = 307;
      break;
    default: break;
  }
}
