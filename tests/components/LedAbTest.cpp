/*
 * Tests that the LED lamp picks its bitmap id from its on state and its colour. While off it shows
 * 1000 whatever the colour; while on it shows a colour-specific id from 1001 to 1005, and an
 * unknown colour falls back to 1001. It also checks that the bitmaps are all the same size, that
 * each centre pixel shows its colour, and that an id outside the range gives a null image.
 */
#include "components/LedAb.h"

#include <gtest/gtest.h>

TEST(LedAb, ShowsTheBitmapOfItsStateAndColour) {
  TLED_AB led;
  EXPECT_FALSE(led.LEDState());
  EXPECT_EQ(led.LEDColor(), srGreen);
  EXPECT_EQ(led.ShownBitmapId(), 1000);
  EXPECT_EQ(led.size(), led.Picture().size());  // sized to its picture
  EXPECT_FALSE(led.Picture().isNull());

  led.SetLedState(true);
  EXPECT_EQ(led.ShownBitmapId(), 1003);

  struct Case {
    TLEDColor colour;
    int litId;
  };
  const Case cases[] = {{srRed, 1004}, {srBlue, 1002}, {srYellow, 1005}, {srGreen, 1003}, {TLEDColor(7), 1001}};
  for (const Case& c : cases) {
    led.SetLedState(false);
    led.SetLedColor(c.colour);
    EXPECT_EQ(led.LEDColor(), c.colour);
    EXPECT_EQ(led.ShownBitmapId(), 1000) << "a dark lamp stays dark";
    led.SetLedState(true);
    EXPECT_EQ(led.ShownBitmapId(), c.litId);
    // Changing the colour while lit updates the shown id at once.
    led.SetLedColor(srRed);  // a lit lamp changes colour at once
    EXPECT_EQ(led.ShownBitmapId(), 1004);
    led.SetLedColor(c.colour);
  }
}

TEST(LedAb, BitmapsShowTheirColourInTheMiddle) {
  const QPoint mid(7, 7);
  const QRgb dark = TLED_AB::LedBitmap(1000).pixel(mid);
  const QRgb green = TLED_AB::LedBitmap(1003).pixel(mid);
  const QRgb red = TLED_AB::LedBitmap(1004).pixel(mid);
  const QRgb blue = TLED_AB::LedBitmap(1002).pixel(mid);
  const QRgb yellow = TLED_AB::LedBitmap(1005).pixel(mid);
  // Each colour's own channel must be more than twice the other channels; yellow needs both red
  // and green above twice its blue.
  EXPECT_GT(qGreen(green), 2 * std::max(qRed(green), qBlue(green)));
  EXPECT_GT(qRed(red), 2 * std::max(qGreen(red), qBlue(red)));
  EXPECT_GT(qBlue(blue), 2 * std::max(qRed(blue), qGreen(blue)));
  EXPECT_GT(std::min(qRed(yellow), qGreen(yellow)), 2 * qBlue(yellow));
  EXPECT_LT(qGray(dark), qGray(green));
  EXPECT_TRUE(TLED_AB::LedBitmap(999).isNull());
  for (int id = 1000; id <= 1005; ++id) EXPECT_EQ(TLED_AB::LedBitmap(id).size(), TLED_AB::LedBitmap(1000).size());
}
