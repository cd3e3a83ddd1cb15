/*
 * Tests how the camera backend is chosen through an environment variable, the length cap on device
 * names, and the frames and brightness control of the test-pattern camera.
 */
#include "platform/CaptureSource.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/PatternCamera.h"

TEST(CaptureSource, EnvironmentForcesTheBackend) {
  const std::pair<const char*, cam::SourceChoice> cases[] = {{"pattern", cam::SourceChoice::Pattern},
                                                             {"v4l2", cam::SourceChoice::V4l2},
                                                             {"none", cam::SourceChoice::None},
                                                             {"other", cam::SourceChoice::Automatic}};
  // Any value that is not recognised falls back to automatic choice.
  for (auto [value, choice] : cases) {
    setenv("QUORVEX_CAMERA", value, 1);
    EXPECT_EQ(cam::SourceChoiceFromEnvironment(), choice) << value;
  }
  setenv("QUORVEX_CAMERA", "none", 1);
  EXPECT_TRUE(cam::SelectSource().DeviceNames().empty());
  setenv("QUORVEX_CAMERA", "pattern", 1);
  EXPECT_EQ(cam::SelectSource().DeviceNames(), std::vector<std::string>{"Test pattern"});
  // The variable is unset so that later tests pick their backend without the override.
  unsetenv("QUORVEX_CAMERA");
}

TEST(CaptureSource, NamesAreCutTo255BytesAtACharacterBoundary) {
  EXPECT_EQ(cam::CutDeviceName(std::string(300, 'a')).size(), 255u);
  const std::string umlauts = std::string(254, 'a') + "\xC3\xA4";  // 256 bytes, ä across the cut
  // The two-byte character occupies bytes 255 and 256, so a 255-byte cut would split it. The whole
  // character is dropped, leaving 254 bytes.
  EXPECT_EQ(cam::CutDeviceName(umlauts), std::string(254, 'a'));
  EXPECT_EQ(cam::CutDeviceName("Cam"), "Cam");
}

TEST(PatternCamera, MovingBarsWithACounterAndWorkingBrightness) {
  cam::PatternSource source;
  auto dev = source.Open("Test pattern");
  ASSERT_TRUE(dev);
  // Device names match case-sensitively.
  EXPECT_FALSE(source.Open("test pattern"));
  cam::Frame a, b;
  // Frames are only delivered after Start.
  EXPECT_FALSE(dev->ReadFrame(&a));
  ASSERT_TRUE(dev->Start());
  ASSERT_TRUE(dev->ReadFrame(&a));
  ASSERT_TRUE(dev->ReadFrame(&b));
  ASSERT_EQ(a.data.size(), size_t{640} * 480 * 3);
  EXPECT_EQ(b.number, a.number + 1);
  EXPECT_NE(a.data, b.data);  // the bars move
  // Byte offset of the pixel at row 240, column 320 of a frame that is 640 pixels wide with 3
  // bytes per pixel.
  const size_t mid = (240 * 640 + 320) * 3;
  // An out-of-range brightness is refused. A brightness of 0 then darkens the centre pixel
  // compared with the earlier frame.
  EXPECT_FALSE(dev->Set(cam::Control::Brightness, 999, true));
  ASSERT_TRUE(dev->Set(cam::Control::Brightness, 0, true));
  ASSERT_TRUE(dev->ReadFrame(&b));
  EXPECT_LT(int{b.data[mid]} + b.data[mid + 1] + b.data[mid + 2], int{a.data[mid]} + a.data[mid + 1] + a.data[mid + 2]);
}
