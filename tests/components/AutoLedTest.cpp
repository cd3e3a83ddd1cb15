/*
 * Exercises the LED lamp widget: its two prebuilt pictures (true colour at index 0, false colour
 * at index 1) and its blinking, which runs on a manual program clock instead of real time.
 * Blinking goes through a clock timer that exists only while the lamp is lit and blinking. Pass
 * advances the clock and polls that timer, so a flip happens exactly when the elapsed time reaches
 * the interval. SetUp starts the manual clock at 5000 for each test and TearDown brings the real
 * clock back.
 */
#include "components/AutoLed.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace {
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kSilver = qRgb(192, 192, 192);

// Reads the centre pixel of the rendered lamp; alpha is forced opaque so that only the colour is
// compared.
QRgb Shown(TAutoLed& led) { return led.grab().toImage().pixel(11, 11) | 0xFF000000u; }

// Moves the program clock on and lets the blink timer look at it.
void Pass(TAutoLed& led, uint32_t ms) {
  qvclock::AdvanceManualClock(ms);
  // A steady or unlit lamp has no timer, hence the null check.
  if (led.LedTimer()) led.LedTimer()->Poll();
}

class Lamp : public ::testing::Test {
 protected:
  void SetUp() override { qvclock::UseManualClock(5000); }
  void TearDown() override { qvclock::UseRealClock(); }
};
}  // namespace

TEST_F(Lamp, PictureRecoloursOnlyTheLitFace) {
  TAutoLed led;
  EXPECT_EQ(led.size(), QSize(22, 22));
  const QImage lamp = TAutoLed::LampPicture();
  int lime = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 22; ++x) lime += (lamp.pixel(x, y) | 0xFF000000u) == kLime;
  EXPECT_GT(lime, 100);
  // Picture 0 keeps lime, so it equals the base picture. Picture 1 replaces every lime pixel with
  // silver and nothing else, so its count of changed pixels equals the count of lime ones.
  for (int entry = 0; entry < 2; ++entry) {
    const QImage& p = led.LedBitmap(entry);
    ASSERT_EQ(p.size(), QSize(22, 22));
    EXPECT_EQ(p.pixel(11, 11) | 0xFF000000u, entry == 0 ? kLime : kSilver);
    int changed = 0;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 22; ++x) {
        if (p.pixel(x, y) == lamp.pixel(x, y)) continue;
        ++changed;
        EXPECT_EQ(lamp.pixel(x, y) | 0xFF000000u, kLime) << "only the face changes: " << x << "," << y;
      }
    EXPECT_EQ(changed, entry == 0 ? 0 : lime) << "lime stays lime; silver covers the whole face";
  }
  // Frame and highlight stay as they are.
  EXPECT_EQ(lamp.pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));
  EXPECT_EQ(lamp.pixel(21, 21) | 0xFF000000u, qRgb(0, 128, 0));
  EXPECT_EQ(lamp.pixel(7, 7) | 0xFF000000u, qRgb(255, 255, 255));
}

TEST_F(Lamp, BlinksEveryIntervalStartingWithTheTrueColour) {
  TAutoLed led;
  EXPECT_FALSE(led.Value());
  EXPECT_TRUE(led.Blink());
  EXPECT_EQ(led.Interval(), 1000);
  EXPECT_EQ(Shown(led), kSilver);
  EXPECT_EQ(led.LedTimer(), nullptr);

  QObject* sender = nullptr;
  int ticks = 0;
  led.OnTimer = [&](QObject* s) {
    sender = s;
    ++ticks;
  };
  led.ChangeValue(true);
  EXPECT_EQ(Shown(led), kLime);
  ASSERT_NE(led.LedTimer(), nullptr);
  // 999 ms is one short of the default 1000 ms interval; the next millisecond flips the lamp to
  // silver and calls OnTimer once.
  Pass(led, 999);
  EXPECT_EQ(Shown(led), kLime);
  Pass(led, 1);
  EXPECT_EQ(Shown(led), kSilver);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(sender, led.LedTimer()) << "the timer is the sender, not the lamp";
  Pass(led, 1000);
  EXPECT_EQ(Shown(led), kLime);

  led.ChangeValue(false);
  EXPECT_EQ(led.LedTimer(), nullptr);
  EXPECT_EQ(Shown(led), kSilver);
}

