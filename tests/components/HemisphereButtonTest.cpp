/*
 * Tests the dome-shaped button, which builds three images when its bounds are set: ImageOut for
 * released, ImageIn for pressed, and ImageMask, which is black where the button is drawn and white
 * where it is not. The face colour is shaded as a dome lit from the upper left. It is surrounded
 * by up to two bevel rings, each of default width 2, and an optional outline. InFace tells whether
 * a point lies on the face proper, and mouse handling goes by it. Buttons sharing a group index
 * act together like radio buttons.
 */
#include "components/HemisphereButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace {
// Alpha is forced opaque so that colours compare whatever the image format.
QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }
QRgb Grey(int g) { return qRgb(g, g, g); }

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Click(QWidget* w, QPoint at = QPoint(12, 12)) {
  Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, at);
  Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}
}  // namespace

TEST(HemisphereButton, DomeCentreIsLitUnpressedAndDarkPressed) {
  THemisphereButton b;
  b.SetBounds(0, 0, 25, 25);
  // With the default grey face, the centre of a 25 × 25 button is at (12, 12).
  EXPECT_EQ(Px(b.ImageOut(), 12, 12), Grey(202));
  EXPECT_EQ(Px(b.ImageIn(), 12, 12), Grey(54));
  // The dome is lit from the upper left.
  EXPECT_GT(qGray(b.ImageOut().pixel(8, 8)), qGray(b.ImageOut().pixel(16, 16)));
  EXPECT_LT(qGray(b.ImageIn().pixel(8, 8)), qGray(b.ImageIn().pixel(16, 16)));
  // Painting shows the picture of the state.
  EXPECT_EQ(Px(b.grab().toImage(), 12, 12), Grey(202));
  b.SetDown(true);
  EXPECT_EQ(Px(b.grab().toImage(), 12, 12), Grey(54));

  b.SetFaceColor(QColor(200, 100, 0));
  // Each channel is scaled as grey 128 is to 202: 100 gives 158, and 200 would pass 255, so it is
  // clipped.
  EXPECT_EQ(Px(b.ImageOut(), 12, 12), qRgb(255, 158, 0));
  EXPECT_EQ(Px(b.ImageIn(), 12, 12), qRgb(85, 42, 0));
}

TEST(HemisphereButton, BevelRingIsLitByItsSlope) {
  // Grey levels of the ring at the top, bottom, left and right of a 25 × 25 button.
  const struct {
    THemisphereBevel outer;
    int top, bottom, left, right;
  } cases[] = {
      {hbRaised, 233, 128, 233, 128},   // a slope falling away from the centre
      {hbLowered, 128, 233, 128, 233},  // a slope falling towards it
  };
  for (const auto& c : cases) {
    THemisphereButton b;
    b.SetBevelOuter(c.outer);
    b.SetBounds(0, 0, 25, 25);
    // The ring pixels are the same in both images; pressing changes only the face.
    for (const QImage* img : {&b.ImageOut(), &b.ImageIn()}) {
      EXPECT_EQ(Px(*img, 12, 0), Grey(c.top)) << c.outer;
      EXPECT_EQ(Px(*img, 12, 24), Grey(c.bottom)) << c.outer;
      EXPECT_EQ(Px(*img, 0, 12), Grey(c.left)) << c.outer;
      EXPECT_EQ(Px(*img, 24, 12), Grey(c.right)) << c.outer;
    }
    // The ring pixel is drawn (black), while the corner outside the ellipse is not (white).
    EXPECT_EQ(Px(b.ImageMask(), 12, 0), qRgb(0, 0, 0));
    EXPECT_EQ(Px(b.ImageMask(), 0, 0), qRgb(255, 255, 255));
  }
}

TEST(HemisphereButton, TwoRingsAndAnOutline) {
  THemisphereButton b;
  b.SetBevelOuter(hbRaised);
  b.SetBevelInner(hbLowered);
  b.SetBorderStyle(THemisphereButton::bsSingle);
  b.SetBorderColor(QColor(255, 0, 0));
  b.SetBounds(0, 0, 41, 41);
  const QImage& img = b.ImageOut();
  // Outer ring (raised) on rows 0-1 and 39-40, inner ring (lowered) on rows 2-3 and 37-38.
  EXPECT_EQ(Px(img, 20, 0), Grey(233));
  EXPECT_EQ(Px(img, 20, 3), Grey(128));
  EXPECT_EQ(Px(img, 20, 37), Grey(233));
  EXPECT_EQ(Px(img, 20, 40), Grey(128));
  EXPECT_EQ(Px(img, 4, 20), qRgb(255, 0, 0));  // the outline inside both rings (d = 4)
  EXPECT_EQ(Px(img, 20, 20), Grey(202));
  // Row 3 lies in the inner ring and row 4 is the outline, so the face starts at row 5.
  EXPECT_FALSE(b.InFace(20, 3));
  EXPECT_TRUE(b.InFace(20, 5));
}

