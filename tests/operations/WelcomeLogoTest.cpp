/*
 * Tests the welcome logo: the picture size read from a bitmap header and fitted into 750 by 550,
 * the window built around the picture, and its closing by timer or by click. The tests share the
 * global tick, picture file name and window state, so each test sets what it reads.
 * ShowWelcomeLogo creates the window and records the start tick. CloseWelcomeWhenDue decides when
 * the window ends. ShowPendingWelcome runs the window modally only when a sequencer message is
 * pending.
 */
#include "operations/WelcomeLogo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStatusBar>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/SplashWindow.h"
#include "operations/CommandSequencer.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

// A bitmap header of 24 bytes (or shorter) with the low halves of width and height.
std::string Header(int width, int height, size_t length = 24) {
  // A full bitmap header is 54 bytes, with the width at offset 18 and the height at offset 22.
  // Each is written as two little-endian bytes with the upper two bytes left zero, so only values
  // from 0 to 65535 come out as given. The 24-byte default just reaches the end of the height.
  std::string h(54, '\0');
  h[0] = 'B';
  h[1] = 'M';
  h[18] = static_cast<char>(width & 0xFF);
  h[19] = static_cast<char>(width >> 8);
  h[22] = static_cast<char>(height & 0xFF);
  h[23] = static_cast<char>(height >> 8);
  return h.substr(0, length);
}

TEST(WelcomeLogo, ThePictureSizeComesFromTheHeaderScaledInto750By550) {
  // Fitting keeps the aspect ratio and never enlarges. 1600x1200 scales by 550/1200 to 733.3x550,
  // cut to 733. 800x200 scales by 750/800 to 750x187.5, cut to 187. 400x300 stays as it is. A zero
  // side, or a header one byte short of the height, shows nothing.
  struct Case {
    int width, height;
    size_t length;
    bool shown;
    int wantWidth, wantHeight;
  } cases[] = {
      {1600, 1200, 54, true, 733, 550}, {400, 300, 54, true, 400, 300}, {800, 200, 54, true, 750, 187},
      {300, 1100, 54, true, 150, 550},  {0, 300, 54, false, 0, 0},      {400, 0, 54, false, 0, 0},
      {400, 300, 23, false, 0, 0},
  };
  const std::string file = qvtest::ScratchDir() + "WINLOGO.BMP";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.length << " bytes");
    qvtest::WriteFile(file, Header(c.width, c.height, c.length));
    int32_t w = 0, h = 0;
    EXPECT_EQ(WelcomePictureSize(file, w, h), c.shown);
    if (c.shown) EXPECT_EQ(QSize(w, h), QSize(c.wantWidth, c.wantHeight));
  }
  int32_t w = 0, h = 0;
  EXPECT_FALSE(WelcomePictureSize(qvtest::ScratchDir() + "none.bmp", w, h));
}

TEST(WelcomeLogo, TheWindowFramesThePictureAndIsShownByTheTimer) {
  Tick = 40000;
  SetText(6, 17, "Controller is being checked");
  WelcomePictureFileName = qvtest::ScratchDir() + "WINLOGO.BMP";
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(QColor(30, 90, 160));
  QPainter(&picture).drawText(picture.rect(), Qt::AlignCenter, "Welcome");
  ASSERT_TRUE(picture.save(QString::fromStdString(WelcomePictureFileName), "BMP"));
  ShowWelcomeLogo();
  ASSERT_NE(WelcomeForm, nullptr);
  EXPECT_EQ(WelcomeShown, 1);
  EXPECT_EQ(WelcomeStartTick, 40000);
  // The window comes out 8 pixels wider and 46 pixels taller than the 400x300 picture.
  EXPECT_EQ(WelcomeForm->size(), QSize(408, 346));
  EXPECT_EQ(WelcomeForm->StatusBar1->currentMessage(), "Controller is being checked");

  int shown = 0;
  ModalAnswers look([&](QDialog* d) {
    ++shown;
    EXPECT_EQ(d, WelcomeForm);
    QDir().mkpath(OPERATIONS_ARTIFACT_DIR);
    d->show();
    EXPECT_TRUE(d->grab().save(QString(OPERATIONS_ARTIFACT_DIR) + "welcome.png"));
    // The check closes it from inside the modal loop, no earlier than 2000 ms after it came.
    Tick = 41999;
    // 41999 is 1999 ms after the start tick of 40000, one short of the minimum.
    EXPECT_FALSE(CloseWelcomeWhenDue());
    Tick = 42000;
    EXPECT_TRUE(CloseWelcomeWhenDue());
    return d->result();
  });
  ShowPendingWelcome();
  EXPECT_EQ(shown, 0) << "nothing pending";
  // ShowPendingWelcome runs the window only while this flag is set, and it clears the flag
  // afterwards.
  SequencerMessagePending = 1;
  ShowPendingWelcome();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(WelcomeShown, 0);
  EXPECT_EQ(WelcomeForm, nullptr);
  EXPECT_EQ(SequencerMessagePending, 0);
}

TEST(WelcomeLogo, AClickEndsTheMinimumAtOnce) {
  Tick = 10000;
  WelcomePictureFileName = qvtest::ScratchDir() + "WINLOGO.BMP";
  qvtest::WriteFile(WelcomePictureFileName, Header(400, 300, 54));
  ShowWelcomeLogo();
  Tick = 10500;
  EXPECT_FALSE(CloseWelcomeWhenDue());
  // The click lets the next check close the window 500 ms in, well before the 2000 ms minimum.
  WelcomeForm->Image1Click();
  EXPECT_TRUE(CloseWelcomeWhenDue());
  EXPECT_EQ(WelcomeShown, 0);
  // No modal loop ran here, so the test frees the window and clears the pointer itself.
  delete WelcomeForm;
  WelcomeForm = nullptr;
}

TEST(WelcomeLogo, WithoutAUsablePictureNoWindowComes) {
  for (const std::string& content : {std::string(), Header(400, 300, 20), Header(0, 0, 54)}) {
    WelcomePictureFileName = qvtest::ScratchDir() + "WINLOGO.BMP";
    if (content.empty())
      WelcomePictureFileName += ".missing";
    else
      qvtest::WriteFile(WelcomePictureFileName, content);
    // These stale values are set beforehand to show that a failed show resets the state rather
    // than leaving it.
    WelcomeShown = 1;
    WelcomeStartTick = 5;
    ShowWelcomeLogo();
    EXPECT_EQ(WelcomeShown, 0);
    EXPECT_EQ(WelcomeStartTick, 0);
    EXPECT_EQ(WelcomeForm, nullptr);
  }
}

}  // namespace
