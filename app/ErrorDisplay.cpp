#include "app/ErrorDisplay.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/BoxImage.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/LogFile.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/TextCodec.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

constexpr const char* kHeader = "*** ERROR *** ";

// The language texts of a number: the log's and the box's (section, id); section 0: none.
struct ErrorTexts {
  int32_t logSection, logId, boxSection, boxId;
};

ErrorTexts Same(int32_t section, int32_t id) { return {section, id, section, id}; }

// The table of numbers with their own texts; false for a number without an entry.
bool TableTexts(int32_t n, ErrorTexts& t) {
  auto range = [&](int32_t first, int32_t last, int32_t firstId) {
    if (n < first || n > last) return false;
    t = Same(2, firstId + (n - first));
    return true;
  };
  if (range(1, 5, 1) || range(51, 56, 51) || range(65, 69, 65) || range(232, 237, 9) || range(400, 403, 70) ||
      range(600, 603, 70) || range(410, 415, 74))
    return true;
  struct Row {
    int32_t number;
    ErrorTexts texts;
  };
  static const Row kRows[] = {
      {7, Same(2, 6)},     {8, Same(2, 7)},     {9, Same(2, 23)},    {10, Same(2, 24)},   {11, Same(2, 32)},
      {12, Same(2, 28)},   {13, Same(2, 35)},   {14, Same(2, 42)},   {15, Same(2, 46)},   {16, Same(2, 48)},
      {17, Same(2, 57)},   {38, Same(2, 40)},   {39, Same(2, 39)},   {41, Same(2, 41)},   {42, Same(2, 44)},
      {45, Same(2, 45)},   {57, Same(2, 58)},   {58, Same(2, 49)},   {59, Same(2, 59)},   {60, Same(2, 60)},
      {62, Same(2, 62)},   {63, Same(2, 63)},   {64, Same(2, 64)},   {70, Same(1, 140)},  {71, Same(6, 198)},
      {72, Same(6, 124)},  {101, Same(2, 33)},  {102, Same(2, 34)},  {103, Same(2, 36)},  {104, Same(2, 50)},
      {105, Same(2, 35)},  {106, Same(2, 86)},  {201, Same(2, 21)},  {202, Same(2, 26)},  {203, Same(2, 26)},
      {204, Same(2, 48)},  {205, Same(2, 25)},  {207, Same(2, 20)},  {212, Same(2, 26)},  {214, Same(2, 22)},
      {221, Same(2, 26)},  {226, Same(2, 41)},  {227, Same(2, 26)},  {228, {2, 29, 2, 26}}, {229, Same(2, 26)},
      {230, Same(2, 26)},  {231, {2, 26, 2, 21}}, {238, Same(2, 30)}, {239, Same(2, 31)}, {240, Same(2, 15)},
      {241, Same(2, 16)},  {256, Same(2, 28)},  {262, Same(2, 18)},  {263, Same(2, 19)},  {268, Same(2, 27)},
      {271, Same(6, 215)}, {272, Same(6, 216)}, {273, Same(6, 217)}, {404, Same(2, 105)}, {604, Same(2, 105)},
      {405, Same(2, 106)}, {406, Same(2, 107)},
  };
  for (const Row& r : kRows)
    if (r.number == n) {
      t = r.texts;
      return true;
    }
  return false;
}

// Error 100: the controller did not answer in time; the text names the likely cause.
ErrorTexts TimeoutTexts() {
  if (ControllerVariant != 0 && ControllerKindFlag == 1) return Same(2, ControllerVariant == 5 ? 72 : 61);
  if (UseInternalCore) return Same(2, StatusBit2Flag ? 47 : 43);
  return Same(2, 8);
}

struct ErrorMessage {
  std::string log;       // with the header
  std::string title;     // the box's first line
  std::string box;       // the box's second line
  std::string protocol;  // the protocol line
};

ErrorMessage BuildMessage(int32_t number, int32_t detail, const char* text) {
  const std::string argument = text ? text : "";
  ErrorMessage m;
  m.title = GetText(2, 0);
  ErrorTexts t{};
  bool listed = TableTexts(number, t);
  if (number == 100) {
    t = TimeoutTexts();
    listed = true;
  }
  if (number == 64) {
    m.title = GetText(2, 64);
    m.box = argument;
    m.log = kHeader + GetText(2, 64) + argument;
    m.protocol = m.log;
    return m;
  }
  if (!listed || number == 613) {
    // Logged as a number without an entry; 613 still shows its own text in the box.
    m.log = kHeader + GetText(2, 17) + std::to_string(number);
    m.box = number == 613 ? GetText(2, 77) : GetText(2, 17) + " - " + std::to_string(number);
    m.protocol = number == 613 ? m.log : m.box;
    return m;
  }
  m.log = kHeader + GetText(t.logSection, t.logId);
  m.box = GetText(t.boxSection, t.boxId);
  if (number == 7 || number == 8) m.box += " - " + argument;
  if (number == 39 || number == 58) m.box += " - " + std::to_string(detail);
  m.protocol = (number == 7 || number == 8 || number == 39 || number == 58) ? m.box : m.log;
  return m;
}

