/*
 * Rasterises straight into a 32-bit picture without antialiasing. Every shape ends in Pixel, the
 * one writer, which drops pixels outside the picture or the clip rectangle and applies the pen
 * mode. Lines pass through a Liang-Barsky cut and Bresenham's steps, with Plot widening them to a
 * square brush. Ellipses and polygons are found by testing pixel centres. MoveTo, LineTo, Line and
 * Polygon share the current position, and only text goes through QPainter, so the pen mode does
 * not apply to it.
 */
#include "components/PixelCanvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr double kPi = 3.14159265358979323846;

void Normalize(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

// The angle of (dx, dy) as seen on screen (y downwards), counter-clockwise from +x, 0..2π.
double ScreenAngle(double dx, double dy) {
  // y is negated so that screen-up counts as positive: (0, -1) gives π/2.
  double a = std::atan2(-dy, dx);
  if (a < 0) a += 2 * kPi;
  return a;
}
}  // namespace

PixelCanvas::PixelCanvas(QImage* image) : image_(image) {}

void PixelCanvas::SetClip(int x1, int y1, int x2, int y2) {
  Normalize(x1, x2);
  Normalize(y1, y2);
  // A width of x2 - x1 keeps x2 out: SetClip(0, 0, 10, 10) passes pixels 0 to 9, and equal edges
  // pass none.
  clip_ = QRect(x1, y1, x2 - x1, y2 - y1);
  hasClip_ = true;
}

void PixelCanvas::ClearClip() { hasClip_ = false; }

void PixelCanvas::Pixel(int x, int y, QRgb colour) {
  if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
  if (hasClip_ && !clip_.contains(x, y)) return;
  QRgb& pixel = reinterpret_cast<QRgb*>(image_->scanLine(y))[x];
  // The colour's alpha never mixes in, because XOR and NOT-XOR work on the low 24 bits and the
  // result is made opaque. NOT-XOR with black inverts, turning red FF0000 into 00FFFF, and a
  // second pass restores red.
  if (penMode_ == PenMode::Xor)
    pixel = ((pixel ^ colour) & 0x00FFFFFFu) | 0xFF000000u;
  else if (penMode_ == PenMode::NotXor)
    pixel = (~(pixel ^ colour) & 0x00FFFFFFu) | 0xFF000000u;
  else
    pixel = colour | 0xFF000000u;
}

QRgb PixelCanvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return 0;
  return reinterpret_cast<const QRgb*>(image_->constScanLine(y))[x];
}

void PixelCanvas::Plot(int x, int y, QRgb colour, int width) {
  if (width <= 1) {
    Pixel(x, y, colour);
    return;
  }
  // The square starts width/2 to the left and above: width 3 covers -1 to 1 around the point, and
  // width 2 covers -1 to 0.
  const int from = -(width / 2);
  for (int dy = from; dy < from + width; ++dy)
    for (int dx = from; dx < from + width; ++dx) Pixel(x + dx, y + dy, colour);
}

void PixelCanvas::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

// Cuts the segment to the box (Liang-Barsky); false when nothing of it lies inside.
bool PixelCanvas::ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                              double right, double bottom) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  // For each box side, p is the direction along the segment and q the distance inside. t0 and t1
  // narrow to the part within all four sides, and a segment parallel to a side and outside it is
  // dropped.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = nx0;
  y0 = ny0;
  return true;
}

void PixelCanvas::LineTo(int x, int y, QRgb colour, int width) {
  const QPoint from = pos_;
  pos_ = QPoint(x, y);
  // A segment reaching far outside the picture is cut to a box a little larger than it;
  // the pixels inside the picture stay those of the whole line.
  const int pad = width + 2;
  const int l = -pad, t = -pad, r = image_->width() + pad, b = image_->height() + pad;
  if (from.x() < l || from.x() > r || from.y() < t || from.y() > b || x < l || x > r || y < t || y > b) {
    double x0 = from.x(), y0 = from.y(), x1 = x, y1 = y;
    if (!ClipSegment(x0, y0, x1, y1, l, t, r, b)) return;
    const bool endInside = x1 == x && y1 == y;
    Bresenham(int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1)), colour,
              width, width > 1 || !endInside);
    return;
  }
  Bresenham(from.x(), from.y(), x, y, colour, width, width > 1);
}

