/*
 * Provides the fixture that runs the control core with its real link against a simulated
 * controller, reached through the simulated FTDI driver or, for the ST kind, a pseudo-terminal.
 * SetUp picks the clock and installs the core folder, the system file, the protocol sink and the
 * link. Open builds the simulator and starts the channel. Tick, Send and the TickUntil helpers
 * then drive the link timer by hand. Moves are planned through PlanLinearMoveSpeed in pieces kept
 * in pending. TearDown closes first and only then clears the driver, link and sink.
 */
#include "tests/sim/LinkedCore.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/SpeedPlanning.h"
#include "core/engine/UsbLink.h"
#include "platform/Clock.h"
#include "platform/DeviceSelection.h"
#include "platform/SerialLine.h"
#include "tests/support/TestEnv.h"

// The static vector outlives each test, and nothing here clears it, so lines from earlier tests in
// the same process stay ahead of new ones.
std::vector<std::string>& LinkedProtocolLines() {
  static std::vector<std::string> lines;
  return lines;
}

namespace {
void Capture(const char* text) { LinkedProtocolLines().emplace_back(text); }
}  // namespace

void LinkedCoreTest::SetUp() {
  // The clock is chosen before anything else, so realClock must already be set when SetUp runs.
  if (realClock)
    qvclock::UseRealClock();
  else
    qvclock::UseManualClock(5000);
  folder = qvtest::MakeTempDir("core");
  SetCoreFolder(folder);
  SetDefaultSystemFile(qvtest::SourceDir() + "/resources/WVELKOR.SYS");
  SetCoreProtocolSink(&Capture);
  SetCoreLink(&ControllerLink());
}

void LinkedCoreTest::TearDown() {
  // Closing first stops the link while the driver, link and sink it was started with are still
  // installed.
  Close();
  UseFtDriver(nullptr);
  SetCoreLink(nullptr);
  SetCoreProtocolSink(nullptr);
}

void LinkedCoreTest::Open() {
  // The ST kind must be set before the simulator is built from the settings.
  if (serialKind) settings.kind = SimKind::St;
  sim = std::make_unique<SimController>(settings);
  driver = std::make_unique<SimFtDriver>(*sim);
  if (serialKind) {
    pty = std::make_unique<SimPtyServer>(*sim);
    ASSERT_TRUE(pty->Start());
    SetComPortOverride(stPort, pty->DevicePath());
  }
  // With selectDevice the simulated driver is not installed, so the core chooses its device as the
  // program does.
  if (!selectDevice) UseFtDriver(driver.get());
  vk_comm_open();
  opened = true;
  // Under the manual clock the port probe's window is a few dozen real milliseconds; a loaded
  // machine may not run the port's thread in time, and the link then takes the USB device.
  for (int retry = 0; serialKind && !LinkIsSerialKind() && retry < 5; ++retry) {
    vk_comm_close();
    vk_comm_open();
  }
}

void LinkedCoreTest::WriteSystemFile(const std::vector<std::string>& changes) {
  std::string text = qvtest::ReadFile(qvtest::SourceDir() + "/resources/WVELKOR.SYS");
  for (const std::string& c : changes) {
    // The key keeps the "="; for "DEBUG=1" it is "DEBUG=", so "DEBUG" alone cannot match a longer
    // key such as "DEBUGX=".
    const std::string key = c.substr(0, c.find('=') + 1);
    // Searching for a newline before the key only matches the key at the start of a line.
    const size_t at = text.find("\n" + key);
    ASSERT_NE(at, std::string::npos) << key;
    const size_t end = text.find('\r', at + 1);
    // The text from the key up to the next carriage return is replaced, so the line break stays in
    // place.
    text.replace(at + 1, end - at - 1, c);
  }
  qvtest::WriteFile(folder + "WVELKOR.SYS", text);
}

