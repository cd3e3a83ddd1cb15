/*
 * Draws a round button shaded like a dome lit from the upper left, with optional raised or lowered
 * bevel rings, a glyph and a caption, and handles its mouse clicks. Every appearance setter calls
 * Rebuild. Rebuild composes black-and-white disc masks, shades the rings with DrawRing and the
 * face with DrawFace and FacePixel, and stores a released and a pressed picture that are
 * transparent outside the ellipse. paintEvent only draws one of the two prebuilt pictures, chosen
 * by fDown. The mouse handlers test hits with InFace and keep radio-like states among buttons that
 * share a group index in one window.
 */
#include "components/HemisphereButton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "components/PixelCanvas.h"

namespace {
constexpr long double kK = 0.5773502692L;  // 1/√3: light from the upper left and the viewer
constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr QRgb kBlackRgb = 0xFF000000u;
constexpr QRgb kWhiteRgb = 0xFFFFFFFFu;

// Nearest integer, halves to the even neighbour.
long RoundEven(long double v) { return std::lrint(static_cast<double>(std::nearbyintl(v))); }

int Clamp255(long v) { return int(std::clamp<long>(v, 0, 255)); }

QImage WhiteImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kWhiteRgb);
  return img;
}

QRgb* Row(QImage& img, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)); }
const QRgb* Row(const QImage& img, int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y)); }

// Masks here are black where they cover and white elsewhere; only the colour bits count.
bool IsBlack(const QImage& img, int x, int y) { return (Row(img, y)[x] & 0xFFFFFFu) == 0; }

// Pixel by pixel on the colour bits: a := a AND b (optionally AND NOT b).
void And(QImage& a, const QImage& b, bool notB = false) {
  for (int y = 0; y < a.height(); ++y) {
    QRgb* ra = Row(a, y);
    const QRgb* rb = Row(b, y);
    // Alpha is forced opaque, so the result stays a plain RGB32 pixel.
    for (int x = 0; x < a.width(); ++x) ra[x] = 0xFF000000u | (ra[x] & (notB ? ~rb[x] : rb[x]) & 0xFFFFFFu);
  }
}

void Or(QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    QRgb* ra = Row(a, y);
    const QRgb* rb = Row(b, y);
    for (int x = 0; x < a.width(); ++x) ra[x] = 0xFF000000u | ((ra[x] | rb[x]) & 0xFFFFFFu);
  }
}

