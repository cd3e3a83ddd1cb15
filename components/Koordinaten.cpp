/*
 * Draws a coordinate system through canvas_ and lets the caller draw on it in logical units.
 * Logical values map to pixels through the scale factors sfX_ and sfY_, recomputed from the range,
 * the control size and margins taken from the font. Redraw paints background, grid and axes,
 * restores the canvas pen and brush, calls OnPaint for the caller's drawing and then shows the
 * result; paintEvent only copies image_ to the screen. Nothing is drawn while autoPaint_ is off.
 */
#include "components/Koordinaten.h"

#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// Pixel positions far outside any picture are held here, so that the conversion stays defined.
constexpr double kPixelLimit = double(1 << 28);

int TruncPixel(double v) {
  // NaN becomes 0 and anything past 2^28 either way is held there, e.g. 1e12 becomes 268435456,
  // before the truncating cast.
  if (std::isnan(v)) return 0;
  if (v > kPixelLimit) return int(kPixelLimit);
  if (v < -kPixelLimit) return -int(kPixelLimit);
  return int(std::trunc(v));
}

// Walks from..to in steps of step (each value as it is reached by adding). A step of zero or
// less, or one too small to move the value any more, ends the walk.
template <typename F>
void Walk(double from, double to, double step, F&& visit) {
  // The negated test also turns away a NaN step.
  if (!(step > 0)) return;
  for (double v = from; v <= to;) {
    visit(v);
    const double next = v + step;
    // From 1e17 with step 0.5 the sum rounds back to v, so this stops what would be an endless
    // loop.
    if (next == v) break;
    v = next;
  }
}

constexpr int kMaxDecimals = 15;
}  // namespace

TKoordinaten::TKoordinaten(QWidget* owner) : QWidget(owner) {
  xName_ = QStringLiteral("x");
  yName_ = QStringLiteral("y");
  // The first paint only measures the font and sets the margins, see Paint.
  firstPaint_ = true;
  // The range is still 0 to 0 and painting still off: this only sizes the picture.
  SetBounds(0, 0, 250, 250);
  // The class library's defaults: a solid white brush, a black one-pixel pen, the default font.
  brush_ = QBrush(Qt::white, Qt::SolidPattern);
  pen_ = QPen(QColor(Qt::black), 1);
  font_ = QFont();
  font_.setPixelSize(11);
  canvasFont_ = font_;
  canvasPen_ = pen_;
  canvasBrush_ = brush_;
  gitterStyle_ = gsPunkt;
  achsenKreuz_ = true;
  hintergrundFarbe_ = Qt::white;
  gitterFarbe_ = QColor(192, 192, 192);
  kreuzFarbe_ = Qt::black;
  minX_ = minY_ = -10;
  maxX_ = maxY_ = 10;
  scalX_ = scalY_ = 1;
  tickLength_ = 3;
  autoPaint_ = true;
  penPoint_ = TLogPoint{};
  // Tracking makes mouseMoveEvent fire without a button held.
  setMouseTracking(true);
}

TKoordinaten::~TKoordinaten() = default;

// ---- mapping ----

int TKoordinaten::PhysX(float x) const {
  // Example: minX_ -10, sfX_ 11.5, marginX_ 12, left_ 0: x 0 maps to 115 + 12 = 127.
  return TruncPixel((double(x) - double(minX_)) * sfX_) + marginX_ + left_;
}

int TKoordinaten::PhysY(float y) const {
  // Pixel y grows downward, so the offset is taken from bottom_: logical minY_ lands marginY_
  // above the bottom.
  return bottom_ - TruncPixel((double(y) - double(minY_)) * sfY_) - marginY_;
}

double TKoordinaten::LogX(int px) const {
  // A scale factor of 0 comes from an empty or non-finite range; every pixel then maps to the
  // minimum instead of dividing by zero.
  if (sfX_ == 0) return minX_;
  return (px - marginX_ - left_) / sfX_ + minX_;
}

double TKoordinaten::LogY(int py) const {
  if (sfY_ == 0) return minY_;
  return -(py + marginY_ - bottom_) / sfY_ + minY_;
}

TLogPoint TKoordinaten::Log(const QPoint& p) const {
  return TLogPoint{float(LogX(p.x())), float(LogY(p.y()))};
}

QPoint TKoordinaten::Phys(const TLogPoint& p) const { return QPoint(PhysX(p.x), PhysY(p.y)); }

void TKoordinaten::SetSfX() {
  const double span = double(maxX_) - double(minX_);
  // Usable width over span: 250 pixels wide with 12-pixel margins and a span of 20 gives 226 / 20
  // = 11.3 pixels per unit.
  sfX_ = span > 0 && std::isfinite(span) ? (right_ - left_ - 2 * marginX_) / span : 0;
}

