/*
 * Tests the firmware image reader: how each chunk is cut into frames with their sums, the check
 * that rejects a missing or altered file, an image that ends inside a chunk, and the update keys
 * read from a settings file. Each test works in a fresh temporary folder that is set as the image
 * folder and cleared again in TearDown.
 */
#include "core/engine/FirmwareImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/FirmwareImages.h"
#include "tests/support/TestEnv.h"

namespace {

class FirmwareImages : public testing::Test {
 protected:
  void SetUp() override {
    folder = qvtest::MakeTempDir("images");
    SetFirmwareImageFolder(folder);
  }
  void TearDown() override { SetFirmwareImageFolder(""); }
  // Every frame of an opened image.
  static std::vector<std::vector<uint8_t>> Frames(FirmwareImageKind kind) {
    std::vector<std::vector<uint8_t>> out;
    uint8_t f[kImageFrameSize];
    while (NextImageFrame(kind, f) == kImageFrameSize && out.size() < 1000) out.emplace_back(f, f + kImageFrameSize);
    return out;
  }
  static uint32_t Sum(const std::vector<uint8_t>& f) {
    uint32_t s = 0;
    // Adds every byte except the last four, which hold the carried sum.
    for (int i = 0; i < kImageFrameSize - 4; ++i) s += f[static_cast<size_t>(i)];
    return s;
  }
  static uint32_t Carried(const std::vector<uint8_t>& f) {
    // Reads bytes 514 to 517 as a big-endian 32-bit value.
    return static_cast<uint32_t>(f[514]) << 24 | static_cast<uint32_t>(f[515]) << 16 |
           static_cast<uint32_t>(f[516]) << 8 | f[517];
  }
  std::string folder;
};

TEST_F(FirmwareImages, EachChunkGoesAsFiveFramesOfItsKind) {
  qvtest::WriteUpdateFiles(folder);
  struct Case {
    FirmwareImageKind kind;
    const char* file;
    size_t frames;
    uint8_t end0, end1;
  };
  for (const Case& c : {Case{FirmwareImageKind::Firmware, "STUSBFW.BIN", 85, 0xA0, 0xA3},
                        Case{FirmwareImageKind::BootLoader, "STUSBBO.BIN", 45, 0xB3, 0xB0}}) {
    SCOPED_TRACE(c.file);
    const std::string image = qvtest::ReadFile(folder + c.file);
    ASSERT_TRUE(CheckImage(c.kind));
    ASSERT_TRUE(OpenImage(c.kind));
    const auto frames = Frames(c.kind);
    // 85 frames are 17 chunks and 45 frames are 9 chunks, at five frames each.
    ASSERT_EQ(frames.size(), c.frames);
    for (size_t i = 0; i < frames.size(); ++i) {
      const std::vector<uint8_t>& f = frames[i];
      // Chunks start at byte 128 and lie 2058 bytes apart, which is 10 header bytes plus four
      // 512-byte frames; frame 7 belongs to chunk 1, which starts at 128 + 2058.
      const size_t chunk = 128 + (i / 5) * 2058;
      switch (i % 5) {
        case 0:
          // A header frame carries the chunk's first 10 bytes after the A0 A1 marker and is filled
          // with 0xFF up to byte 514.
          EXPECT_EQ(f[0], 0xA0);
          EXPECT_EQ(f[1], 0xA1);
          EXPECT_EQ(std::memcmp(f.data() + 2, image.data() + chunk, 10), 0);
          for (size_t k = 12; k < 514; ++k) ASSERT_EQ(f[k], 0xFF) << k;
          EXPECT_EQ(Carried(f), Sum(f));
          break;
        case 4:
          // The chunk end: the last 512 bytes as a data frame, whose two leading bytes change
          // after its sum was taken.
          EXPECT_EQ(f[0], c.end0);
          EXPECT_EQ(f[1], c.end1);
          EXPECT_EQ(std::memcmp(f.data() + 2, image.data() + chunk + 10 + 3 * 512, 512), 0);
          // The carried sum was taken with A0 A2 in front, so the expected value swaps the two end
          // bytes for those.
          EXPECT_EQ(Carried(f), Sum(f) - c.end0 - c.end1 + 0xA0 + 0xA2);
          break;
        default:
          EXPECT_EQ(f[0], 0xA0);
          EXPECT_EQ(f[1], 0xA2);
          // Frames 1 to 3 read from 10 + (i % 5 - 1) * 512 into the chunk, so frame 2 starts at
          // offset 522.
          EXPECT_EQ(std::memcmp(f.data() + 2, image.data() + chunk + 10 + (i % 5 - 1) * 512, 512), 0);
          EXPECT_EQ(Carried(f), Sum(f));
      }
    }
  }
}

TEST_F(FirmwareImages, ADamagedOrMissingImageFailsItsCheck) {
  // While the folder is still empty, both the check and the open fail.
  EXPECT_FALSE(CheckImage(FirmwareImageKind::Firmware));
  EXPECT_FALSE(OpenImage(FirmwareImageKind::Firmware));
  std::string image = qvtest::SyntheticImage(2, 5);
  qvtest::WriteFile(folder + "STUSBFW.BIN", image);
  EXPECT_TRUE(CheckImage(FirmwareImageKind::Firmware));
  // Changing the single byte at 700, inside the first chunk, makes the check fail.
  image[700] = static_cast<char>(image[700] + 1);
  qvtest::WriteFile(folder + "STUSBFW.BIN", image);
  EXPECT_FALSE(CheckImage(FirmwareImageKind::Firmware));
  qvtest::WriteFile(folder + "STUSBFW.BIN", "\x00\x00");
  EXPECT_FALSE(CheckImage(FirmwareImageKind::Firmware));
}

TEST_F(FirmwareImages, AnImageEndingInPartOfAChunkSendsOnlyItsWholeChunks) {
  std::string image = qvtest::SyntheticImage(2, 5);
  // 10 frames are the two whole chunks; the 2057 inserted bytes, one short of a chunk, produce no
  // frame.
  image.insert(image.size() - 4, 2057, '\x01');  // the trailer no longer matches: frames only
  qvtest::WriteFile(folder + "STUSBBO.BIN", image);
  ASSERT_TRUE(OpenImage(FirmwareImageKind::BootLoader));
  EXPECT_EQ(Frames(FirmwareImageKind::BootLoader).size(), 10u);
}

TEST_F(FirmwareImages, TheUpdateKeysComeFromTheSettingsBesideTheImages) {
  struct Case {
    const char* text;
    bool loaded;
    uint8_t guard0, guard3, acknowledgement;
  };
  // Values may be hex or decimal, with or without spaces around '=' and in any order. 16909060 is
  // 0x01020304, so guard[0] holds the most significant byte. A missing ACK, a GUARD wider than 32
  // bits, or a non-numeric GUARD makes the load fail.
  const Case cases[] = {
      {"GUARD=0x51A7C0DE\r\nACK=0x5A\r\n", true, 0x51, 0xDE, 0x5A},
      {"ACK = 7\nGUARD = 16909060\n", true, 0x01, 0x04, 7},
      {"GUARD=0x51A7C0DE\r\n", false, 0, 0, 0},
      {"GUARD=0x1FFFFFFFF\r\nACK=1\r\n", false, 0, 0, 0},
      {"GUARD=zz\r\nACK=0x100\r\n", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qvtest::WriteFile(folder + "STUSB.SET", c.text);
    FirmwareUpdateKeys keys;
    EXPECT_EQ(LoadFirmwareUpdateKeys(keys), c.loaded);
    if (!c.loaded) continue;
    EXPECT_EQ(keys.guard[0], c.guard0);
    EXPECT_EQ(keys.guard[3], c.guard3);
    EXPECT_EQ(keys.acknowledgement, c.acknowledgement);
  }
  ::unlink((folder + "STUSB.SET").c_str());
  FirmwareUpdateKeys keys;
  EXPECT_FALSE(LoadFirmwareUpdateKeys(keys));
}

}  // namespace