// A shaded ring along the ellipse inscribed in (x1, y1, x2, y2): a 45° slope falling away from
// the centre when raised, towards it when lowered.
void DrawRing(QImage& img, int x1, int y1, int x2, int y2, int w, bool raised) {
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // R is the reach of the square painted around each ellipse point, so the band is about w + 3
  // pixels wide.
  const int R = int(std::ceil(w / 2.0)) + 1;
  const long double a = (x2 - x1 - 1) / 2.0L, b = (y2 - y1 - 1) / 2.0L;
  const long double cx = x1 + a, cy = y1 + b;
  const int W = img.width(), H = img.height();
  const long double sign = raised ? 1 : -1;

  const auto set = [&](long double px, long double py, long double A, long double B, long double C) {
    const long x = std::lrint(double(px)), y = std::lrint(double(py));
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    // The grey is 128 plus 128 times the normal's dot product with the light direction. Example on
    // a raised ring at p = q: the upper-left copy gives 128 + 126 = 254 and the lower-right copy
    // 128 − 22 = 106. The straight-out normal (0, 0, 1) gives 202.
    const int g = Clamp255(128 + RoundEven(128 * (-kK * A - kK * B + kK * C)));
    Row(img, int(y))[x] = qRgb(g, g, g);
  };
  // p and q are offsets from the centre. The ceil and floor send each offset to its four mirror
  // pixels, keeping an even width symmetric about a half-pixel centre. Since s = r√2, the normal
  // leans 45° outwards from the centre, or inwards when lowered.
  const auto shade = [&](long p, long q) {
    const long double lp = p, lq = q;
    const long double fx[4] = {std::ceil(cx + lp), std::ceil(cx + lp), std::floor(cx - lp), std::floor(cx - lp)};
    const long double fy[4] = {std::ceil(cy - lq), std::floor(cy + lq), std::floor(cy + lq), std::ceil(cy - lq)};
    const long double ox[4] = {lp, lp, -lp, -lp};
    const long double oy[4] = {-lq, lq, lq, -lq};
    if (p == 0 && q == 0) {
      for (int i = 0; i < 4; ++i) set(fx[i], fy[i], 0, 0, 1);
      return;
    }
    const long double r = std::sqrt(lp * lp + lq * lq);
    const long double s = std::sqrt(lp * lp + lq * lq + r * r);
    for (int i = 0; i < 4; ++i) set(fx[i], fy[i], sign * ox[i] / s, sign * oy[i] / s, r / s);
  };
  // The value depends only on the offset, so the overlapping neighbourhoods of consecutive points
  // just rewrite the same greys.
  const auto visit = [&](long double x, long double y) {
    const long px = RoundEven(x), py = RoundEven(y);
    for (long q = py - R; q <= py + R; ++q)
      for (long p = px - R; p <= px + R; ++p) shade(p, q);
  };

  // The quarter ellipse by the midpoint method.
  long double x = 0, y = b;
  const long double a2 = a * a, b2 = b * b;
  long double d1 = b2 - a2 * b + a2 / 4;
  visit(x, y);
  // Region one steps x while the curve is flatter than 45°; region two then steps y down to the x
  // axis. d1 and d2 are the midpoint decision values.
  while (b2 * (x + 1) < a2 * (y - 0.5L)) {
    if (d1 < 0) {
      d1 += b2 * (2 * x + 3);
      x += 1;
    } else {
      d1 += b2 * (2 * x + 3) + a2 * (2 - 2 * y);
      x += 1;
      y -= 1;
    }
    visit(x, y);
  }
  long double d2 = b2 * (x + 0.5L) * (x + 0.5L) + a2 * (y - 1) * (y - 1) - a2 * b2;
  while (y > 0) {
    if (d2 < 0) {
      d2 += b2 * (2 * x + 2) + a2 * (3 - 2 * y);
      x += 1;
      y -= 1;
    } else {
      d2 += a2 * (3 - 2 * y);
      y -= 1;
    }
    visit(x, y);
  }
}

QImage WithMask(const QImage& picture, const QImage& mask) {
  QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* p = Row(picture, y);
    const QRgb* m = Row(mask, y);
    QRgb* o = Row(out, y);
    // Pixels the mask covers become opaque picture pixels; the rest become 0, which is fully
    // transparent.
    for (int x = 0; x < picture.width(); ++x) o[x] = (m[x] & 0xFFFFFFu) == 0 ? (p[x] | 0xFF000000u) : 0u;
  }
  return out;
}
}  // namespace

THemisphereButton::THemisphereButton(QWidget* owner) : QWidget(owner) {
  setMouseTracking(true);
  // The initial size builds nothing: the pictures stay empty until the first size change.
  resize(25, 25);
}

// ---- properties ----

void THemisphereButton::SetAllowAllUp(bool on) {
  if (fGroupIndex == 0) {
    fAllowAllUp = on;
    return;
  }
  // A grouped button hands the setting to every member in its window.
  for (THemisphereButton* b : GroupMembers()) b->fAllowAllUp = on;
  fAllowAllUp = on;
}

void THemisphereButton::SetAttenControl(double v) {
  if (v == fAttenControl) return;
  fAttenControl = v;
  Rebuild();
}

void THemisphereButton::SetBevelInner(THemisphereBevel b) {
  if (b == fBevelInner) return;
  fBevelInner = b;
  Rebuild();
}

void THemisphereButton::SetBevelOuter(THemisphereBevel b) {
  if (b == fBevelOuter) return;
  fBevelOuter = b;
  Rebuild();
}

void THemisphereButton::SetBevelWidth(int w) {
  // Zero or negative widths are ignored.
  if (w <= 0 || w == fBevelWidth) return;
  fBevelWidth = w;
  Rebuild();
}

void THemisphereButton::SetBorderColor(const QColor& c) {
  if (c == fBorderColor) return;
  fBorderColor = c;
  Rebuild();
}

void THemisphereButton::SetBorderStyle(TBorderStyle s) {
  if (s == fBorderStyle) return;
  fBorderStyle = s;
  Rebuild();
}

