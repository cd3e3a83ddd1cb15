/*
 * Serves several registry values that another program writes: a parameter assignment, a key code,
 * a position move, a free jog step and a master command line. Each request is consumed by writing
 * the value's idle marker back ("nul" for texts, 0 or -1 for numbers) before it is carried out, so
 * a request that fails is not retried. Which values are served depends on the program state read
 * once per call; the master command is served in every state.
 */
#include "settings/RegistryRemoteValues.h"

#include <QComboBox>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ErrorDisplay.h"
#include "app/ProgramStateStack.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/Protocol.h"
#include "manual/ManualMove.h"
#include "operations/PosMove.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/MainKeyState.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"

namespace {

// The text a value holds while no request is waiting.
constexpr const char* kIdleText = "nul";
// The core keeps this many characters of a line before its CR.
constexpr size_t kCoreLineLength = 97;

bool ReadText(RegValueId id, std::string& text) { return RegReadValue(id, nullptr, nullptr, &text); }
bool ReadNumber(RegValueId id, int32_t& n) { return RegReadValue(id, &n, nullptr, static_cast<std::string*>(nullptr)); }
void WriteText(RegValueId id, const char* text) { RegWriteValue(id, 0, 0, text); }
void WriteNumber(RegValueId id, int32_t n) { RegWriteValue(id, n, 0, nullptr); }

// Outside text in a protocol line: control characters would break the line.
std::string Printable(const std::string& text) {
  // Works on a copy, so the caller's text keeps its control characters for parsing.
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

// Splits at spaces, '=' and tabs, and runs of them give no empty tokens: "VMAX = 1200" gives
// "VMAX" and "1200". CR and LF stay inside the tokens.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::string token;
  for (char c : text) {
    if (c == ' ' || c == '=' || c == '\t') {
      if (!token.empty()) out.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) out.push_back(token);
  return out;
}

// The codes and the user-level switches are set only where a user level grants it.
bool ProtectedParam(int n) {
  return n == P::PW1 || n == P::PW2 || n == P::MP || n == P::PWAK || n == P::PWDA || n == P::MATINST;
}

// One optional sign, then digits only, the whole text, inside int32.
bool ParseValue(const std::string& text, int32_t& value) {
  // Examples: "12", "+12" and "-5" parse; "", "-", "12a" (the end is not reached) and "3000000000"
  // (outside int32) are refused.
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  if (first == last || (*first == '-' && first + 1 == last)) return false;
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last;
}

void ServeNewParam() {
  std::string text;
  // The marker is written back before any check, so a refused or faulty assignment is consumed
  // too.
  if (!ReadText(RegValueId::NewParam, text) || text == kIdleText) return;
  WriteText(RegValueId::NewParam, kIdleText);
  const std::vector<std::string> tokens = Tokens(text);
  std::string key = tokens.empty() ? std::string() : tokens[0];
  // Parameter names are looked up in upper case; only ASCII letters are converted.
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const int n = key.empty() ? -1 : FindParam(key);
  // For a protected parameter, only the key and stars are logged, never the full text with its
  // value.
  if (n >= 0 && ProtectedParam(n)) {
    ProtocolLine("Registry-Param refused : " + key + " ****");
    return;
  }
  ProtocolLine("Registry NewParam : " + Printable(text));
  if (n < 0) {
    ProtocolLine("Registry-Param not found");
    return;
  }
  std::string valueText = tokens.size() > 1 ? tokens[1] : std::string();
  while (!valueText.empty() && (valueText.back() == '\n' || valueText.back() == '\r')) valueText.pop_back();
  int32_t value = 0;
  // Both limits are inclusive. Failing either limit or the parse shows error 7 with the key, and
  // the table is left unchanged.
  if (!ParseValue(valueText, value) || value < ParamTable[n].minValue || value > ParamTable[n].maxValue) {
    ShowError(7, 0, key.c_str());
    return;
  }
  // The change is logged before the table value is replaced.
  LogParamChange(static_cast<unsigned>(n), 0, value);
  ParamTable[n].value = value;
  // Every reload flag from index 1 upward is raised; index 0 is left alone.
  for (int i = 1; i < kParamReloadFlags; ++i) ParamReloadFlags[i] = 1;
}

void ServeKeyCode() {
  int32_t code = 0;
  // 0 means no key; it is reset before the code is queued.
  if (!ReadNumber(RegValueId::KeyCode, code) || code == 0) return;
  WriteNumber(RegValueId::KeyCode, 0);
  char line[64];
  // The Alt state only appears in the log line; the queued code is the number as read.
  std::snprintf(line, sizeof line, "Registry Keycode : %d (Alt : %d", code, KeyAltDown ? 1 : 0);
  ProtocolLine(line);
  PushBackEventCode(code);
}

void ServePosMoveStart() {
  int32_t n = 0;
  // A negative value is the acknowledgement written below; the next poll resets it to 0 without
  // moving.
  if (!ReadNumber(RegValueId::PosMoveStart, n) || n == 0) return;
  if (n < 0) {
    WriteNumber(RegValueId::PosMoveStart, 0);
    return;
  }
  ProtocolLineFormat("Registry PosMoveStart : %d", n);
  // Only 1 to 3 are accepted.
  if (n > 3) {
    // Only the three kinds of target exist; anything else moves nothing.
    WriteNumber(RegValueId::PosMoveStart, 0);
    ProtocolLineFormat("Registry PosMoveStart %d refused", n);
    return;
  }
  const RegValueId targets[4] = {RegValueId::PosMoveX, RegValueId::PosMoveY, RegValueId::PosMoveZ, RegValueId::PosMoveU};
  for (int a = 0; a < 4; ++a) {
    int32_t v = 0;
    // An unreadable target leaves that axis's previous target in place.
    if (ReadNumber(targets[a], v)) PosMoveTarget[a] = v;
  }
  WriteNumber(RegValueId::PosMoveStart, -n);
  // Move kinds 1 to 3 become 70 to 72.
  PosMoveKind = 69 + n;
  // Pushing the position move state ends the rest states, so no further PosMoveStart is served
  // during the move.
  ZustandOp(PUSH, ZsPosMove);
}

// Millimetres in their shortest form: 2500 is "2.5", 3000 "3".
QString Millimetres(int32_t micrometres) {
  char text[32];
  // Three decimals, then trailing zeros and a bare point are cut: 2500 gives "2.500", then "2.5";
  // 0 gives "0.000", then "0.", then "0"; -1500 gives "-1.5".
  std::snprintf(text, sizeof text, "%.3f", micrometres * 0.001);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return QString::fromStdString(s);
}

void ServeManEndless() {
  int32_t step = -1;
  // -1 means no request. A 0 is still passed to SetFreeJogStep, but it leaves the combo box alone.
  if (!ReadNumber(RegValueId::ManEndless, step) || step == -1) return;
  WriteNumber(RegValueId::ManEndless, -1);
  ProtocolLineFormat("Registry Gez.Fahrenweg : %d", step);
  if (!ManuellPanel) return;
  QComboBox* box = ManuellPanel->RasterBox;
  if (box && step != 0) {
    // The free step has its own entry behind the fixed steps.
    while (box->count() <= kFreeJogSlot) box->addItem(QString());
    box->setItemText(kFreeJogSlot, Millimetres(step));
    box->setCurrentIndex(kFreeJogSlot);
  }
  SetFreeJogStep(step);
}

void ServeMasterCommand() {
  std::string text;
  if (!ReadText(RegValueId::MasterCommand, text) || text == kIdleText) return;
  WriteText(RegValueId::MasterCommand, kIdleText);
  // A CR inside the text would end the query line and start a motion line after it.
  const size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) {
    // The dropped rest is logged unless it is only the closing CRLF: "G0\r\n" logs nothing,
    // "G0\rX" logs "\rX" in printable form.
    if (end + 1 < text.size() && !(end + 2 == text.size() && text.compare(end, 2, "\r\n") == 0))
      ProtocolLine("Registry Masterkommando : text after the line end dropped : " + Printable(text.substr(end)));
    text.resize(end);
  }
  // An '@' is put in front unless the text starts with one.
  std::string line = (!text.empty() && text[0] == '@') ? text : "@" + text;
  for (char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      ProtocolLine("Registry Masterkommando refused, control character : " + Printable(line));
      return;
    }
  }
  // The limit counts the '@' but not the CR added after: 97 characters pass, 98 are refused.
  if (line.size() > kCoreLineLength) {
    ProtocolLine("Registry Masterkommando refused, too long : " + line.substr(0, kCoreLineLength) + "...");
    return;
  }
  // The CR ends the line for the controller; it is added only after every check has passed.
  line += '\r';
  TQuorvex::ControllerChannel.SendString(line.c_str());
  ProtocolLine("Registry Masterkommando : " + line);
}

}  // namespace

void PollRegistryRemoteValues() {
  // The state is read once, so all services of this call see the same state.
  const int32_t state = ZustandOp(REQUEST, 0);
  if (state == ZsIdle || state == ZsJobLoaded) {
    ServeNewParam();
    ServeKeyCode();
    ServePosMoveStart();
  } else if (state == ZsManual) {
    ServeManEndless();
    ServeKeyCode();
  }
  // Served in every state, including while moves or jobs run.
  ServeMasterCommand();
}