void TKoordinaten::SetSfY() {
  const double span = double(maxY_) - double(minY_);
  sfY_ = span > 0 && std::isfinite(span) ? (bottom_ - top_ - 2 * marginY_) / span : 0;
}

// ---- properties ----

bool TKoordinaten::IsVisibleProperty() const {
  // Visible unless hidden on purpose, also before its window is first shown.
  return !(isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void TKoordinaten::SetAchsenKreuz(bool on) {
  if (on == achsenKreuz_) return;
  achsenKreuz_ = on;
  Redraw();
}

void TKoordinaten::SetGitterStyle(TGitterStyle style) {
  if (style == gitterStyle_) return;
  gitterStyle_ = style;
  Redraw();
}

void TKoordinaten::SetHintergrundFarbe(const QColor& c) {
  if (c == hintergrundFarbe_) return;
  hintergrundFarbe_ = c;
  Redraw();
}

void TKoordinaten::SetGitterFarbe(const QColor& c) {
  if (c == gitterFarbe_) return;
  gitterFarbe_ = c;
  Redraw();
}

void TKoordinaten::SetKreuzFarbe(const QColor& c) {
  if (c == kreuzFarbe_) return;
  kreuzFarbe_ = c;
  Redraw();
}

void TKoordinaten::SetMinX(float v) {
  // Rejecting a minimum not below the maximum, NaN included, keeps the span positive.
  if (v == minX_ || !(v < maxX_)) return;
  minX_ = v;
  SetSfX();
  // A control hidden on purpose keeps its new scale but is not redrawn here.
  if (IsVisibleProperty()) Redraw();
}

void TKoordinaten::SetMaxX(float v) {
  if (v == maxX_ || !(v > minX_)) return;
  maxX_ = v;
  SetSfX();
  if (IsVisibleProperty()) Redraw();
}

void TKoordinaten::SetMinY(float v) {
  if (v == minY_ || !(v < maxY_)) return;
  minY_ = v;
  SetSfY();
  if (IsVisibleProperty()) Redraw();
}

void TKoordinaten::SetMaxY(float v) {
  if (v == maxY_ || !(v > minY_)) return;
  maxY_ = v;
  SetSfY();
  if (IsVisibleProperty()) Redraw();
}

void TKoordinaten::SetScalX(float v) {
  if (v == scalX_) return;
  scalX_ = v;
  if (IsVisibleProperty()) Redraw();
}

void TKoordinaten::SetScalY(float v) {
  if (v == scalY_) return;
  scalY_ = v;
  if (IsVisibleProperty()) Redraw();
}

void TKoordinaten::SetBrush(const QBrush& b) {
  brush_ = b;
  BrushChanged();
}

void TKoordinaten::SetFont(const QFont& f) {
  font_ = f;
  FontChanged(this);
}

void TKoordinaten::SetFontColor(const QColor& c) {
  fontColor_ = c;
  FontChanged(this);
}

void TKoordinaten::SetPen(const QPen& p) {
  pen_ = p;
  PenChanged();
}

void TKoordinaten::SetxName(const QString& s) {
  if (s == xName_) return;
  xName_ = s;
  // The names are only drawn with the axis cross.
  if (achsenKreuz_) Redraw();
}

void TKoordinaten::SetyName(const QString& s) {
  if (s == yName_) return;
  yName_ = s;
  if (achsenKreuz_) Redraw();
}

void TKoordinaten::SetValues(float minX, float maxX, float minY, float maxY, float scalX, float scalY) {
  // Either range invalid leaves every value unchanged; the scales are not checked, and one of zero
  // or less draws no grid or ticks, since Walk stops at once.
  if (!(minX < maxX) || !(minY < maxY)) return;
  minX_ = minX;
  maxX_ = maxX;
  minY_ = minY;
  maxY_ = maxY;
  scalX_ = scalX;
  scalY_ = scalY;
  SetSfX();
  SetSfY();
  Redraw();
}

void TKoordinaten::SetFarben(const QColor& hintergrund, const QColor& gitter, const QColor& kreuz) {
  hintergrundFarbe_ = hintergrund;
  gitterFarbe_ = gitter;
  kreuzFarbe_ = kreuz;
  Redraw();
}

void TKoordinaten::ApplySize(int width, int height) {
  right_ = width;
  bottom_ = height;
  // Negative sizes give an empty image; the old picture is copied to the top left, so growing
  // keeps what was drawn and the new area is white.
  QImage next(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  next.fill(Qt::white);
  if (!image_.isNull() && !next.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
  // While the range is still 0 to 0, as in the constructor, the scale factors are left alone.
  if (maxX_ != minX_) {
    SetSfX();
    SetSfY();
  }
}

void TKoordinaten::SetBounds(int left, int top, int width, int height) {
  ApplySize(width, height);
  setGeometry(left, top, width, height);
  Redraw();
}

void TKoordinaten::resizeEvent(QResizeEvent*) {
  // A size given by a layout counts like one given through SetBounds.
  if (width() == right_ && height() == bottom_) return;
  ApplySize(width(), height());
  Redraw();
}

// ---- change handlers ----

void TKoordinaten::FontChanged(QObject* sender) {
  // The call from Paint passes nullptr and keeps canvasFont_ as it is.
  if (sender) canvasFont_ = font_;
  // A point size is turned into pixels: 9 points at 96 dpi gives 12.
  if (font_.pixelSize() > 0)
    charHeight_ = font_.pixelSize();
  else
    charHeight_ = qRound(font_.pointSizeF() * logicalDpiY() / 72.0);
  charWidth_ = QFontMetrics(PixelCanvas::Aliased(canvasFont_)).averageCharWidth();
  // The margins leave room for labels: two average characters left and right, one line top and
  // bottom.
  marginX_ = 2 * charWidth_;
  marginY_ = charHeight_;
  SetSfX();
  SetSfY();
  // The call from Paint only measures, while SetFont and SetFontColor pass this and get a redraw.
  if (sender == this) Redraw();
}

void TKoordinaten::BrushChanged() { canvasBrush_ = brush_; }

void TKoordinaten::PenChanged() { canvasPen_ = pen_; }

void TKoordinaten::RestoreStyle(bool pen, bool brush) {
  if (pen) canvasPen_ = pen_;
  if (brush) canvasBrush_ = brush_;
}

// ---- drawing ----

void TKoordinaten::Redraw() {
  if (!autoPaint_) return;
  ZeichneKoordinaten();
  // The grid and axes leave their colour in canvasPen_ and no brush in canvasBrush_; restoring
  // before OnPaint gives the caller's drawing the pen and brush that were set.
  RestoreStyle(true, true);
  if (OnPaint) OnPaint(this);
  Paint();
}

void TKoordinaten::Paint() {
  // The very first paint request sets up the font metrics, margins and scale factors and shows
  // nothing; from then on it repaints at once.
  if (firstPaint_) {
    firstPaint_ = false;
    FontChanged(nullptr);
    return;
  }
  repaint();
}

void TKoordinaten::paintEvent(QPaintEvent*) {
  if (firstPaint_) {
    Paint();
    return;
  }
  QPainter(this).drawImage(0, 0, image_, 0, 0, width(), height());
}

void TKoordinaten::CanvasLine(int x1, int y1, int x2, int y2) {
  canvas_.MoveTo(x1, y1);
  CanvasLineTo(x2, y2);
}

void TKoordinaten::CanvasLineTo(int x, int y) {
  // With no pen the current position still moves, so a following line starts from the right point.
  if (canvasPen_.style() == Qt::NoPen) {
    canvas_.MoveTo(x, y);
    return;
  }
  // A pen width of 0 still draws one pixel wide.
  canvas_.LineTo(x, y, canvasPen_.color().rgb(), std::max(1, canvasPen_.width()));
}

void TKoordinaten::CanvasText(int x, int y, const QString& text, int hAlign, int vAlign) {
  canvas_.TextOut(x, y, text, canvasFont_, fontColor_.rgb(), hAlign, vAlign);
}

void TKoordinaten::GetFltFormat(QString& format, bool xAxis) const {
  const double span = xAxis ? double(maxX_) - double(minX_) : double(maxY_) - double(minY_);
  // A span that isn't positive leaves format as it was, and an empty format gives empty labels.
  if (!(span > 0)) return;
  // One more decimal for every tenth of the span: >10 none, >1 one, >0.1 two, >0.01 three ...
  int decimals = 0;
  // A span smaller than every limit stops at 15 decimals.
  for (double limit = 10; decimals < kMaxDecimals && !(span > limit); limit /= 10) ++decimals;
  format = QStringLiteral("%.%1f").arg(decimals);
}

QString TKoordinaten::Label(double v, const QString& format) const {
  if (format.size() < 4) return QString();
  // The decimals are the digits between "%." and "f": "%.2f" gives 2.
  const int decimals = format.mid(2, format.size() - 3).toInt();
  // Fixed point like "%.Nf": the locale's decimal separator, no grouping.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(v, 'f', decimals);
}

void TKoordinaten::ZeichneKoordinaten() {
  canvas_.ClearClip();
  canvas_.FillRect(left_, top_, right_, bottom_, hintergrundFarbe_.rgb());
  // Grid and axes are drawn without fill, in the grid colour first.
  canvasBrush_ = QBrush(Qt::NoBrush);
  canvasPen_.setColor(gitterFarbe_);

  // Grid lines and points come at every half scale unit, e.g. scale 1 gives a step of 0.5.
  const double gridX = double(scalX_) * 0.5, gridY = double(scalY_) * 0.5;
  // With the axis cross on, the grid leaves out an exact zero, where the axes are drawn; a zero
  // missed by rounding while adding steps still gets grid.
  const bool skipZero = achsenKreuz_;
  const QRgb gridColour = gitterFarbe_.rgb();
  const int tl = tickLength_;
  switch (gitterStyle_) {
    case gsPunkt:
    case gsKreuz:
      Walk(minX_, maxX_, gridX, [&](double x) {
        if (skipZero && x == 0) return;
        const int px = PhysX(float(x));
        Walk(minY_, maxY_, gridY, [&](double y) {
          if (skipZero && y == 0) return;
          const int py = PhysY(float(y));
          if (gitterStyle_ == gsPunkt) {
            canvas_.Pixel(px, py, gridColour);
          } else {
            // Each cross reaches from px - tl + 1 to px + tl, e.g. px - 2 to px + 3 for a tick
            // length of 3.
            CanvasLine(px - tl + 1, py, px + tl, py);
            CanvasLine(px, py - tl + 1, px, py + tl);
          }
        });
      });
      break;
    case gsLinie:
      Walk(minX_, maxX_, gridX, [&](double x) {
        if (skipZero && x == 0) return;
        const int px = PhysX(float(x));
        CanvasLine(px, bottom_ - marginY_, px, marginY_);
      });
      Walk(minY_, maxY_, gridY, [&](double y) {
        if (skipZero && y == 0) return;
        const int py = PhysY(float(y));
        CanvasLine(marginX_, py, right_ - marginX_, py);
      });
      break;
    case gsLeer:
      break;
  }

  if (achsenKreuz_) {
    canvasPen_.setColor(kreuzFarbe_);
    const int cw = charWidth_, ch = charHeight_;
    // The axes sit at the origin but are pulled inward when it lies near or past an edge, keeping
    // at least five character widths on the left and three lines at the top for labels.
    int ax = PhysX(0), ay = PhysY(0);
    if (ax < 5 * cw) ax = 5 * cw;
    if (ax > right_) ax = right_ - 5 * cw;
    if (ay > bottom_ - marginY_) ay = bottom_ - marginY_ - 3 * ch;
    if (ay < 3 * ch) ay = 3 * ch;

    // Both axes end in an arrow head whose arms are a = 2 * tl pixels long.
    const int a = 2 * tl;
    CanvasLine(left_, ay, right_ - 1, ay);
    CanvasLineTo(right_ - a, ay - a + 1);
    CanvasLine(right_ - 1, ay, right_ - a, ay + a - 1);
    CanvasLine(ax, bottom_, ax, top_);
    CanvasLineTo(ax - a + 1, top_ + a - 1);
    CanvasLine(ax, top_, ax + a - 1, top_ + a - 1);

    QString format;
    GetFltFormat(format, true);
    int lastPx = PhysX(maxX_);
    Walk(minX_, maxX_, scalX_, [&](double x) {
      if (x == 0) return;
      int px = PhysX(float(x));
      CanvasLine(px, ay - tl, px, ay + tl);
      const QString text = Label(x, format);
      // A value below 0.001 in size, left over from adding steps near zero, has its label moved
      // left by 2.5 character widths.
      if (std::trunc(x * 1000) == 0) px -= int(std::trunc(2.5 * cw));
      CanvasText(px, ay + a - 1, text, 0, -1);
      lastPx = px;
    });
    // The x name goes after the last tick label, or at the maximum when no tick was labelled.
    CanvasText(lastPx, ay - tl, xName_, +1, +1);

    GetFltFormat(format, false);
    int lastPy = PhysY(maxY_);
    Walk(minY_, maxY_, scalY_, [&](double y) {
      if (y == 0) return;
      const int py = PhysY(float(y));
      CanvasLine(ax - tl, py, ax + tl, py);
      // Near-zero y values get a tick but no label and do not move the name's position.
      if (std::trunc(y * 1000) != 0) {
        CanvasText(ax - a - 1, py - ch / 2, Label(y, format), +1, -1);
        lastPy = py;
      }
    });
    CanvasText(ax + cw + tl, lastPy - ch / 2, yName_, -1, -1);
  }

  // Clipping to the inner area keeps the caller's drawing off the margins; the clip is cleared at
  // the start so background, grid and axes can reach the edges.
  canvas_.SetClip(left_ + marginX_, top_ + marginY_, right_ - marginX_, bottom_ - marginY_);
}

// ---- primitives ----

void TKoordinaten::PutPixel(float x, float y) {
  canvas_.Pixel(PhysX(x), PhysY(y), pen_.color().rgb());
  // penPoint_ holds the last logical point, the start for LineTo.
  penPoint_ = TLogPoint{x, y};
}

void TKoordinaten::Line(float x1, float y1, float x2, float y2) {
  CanvasLine(PhysX(x1), PhysY(y1), PhysX(x2), PhysY(y2));
  penPoint_ = TLogPoint{x2, y2};
}

void TKoordinaten::MoveTo(float x, float y) { penPoint_ = TLogPoint{x, y}; }

void TKoordinaten::LineTo(float x, float y) { Line(penPoint_.x, penPoint_.y, x, y); }

void TKoordinaten::Arc(float cx, float cy, float start, float end, float r) {
  const float pi = 3.14159265358979f;
  // Angles are in degrees; the end point becomes the pen position even when no pen draws the arc.
  const float s = start * pi / 180.0f, e = end * pi / 180.0f;
  const float sx = cx + r * std::cos(s), sy = cy + r * std::sin(s);
  const float ex = cx + r * std::cos(e), ey = cy + r * std::sin(e);
  // The bounding box's top left is (cx - r, cy + r), as y is turned round on screen.
  if (canvasPen_.style() != Qt::NoPen)
    canvas_.Arc(PhysX(cx - r), PhysY(cy + r), PhysX(cx + r), PhysY(cy - r), PhysX(sx), PhysY(sy), PhysX(ex),
                PhysY(ey), canvasPen_.color().rgb());
  penPoint_ = TLogPoint{ex, ey};
}

// Unlike Rectangle, Circle and Ellipse leave penPoint_ unchanged.
void TKoordinaten::Circle(float cx, float cy, float r) { Ellipse(cx - r, cy - r, cx + r, cy + r); }

void TKoordinaten::Ellipse(float x1, float y1, float x2, float y2) {
  const int px1 = PhysX(x1), py1 = PhysY(y1), px2 = PhysX(x2), py2 = PhysY(y2);
  // Fill comes first, so the outline lies on top of it.
  if (canvasBrush_.style() != Qt::NoBrush) canvas_.FillEllipse(px1, py1, px2, py2, canvasBrush_.color().rgb());
  if (canvasPen_.style() != Qt::NoPen) canvas_.EllipseOutline(px1, py1, px2, py2, canvasPen_.color().rgb());
}

void TKoordinaten::Rectangle(float x1, float y1, float x2, float y2) {
  const int px1 = PhysX(x1), py1 = PhysY(y1), px2 = PhysX(x2), py2 = PhysY(y2);
  if (canvasBrush_.style() != Qt::NoBrush) canvas_.FillRect(px1, py1, px2, py2, canvasBrush_.color().rgb());
  if (canvasPen_.style() != Qt::NoPen) canvas_.FrameRect(px1, py1, px2, py2, canvasPen_.color().rgb());
  penPoint_ = TLogPoint{x2, y2};
}

void TKoordinaten::TextOutW(float x, float y, const QString& text, int alignment) {
  canvasBrush_ = QBrush(Qt::NoBrush);
  // Text is drawn with no background fill; an alignment other than the three keeps the previous
  // one.
  if (alignment == taLeftJustify || alignment == taRightJustify || alignment == taCenter)
    canvasTextAlign_ = alignment;
  const int h = canvasTextAlign_ == taCenter ? 0 : (canvasTextAlign_ == taRightJustify ? 1 : -1);
  CanvasText(PhysX(x), PhysY(y), text, h, -1);
  RestoreStyle(true, true);
}

void TKoordinaten::Polygon(const TLogPoint*, int) {}

// ---- mouse ----

void TKoordinaten::mousePressEvent(QMouseEvent* e) {
  // Coordinates are pixels; Log turns them into logical units.
  if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
}

void TKoordinaten::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton && rect().contains(p) && OnClick) OnClick(this);
  if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), p.x(), p.y());
}

void TKoordinaten::mouseDoubleClickEvent(QMouseEvent* e) {
  if (OnDblClick) OnDblClick(this);
  // The double click's second press is also reported as a mouse down, after OnDblClick.
  mousePressEvent(e);
}

void TKoordinaten::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(this, e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
}