TEST(HemisphereButton, WithoutBevelsTheFaceFillsTheWholeEllipse) {
  THemisphereButton b;
  b.SetBounds(0, 0, 25, 25);
  // By default the outer bevel is lowered and occupies the edge rows, so row 1 is not face.
  EXPECT_EQ(Px(b.ImageOut(), 12, 0), Grey(128));  // the lowered ring
  EXPECT_FALSE(b.InFace(12, 1));
  b.SetBevelOuter(hbNone);
  EXPECT_EQ(Px(b.ImageOut(), 12, 0), Grey(202));  // the face's own edge
  EXPECT_TRUE(b.InFace(12, 1));
  EXPECT_FALSE(b.InFace(0, 0));
}

TEST(HemisphereButton, UnchangedLooksAndTooSmallSizesKeepThePictures) {
  THemisphereButton b;
  b.SetBounds(0, 0, 25, 25);
  const qint64 key = b.ImageOut().cacheKey();
  // These equal the defaults and widths below 1 are rejected, so nothing is rebuilt and the cache
  // key stays the same.
  b.SetFaceColor(QColor(128, 128, 128));
  b.SetBevelOuter(hbLowered);
  b.SetBevelWidth(0);
  b.SetBevelWidth(-2);
  EXPECT_EQ(b.BevelWidth(), 2);
  EXPECT_EQ(b.ImageOut().cacheKey(), key);
  // A width of 1 is too small, so the old 25-wide pictures stay; 30 × 20 rebuilds them at the new
  // size.
  b.SetBounds(0, 0, 1, 25);
  EXPECT_EQ(b.ImageOut().cacheKey(), key);
  EXPECT_EQ(b.ImageOut().width(), 25);
  b.SetBounds(0, 0, 30, 20);
  EXPECT_EQ(b.ImageOut().size(), QSize(30, 20));
}

TEST(HemisphereButton, PushButtonOutsideAGroup) {
  THemisphereButton b;
  b.SetBounds(0, 0, 25, 25);
  int clicks = 0, downs = 0;
  b.OnClick = [&](QObject* s) {
    EXPECT_EQ(s, &b);
    ++clicks;
  };
  b.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };

  // A right press fires OnMouseDown, but only the left button presses the button, and the right
  // release clicks nothing.
  Mouse(&b, QEvent::MouseButtonPress, Qt::RightButton, QPoint(12, 12));
  EXPECT_EQ(downs, 1);
  EXPECT_FALSE(b.Down()) << "only the left button presses";
  Mouse(&b, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(12, 12));
  EXPECT_EQ(clicks, 0);

  // A press outside the face is ignored entirely, OnMouseDown included.
  Mouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(0, 0));  // outside the face
  EXPECT_EQ(downs, 1);
  EXPECT_FALSE(b.Down());

  Mouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(12, 12));
  EXPECT_TRUE(b.Down());
  // Dragging off the face raises the button and coming back lowers it again; the release on the
  // face then clicks once.
  Mouse(&b, QEvent::MouseMove, Qt::NoButton, QPoint(1, 1));  // dragged off the face
  EXPECT_FALSE(b.Down());
  Mouse(&b, QEvent::MouseMove, Qt::NoButton, QPoint(12, 12));
  EXPECT_TRUE(b.Down());
  Mouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(12, 12));
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(clicks, 1);
}