void THemisphereButton::SetCaption(const QString& s) {
  if (s == fCaption) return;
  fCaption = s;
  Rebuild();
}

void THemisphereButton::SetDown(bool down) {
  if (down == fDown) return;
  fDown = down;
  // Both pictures already exist, so a state change only repaints.
  repaint();
}

void THemisphereButton::SetFaceColor(const QColor& c) {
  if (c == fFaceColor) return;
  fFaceColor = c;
  // Cached channels that FacePixel uses for the face colour.
  faceRed = c.red();
  faceGreen = c.green();
  faceBlue = c.blue();
  Rebuild();
}

void THemisphereButton::SetFaceShaded(bool on) {
  if (on == fFaceShaded) return;
  fFaceShaded = on;
  Rebuild();
}

void THemisphereButton::SetFaceTransparent(bool on) {
  if (on == fFaceTransparent) return;
  fFaceTransparent = on;
  Rebuild();
}

void THemisphereButton::SetFont(const QFont& f) {
  setFont(f);
  Rebuild();
}

void THemisphereButton::SetGlyph(const QImage* bitmap) {
  // Passing the button's own bitmap back does nothing.
  if (bitmap == &bmGlyph) return;
  if (!bitmap || bitmap->isNull()) {
    GlyphValid = false;
  } else {
    GlyphValid = true;
    bmGlyph = bitmap->convertToFormat(QImage::Format_RGB32);
    const int w = bmGlyph.width(), h = bmGlyph.height();
    // The glyphs form a strip of square cells: 64×16 gives 4 glyphs, and a width not divisible by
    // the height gives 1. The index restarts at 1.
    fNumGlyphs = (h != 0 && w % h == 0) ? w / h : 1;
    fGlyphIndex = 1;
  }
  Rebuild();
}

void THemisphereButton::SetGlyphIndex(int i) {
  // Indexes run from 1 to fNumGlyphs.
  if (i <= 0 || i > fNumGlyphs || i == fGlyphIndex) return;
  fGlyphIndex = i;
  Rebuild();
}

void THemisphereButton::SetGlyphMapped(bool on) {
  if (on == fGlyphMapped) return;
  fGlyphMapped = on;
  Rebuild();
}

void THemisphereButton::SetGlyphShaded(bool on) {
  if (on == fGlyphShaded) return;
  fGlyphShaded = on;
  Rebuild();
}

void THemisphereButton::SetGlyphTransparent(bool on) {
  if (on == fGlyphTransparent) return;
  fGlyphTransparent = on;
  Rebuild();
}

void THemisphereButton::SetNumGlyphs(int n) {
  // A strip of no glyphs has no cell width.
  if (n < 1 || n == fNumGlyphs) return;
  fNumGlyphs = n;
  Rebuild();
}

void THemisphereButton::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  // oldWidth and oldHeight are shared with resizeEvent, so the resize event that setGeometry
  // causes finds the size already built.
  if (width != oldWidth || height != oldHeight) {
    oldWidth = width;
    oldHeight = height;
    Rebuild();
  }
}

void THemisphereButton::resizeEvent(QResizeEvent*) {
  if (width() != oldWidth || height() != oldHeight) {
    oldWidth = width();
    oldHeight = height();
    Rebuild();
  }
}

void THemisphereButton::changeEvent(QEvent* e) {
  // The caption's font and ink colour come from these.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) Rebuild();
  QWidget::changeEvent(e);
}

QList<THemisphereButton*> THemisphereButton::GroupMembers() const {
  QList<THemisphereButton*> out;
  const QWidget* form = window();
  // A button that is itself a window has no group members.
  if (form == this) return out;
  for (THemisphereButton* b : form->findChildren<THemisphereButton*>())
    if (b != this && b->fGroupIndex == fGroupIndex) out.append(b);
  return out;
}

// ---- pictures ----