void PixelCanvas::Bresenham(int x0, int y0, int x, int y, QRgb colour, int width, bool withEnd) {
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  // err tracks the distance from the ideal line, with dy negative, and each step moves in x, y or
  // both. (0,0) to (3,1) plots (0,0), (1,0) and (2,1), then stops at (3,1), which only withEnd
  // adds; without withEnd a zero-length line draws nothing.
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    Plot(x0, y0, colour, width);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  if (withEnd) Plot(x, y, colour, width);
}

void PixelCanvas::Line(int x1, int y1, int x2, int y2, QRgb colour, int width) {
  MoveTo(x1, y1);
  LineTo(x2, y2, colour, width);
}

void PixelCanvas::FillRect(int x1, int y1, int x2, int y2, QRgb colour) {
  Normalize(x1, x2);
  Normalize(y1, y2);
  const int xa = std::max(x1, 0), xb = std::min(x2, image_->width());
  const int ya = std::max(y1, 0), yb = std::min(y2, image_->height());
  for (int y = ya; y < yb; ++y)
    for (int x = xa; x < xb; ++x) Pixel(x, y, colour);
}

void PixelCanvas::FrameRect(int x1, int y1, int x2, int y2, QRgb colour) {
  Normalize(x1, x2);
  Normalize(y1, y2);
  if (x2 <= x1 || y2 <= y1) return;
  // The runs reach at most one pixel past the picture, so off-picture edges cost nothing, and
  // Pixel drops those pixels. FrameRect(0, 0, 1, 1) marks the single pixel (0, 0).
  for (int x = std::max(x1, -1); x < std::min(x2, image_->width() + 1); ++x) {
    Pixel(x, y1, colour);
    Pixel(x, y2 - 1, colour);
  }
  for (int y = std::max(y1, -1); y < std::min(y2, image_->height() + 1); ++y) {
    Pixel(x1, y, colour);
    Pixel(x2 - 1, y, colour);
  }
}

