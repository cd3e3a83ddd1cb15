#include "ui/aux/StatusQuery.h"

#include <QLabel>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/LanguageTexts.h"
#include "app/LogFile.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "core/host/ReceivePump.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/StatusInformationDialog.h"

char FirmwareVersionText[kStatusTextSize] = "";
char FirmwareDateText[kStatusTextSize] = "";
char ControllerNumberText[kStatusTextSize] = "";

namespace {

constexpr int kTextLimit = kStatusTextSize - 1;
constexpr size_t kReplyLimit = 256;
// Controller versions from which the run times, and then the underruns and the logic
// state, can be asked for.
constexpr int32_t kRunTimesVersion = 12000, kUnderrunVersion = 12002;
constexpr int32_t kMachineTimeBit = 4, kSpindleTimeBit = 8;

// The last reply up to its carriage return: a reply is outside input, read only within it.
std::string Reply() {
  const char* line = LastReplyLine();
  std::string text = line ? std::string(line, strnlen(line, kReplyLimit)) : std::string();
  const size_t cr = text.find('\r');
  if (cr != std::string::npos) text.resize(cr);
  return text;
}

// Past the first "V" or blank; the end of the line when it has neither.
size_t PastVOrBlank(const std::string& reply) {
  const size_t at = reply.find_first_of("V ");
  return at == std::string::npos ? reply.size() : at + 1;
}

// Copies from pos up to the next blank, at most 19 characters; returns where the field ends.
size_t CopyField(const std::string& reply, size_t pos, char (&out)[kStatusTextSize]) {
  int n = 0;
  for (; pos < reply.size() && reply[pos] != ' '; ++pos)
    if (n < kTextLimit) out[n++] = reply[pos];
  out[n] = '\0';
  return pos;
}

// The decimal number that starts at index pos; 0 when the reply has none there.
long long NumberAt(const std::string& reply, size_t pos) {
  if (pos >= reply.size()) return 0;
  const char* begin = reply.c_str() + pos;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(begin, &end, 10);
  return end == begin || errno == ERANGE ? 0 : value;
}

// The number after the last comma, and the reply cut at that comma.
long long TakeAfterLastComma(std::string& reply) {
  const size_t comma = reply.rfind(',');
  if (comma == std::string::npos) return 0;
  const long long value = NumberAt(reply, comma + 1);
  reply.resize(comma);
  return value;
}

QString RunTime(long long seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
  return QString::fromLatin1(text);
}

void Show(QLabel* TSteuerung::*label, const QString& text) {
  if (Steuerung && Steuerung->*label) (Steuerung->*label)->setText(text);
}

const QString kNotAvailable = QStringLiteral("n/a");

bool AsksNumberOfTheCore() { return ControllerVariant == 0 || UseInternalCore; }

void TakeVersionReply() {
  const std::string reply = Reply();
  size_t pos = CopyField(reply, PastVOrBlank(reply), FirmwareVersionText);
  if (pos < reply.size()) ++pos;
  CopyField(reply, pos, FirmwareDateText);
  Show(&TSteuerung::Label6, QString::fromLatin1(FirmwareVersionText));
  Show(&TSteuerung::Label7, QString::fromLatin1(FirmwareDateText));
  if (ControllerVariant == 4 || ControllerVariant == 5 || (ControllerVariant == 3 && ControllerKindFlag)) {
    Show(&TSteuerung::Label6, QString::number(ControllerFirmwareVersion));
    Show(&TSteuerung::Label7, QStringLiteral("---"));
  }
}

void TakeNumberReply() {
  const std::string reply = Reply();
  if (AsksNumberOfTheCore()) {
    CopyField(reply, PastVOrBlank(reply), ControllerNumberText);
  } else {
    const std::string field = reply.size() > 2 ? reply.substr(2, 7) : std::string();
    std::snprintf(ControllerNumberText, sizeof ControllerNumberText, "%s", field.c_str());
  }
  Show(&TSteuerung::Label8, QString::fromLatin1(ControllerNumberText));
}

void TakeUnderrunReply() {
  std::string reply = Reply();
  const long long b = TakeAfterLastComma(reply);
  const long long a = TakeAfterLastComma(reply);
  Show(&TSteuerung::Label13, QStringLiteral("%1/%2").arg(a).arg(b));
}

void TakeLogicReply() {
  static const char* const kStates[] = {"inactive", "active", "mode2"};
  const long long state = NumberAt(Reply(), 5);
  if (state >= 0 && state <= 2) Show(&TSteuerung::Label20, QString::fromLatin1(kStates[state]));
}

// Sub-states 6 and 8: a run time the controller keeps is asked for, else the fallback is
// shown and the sub-state after the wait follows.
void AskRunTime(int32_t bit, const char* line, int32_t wait, QLabel* TSteuerung::*label, const QString& fallback) {
  if (ControllerVersion >= kRunTimesVersion && (TestSlotIndex & bit)) {
    SendSpecialFunctionLine(line, wait);
  } else {
    Show(label, fallback);
    SpecialFunctionState = wait + 1;
  }
}

// Sub-states 10 and 12: asked from the underrun version on, else "n/a" and on to next.
void AskOfRecentController(const char* line, int32_t wait, QLabel* TSteuerung::*label, int32_t next) {
  if (ControllerVersion >= kUnderrunVersion) {
    SendSpecialFunctionLine(line, wait);
  } else {
    Show(label, kNotAvailable);
    SpecialFunctionState = next;
  }
}

// A wait: once the reply is in, reads it and goes on to next.
void OnReply(void (*take)(), int32_t next) {
  if (!SpecialFunctionReplied()) return;
  take();
  SpecialFunctionState = next;
}

void TakeFeatureBits() {
  // The feature bits live in the list counter while the query runs.
  TestSlotIndex = static_cast<int32_t>(NumberAt(Reply(), 5));
}
void TakeMachineTime() { Show(&TSteuerung::Label1, RunTime(NumberAt(Reply(), 4))); }
void TakeSpindleTime() { Show(&TSteuerung::Label12, RunTime(NumberAt(Reply(), 4))); }

void ShowDialog() {
  const int32_t size = WriteLogFile(nullptr);
  Show(&TSteuerung::Label22, size > 0 ? QStringLiteral("%1 kB").arg(size / 1024) : kNotAvailable);
  Show(&TSteuerung::Label17, QString::fromStdString(VersionText()));
  Show(&TSteuerung::Label18, QString::fromStdString(BuildDateText()));
  if (Steuerung) ShowModalForm(Steuerung);
  delete Steuerung;
  Steuerung = nullptr;
  SpecialFunctionState = 17;
}

}  // namespace

