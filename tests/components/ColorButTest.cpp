/*
 * Tests the colour button widget by sending mouse and key events straight to it and then reading
 * its state, its computed colours and its layout boxes. A plain button is down only while it is
 * held. The bsMultiState style bit makes it a two-state button whose Value can be written and
 * which toggles on each press. Layout results are boxes of left, top, right and bottom, so they
 * follow from the widget size minus the bevel insets.
 */
#include "components/ColorBut.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

void Mouse(QWidget* w, QEvent::Type type) {
  // The release event reports no buttons still held, as a real release does.
  QMouseEvent e(type, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Click(QWidget* w) {
  Mouse(w, QEvent::MouseButtonPress);
  Mouse(w, QEvent::MouseButtonRelease);
}
void KeyEvent(QWidget* w, QEvent::Type type, Qt::Key key) {
  QKeyEvent e(type, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(ColorBut, ValueIsTheDownStateAndWritableOnlyOnATwoStateButton) {
  TColorBut b;
  // On a plain button SetValue is ignored; Value only follows the mouse.
  b.SetValue(true);
  EXPECT_FALSE(b.Value());
  Mouse(&b, QEvent::MouseButtonPress);
  EXPECT_TRUE(b.Value());  // held down
  Mouse(&b, QEvent::MouseButtonRelease);
  EXPECT_FALSE(b.Value());

  b.SetStyle(b.Style() | TColorBut::bsMultiState);
  b.SetValue(true);
  EXPECT_EQ(b.State(), TColorBut::bsDown);
  b.SetValue(false);
  EXPECT_EQ(b.State(), TColorBut::bsUp);
}

TEST(ColorBut, TwoStateButtonTogglesOnEachPressAndClicksEachTime) {
  TColorBut b;
  b.SetStyle(b.Style() | TColorBut::bsMultiState);
  int clicks = 0;
  QObject::connect(&b, &TColorBut::clicked, [&] { ++clicks; });
  Click(&b);
  EXPECT_EQ(b.State(), TColorBut::bsDown);
  Click(&b);
  EXPECT_EQ(b.State(), TColorBut::bsUp);
  EXPECT_EQ(clicks, 2);
}

TEST(ColorBut, KeysPressAndClick) {
  TColorBut plain;
  int clicks = 0;
  QObject::connect(&plain, &TColorBut::clicked, [&] { ++clicks; });
  KeyEvent(&plain, QEvent::KeyPress, Qt::Key_Space);
  EXPECT_EQ(plain.State(), TColorBut::bsDown);
  KeyEvent(&plain, QEvent::KeyRelease, Qt::Key_Space);
  EXPECT_EQ(plain.State(), TColorBut::bsUp);
  EXPECT_EQ(clicks, 1);

  TColorBut toggle;
  toggle.SetStyle(toggle.Style() | TColorBut::bsMultiState);
  // Two releases of Return leave the toggle down, where two clicks would bring it back up.
  KeyEvent(&toggle, QEvent::KeyRelease, Qt::Key_Return);
  KeyEvent(&toggle, QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(toggle.State(), TColorBut::bsDown);  // Return sets, it does not toggle
}

TEST(ColorBut, SizesAreKeptInRange) {
  TColorBut b;
  for (int v : {0, -3}) {
    b.SetBevelSize(5);
    // Any value below 1 becomes 1, whatever was set before.
    b.SetBevelSize(v);
    EXPECT_EQ(b.BevelSize(), 1) << v;
  }
  b.SetSpacing(-1);
  EXPECT_EQ(b.Spacing(), 0);
}

TEST(ColorBut, BevelColoursComeFromTheFaceColour) {
  TColorBut fresh;
  EXPECT_EQ(fresh.ShadowColor(), fresh.palette().color(QPalette::Dark));  // system colours until written
  EXPECT_EQ(fresh.HighlightColor(), fresh.palette().color(QPalette::Light));
  TColorBut b;
  b.SetColor(QColor(128, 0, 0));
  // Highlight adds 64 and shadow subtracts 64 per channel, clipped to 0..255: 128 gives 192 and
  // 64, 0 gives 64 and 0, and white gives 255 and 191.
  EXPECT_EQ(b.HighlightColor(), QColor(192, 64, 64));
  EXPECT_EQ(b.ShadowColor(), QColor(64, 0, 0));
  b.SetColor(Qt::white);
  EXPECT_EQ(b.HighlightColor(), QColor(255, 255, 255));
  EXPECT_EQ(b.ShadowColor(), QColor(191, 191, 191));
}

TEST(ColorBut, CaptionDrawingsByStateAndFontStyle) {
  TColorBut b;
  b.SetColor(QColor(128, 128, 128));
  const QColor hi(192, 192, 192), sh(64, 64, 64), font = b.palette().color(QPalette::WindowText);
  auto passes = [&] {
    std::vector<std::tuple<QRgb, int, int>> out;
    for (const auto& p : b.CaptionPasses()) out.emplace_back(p.color.rgb(), p.dx, p.dy);
    return out;
  };
  using V = std::vector<std::tuple<QRgb, int, int>>;
  EXPECT_EQ(passes(), (V{{font.rgb(), 0, 0}}));
  b.SetFontStyle(TColorBut::fnRaised);
  // Raised draws the highlight up-left, then the shadow down-right, then the font colour on top;
  // lowered swaps the two offsets.
  EXPECT_EQ(passes(), (V{{hi.rgb(), -1, -1}, {sh.rgb(), 1, 1}, {font.rgb(), 0, 0}}));
  b.SetFontStyle(TColorBut::fnLowered);
  EXPECT_EQ(passes(), (V{{hi.rgb(), 1, 1}, {sh.rgb(), -1, -1}, {font.rgb(), 0, 0}}));
  b.setEnabled(false);
  EXPECT_EQ(b.State(), TColorBut::bsDisabled);
  // Disabled drops the font-colour pass and draws the highlight at +1,+1 and the shadow on the
  // caption's own place.
  EXPECT_EQ(passes(), (V{{hi.rgb(), 1, 1}, {sh.rgb(), 0, 0}}));  // embossed whatever the style
  b.setEnabled(true);
  EXPECT_EQ(b.State(), TColorBut::bsUp);
}

TEST(ColorBut, FocusRectangleAndBevelGeometry) {
  TColorBut b;
  b.resize(80, 30);
  // With the default bevel the focus box is inset 3 on each side; with no bevel it is inset only
  // 1.
  EXPECT_EQ(b.FocusRectangle(), (TColorBut::Box{3, 3, 77, 27}));  // inside the inner fill
  b.SetBevelStyle(TColorBut::bbNone);
  EXPECT_EQ(b.FocusRectangle(), (TColorBut::Box{1, 1, 79, 29}));  // outside it
  b.SetBevelStyle(TColorBut::bbLowered);
  EXPECT_TRUE(b.BevelSunken());
  Mouse(&b, QEvent::MouseButtonPress);
  EXPECT_FALSE(b.BevelSunken());  // a lowered button rises while pressed
}

TEST(ColorBut, CaptionAndPicturePlaces) {
  TColorBut b;
  b.resize(100, 60);
  b.SetAlignment(TColorBut::alTopLeft);
  // A top caption starts at the inset of 4; a bottom one at 60 - 4 - 20 = 36.
  EXPECT_EQ(b.CaptionTop(20), 4);
  b.SetAlignment(TColorBut::alMiddleRight);
  EXPECT_EQ(b.CaptionTop(20), 19);  // (60 - 2 - 20) / 2
  b.SetAlignment(TColorBut::alBottomCenter);
  EXPECT_EQ(b.CaptionTop(20), 36);

  QPixmap pic(10, 8);
  pic.fill(Qt::red);
  b.SetPicture(pic);
  // A 10 × 8 picture in 100 × 60: left (100 - 10) / 2 = 45, top (60 - 8) / 2 = 26.
  EXPECT_EQ(b.ImageRectangle(), (TColorBut::Box{45, 26, 55, 34}));  // centred
  b.SetStyle(b.Style() & ~TColorBut::bsCenter);
  // Without bsCenter the picture moves to the top inset of 4 and spans rows 4 to 12.
  EXPECT_EQ(b.ImageRectangle(), (TColorBut::Box{45, 4, 55, 12}));   // opposite a bottom caption
  b.SetAlignment(TColorBut::alMiddleLeft);
  // A left caption pushes the picture to the right edge: 100 - 4 - 10 = 86, still centred
  // vertically at 26.
  EXPECT_EQ(b.ImageRectangle(), (TColorBut::Box{86, 26, 96, 34}));
  b.SetStyle(b.Style() | TColorBut::bsStretch);
  // Stretching fills the whole area inside the 4-pixel inset.
  EXPECT_EQ(b.ImageRectangle(), (TColorBut::Box{4, 4, 96, 56}));
}

TEST(ColorBut, AutoSizeTakesThePictureSizeWhenPainted) {
  TColorBut b;
  QPixmap pic(40, 20);
  pic.fill(Qt::blue);
  b.SetPicture(pic);
  b.SetStyle(b.Style() | TColorBut::bsAutoSize);
  // Auto size is applied only when painting, so the default 75 × 25 remains until grab; then the
  // size becomes the picture plus 4 in each direction.
  EXPECT_EQ(b.size(), QSize(75, 25));
  b.grab();
  EXPECT_EQ(b.size(), QSize(44, 24));
}

}  // namespace