bool PixelCanvas::InEllipse(int x1, int y1, int x2, int y2, int x, int y) {
  Normalize(x1, x2);
  Normalize(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return false;
  if (x < x1 || x >= x2 || y < y1 || y >= y2) return false;
  // The centre is that of the pixel span: for the box 0 to 4, cx = 1.5 and rx = 2. Pixel (0, 1)
  // sums to 0.625 and lies inside, while the corner (0, 0) sums to 1.125 and lies outside.
  const double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
  const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  const double u = (x - cx) / rx, v = (y - cy) / ry;
  return u * u + v * v <= 1.0;
}

void PixelCanvas::FillEllipse(int x1, int y1, int x2, int y2, QRgb colour) {
  Normalize(x1, x2);
  Normalize(y1, y2);
  for (int y = std::max(y1, 0); y < std::min(y2, image_->height()); ++y)
    for (int x = std::max(x1, 0); x < std::min(x2, image_->width()); ++x)
      if (InEllipse(x1, y1, x2, y2, x, y)) Pixel(x, y, colour);
}

void PixelCanvas::EllipsePixels(int x1, int y1, int x2, int y2, std::vector<QPoint>& out) const {
  Normalize(x1, x2);
  Normalize(y1, y2);
  for (int y = std::max(y1, 0); y < std::min(y2, image_->height()); ++y)
    for (int x = std::max(x1, 0); x < std::min(x2, image_->width()); ++x) {
      if (!InEllipse(x1, y1, x2, y2, x, y)) continue;
      // Neighbours outside the box count as outside, so ellipse pixels on the box edge are always
      // boundary; pixels outside the picture are never listed.
      if (!InEllipse(x1, y1, x2, y2, x - 1, y) || !InEllipse(x1, y1, x2, y2, x + 1, y) ||
          !InEllipse(x1, y1, x2, y2, x, y - 1) || !InEllipse(x1, y1, x2, y2, x, y + 1))
        out.emplace_back(x, y);
    }
}

void PixelCanvas::EllipseOutline(int x1, int y1, int x2, int y2, QRgb colour) {
  std::vector<QPoint> pts;
  EllipsePixels(x1, y1, x2, y2, pts);
  for (const QPoint& p : pts) Pixel(p.x(), p.y(), colour);
}

void PixelCanvas::Arc(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, QRgb colour) {
  Normalize(x1, x2);
  Normalize(y1, y2);
  const double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
  const double start = ScreenAngle(xs - cx, ys - cy);
  // The sweep runs counter-clockwise from start to end, within 0 to 2π. A start ray pointing right
  // and an end ray pointing up give the top-right quarter; swapping them gives the other three
  // quarters.
  double sweep = ScreenAngle(xe - cx, ye - cy) - start;
  if (sweep < 0) sweep += 2 * kPi;
  const bool full = sweep == 0.0;
  std::vector<QPoint> pts;
  EllipsePixels(x1, y1, x2, y2, pts);
  for (const QPoint& p : pts) {
    double a = ScreenAngle(p.x() - cx, p.y() - cy) - start;
    if (a < 0) a += 2 * kPi;
    if (full || a <= sweep) Pixel(p.x(), p.y(), colour);
  }
}

void PixelCanvas::Polygon(const std::vector<QPoint>& points, QRgb colour) {
  if (points.empty()) return;
  int top = points[0].y(), bottom = points[0].y();
  for (const QPoint& p : points) {
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  std::vector<double> xs;
  const size_t n = points.size();
  // Rows run from top to bottom - 1 and are sampled at y + 0.5; the half-open test counts a vertex
  // once and skips horizontal edges.
  for (int y = std::max(top, 0); y < std::min(bottom, image_->height()); ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < n; ++i) {
      const QPoint& a = points[i];
      const QPoint& b = points[(i + 1) % n];
      if ((a.y() <= sy) == (b.y() <= sy)) continue;
      xs.push_back(a.x() + (sy - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up into spans, and a pixel is filled when its centre lies in one; for
    // a square at x 0 to 4 the crossings are 0 and 4, filling pixels 0 to 3.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = std::max(int(std::ceil(xs[i] - 0.5)), 0); x + 0.5 < xs[i + 1] && x < image_->width(); ++x)
        Pixel(x, y, colour);
  }
  // LineTo leaves out each segment's end, so the first point, which ends the closing segment, is
  // set by hand; the current position is left at the first point.
  MoveTo(points[0].x(), points[0].y());
  for (size_t i = 1; i <= n; ++i) LineTo(points[i % n].x(), points[i % n].y(), colour);
  Pixel(points[0].x(), points[0].y(), colour);
}

QFont PixelCanvas::Aliased(const QFont& font) {
  QFont f = font;
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

int PixelCanvas::TextWidth(const QFont& font, const QString& text) {
  return QFontMetrics(Aliased(font)).horizontalAdvance(text);
}

int PixelCanvas::TextHeight(const QFont& font) { return QFontMetrics(Aliased(font)).height(); }

void PixelCanvas::TextOut(int x, int y, const QString& text, const QFont& font, QRgb colour, int hAlign,
                          int vAlign) {
  if (text.isEmpty()) return;
  const QFont f = Aliased(font);
  const QFontMetrics fm(f);
  const int w = fm.horizontalAdvance(text);
  // hAlign 0 centres the text on x and above 0 ends it at x; vAlign above 0 puts the cell bottom
  // on y, and any other value puts its top there.
  if (hAlign == 0) x -= w / 2;
  if (hAlign > 0) x -= w;
  const int baseline = vAlign > 0 ? y - fm.descent() : y + fm.ascent();
  QPainter p(image_);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setRenderHint(QPainter::Antialiasing, false);
  if (hasClip_) p.setClipRect(clip_);
  p.setFont(f);
  p.setPen(QColor::fromRgb(colour));
  p.drawText(x, baseline, text);
}