void StatusQueryStep() {
  switch (SpecialFunctionState) {
    case 1:
      SendSpecialFunctionLine("@V\r", 2);
      delete Steuerung;
      Steuerung = new TSteuerung(nullptr);
      break;
    case 2:
      if (!SpecialFunctionReplied()) break;
      TakeVersionReply();
      SendSpecialFunctionLine(AsksNumberOfTheCore() ? "@V4\r" : "@V3\r", 3);
      break;
    case 3:
      if (!SpecialFunctionReplied()) break;
      TakeNumberReply();
      SendSpecialFunctionLine("@M0\r", 4);
      break;
    case 4:
      if (SpecialFunctionReplied()) SendSpecialFunctionLine("&C16\r", 5);
      break;
    case 5: OnReply(&TakeFeatureBits, 6); break;
    case 6: AskRunTime(kMachineTimeBit, "&H3\r", 7, &TSteuerung::Label1, kNotAvailable); break;
    case 7: OnReply(&TakeMachineTime, 8); break;
    case 8:
      AskRunTime(kSpindleTimeBit, "&H4\r", 9, &TSteuerung::Label12,
                 QString::number(static_cast<uint32_t>(GetBDZ(902))));
      break;
    case 9: OnReply(&TakeSpindleTime, 10); break;
    case 10: AskOfRecentController("&C10\r", 11, &TSteuerung::Label13, 12); break;
    case 11: OnReply(&TakeUnderrunReply, 12); break;
    case 12: AskOfRecentController("&C39\r", 13, &TSteuerung::Label20, 16); break;
    case 13: OnReply(&TakeLogicReply, 16); break;
    case 16: ShowDialog(); break;
    default: break;
  }
}
