/*
 * Runs the firmware update state machine end to end against the simulated controller on a
 * pseudo-terminal, with the link timer ticked by hand, and then checks the frames the simulator
 * received and the protocol lines the update logged. The fixture sets the controller's current and
 * updated firmware numbers and fills a temporary image folder with update files; single tests may
 * overwrite one of them before starting. Start opens the link and clears the journal and the
 * logged lines, so counts see only update traffic. RunUpdate raises the pending flag and ticks
 * until it falls, recording the longest tick and when states 3000 and 3002 first appear.
 */
#include "core/engine/FirmwareUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/engine/FirmwareImage.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkTimer.h"
#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "tests/sim/LinkedCore.h"
#include "tests/support/FirmwareImages.h"
#include "tests/support/TestEnv.h"

namespace {

// An ST-kind controller on a pseudo-terminal, its link ticked by hand while it takes the
// synthetic images.
class FirmwareUpdateRun : public LinkedCoreTest {
 protected:
  // The base SetUp runs first so the settings it prepares exist before this fixture overrides
  // them; the folder is set before WriteUpdateFiles fills it.
  void SetUp() override {
    LinkedCoreTest::SetUp();
    serialKind = true;
    stPort = 0;
    settings.firmware = 18030000;
    settings.updatedFirmware = 18040002;
    images = qvtest::MakeTempDir("images");
    SetFirmwareImageFolder(images);
    qvtest::WriteUpdateFiles(images);
  }
  void TearDown() override {
    // Clearing the pending flag keeps an update left unfinished by a failed test from running on
    // in the next one.
    FirmwareUpdatePending = 0;
    SetFirmwareImageFolder("");
    LinkedCoreTest::TearDown();
  }
  void Start() {
    Open();
    ASSERT_TRUE(LinkIsSerialKind());
    Tick(20);
    // Clearing here, after the open, leaves frame counts and UpdateLines with only what the update
    // itself produced.
    sim->ClearJournal();
    LinkedProtocolLines().clear();
  }
  // States in which the update waits for the controller; RunUpdate settles the pseudo-terminal on
  // these so the simulator's answer is there on a later tick.
  static bool AwaitsAnswer(int32_t state) {
    return state == 12 || state == 21 || state == 1002 || state == 1006 || state == 1011 || state == 1023;
  }
  // The update from its request to its result, one tick at a time.
  int32_t RunUpdate() {
    // The result is reset to 0 so a value from an earlier run cannot pass; the loop ends when the
    // pending flag falls or after 200000 ticks.
    FirmwareUpdateResult = 0;
    FirmwareUpdatePending = 1;
    for (int i = 0; i < 200000 && FirmwareUpdatePending.load(); ++i) {
      const uint32_t before = timeGetTime();
      TickLinkTimerByHand();
      // Each test requires this to stay at most 1 in timeGetTime units, so no single tick may
      // block waiting on the line.
      longestTick = std::max(longestTick, timeGetTime() - before);
      const int32_t state = FirmwareUpdateState();
      // Only the first sighting of each state is kept; the refused-frame test requires closedAt to
      // come at least 7000 after errorPauseFrom.
      if (state == 3000 && errorPauseFrom < 0) errorPauseFrom = static_cast<int64_t>(timeGetTime());
      if (state == 3002 && closedAt < 0) closedAt = static_cast<int64_t>(timeGetTime());
      // The reopen flushes what the simulator has not read yet; on a real line the pause before
      // it is almost eight seconds of real time, here it passes in a few ticks.
      if (AwaitsAnswer(state) || state == 3004) pty->Settle();
    }
    // Lines logged during the last tick are flushed so the checks below see them.
    FlushLinkProtocolLines();
    EXPECT_EQ(FirmwareUpdatePending.load(), 0);
    EXPECT_EQ(FirmwareUpdateState(), 0);
    return FirmwareUpdateResult.load();
  }
  // Keeps lines naming the update, the version reads tagged _12, _21 and Bo_1006, and lines
  // starting with "Last Message" (rfind at 0 is a prefix test).
  std::vector<std::string> UpdateLines() {
    std::vector<std::string> out;
    for (const std::string& l : LinkedProtocolLines())
      if (l.find("Update") != std::string::npos || l.find("_12") != std::string::npos ||
          l.find("_21") != std::string::npos || l.find("Bo_1006") != std::string::npos ||
          l.rfind("Last Message", 0) == 0)
        out.push_back(l);
    return out;
  }
  bool HasLine(const std::string& text) {
    const std::vector<std::string> lines = UpdateLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  // Counts frames equal to kind in the half-open range [from, to); both bounds must stay within
  // the vector.
  size_t FramesOf(const std::vector<std::string>& frames, size_t from, size_t to, const std::string& kind) {
    return static_cast<size_t>(std::count(frames.begin() + static_cast<std::ptrdiff_t>(from),
                                          frames.begin() + static_cast<std::ptrdiff_t>(to), kind));
  }

  std::string images;
  uint32_t longestTick = 0;
  int64_t errorPauseFrom = -1;
  int64_t closedAt = -1;
};

// With boot loader 104 no boot loader phase follows: 17 + 51 + 17 = 85 frames, and the second
// version read shows 4018040002 before Done 1021.
TEST_F(FirmwareUpdateRun, ABootLoaderThatIsRecentEnoughEndsAfterTheFirmware) {
  settings.bootLoader = 104;
  Start();
  EXPECT_EQ(RunUpdate(), 1);
  const std::vector<std::string> frames = sim->UpdateFrames();
  ASSERT_EQ(frames.size(), 85u);
  EXPECT_EQ(FramesOf(frames, 0, 85, "A0A1"), 17u);
  EXPECT_EQ(FramesOf(frames, 0, 85, "A0A2"), 51u);
  EXPECT_EQ(FramesOf(frames, 0, 85, "A0A3"), 17u);
  const std::vector<std::string> expected = {
      "Init Update",       "ccversion_12 : 4018030000", "SN_21 : 10001",       "Update Try Close 3002",
      "Update Closed 3002", "Update Try Open 3004",     "Update Opened 3004",  "Version Bo_1006 : 104",
      "Update Last Message 1010", "Update Try Close 3002", "Update Closed 3002", "Update Try Open 3004",
      "Update Opened 3004", "ccversion_12 : 4018040002", "Update Done 1021"};
  EXPECT_EQ(UpdateLines(), expected);
  EXPECT_LE(longestTick, 1u) << "a tick waited";
}

// With boot loader 103, 45 further frames follow the 85 firmware frames (indices 85 to 130), and
// the run ends with Done 1031 rather than 1021.
TEST_F(FirmwareUpdateRun, AnOlderBootLoaderIsUpdatedAfterTheFirmware) {
  settings.bootLoader = 103;
  Start();
  EXPECT_EQ(RunUpdate(), 1);
  const std::vector<std::string> frames = sim->UpdateFrames();
  ASSERT_EQ(frames.size(), 85u + 45u);
  EXPECT_EQ(FramesOf(frames, 85, 130, "A0A1"), 9u);
  EXPECT_EQ(FramesOf(frames, 85, 130, "B3B0"), 9u);
  EXPECT_TRUE(HasLine("Update Bo Required 1021"));
  EXPECT_TRUE(HasLine("Last Message 1022"));
  EXPECT_EQ(UpdateLines().back(), "Update Done 1031");
  EXPECT_EQ(ccversion_12, 4018040002u);
  EXPECT_EQ(SN_21, 10001u);
  EXPECT_LE(longestTick, 1u) << "a tick waited";
}

// The simulator refuses frame 3, so four frames reach it in all; the run yields 2 and closes and
// reopens the line only after a pause of at least 7000.
TEST_F(FirmwareUpdateRun, ARefusedFramePausesReopensAndFails) {
  Start();
  sim->RefuseUpdateFrame(3);
  EXPECT_EQ(RunUpdate(), 2);
  const std::vector<std::string> lines = UpdateLines();
  EXPECT_EQ(sim->UpdateFrames().size(), 4u) << ::testing::PrintToString(lines);
  const auto refused = std::find(lines.begin(), lines.end(), "Update Error State 1011_2");
  ASSERT_NE(refused, lines.end());
  EXPECT_EQ(std::vector<std::string>(refused, lines.end()),
            (std::vector<std::string>{"Update Error State 1011_2", "Update Error 2000", "Update Try Close 3002",
                                      "Update Closed 3002", "Update Try Open 3004", "Update Opened 3004"}));
  EXPECT_GE(closedAt - errorPauseFrom, 7000);
  EXPECT_LE(longestTick, 1u) << "a tick waited";
}

// Each case must fail with result 2 before any byte reaches the controller, hence an empty journal
// and Error State 1000 as the second update line.
TEST_F(FirmwareUpdateRun, NothingIsSentWithoutASoundFirmwareImageOrItsKeys) {
  struct Case {
    const char* name;
    std::string firmware;
    std::string keys;
  };
  std::string damaged = qvtest::SyntheticImage(17, 3);
  // Flipping one bit deep in an otherwise sound image is enough to reject it.
  damaged[5000] = static_cast<char>(damaged[5000] ^ 0x40);
  const Case cases[] = {
      {"damaged image", damaged, "GUARD=0x51A7C0DE\r\nACK=0x5A\r\n"},
      {"no guard value", qvtest::SyntheticImage(17, 3), "ACK=0x5A\r\n"},
      {"no keys at all", qvtest::SyntheticImage(17, 3), ""},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::WriteFile(images + "STUSBFW.BIN", c.firmware);
    ::unlink((images + "STUSB.SET").c_str());
    if (!c.keys.empty()) qvtest::WriteFile(images + "STUSB.SET", c.keys);
    sim->ClearJournal();
    LinkedProtocolLines().clear();
    EXPECT_EQ(RunUpdate(), 2);
    EXPECT_EQ(sim->Journal(), std::vector<std::string>());
    EXPECT_EQ(UpdateLines()[1], "Update Error State 1000");
  }
}

// The firmware phase still sends its 85 frames; only the damaged boot loader is withheld, giving
// result 3.
TEST_F(FirmwareUpdateRun, ADamagedBootLoaderIsNotSentAndFailsTheBootLoaderPhase) {
  settings.bootLoader = 103;
  std::string damaged = qvtest::SyntheticImage(9, 11);
  damaged[300] = static_cast<char>(damaged[300] ^ 1);
  qvtest::WriteFile(images + "STUSBBO.BIN", damaged);
  Start();
  EXPECT_EQ(RunUpdate(), 3);
  EXPECT_EQ(sim->UpdateFrames().size(), 85u);
  EXPECT_TRUE(HasLine("Update Error State 1021_2"));
  EXPECT_TRUE(HasLine("Update Error 2100"));
}

// The version read is tried twice (12_1, 12_2) before Error 2000 and result 2.
TEST_F(FirmwareUpdateRun, ASilentControllerFailsTheVersionRead) {
  Start();
  sim->SetSilent(true);
  EXPECT_EQ(RunUpdate(), 2);
  const std::vector<std::string> lines = UpdateLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Update Error State 12_1");
  EXPECT_EQ(lines[2], "Update Error State 12_2");
  EXPECT_EQ(lines[3], "Update Error 2000");
}

}  // namespace
