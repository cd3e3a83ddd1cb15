/*
 * Provides the shared fixture for the core engine tests: a stub link that marks itself started on
 * its first InitReal, a process-wide list that captures protocol lines, and a fixture that drives
 * the in-process channel. SetUp fixes the manual clock, gives the core a fresh temporary folder
 * and attaches the capture sink and the stub link. Send writes text, advances the clock by 1 ms,
 * runs one core cycle and drains the replies; Cycles repeats that clock step and cycle.
 */
#include "tests/core/engine/CoreTestSupport.h"

#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/SignalMap.h"
#include "platform/Clock.h"
#include "tests/support/TestEnv.h"

void StubLink::InitReal() {
  // Repeated calls return early, so the connection state and the port configuration are pushed
  // only once.
  if (started) return;
  started = true;
  SetCoreConnectionState(10);
  PushPortConfig(true);
}

std::vector<std::string>& CoreProtocolLines() {
  // A function-local static, so the list lives for the whole test process and collects lines
  // across fixtures.
  static std::vector<std::string> lines;
  return lines;
}

namespace {
void CaptureProtocol(const char* text) { CoreProtocolLines().emplace_back(text); }
}  // namespace

void CoreEngineTest::SetUp() {
  qvclock::UseManualClock(5000);
  folder = qvtest::MakeTempDir("core");
  SetCoreFolder(folder);
  SetCoreProtocolSink(&CaptureProtocol);
  SetCoreLink(&link);
}

void CoreEngineTest::TearDown() {
  // Closing runs before the link and sink are detached, so whatever the core does on close still
  // reaches both.
  Close();
  SetCoreLink(nullptr);
  SetCoreProtocolSink(nullptr);
}

void CoreEngineTest::Open() {
  vk_comm_open();
  opened = true;
}

void CoreEngineTest::Close() {
  // The flag makes a second close harmless, so TearDown after an explicit Close does nothing more.
  if (opened) vk_comm_close();
  opened = false;
}

std::string CoreEngineTest::Replies() {
  std::string out;
  while (vk_comm_avail()) out += vk_comm_getc();
  return out;
}

std::string CoreEngineTest::Send(const std::string& text) {
  vk_comm_puts(text.c_str());
  qvclock::AdvanceManualClock(1);
  CoreCycle(1);
  return Replies();
}

void CoreEngineTest::Cycles(int count, uint32_t stepMs) {
  for (int i = 0; i < count; ++i) {
    qvclock::AdvanceManualClock(stepMs);
    CoreCycle(1);
  }
}

std::string CoreEngineTest::SystemFileText(const std::vector<std::string>& lines) {
  // Lines are joined with CR LF, then whole comment lines are added until the text is at least
  // 2000 bytes long.
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  while (text.size() < 2000) text += "* padding of a hand-written system file\r\n";
  return text;
}

// The file name is appended directly, so folder must end in a separator.
std::string CoreEngineTest::CoreLogText() const { return qvtest::ReadFile(folder + "WVELKOR.DEB"); }
