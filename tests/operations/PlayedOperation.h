#pragma once
#include <algorithm>
#include <deque>
#include <functional>

#include "app/StateDispatcher.h"
#include "settings/RegistryValues.h"
#include "tests/operations/PlayedController.h"
#include "tests/support/StateStackReset.h"

// A machine operation run by the dispatcher against the played controller, ten milliseconds
// a beat. Every line is answered with a CR unless the table or a script says otherwise; the
// error boxes and the operations' modal boxes are answered at once.
class PlayedOperation : public PlayedController {
 protected:
  void SetUp() override {
    PlayedController::SetUp();
    qvtest::BackToIdle();
    ControllerOffline = 0;
    otherwise = "\r";
    answers["@X\r"] = "@X00\r";
    answers["@M\r"] = "@M02\r";
    for (const char* axis : {"X", "Y", "Z", "U"}) answers[std::string("@P") + axis + "\r"] = std::string("@P") + axis + "0\r";
    SetModalAnswerer([this](QDialog* d) {
      if (d == Meldung) {
        errors.push_back(RegInt(RegValueId::ErrorNo));
      } else if (onBox) {
        onBox(d);
      }
      return static_cast<int>(QDialog::Accepted);
    });
  }
  void TearDown() override { SetModalAnswerer(nullptr); }

  // One heartbeat: the state machine's step, then the controller's answers and the receive
  // side; the main window's timers show what waits.
  void Beat() {
    Tick += 10;
    // The sequencer's passes would run the in-process core, which is the test's to play.
    if (CurrentZustand == ZsCommand)
      COMMANDSENDEN();
    else
      ZustandDispatch();
    if (showBoxes) showBoxes();
    Exchange();
  }
  // The controller answers what was sent, and the receive side takes the answers in.
  void Exchange() {
    std::string line;
    auto take = [&](uint8_t b) {
      line += static_cast<char>(b);
      if (b != '\r') return;
      sent.push_back(line);
      std::string reply = otherwise;
      if (auto s = script.find(line); s != script.end() && !s->second.empty()) {
        reply = s->second.front();
        s->second.pop_front();
      } else if (auto a = answers.find(line); a != answers.end()) {
        reply = a->second;
      } else if (replyFor) {
        reply = replyFor(line);
      }
      for (char c : reply) PutReplyByte(static_cast<uint8_t>(c));
      line.clear();
    };
    while (QueryBytesWaiting()) take(ReadQueryByte());
    while (HostBytesWaiting()) take(ReadHostByte());
    ReceivePump();
  }
  // Beats while the state is on the stack (or until done holds), at most beats times.
  bool RunWhile(int32_t state, int beats = 3000) {
    for (int i = 0; i < beats; ++i) {
      if (!OnStack(state)) return true;
      Beat();
    }
    return !OnStack(state);
  }
  bool RunUntil(const std::function<bool()>& done, int beats = 3000) {
    for (int i = 0; i < beats && !done(); ++i) Beat();
    return done();
  }
  static bool OnStack(int32_t state) { return qvtest::StateOnStack(state); }
  // The lines sent, without the error display's lamp lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const std::string& l : sent)
      if (l.rfind("@Q203,", 0) != 0) out.push_back(l);
    return out;
  }
  bool WasSent(const std::string& line) const {
    const auto l = Lines();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
  // Position of the line among the lines sent (-1: never sent).
  int IndexOf(const std::string& line, int from = 0) const {
    const auto l = Lines();
    for (size_t i = static_cast<size_t>(from); i < l.size(); ++i)
      if (l[i] == line) return static_cast<int>(i);
    return -1;
  }

  std::map<std::string, std::deque<std::string>> script;
  std::vector<int32_t> errors;
  std::function<void(QDialog*)> onBox;
  std::function<void()> showBoxes;
  // The answer to a line that neither the script nor the table holds (otherwise when unset).
  std::function<std::string(const std::string&)> replyFor;
};