TEST(HemisphereButton, GroupBehavesLikeRadioButtons) {
  QWidget form;
  THemisphereButton* a = new THemisphereButton(&form);
  THemisphereButton* c = new THemisphereButton(&form);
  THemisphereButton* other = new THemisphereButton(&form);
  for (THemisphereButton* b : {a, c}) b->SetGroupIndex(1);
  other->SetGroupIndex(2);
  other->SetDown(true);
  for (THemisphereButton* b : {a, c, other}) b->SetBounds(0, 0, 25, 25);

  // Clicking a member presses it and releases the others with the same index.
  Click(a);
  EXPECT_TRUE(a->Down());
  Click(c);
  EXPECT_TRUE(c->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(other->Down()) << "another group is left alone";
  Click(c);
  EXPECT_TRUE(c->Down()) << "without AllowAllUp a pressed member stays down";

  // AllowAllUp set on one member applies to its whole group, as a shows, but not to group 2; a
  // click on the down member then raises it.
  c->SetAllowAllUp(true);
  EXPECT_TRUE(a->AllowAllUp());
  EXPECT_FALSE(other->AllowAllUp());
  Click(c);
  EXPECT_FALSE(c->Down());
  EXPECT_FALSE(a->Down());
}

TEST(HemisphereButton, GlyphStripIsCountedAndCellsAreChecked) {
  const struct {
    int w, h, glyphs;
  } cases[] = {{64, 16, 4}, {50, 16, 1}, {16, 16, 1}, {48, 16, 3}};
  for (const auto& c : cases) {
    THemisphereButton b;
    QImage strip(c.w, c.h, QImage::Format_RGB32);
    strip.fill(Qt::blue);
    b.SetGlyph(&strip);
    EXPECT_EQ(b.NumGlyphs(), c.glyphs) << c.w << "x" << c.h;
    EXPECT_EQ(b.GlyphIndex(), 1);
  }
  THemisphereButton b;
  QImage strip(64, 16, QImage::Format_RGB32);
  b.SetGlyph(&strip);
  // Indices run from 1 to the glyph count, so 0 and 5 are ignored and 4 is taken.
  b.SetGlyphIndex(0);
  EXPECT_EQ(b.GlyphIndex(), 1);
  b.SetGlyphIndex(5);
  EXPECT_EQ(b.GlyphIndex(), 1);
  b.SetGlyphIndex(4);
  EXPECT_EQ(b.GlyphIndex(), 4);
  b.SetGlyph(nullptr);
  EXPECT_EQ(b.Glyph(), nullptr);
}

TEST(HemisphereButton, GlyphIsCentredAndItsCornerColourIsTransparent) {
  THemisphereButton b;
  // With shading off, glyph pixels keep their exact colours.
  b.SetGlyphShaded(false);
  QImage glyph(4, 4, QImage::Format_RGB32);
  glyph.fill(qRgb(0, 0, 255));
  glyph.setPixel(0, 3, qRgb(255, 255, 255));  // bottom-left: the transparent colour
  glyph.setPixel(3, 0, qRgb(255, 255, 255));
  b.SetGlyph(&glyph);
  // A 4-pixel glyph in a 25-pixel button: (25 - 4) / 2 = 10.5, placed at 11.
  b.SetBounds(0, 0, 25, 25);
  // Glyph column g lies on pixel 11 + g, row g on 11 + g.
  EXPECT_EQ(Px(b.ImageOut(), 12, 12), qRgb(0, 0, 255));
  EXPECT_EQ(Px(b.ImageIn(), 12, 12), qRgb(0, 0, 255));
  EXPECT_EQ(Px(b.ImageOut(), 11, 11), qRgb(0, 0, 255));
  // Glyph pixel (0, 3) lands on (11, 14). Equal red and blue show the grey face there, not the
  // blue glyph and not white.
  const QRgb corner = Px(b.ImageOut(), 11, 14);
  EXPECT_NE(corner, qRgb(255, 255, 255));  // the face shows through
  EXPECT_EQ(qRed(corner), qBlue(corner));
  EXPECT_NE(Px(b.ImageOut(), 14, 11), qRgb(255, 255, 255)) << "every pixel of the corner colour";
  // Without transparency both white pixels are drawn as they are.
  b.SetGlyphTransparent(false);
  EXPECT_EQ(Px(b.ImageOut(), 14, 11), qRgb(255, 255, 255));
  EXPECT_EQ(Px(b.ImageOut(), 11, 14), qRgb(255, 255, 255));
}

TEST(HemisphereButton, TransparentFaceShowsOnlyRingsAndCaption) {
  QWidget form;
  form.resize(40, 40);
  QPalette pal = form.palette();
  pal.setColor(QPalette::Window, QColor(0, 200, 0));
  form.setPalette(pal);
  form.setAutoFillBackground(true);
  auto* b = new THemisphereButton(&form);
  // With a transparent face the mask is white at the centre, so only the rings are painted over
  // the parent's background.
  b->SetFaceTransparent(true);
  b->SetBounds(0, 0, 25, 25);
  EXPECT_EQ(Px(b->ImageMask(), 12, 12), qRgb(255, 255, 255));
  EXPECT_EQ(Px(b->ImageMask(), 12, 0), qRgb(0, 0, 0));
  const QImage shot = form.grab().toImage();
  EXPECT_EQ(Px(shot, 12, 12), qRgb(0, 200, 0));  // the background through the face
  EXPECT_EQ(Px(shot, 12, 0), Grey(128));       // the ring
  EXPECT_EQ(Px(shot, 0, 0), qRgb(0, 200, 0));   // outside the button's ellipse
}