void WriteErrFile(int32_t number, const std::string& log) {
  if (ErrFileName.empty()) return;
  FILE* f = std::fopen(ErrFileName.c_str(), "wb");
  if (!f) return;
  // One line as the Windows text mode wrote it, the text in the 8-bit code page.
  std::fprintf(f, "%d  %s\r\n", static_cast<int>(number), Utf8ToCp1252(log).c_str());
  std::fclose(f);
}

void DisableRehoming() {
  if (Quorvex && Quorvex->rehoming) Quorvex->rehoming->setEnabled(false);
  if (FNewQuorvex && FNewQuorvex->bPositionPruefen) FNewQuorvex->bPositionPruefen->setEnabled(false);
}

void ApplySideEffects(int32_t number) {
  switch (number) {
    case 4:
      DisableRehoming();
      ReferenceMonitorOn = 0;
      MachineHomed = 0;
      RehomingPossible = 0;
      break;
    case 100:
      HousekeepingHeld = 1;
      LinkTimedOut = 1;
      GoOffline();
      break;
    case 214:
      ReferenceMonitorOn = 0;
      DisableRehoming();
      MachineHomed = 0;
      RehomingPossible = 0;
      MachineStopLatched = 1;
      if (Quorvex) {
        LoadTexte(Quorvex);
        if (!ProgramTitle.empty()) Quorvex->setWindowTitle(QString::fromStdString(ProgramTitle));
      }
      break;
    default: break;
  }
}

// The number of the error box that is open (0: none), so that a nested box's end gives the
// box below it its number back.
int32_t openErrorNumber = 0;

}  // namespace

void ShowError(int32_t number, int32_t detail, const char* text) {
  const ErrorMessage m = BuildMessage(number, detail, text);
  if (ParamTable[P::LOG].value && !m.log.empty()) WriteLogFile(m.log.c_str());
  const bool oem6 = ParamTable[P::OEM].value == 6;
  if (oem6) WriteErrFile(number, m.log);
  RegWriteValue(RegValueId::ErrorNo, number, 0, nullptr);
  RegWriteValue(RegValueId::ErrorQuit, 0, 0, nullptr);
  // A full stack (error 3 reports one) is shown without pushing into it.
  const bool pushed = !ZustandStackFull();
  if (pushed) ZustandOp(PUSH, ZsErrorMessage);

  TFahrMeldung* const outer = Meldung;
  const int32_t outerNumber = openErrorNumber;
  openErrorNumber = number;
  auto* box = new TFahrMeldung(nullptr);
  Meldung = box;
  box->ImageStop->hide();
  box->ImageOK->show();
  box->ImageAbbruch->show();
  box->Label2->show();
  box->Label1->setText(QString::fromStdString(m.title));
  box->Label2->setText(QString::fromStdString(m.box));
  ApplySideEffects(number);
  box->Ms100Timer->start();
  RegWriteValue(RegValueId::IsLive, 0, 0, nullptr);
  TQuorvex::ControllerChannel.SendString("@Q203,1\r");
  if (Quorvex) Quorvex->RequestBeep(1);
  box->RunModal();

  SidePanelErrorPending = 0;
  // A box that was closed from outside is ours to free as well: nobody else holds it.
  if (Meldung == box) Meldung = nullptr;
  delete box;
  // A nested box hands the box below it back its place and its number.
  if (outer) Meldung = outer;
  openErrorNumber = outerNumber;
  RegWriteValue(RegValueId::ErrorNo, outerNumber, 0, nullptr);
  TQuorvex::ControllerChannel.SendString("@Q203,0\r");
  if (pushed) ZustandOp(POP, 0);
  if (!m.protocol.empty()) ProtocolLine(m.protocol);
  if (number == 14 && Quorvex) Quorvex->close();
  if (oem6 && !ErrFileName.empty()) std::remove(ErrFileName.c_str());
}

void CloseErrorMessage() {
  if (CurrentZustand == ZsErrorMessage && Meldung) Meldung->done(1);
}