void THemisphereButton::Rebuild() {
  const int W = width(), H = height();
  // Sizes below 2 keep the previous pictures.
  if (W < 2 || H < 2) return;
  const int BW = fBevelWidth;
  const bool outer = fBevelOuter != hbNone, innerSet = fBevelInner != hbNone;

  // faceDisc is drawn from BW in when any bevel is set, and innerDisc from 2·BW in only when both
  // bevels are set; otherwise the two coincide. bmMask covers the whole ellipse.
  QImage faceDisc = WhiteImage(W, H);
  if (!outer && !innerSet)
    PixelCanvas(&faceDisc).FillEllipse(0, 0, W, H, kBlackRgb);
  else
    PixelCanvas(&faceDisc).FillEllipse(BW, BW, W - BW, H - BW, kBlackRgb);
  QImage innerDisc;
  if (outer && innerSet) {
    innerDisc = WhiteImage(W, H);
    PixelCanvas(&innerDisc).FillEllipse(2 * BW, 2 * BW, W - 2 * BW, H - 2 * BW, kBlackRgb);
  } else {
    innerDisc = faceDisc.copy();
  }
  bmMask = WhiteImage(W, H);
  PixelCanvas(&bmMask).FillEllipse(0, 0, W, H, kBlackRgb);

  // n counts the bevel bands and sets how far DrawFace shrinks the face and where the border goes.
  // Example with BW = 5: an outer ring's ellipse starts 2 pixels in, an inner-only ring 3 in, and
  // a second inner ring 8 in.
  int n = 0;
  QImage ringA, ringB;
  if (innerSet && !outer) {
    n = 1;
    ringA = WhiteImage(W, H);
    const int d = int(std::ceil(BW / 2.0));
    DrawRing(ringA, d, d, W - d, H - d, BW, fBevelInner == hbRaised);
    // ANDing with faceDisc blackens the ring where the face lies, keeping only the band outside
    // it.
    And(ringA, faceDisc);
  }
  if (outer) {
    n = 1;
    ringA = WhiteImage(W, H);
    const int d = int(std::floor(BW / 2.0));
    DrawRing(ringA, d, d, W - d, H - d, BW, fBevelOuter == hbRaised);
    And(ringA, faceDisc);
    if (innerSet) {
      n = 2;
      ringB = WhiteImage(W, H);
      const int q = int(std::ceil(BW / 2.0 + BW));
      DrawRing(ringB, q, q, W - q, H - q, BW, fBevelInner == hbRaised);
      // The second ring keeps only the band between the discs: it is black inside innerDisc and,
      // by AND NOT, outside faceDisc.
      And(ringB, innerDisc);
      And(ringB, faceDisc, true);
    }
  }

  QImage U = WhiteImage(W, H), P = WhiteImage(W, H);
  DrawFace(U, P, innerDisc, n);

  if (!fCaption.isEmpty()) {
    const QFont f = font();
    const long double tw = PixelCanvas::TextWidth(f, fCaption), th = PixelCanvas::TextHeight(f);
    // Example: W = 60 and a 30-pixel-wide caption give x = 14.
    const int x = int(RoundEven((W - 2 - tw) / 2)), y = int(RoundEven((H - 2 - th) / 2));
    const QRgb ink = palette().color(QPalette::Active, QPalette::WindowText).rgb();
    PixelCanvas(&U).TextOut(x, y, fCaption, f, ink);
    PixelCanvas(&P).TextOut(x, y, fCaption, f, ink);
    // With a transparent face, the caption is drawn black into the mask so the letters stay
    // opaque.
    if (fFaceTransparent) PixelCanvas(&bmMask).TextOut(x, y, fCaption, f, kBlackRgb);
  }

  if (n > 0) {
    // Blackens the face pictures outside innerDisc; the rings are black inside it, so OR merges
    // the two.
    And(U, innerDisc, true);
    And(P, innerDisc, true);
  }
  bmUnpressed = U;
  bmPressed = P;
  for (const QImage* ring : {&ringA, &ringB}) {
    if (ring->isNull()) continue;
    Or(bmUnpressed, *ring);
    Or(bmPressed, *ring);
  }
  if (fBorderStyle == bsSingle) {
    // The border is drawn n·BW in, at the edge of the face area.
    const int d = n * BW;
    PixelCanvas(&bmUnpressed).EllipseOutline(d, d, W - d, H - d, fBorderColor.rgb());
    PixelCanvas(&bmPressed).EllipseOutline(d, d, W - d, H - d, fBorderColor.rgb());
  }
  shownOut_ = WithMask(bmUnpressed, bmMask);
  shownIn_ = WithMask(bmPressed, bmMask);
  update();
}

