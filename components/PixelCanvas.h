#pragma once
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// Draws on a picture (32-bit RGB) by the pixel rules the components' looks were made with:
// nothing is antialiased; a line leaves out its end pixel; a rectangle, ellipse or polygon
// covers its box without the right and bottom edges. Everything is clipped to the picture and
// to the clip rectangle when one is set.
class PixelCanvas {
 public:
  explicit PixelCanvas(QImage* image);

  // Right and bottom excluded, as x1, y1, x2, y2.
  void SetClip(int x1, int y1, int x2, int y2);
  void ClearClip();
  bool HasClip() const { return hasClip_; }

  // How a drawn pixel meets the picture: copied, XOR-ed, or XOR-ed and inverted (NOT-XOR).
  // The last two undo themselves when the same shape is drawn twice.
  enum class PenMode { Copy, Xor, NotXor };
  void SetPenMode(PenMode mode) { penMode_ = mode; }
  PenMode GetPenMode() const { return penMode_; }

  void Pixel(int x, int y, QRgb colour);
  QRgb PixelAt(int x, int y) const;

  // The current position, moved by MoveTo and by every LineTo.
  void MoveTo(int x, int y);
  QPoint Pos() const { return pos_; }
  // From the current position to (x, y) without the end pixel; a pen wider than one pixel
  // is a square brush of that size moved along the line, end pixel included.
  void LineTo(int x, int y, QRgb colour, int width = 1);
  void Line(int x1, int y1, int x2, int y2, QRgb colour, int width = 1);

  void FillRect(int x1, int y1, int x2, int y2, QRgb colour);
  // The outline of the box: the first and last column and row of the filled rectangle.
  void FrameRect(int x1, int y1, int x2, int y2, QRgb colour);

  // The pixels of the ellipse inscribed in the box (x1, y1)–(x2, y2).
  static bool InEllipse(int x1, int y1, int x2, int y2, int x, int y);
  void FillEllipse(int x1, int y1, int x2, int y2, QRgb colour);
  // The boundary of the filled ellipse: its pixels with a neighbour (left, right, above,
  // below) outside it.
  void EllipseOutline(int x1, int y1, int x2, int y2, QRgb colour);
  // The part of the outline counter-clockwise (as seen on screen) from the ray through
  // (xs, ys) to the ray through (xe, ye), both from the box centre; the whole outline when
  // the two rays coincide.
  void Arc(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, QRgb colour);

  // The interior of the polygon (even-odd, sampled at pixel centres), then its closed outline.
  void Polygon(const std::vector<QPoint>& points, QRgb colour);

  // Text reference point (x, y): hAlign -1 left, 0 centre, +1 right; vAlign -1 top, +1 bottom
  // of the character cell. The background stays.
  void TextOut(int x, int y, const QString& text, const QFont& font, QRgb colour, int hAlign = -1,
               int vAlign = -1);
  static int TextWidth(const QFont& font, const QString& text);
  static int TextHeight(const QFont& font);
  // The font as this canvas draws it: without antialiasing.
  static QFont Aliased(const QFont& font);

 private:
  void Plot(int x, int y, QRgb colour, int width);
  void Bresenham(int x0, int y0, int x, int y, QRgb colour, int width, bool withEnd);
  static bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                          double bottom);
  void EllipsePixels(int x1, int y1, int x2, int y2, std::vector<QPoint>& out) const;

  QImage* image_;
  bool hasClip_ = false;
  QRect clip_;
  QPoint pos_{0, 0};
  PenMode penMode_ = PenMode::Copy;
};