TEST_F(Lamp, SteadyUntilBlinkIsSwitchedOn) {
  TAutoLed led;
  led.ChangeBlink(false);
  led.ChangeValue(true);
  EXPECT_EQ(led.LedTimer(), nullptr);
  EXPECT_EQ(Shown(led), kLime);
  led.ChangeBlink(true);
  ASSERT_NE(led.LedTimer(), nullptr);
  Pass(led, 1000);
  EXPECT_EQ(Shown(led), kSilver);
  led.ChangeBlink(false);  // back to steady: the true colour
  EXPECT_EQ(led.LedTimer(), nullptr);
  EXPECT_EQ(Shown(led), kLime);
}

TEST_F(Lamp, WritingTheSameValueDoesNotRestartTheBlinking) {
  TAutoLed led;
  led.ChangeValue(true);
  TClockTimer* timer = led.LedTimer();
  Pass(led, 600);
  // Writing the same value keeps the timer and its elapsed 600 ms, so the flip still comes 400 ms
  // later, at 1000 ms in all.
  led.ChangeValue(true);
  EXPECT_EQ(led.LedTimer(), timer);
  Pass(led, 400);
  EXPECT_EQ(Shown(led), kSilver);
}

TEST_F(Lamp, IntervalTakesEffectAtOnce) {
  TAutoLed led;
  led.ChangeValue(true);
  Pass(led, 500);
  // After 500 ms the new 200 ms interval counts from the moment it is set: the flip comes 200 ms
  // later, at 700 ms in all.
  led.SetInterval(200);
  Pass(led, 199);
  EXPECT_EQ(Shown(led), kLime);
  Pass(led, 1);
  EXPECT_EQ(Shown(led), kSilver);
  Pass(led, 200);
  EXPECT_EQ(Shown(led), kLime);
}

TEST_F(Lamp, ANewColourRebuildsBothPicturesAndRestartsTheBlinking) {
  TAutoLed led;
  const qint64 keys[2] = {led.LedBitmap(0).cacheKey(), led.LedBitmap(1).cacheKey()};
  // Writing the colour already in use keeps both cached pictures, as their unchanged cache keys
  // show.
  led.SetTrueColor(QColor(0, 255, 0));  // the colour it has
  EXPECT_EQ(led.LedBitmap(0).cacheKey(), keys[0]);
  EXPECT_EQ(led.LedBitmap(1).cacheKey(), keys[1]);

  led.ChangeValue(true);
  Pass(led, 1000);
  EXPECT_EQ(Shown(led), kSilver);
  // A new true colour rebuilds both pictures and shows the true colour again for a full interval,
  // although the lamp was silver at that moment.
  led.SetTrueColor(QColor(255, 0, 0));
  EXPECT_NE(led.LedBitmap(0).cacheKey(), keys[0]);
  EXPECT_NE(led.LedBitmap(1).cacheKey(), keys[1]);
  EXPECT_EQ(Shown(led), qRgb(255, 0, 0)) << "blinking starts again with the true colour";
  Pass(led, 999);
  EXPECT_EQ(Shown(led), qRgb(255, 0, 0));
  Pass(led, 1);
  EXPECT_EQ(Shown(led), kSilver);
  // The new false colour is checked in picture 1 only.
  led.SetFalseColor(QColor(0, 0, 128));
  EXPECT_EQ(led.LedBitmap(1).pixel(11, 11) | 0xFF000000u, qRgb(0, 0, 128));
}