void THemisphereButton::DrawFace(QImage& U, QImage& P, const QImage& inner, int n) {
  const int W = U.width(), H = U.height(), BW = fBevelWidth;
  if (GlyphValid) {
    // The strip's bottom-left pixel is taken as the transparent colour. Example: a 64-wide strip
    // of 4 glyphs with index 3 gives cells 16 wide starting at column 32.
    glyphTransparentColour_ = bmGlyph.pixel(0, bmGlyph.height() - 1);
    cellH_ = bmGlyph.height();
    if (fNumGlyphs == 1) {
      cellW_ = bmGlyph.width();
      cellStart_ = 0;
    } else {
      cellW_ = bmGlyph.width() / fNumGlyphs;
      cellStart_ = (fGlyphIndex - 1) * cellW_;
    }
  }
  // FacePixel punches holes into bmMask through mask_, which is valid only during this loop.
  mask_ = &bmMask;
  // Walks the rows of one half of the face and, in each row, the pixels up to its half-width c,
  // mirroring each pair into four pixels. u and v are offsets scaled by the button's half sizes,
  // and h = 1 − √(u² + v²) serves as the normal's z: 1 at the centre, falling towards 0 at the
  // button's rim. fw and fh shrink the face by the bevel bands.
  const long double hw = W / 2.0L, hh = H / 2.0L;
  const long double fw = W - BW * n, fh = H - BW * n;
  const long rows = long(std::floor(fh / 2));
  for (long j = 0; j <= rows; ++j) {
    const long double v = j / hh;
    const int yU = int(std::floor(hh - j)), yD = int(std::ceil(j + hh));
    const long double rest = std::max<long double>(0, 1 - v * v);
    const long c = long(std::ceil(std::sqrt(rest) * fw / 2));
    // Rows only a pixel or two wide are not painted.
    if (c <= 1) continue;
    for (long i = 0; i <= c; ++i) {
      const long double u = i / hw;
      const long double h = 1 - std::sqrt(u * u + v * v);
      const int xL = int(std::floor(hw - i)), xR = int(std::ceil(i + hw));
      FacePixel(U, P, inner, xR, yU, u, -v, h);
      FacePixel(U, P, inner, xR, yD, u, v, h);
      FacePixel(U, P, inner, xL, yD, -u, v, h);
      FacePixel(U, P, inner, xL, yU, -u, -v, h);
    }
  }
  mask_ = nullptr;
}

void THemisphereButton::FacePixel(QImage& U, QImage& P, const QImage& inner, int x, int y, long double A,
                                  long double B, long double C) {
  const int W = U.width(), H = U.height();
  if (x < 0 || y < 0 || x >= W || y >= H) return;
  QRgb colour = 0;
  bool glyph = false;
  if (GlyphValid && cellW_ > 0 && cellH_ > 0) {
    long gx, gy;
    if (fGlyphMapped) {
      // Mapped glyphs wrap around the dome: the normal's angle from the left, 0 to π, spans the
      // cell. So A = −1 gives column 0, the centre gives (cellW − 1)/2 and A = 1 the last column;
      // rows work the same way by B.
      gx = long(std::floor(std::atan2(C, -A) * (cellW_ - 1) / kPi));
      gy = long(std::floor(std::atan2(C, -B) * (cellH_ - 1) / kPi));
    } else {
      // Unmapped glyphs sit pixel for pixel at the button's centre: W = 40 and a 16-wide cell put
      // glyph column 0 at x = 12.
      gx = long(std::floor(cellW_ / 2.0L + x - W / 2.0L));
      gy = long(std::floor(cellH_ / 2.0L + y - H / 2.0L));
    }
    const long sx = cellStart_ + gx;
    if (gx >= 0 && gx < cellW_ && gy >= 0 && gy < cellH_ && sx < bmGlyph.width()) {
      const QRgb p = bmGlyph.pixel(int(sx), int(gy));
      // Pixels of the transparent colour fall through to the face.
      if (!(fGlyphTransparent && p == glyphTransparentColour_)) {
        colour = p;
        glyph = true;
      }
    }
  }
  if (!glyph) {
    if (fFaceTransparent) {
      // A transparent face opens holes in the mask only inside innerDisc, so the bevel rings stay
      // opaque.
      if (IsBlack(inner, x, y)) Row(*mask_, y)[x] = kWhiteRgb;
      return;
    }
    colour = qRgb(faceRed, faceGreen, faceBlue);
  }
  if ((glyph && fGlyphShaded) || (!glyph && fFaceShaded)) {
    // U brightens by t and P darkens by it, so the pressed picture looks lit from the lower right.
    // Example: colour 200 at the centre with fAttenControl 1 gives t = 0.577; U gets 255 (315
    // clamped) and P gets 200 − 115 = 85.
    const long double t = (-kK * A - kK * B + kK * C) * fAttenControl;
    const auto lit = [&](int c, long double f) { return Clamp255(c + RoundEven(c * f)); };
    Row(U, y)[x] = qRgb(lit(qRed(colour), t), lit(qGreen(colour), t), lit(qBlue(colour), t));
    Row(P, y)[x] = qRgb(lit(qRed(colour), -t), lit(qGreen(colour), -t), lit(qBlue(colour), -t));
  } else {
    Row(U, y)[x] = colour | 0xFF000000u;
    Row(P, y)[x] = colour | 0xFF000000u;
  }
}

