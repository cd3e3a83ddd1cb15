/*
 * Tests the Linux joystick source by writing js_event records into device files in a scratch
 * folder. It covers axis values mapped onto 0 to 65535, button bits, reopening after a short read,
 * and replacing the current source.
 */
#include "platform/Joystick.h"

#include <gtest/gtest.h>
#include <linux/joystick.h>

#include <cstdio>
#include <string>

#include "tests/support/TestEnv.h"

namespace {
// Appends driver events to a stand-in device file, as the kernel would deliver them.
void Append(const std::string& path, std::initializer_list<js_event> events) {
  // Appending keeps the earlier records, so the file grows like the event stream a device
  // delivers.
  FILE* f = std::fopen(path.c_str(), "ab");
  ASSERT_NE(f, nullptr);
  for (const js_event& e : events) std::fwrite(&e, sizeof e, 1, f);
  std::fclose(f);
}
js_event Axis(uint8_t n, int16_t v, bool init = false) {
  // Field order follows js_event: time, value, type, number. The init flag marks the state sent
  // when a device opens.
  return js_event{0, v, static_cast<uint8_t>(JS_EVENT_AXIS | (init ? JS_EVENT_INIT : 0)), n};
}
js_event Button(uint8_t n, int16_t v, bool init = false) {
  return js_event{0, v, static_cast<uint8_t>(JS_EVENT_BUTTON | (init ? JS_EVENT_INIT : 0)), n};
}
}  // namespace

TEST(Joystick, MapsTheRawRangeOntoTheWindowsRange) {
  // Both -32767 and -32768 map to 0, the centre 0 maps to 32768 and 32767 maps to 65535, with the
  // halfway values at 16383 and 49151.
  const struct { int32_t raw; uint32_t pos; } cases[] = {
      {-32767, 0}, {-32768, 0}, {0, 32768}, {32767, 65535}, {-16384, 16383}, {16383, 49151},
  };
  for (const auto& c : cases) EXPECT_EQ(joy::MapAxis(c.raw), c.pos) << c.raw;
}

TEST(Joystick, ReadsTheStateFromTheDeviceEvents) {
  const std::string dir = qvtest::MakeTempDir("input");
  const std::string js1 = dir + "js1";
  // Only js1 exists, so index 0 has no device. Button 2 pressed sets bit 2, giving 0x4.
  Append(js1, {Axis(0, 0, true), Axis(1, 0, true), Button(0, 0, true), Button(2, 1, true)});
  joy::LinuxSource src(dir);

  EXPECT_EQ(src.NumDevs(), 1u);
  joy::Caps caps;
  EXPECT_FALSE(src.GetDevCaps(0, caps));  // js0 is missing
  ASSERT_TRUE(src.GetDevCaps(1, caps));
  EXPECT_EQ(caps.xMin, 0u);
  EXPECT_EQ(caps.xMax, 65535u);
  EXPECT_EQ(caps.yMax, 65535u);

  joy::Position pos;
  ASSERT_TRUE(src.GetPos(1, pos));
  EXPECT_EQ(pos.x, 32768u);
  EXPECT_EQ(pos.y, 32768u);
  EXPECT_EQ(pos.buttons, 0x4u);

  // Later events: all pending ones are taken, the last value of an axis wins.
  Append(js1, {Axis(0, 32767), Axis(1, -100), Axis(1, -32767), Button(0, 1), Button(2, 0), Axis(5, 123)});
  // Axis 1 ends at -32767, hence 0. Button 0 down and button 2 up leave 0x1. Axis 5 leaves x and y
  // alone.
  ASSERT_TRUE(src.GetPos(1, pos));
  EXPECT_EQ(pos.x, 65535u);
  EXPECT_EQ(pos.y, 0u);
  EXPECT_EQ(pos.buttons, 0x1u);

  // Nothing new: the state stays.
  ASSERT_TRUE(src.GetPos(1, pos));
  EXPECT_EQ(pos.x, 65535u);
  EXPECT_FALSE(src.GetPos(0, pos));
  EXPECT_FALSE(src.GetPos(joy::LinuxSource::kMaxDevices, pos));
}

TEST(Joystick, ATornRecordClosesTheDeviceAndALaterCallOpensItAgain) {
  const std::string dir = qvtest::MakeTempDir("input");
  const std::string js0 = dir + "js0";
  Append(js0, {Axis(0, 32767, true)});
  joy::LinuxSource src(dir);
  joy::Position pos;
  ASSERT_TRUE(src.GetPos(0, pos));
  EXPECT_EQ(pos.x, 65535u);
  {
    FILE* f = std::fopen(js0.c_str(), "ab");
    std::fputc(1, f);  // three bytes short of a record
    std::fclose(f);
  }
  // The partial record makes the read fail and closes the device.
  EXPECT_FALSE(src.GetPos(0, pos));
  // The file is emptied so that the reopened device starts with a whole record.
  qvtest::WriteFile(js0, "");  // the device comes back
  Append(js0, {Axis(0, -32767, true)});
  ASSERT_TRUE(src.GetPos(0, pos));
  EXPECT_EQ(pos.x, 0u);
}

TEST(Joystick, CurrentSourceCanBeReplaced) {
  struct Stub : joy::Source {
    unsigned NumDevs() override { return 7; }
    bool GetDevCaps(unsigned, joy::Caps&) override { return false; }
    bool GetPos(unsigned, joy::Position&) override { return false; }
  } stub;
  joy::UseSource(&stub);
  EXPECT_EQ(joy::CurrentSource().NumDevs(), 7u);
  // Passing null goes back to the default source.
  joy::UseSource(nullptr);
  EXPECT_NE(&joy::CurrentSource(), static_cast<joy::Source*>(&stub));
}