void LinkedCoreTest::Close() {
  if (opened) vk_comm_close();
  opened = false;
  if (pty) pty->Stop();
  // The overrides of all 64 ports are cleared, whichever one the test set.
  for (int p = 0; p < 64; ++p) SetComPortOverride(p, "");
}

void LinkedCoreTest::Tick(int count) {
  for (int i = 0; i < count; ++i) {
    TickLinkTimerByHand();
    // Each tick also lets the pseudo-terminal server handle the bytes that are waiting for it.
    if (pty) pty->Settle();
  }
}

std::string LinkedCoreTest::Replies() {
  std::string out;
  while (vk_comm_avail()) out += vk_comm_getc();
  return out;
}

std::string LinkedCoreTest::Send(const std::string& text) {
  vk_comm_puts(text.c_str());
  std::string out;
  for (int i = 0; i < 50; ++i) {
    Tick();
    out += Replies();
    // The loop stops only once something came back and both rings are empty; when nothing is
    // answered, the result is empty after fifty ticks.
    if (!out.empty() && QueryRingCount() == 0 && CommandRingCount() == 0) break;
  }
  return out;
}

void LinkedCoreTest::StartMove(int32_t x, int32_t y, int32_t z, int32_t u, int profile) {
  MoveState.profile = profile;
  pending[0] = x;
  pending[1] = y;
  pending[2] = z;
  pending[3] = u;
  // The last argument is 1 only when a move starts; PlanLinearMoveSpeed lowers pending to what is
  // still to be planned.
  PlanLinearMoveSpeed(pending[0], pending[1], pending[2], pending[3], 1);
}

bool LinkedCoreTest::ContinueMove() {
  // All four remainders at zero means the whole move has been planned.
  if (pending[0] == 0 && pending[1] == 0 && pending[2] == 0 && pending[3] == 0) return false;
  PlanLinearMoveSpeed(pending[0], pending[1], pending[2], pending[3], 0);
  return true;
}

void LinkedCoreTest::Move(int32_t x, int32_t y, int32_t z, int32_t u, int profile) {
  StartMove(x, y, z, u, profile);
  while (ContinueMove()) Tick();
  // The ramp-down is planned only after the last piece, and the move must then reach standstill.
  bremsen();
  ASSERT_TRUE(TickUntilStanding());
}

bool LinkedCoreTest::TickUntilStanding(int maxTicks) {
  for (int i = 0; i < maxTicks; ++i) {
    Tick();
    // Standing needs no motion pending, an empty simulator queue, and the ring's output index
    // caught up with its input. It also needs USBfolgenr one behind PCfolgenr modulo 1024, for
    // example 1023 and 0.
    if (MotionPending() == 0 && sim->QueuedPackets() == 0 && pAppPtr && pAppPtr->outUSB == pAppPtr->inzeiger &&
        ((USBfolgenr + 1) & 1023) == PCfolgenr)
      return true;
  }
  return false;
}

bool LinkedCoreTest::TickUntil(const std::function<bool()>& done, int maxTicks) {
  for (int i = 0; i < maxTicks; ++i) {
    if (done()) return true;
    Tick();
  }
  // A last check after the final tick counts a condition that became true on that tick.
  return done();
}

std::string LinkedCoreTest::CoreLogText() const { return qvtest::ReadFile(folder + "WVELKOR.DEB"); }

std::vector<std::string> LinkedCoreTest::Journal(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& e : sim->Journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

std::vector<std::string> LinkedCoreTest::JournalOfAtLeast(size_t count) {
  std::vector<std::string> all = sim->Journal();
  // Polls every millisecond, at most 5000 times, settling the pseudo-terminal each time; a shorter
  // journal is returned as it stands.
  for (int waited = 0; all.size() < count && waited < 5000; ++waited) {
    if (pty) pty->Settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    all = sim->Journal();
  }
  return all;
}

std::vector<std::string> LinkedCoreTest::Fields(const std::string& entry) {
  std::vector<std::string> f;
  std::istringstream in(entry);
  std::string w;
  while (in >> w) f.push_back(w);
  return f;
}