// ---- painting and mouse ----

void THemisphereButton::paintEvent(QPaintEvent*) {
  const QImage& shown = fDown ? shownIn_ : shownOut_;
  if (shown.isNull()) return;
  QPainter(this).drawImage(0, 0, shown);
}

// The clickable face is the ellipse inside all bevels. Example: a 40×40 button with both bevels
// and BW = 4 has radii of 12, so (30, 20) hits and (34, 20) misses.
bool THemisphereButton::InFace(int x, int y) const {
  const int bevels = (fBevelOuter != hbNone ? 1 : 0) + (fBevelInner != hbNone ? 1 : 0);
  const double bw = double(fBevelWidth) * bevels;
  const double rx = width() / 2.0 - bw, ry = height() / 2.0 - bw;
  if (rx <= 0 || ry <= 0) return false;  // no face left inside the bevels
  const double u = (x - width() / 2.0) / rx, v = (y - height() / 2.0) / ry;
  return u * u + v * v <= 1;
}

void THemisphereButton::Press(QMouseEvent* e, bool dbl) {
  const QPoint p = e->position().toPoint();
  // Presses outside the face or on a disabled button do nothing at all, not even OnMouseDown.
  if (!isEnabled() || !InFace(p.x(), p.y())) return;
  if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), p.x(), p.y());
  if (e->button() != Qt::LeftButton) return;
  InMousePress = true;
  // oldDown keeps the state from before the press, so that the move and release handlers can
  // decide.
  oldDown = fDown;
  SetDown(true);
  if (dbl && OnDblClick) OnDblClick(this);
}

void THemisphereButton::mousePressEvent(QMouseEvent* e) { Press(e, false); }

// A double click repeats the press path and then fires OnDblClick.
void THemisphereButton::mouseDoubleClickEvent(QMouseEvent* e) { Press(e, true); }

void THemisphereButton::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // While a button that was up is being pressed, it shows down only while the pointer is over the
  // face; a button already down does not follow.
  if (InMousePress && !oldDown) SetDown(InFace(p.x(), p.y()));
  if (OnMouseMove) OnMouseMove(this, e->modifiers(), p.x(), p.y());
}

void THemisphereButton::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (InMousePress) {
    InMousePress = false;
    if (InFace(p.x(), p.y()) && OnClick) OnClick(this);
    // Ungrouped buttons always spring back up. In a group, a button that was up goes down and
    // every other member goes up; one that was down goes up only with fAllowAllUp and otherwise
    // stays down.
    if (fGroupIndex == 0) {
      SetDown(false);
    } else if (fAllowAllUp || !oldDown) {
      for (THemisphereButton* b : GroupMembers()) b->SetDown(false);
      SetDown(!oldDown);
    }
  }
  // OnMouseUp fires for every release, whether or not the press started here.
  if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), p.x(), p.y());
}
