/*
 * Draws the command button pictures, preview cursors, the tool-group bitmap and the program logo
 * at runtime with QPainter instead of loading image files. Each glyph function paints into a 100 ×
 * 100 box. MakeGlyphs maps command names to these glyphs, and Glyphs() builds that table once, on
 * first use. Face puts a gradient rounded face and frame behind the scaled glyph and falls back to
 * the first two letters for names it doesn't know; Greyed turns a finished face into the disabled
 * look. CommandPicture picks the look, and PreviewCursor pairs each cursor picture from
 * CursorPixmap with its hot spot.
 */
#include "ui/main/ButtonPictures.h"

#include <QBitmap>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Glyphs are drawn into a 100 × 100 box; the picture maps it onto its own size.
using Glyph = std::function<void(QPainter&)>;

// Shared colours: ink for outlines and text, accent blue, green for go and accept, red for stop
// and warning shapes.
const QColor kInk(40, 52, 70);
const QColor kAccent(0, 110, 200);
const QColor kGo(20, 150, 60);
const QColor kStop(200, 30, 30);

// Leaves the painter outline-only. A later filled shape needs Fill or setBrush first, because the
// brush is cleared here.
void Pen(QPainter& p, const QColor& c, double w) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
}

void Fill(QPainter& p, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
}

// The pixel size is in the current painter units, so inside a glyph's 100 box a size of 46 is 46 %
// of the box height. Only the pen colour is replaced; the brush is left as it was.
void Text(QPainter& p, const QString& text, const QRectF& box, const QColor& c, int size, bool bold = true) {
  QFont f(QStringLiteral("Sans Serif"));
  f.setPixelSize(size);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(box, Qt::AlignCenter, text);
}

// The head's tip lies 6 units past `to`, and its base lies 18 units back, 14 units to each side
// along the normal n. For example, from (50,50) to (50,10) gives d=(0,-40), len 40, u=(0,-1) and
// n=(1,0), so the head is (50,4), (64,28), (36,28). A zero-length arrow still draws its
// round-capped line but returns before the division by len. Afterwards the painter is left in the
// fill state.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, double w = 9) {
  Pen(p, c, w);
  p.drawLine(from, to);
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  if (len <= 0) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  QPolygonF head;
  head << to + u * 6 << to - u * 18 + n * 14 << to - u * 18 - n * 14;
  Fill(p, c);
  p.drawPolygon(head);
}

// The darker back with its tab is drawn first; the lighter, slanted front then covers its lower
// part.
void Folder(QPainter& p) {
  QPainterPath back;
  back.moveTo(12, 25);
  back.lineTo(40, 25);
  back.lineTo(48, 33);
  back.lineTo(85, 33);
  back.lineTo(85, 80);
  back.lineTo(12, 80);
  back.closeSubpath();
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(240, 190, 70));
  p.drawPath(back);
  QPolygonF front;
  front << QPointF(20, 45) << QPointF(95, 45) << QPointF(85, 80) << QPointF(12, 80);
  p.setBrush(QColor(255, 215, 100));
  p.drawPolygon(front);
}

void Clock(QPainter& p) {
  p.setPen(QPen(kInk, 6));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(50, 50), 36, 36);
  Pen(p, kInk, 7);
  p.drawLine(QPointF(50, 50), QPointF(50, 26));
  p.drawLine(QPointF(50, 50), QPointF(68, 60));
}

void Profile(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(230, 236, 245));
  p.drawRoundedRect(QRectF(12, 20, 76, 60), 8, 8);
  Fill(p, kAccent);
  p.drawEllipse(QPointF(34, 42), 10, 10);
  // drawPie angles are in sixteenths of a degree: 0 to 180 × 16 is the upper half disc that forms
  // the shoulders under the head.
  p.drawPie(QRectF(18, 52, 32, 32), 0, 180 * 16);
  Pen(p, kInk, 6);
  for (int y : {38, 52, 66}) p.drawLine(QPointF(58, y), QPointF(80, y));
}

void Pencil(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(15, 12, 55, 76));
  Pen(p, QColor(150, 160, 175), 4);
  // Five ruled lines at y 28, 39, 50, 61 and 72.
  for (int y = 28; y <= 72; y += 11) p.drawLine(QPointF(24, y), QPointF(60, y));
  QPolygonF pencil;
  pencil << QPointF(88, 30) << QPointF(96, 38) << QPointF(56, 78) << QPointF(44, 84) << QPointF(50, 72);
  p.setPen(QPen(kInk, 3));
  p.setBrush(QColor(250, 170, 40));
  p.drawPolygon(pencil);
}

void Play(QPainter& p, const QColor& c) {
  QPolygonF tri;
  tri << QPointF(28, 16) << QPointF(84, 50) << QPointF(28, 84);
  p.setPen(QPen(c.darker(140), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(c);
  p.drawPolygon(tri);
}

void Hand(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(245, 205, 165));
  QPainterPath palm;
  palm.addRoundedRect(QRectF(28, 44, 46, 44), 14, 14);
  p.drawPath(palm);
  // Four fingers, 10 units wide and 11.5 units apart from x 29. The outer two (i 0 and 3) start 8
  // units lower. The rect after the loop is the thumb.
  for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(29 + i * 11.5, 14 + (i == 0 || i == 3 ? 8 : 0), 10, 40), 5, 5);
  p.drawRoundedRect(QRectF(66, 46, 26, 11), 5, 5);
}

void Crosshair(QPainter& p, const QString& label) {
  Pen(p, kAccent, 6);
  p.drawEllipse(QPointF(50, 50), 30, 30);
  p.drawLine(QPointF(50, 8), QPointF(50, 92));
  p.drawLine(QPointF(8, 50), QPointF(92, 50));
  // The label sits on a mostly opaque white patch in the lower right, so the crosshair lines don't
  // run through the letters.
  if (!label.isEmpty()) {
    Fill(p, QColor(255, 255, 255, 220));
    p.drawRect(QRectF(56, 56, 40, 38));
    Text(p, label, QRectF(54, 54, 46, 42), kInk, 30);
  }
}

void Letters(QPainter& p, const QString& text, const QColor& c, int size = 46) { Text(p, text, QRectF(0, 0, 100, 100), c, size); }

void Gear(QPainter& p) {
  QPainterPath gear;
  const int teeth = 8;
  // Sixteen points 22.5° apart alternate between tooth tips (even i, radius 42) and roots (odd i,
  // radius 30). For example, i=1 gives a=22.5° and r=30.
  for (int i = 0; i < teeth * 2; ++i) {
    const double a = i * M_PI / teeth;
    const double r = (i % 2) ? 30 : 42;
    const QPointF pt(50 + r * std::cos(a), 50 + r * std::sin(a));
    if (i == 0)
      gear.moveTo(pt);
    else
      gear.lineTo(pt);
  }
  gear.closeSubpath();
  // With QPainterPath's default odd-even fill, the added circle inside the outline stays unfilled
  // and forms the hub hole.
  gear.addEllipse(QPointF(50, 50), 12, 12);
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(150, 165, 185));
  p.drawPath(gear);
}

void Tool(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(170, 180, 195));
  p.drawRect(QRectF(36, 8, 28, 30));
  QPolygonF bit;
  bit << QPointF(42, 38) << QPointF(58, 38) << QPointF(58, 76) << QPointF(50, 92) << QPointF(42, 76);
  p.setBrush(QColor(210, 215, 225));
  p.drawPolygon(bit);
  Pen(p, kInk, 3);
  for (int y = 46; y <= 70; y += 8) p.drawLine(QPointF(42, y), QPointF(58, y + 6));
}

void Collet(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(170, 180, 195));
  QPolygonF cone;
  cone << QPointF(20, 14) << QPointF(80, 14) << QPointF(64, 70) << QPointF(36, 70);
  p.drawPolygon(cone);
  Pen(p, kInk, 4);
  p.drawLine(QPointF(50, 14), QPointF(50, 70));
  p.drawLine(QPointF(35, 14), QPointF(43, 70));
  p.drawLine(QPointF(65, 14), QPointF(57, 70));
  Fill(p, kInk);
  p.drawRect(QRectF(46, 70, 8, 22));
}

void JoystickGlyph(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(150, 160, 175));
  p.drawRoundedRect(QRectF(14, 70, 72, 20), 6, 6);
  Pen(p, kInk, 8);
  p.drawLine(QPointF(50, 72), QPointF(58, 30));
  Fill(p, kStop);
  p.drawEllipse(QPointF(59, 24), 13, 13);
}

void House(QPainter& p) {
  QPolygonF roof;
  roof << QPointF(50, 10) << QPointF(92, 48) << QPointF(8, 48);
  p.setPen(QPen(kInk, 4));
  p.setBrush(kStop);
  p.drawPolygon(roof);
  p.setBrush(QColor(245, 240, 225));
  p.drawRect(QRectF(20, 48, 60, 40));
  p.setBrush(kInk);
  p.drawRect(QRectF(42, 62, 16, 26));
}

void Power(QPainter& p) {
  Pen(p, kStop, 10);
  // The arc starts at 120° and spans 300°, so the 60° gap is centred on the top, where the
  // vertical stroke enters.
  p.drawArc(QRectF(16, 18, 68, 68), 120 * 16, 300 * 16);
  p.drawLine(QPointF(50, 10), QPointF(50, 50));
}

void Magnifier(QPainter& p, const QString& sign) {
  p.setPen(QPen(kInk, 7));
  p.setBrush(QColor(220, 235, 250));
  p.drawEllipse(QPointF(42, 42), 26, 26);
  Pen(p, kInk, 13);
  p.drawLine(QPointF(62, 62), QPointF(88, 88));
  if (!sign.isEmpty()) Text(p, sign, QRectF(16, 16, 52, 52), kAccent, 40);
}

void FullView(QPainter& p) {
  Arrow(p, QPointF(40, 40), QPointF(14, 14), kAccent, 7);
  Arrow(p, QPointF(60, 40), QPointF(86, 14), kAccent, 7);
  Arrow(p, QPointF(40, 60), QPointF(14, 86), kAccent, 7);
  Arrow(p, QPointF(60, 60), QPointF(86, 86), kAccent, 7);
}

void Pan(QPainter& p) {
  Arrow(p, QPointF(50, 50), QPointF(50, 10), kInk, 7);
  Arrow(p, QPointF(50, 50), QPointF(50, 90), kInk, 7);
  Arrow(p, QPointF(50, 50), QPointF(10, 50), kInk, 7);
  Arrow(p, QPointF(50, 50), QPointF(90, 50), kInk, 7);
}

void Orbit(QPainter& p) {
  Pen(p, kAccent, 7);
  p.drawEllipse(QRectF(10, 32, 80, 36));
  Fill(p, kInk);
  p.drawEllipse(QPointF(50, 50), 14, 14);
  Arrow(p, QPointF(70, 66), QPointF(84, 60), kAccent, 6);
}

void Cube(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  QPolygonF top, left, right;
  top << QPointF(50, 12) << QPointF(86, 30) << QPointF(50, 48) << QPointF(14, 30);
  left << QPointF(14, 30) << QPointF(50, 48) << QPointF(50, 90) << QPointF(14, 72);
  right << QPointF(86, 30) << QPointF(50, 48) << QPointF(50, 90) << QPointF(86, 72);
  p.setBrush(QColor(120, 180, 240));
  p.drawPolygon(top);
  p.setBrush(QColor(170, 180, 195));
  p.drawPolygon(left);
  p.setBrush(QColor(130, 140, 160));
  p.drawPolygon(right);
}

void Palette(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(14, 14, 72, 72));
  Fill(p, kInk);
  QPolygonF half;
  half << QPointF(16, 84) << QPointF(84, 16) << QPointF(84, 84);
  p.drawPolygon(half);
}

void Grid(QPainter& p) {
  Pen(p, kInk, 4);
  // v takes 14, 32, 50, 68 and 86, which gives five lines each way.
  for (int v = 14; v <= 86; v += 18) {
    p.drawLine(QPointF(v, 14), QPointF(v, 86));
    p.drawLine(QPointF(14, v), QPointF(86, v));
  }
}

void Axes(QPainter& p) {
  Arrow(p, QPointF(30, 75), QPointF(90, 75), kStop, 6);
  Arrow(p, QPointF(30, 75), QPointF(30, 12), kGo, 6);
  Arrow(p, QPointF(30, 75), QPointF(8, 95), kAccent, 6);
}

void Eye(QPainter& p) {
  p.setPen(QPen(kInk, 5));
  p.setBrush(Qt::white);
  QPainterPath eye;
  eye.moveTo(8, 50);
  eye.quadTo(50, 8, 92, 50);
  eye.quadTo(50, 92, 8, 50);
  p.drawPath(eye);
  Fill(p, kAccent);
  p.drawEllipse(QPointF(50, 50), 15, 15);
}

void Pin(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(kStop);
  p.drawEllipse(QPointF(50, 32), 20, 20);
  Pen(p, kInk, 6);
  p.drawLine(QPointF(50, 52), QPointF(50, 92));
}

void Rotate(QPainter& p) {
  Pen(p, kAccent, 8);
  p.drawArc(QRectF(16, 16, 68, 68), 30 * 16, 280 * 16);
  Arrow(p, QPointF(76, 40), QPointF(80, 22), kAccent, 6);
}

void MoveToPoint(QPainter& p) {
  Crosshair(p, QString());
  Arrow(p, QPointF(8, 92), QPointF(42, 58), kGo, 8);
}

void Ruler(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(250, 220, 120));
  p.drawRect(QRectF(8, 36, 84, 28));
  Pen(p, kInk, 3);
  // Ticks at multiples of 16 (16, 32, 48, 64, 80) run to y 54; the others are shorter and stop at
  // 46.
  for (int x = 16; x <= 84; x += 8) p.drawLine(QPointF(x, 36), QPointF(x, x % 16 ? 46 : 54));
}

void Centre(QPainter& p) {
  Pen(p, kInk, 5);
  p.drawRect(QRectF(14, 14, 72, 72));
  Fill(p, kAccent);
  p.drawEllipse(QPointF(50, 50), 12, 12);
}

void Undo(QPainter& p) {
  Pen(p, kAccent, 9);
  QPainterPath path;
  path.moveTo(30, 40);
  path.quadTo(80, 30, 78, 80);
  p.drawPath(path);
  Arrow(p, QPointF(40, 38), QPointF(18, 42), kAccent, 6);
}

void Angle(QPainter& p) {
  Pen(p, kInk, 7);
  p.drawLine(QPointF(14, 86), QPointF(90, 86));
  p.drawLine(QPointF(14, 86), QPointF(80, 20));
  Pen(p, kStop, 5);
  // The arc's rect is centred on the corner (14,86) with radius 30. It spans 0° to 45°, which
  // matches the second line's 45° rise.
  p.drawArc(QRectF(-16, 56, 60, 60), 0, 45 * 16);
}

// on picks green or grey for the wave, grid adds the four ticks above it, and off adds a red
// strike through it.
void Levelling(QPainter& p, bool on, bool grid) {
  Pen(p, on ? kGo : QColor(120, 120, 120), 6);
  QPainterPath wave;
  wave.moveTo(8, 60);
  wave.cubicTo(30, 35, 60, 85, 92, 55);
  p.drawPath(wave);
  if (grid) {
    Pen(p, kInk, 3);
    for (int x = 20; x <= 80; x += 20) p.drawLine(QPointF(x, 15), QPointF(x, 40));
  }
  if (!on) {
    Pen(p, kStop, 7);
    p.drawLine(QPointF(15, 15), QPointF(85, 85));
  }
}

void Warning(QPainter& p, const QColor& c, bool crossed) {
  QPolygonF tri;
  tri << QPointF(50, 8) << QPointF(94, 88) << QPointF(6, 88);
  p.setPen(QPen(kInk, 4));
  p.setBrush(c);
  p.drawPolygon(tri);
  Letters(p, QStringLiteral("!"), kInk, 50);
  // crossed adds a grey strike over the triangle for the deactivated state.
  if (crossed) {
    Pen(p, QColor(90, 90, 90), 7);
    p.drawLine(QPointF(10, 10), QPointF(90, 90));
  }
}

void Softstick(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(200, 205, 215));
  p.drawEllipse(QPointF(50, 50), 38, 38);
  Fill(p, kStop);
  p.drawEllipse(QPointF(50, 50), 12, 12);
}

void Wheel(QPainter& p) {
  p.setPen(QPen(kInk, 5));
  p.setBrush(QColor(200, 205, 215));
  p.drawEllipse(QPointF(50, 50), 38, 38);
  Pen(p, kInk, 3);
  // 24 ticks every 15°, from radius 30 to the rim at 38. The small dot afterwards is the handle.
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    p.drawLine(QPointF(50 + 30 * std::cos(a), 50 + 30 * std::sin(a)), QPointF(50 + 38 * std::cos(a), 50 + 38 * std::sin(a)));
  }
  Fill(p, kInk);
  p.drawEllipse(QPointF(66, 40), 7, 7);
}

void EdgeFinder(QPainter& p) {
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(170, 180, 195));
  p.drawRect(QRectF(10, 50, 50, 40));
  Pen(p, kInk, 6);
  p.drawLine(QPointF(78, 10), QPointF(78, 56));
  Fill(p, kStop);
  p.drawEllipse(QPointF(78, 64), 9, 9);
  Arrow(p, QPointF(92, 80), QPointF(66, 80), kAccent, 5);
}

void ProbePlate(QPainter& p) {
  Pen(p, kInk, 6);
  p.drawLine(QPointF(50, 8), QPointF(50, 44));
  p.setPen(QPen(kInk, 4));
  p.setBrush(QColor(230, 160, 60));
  p.drawRect(QRectF(18, 60, 64, 16));
  Arrow(p, QPointF(50, 30), QPointF(50, 56), kAccent, 5);
}

void StopSign(QPainter& p) {
  QPolygonF oct;
  for (int i = 0; i < 8; ++i) {
    // The π/8 offset turns the octagon so that its flat edges face up, down and sideways.
    const double a = M_PI / 8 + i * M_PI / 4;
    oct << QPointF(50 + 42 * std::cos(a), 50 + 42 * std::sin(a));
  }
  p.setPen(QPen(Qt::white, 4));
  p.setBrush(kStop);
  p.drawPolygon(oct);
  Letters(p, QStringLiteral("STOP"), Qt::white, 24);
}

void Pause(QPainter& p) {
  Fill(p, kAccent);
  p.drawRect(QRectF(24, 16, 18, 68));
  p.drawRect(QRectF(58, 16, 18, 68));
}

void Reset(QPainter& p) {
  Pen(p, kInk, 8);
  p.drawArc(QRectF(16, 16, 68, 68), 60 * 16, 300 * 16);
  Arrow(p, QPointF(70, 18), QPointF(54, 16), kInk, 6);
}

void Cancel(QPainter& p) {
  Pen(p, kStop, 12);
  p.drawLine(QPointF(20, 20), QPointF(80, 80));
  p.drawLine(QPointF(80, 20), QPointF(20, 80));
}

void Accept(QPainter& p) {
  Pen(p, kGo, 12);
  p.drawLine(QPointF(14, 52), QPointF(40, 78));
  p.drawLine(QPointF(40, 78), QPointF(88, 22));
}

void Cam(QPainter& p) {
  Pen(p, kInk, 5);
  QPainterPath contour;
  contour.addRoundedRect(QRectF(14, 14, 72, 72), 20, 20);
  p.drawPath(contour);
  Pen(p, kAccent, 3);
  p.drawRoundedRect(QRectF(24, 24, 52, 52), 12, 12);
}

// Arrow buttons: the direction in degrees (0 right, 90 up) and one or two heads.
void Jog(QPainter& p, double degrees, bool fast, const QString& axis) {
  const double a = degrees * M_PI / 180;
  // y is negated because the painter's y grows downward, so 90° points up. For example, fast at 0°
  // draws arrows from (20,50) to (66,50) and from (60,50) to (84,50), which gives two heads; slow
  // draws one from (20,50) to (80,50).
  const QPointF u(std::cos(a), -std::sin(a));
  const QPointF c(50, 50);
  Arrow(p, c - u * 30, c + u * (fast ? 16 : 30), kInk, 9);
  if (fast) Arrow(p, c + u * 10, c + u * 34, kInk, 9);
  // The axis label goes in the top-left corner, clear of the centred arrow.
  if (!axis.isEmpty()) Text(p, axis, QRectF(0, 0, 40, 34), kAccent, 26);
}

// Keys are the command names Face is looked up with. Assigning the same key again replaces the
// earlier glyph.
QHash<QString, Glyph> MakeGlyphs() {
  QHash<QString, Glyph> g;
  g["FileOpenBtn"] = Folder;
  g["bZuletztGeoeffnet"] = Clock;
  g["ProfilBtn"] = Profile;
  g["EditBtn"] = Pencil;
  g["StartBtn"] = [](QPainter& p) { Play(p, kGo); };
  g["ManuellBtn"] = Hand;
  g["sbNullFahren"] = [](QPainter& p) { Crosshair(p, QStringLiteral("0")); };
  g["sbParkPosition"] = [](QPainter& p) { Crosshair(p, QStringLiteral("P")); };
  g["ParameterBtn"] = Gear;
  g["werkwaehlenbtn"] = Tool;
  g["Spannzangebtn"] = Collet;
  g["joystickbtn"] = JoystickGlyph;
  g["RefBtn"] = House;
  g["ExitBtn"] = Power;
  g["imLevellingOn"] = [](QPainter& p) { Levelling(p, true, true); };
  g["imLevellingOnGitterOff"] = [](QPainter& p) { Levelling(p, true, false); };
  g["imLevellingOff"] = [](QPainter& p) { Levelling(p, false, false); };
  g["imKritischerBereichAn"] = [](QPainter& p) { Warning(p, QColor(255, 200, 0), false); };
  g["imKritischerBereichAus"] = [](QPainter& p) { Warning(p, QColor(220, 220, 220), false); };
  g["imKritischerBereichDeaktiviert"] = [](QPainter& p) { Warning(p, QColor(220, 220, 220), true); };
  g["vollbtn"] = FullView;
  g["zoombtn"] = [](QPainter& p) { Magnifier(p, QStringLiteral("+")); };
  g["cbMove"] = Pan;
  g["sbOrbit"] = Orbit;
  g["sbDrehenOben"] = Cube;
  g["sbBackColor"] = Palette;
  g["sbGitter"] = Grid;
  g["sbZAxis"] = Axes;
  g["ansichtbtn"] = Eye;
  g["posbtn"] = Pin;
  g["drehbtn"] = Rotate;
  g["movebtn"] = MoveToPoint;
  g["sbScale"] = Ruler;
  g["acenterbtn"] = Centre;
  g["a90btn"] = [](QPainter& p) { Letters(p, QStringLiteral("90"), kInk); };
  g["a100btn"] = [](QPainter& p) { Letters(p, QStringLiteral("1:1"), kInk, 36); };
  g["aundobtn"] = Undo;
  g["sbWinkelSkalierung"] = Angle;
  // The comma operator runs Grid and then Pan, so the arrows are painted over the grid.
  g["imMoveGitterOn"] = [](QPainter& p) { Grid(p), Pan(p); };
  g["imMoveGitterOff"] = Grid;
  g["CAMbtn"] = Cam;
  // For each axis: bMainNullen shows the axis letter on the crosshair, and bFahren shows the
  // letter followed by 0 in green.
  for (const char* axis : {"X", "Y", "Z", "4"}) {
    const QString a = QString::fromLatin1(axis);
    g["bMainNullen" + a] = [a](QPainter& p) { Crosshair(p, a); };
    g["bFahren" + a] = [a](QPainter& p) {
      Crosshair(p, QString());
      Text(p, a + "0", QRectF(40, 46, 60, 54), kGo, 34);
    };
  }
  g["b0SetzenManuellXY"] = [](QPainter& p) { Crosshair(p, QStringLiteral("XY")); };
  g["bFahrenXY"] = [](QPainter& p) { Arrow(p, QPointF(12, 88), QPointF(60, 40), kGo, 8), Letters(p, "XY", kInk, 30); };
  g["bFahrenP"] = [](QPainter& p) { Arrow(p, QPointF(12, 88), QPointF(60, 40), kGo, 8), Letters(p, "P", kInk, 40); };
  g["bFahrenBlk"] = ProbePlate;
  g["SoftstickBtn"] = Softstick;
  g["GezFahrBtn"] = MoveToPoint;
  g["KantenTasterBtn"] = EdgeFinder;
  g["HandradBtn"] = Wheel;
  g["bLeftManuell"] = Hand;
  g["bAbtastPlatte"] = ProbePlate;
  // k 0..5 gives the keys bG54 .. bG59, each showing its own G number.
  for (int k = 0; k < 6; ++k) {
    const QString text = QStringLiteral("G%1").arg(54 + k);
    g["bG" + QString::number(54 + k)] = [text](QPainter& p) { Letters(p, text, kInk, 40); };
  }
  g["ImageRelativ"] = [](QPainter& p) { Letters(p, QStringLiteral("REL"), kAccent, 34); };
  // Twins take a copy: inserting the twin may move the stored glyph.
  g["ImageJobRelativ"] = g.value("ImageRelativ");
  g["ImageAbsolut"] = [](QPainter& p) { Letters(p, QStringLiteral("ABS"), kStop, 34); };
  g["ImageJobAbsolut"] = g.value("ImageAbsolut");
  g["ImageLeftJobStart"] = [](QPainter& p) { Play(p, kGo); };
  g["ImageStart"] = g.value("ImageLeftJobStart");
  g["ImageStartGezieltFahren"] = g.value("ImageLeftJobStart");
  g["ImageStartGraustufen"] = [](QPainter& p) { Letters(p, QStringLiteral("GR"), kGo, 40); };
  g["ImageLeftJobPause"] = Pause;
  g["ImageReset"] = Reset;
  g["ImageLeftJobAbbruch"] = Cancel;
  g["ImageAbbruch"] = Cancel;
  g["ImageLeftJobStop"] = StopSign;
  g["ImageManuellStop"] = StopSign;
  g["ImageUebernehmen"] = Accept;
  g["ImageOK"] = Accept;
  // The manual move dialog's set-zero column and its action pictures.
  for (const char* axes : {"X", "Y", "Z", "4", "XY", "XYZ"}) {
    const QString a = QString::fromLatin1(axes);
    g["b0Setzen" + a] = [a](QPainter& p) { Crosshair(p, a); };
  }
  g["ImageEnde"] = Power;
  g["ImageStop"] = StopSign;
  g["ImagePause"] = Pause;
  g["ImageAnfahren"] = MoveToPoint;
  g["ImageSpeichern"] = Pin;
  // Z reuses Y's up and down angles and 4 reuses X's; the label added in the loop tells them
  // apart. The diagonals sit at 45° steps.
  const struct {
    const char* name;
    double degrees;
  } jogs[] = {{"BtnXPlus", 0},  {"BtnXMinus", 180}, {"BtnYPlus", 90},  {"BtnYMinus", 270}, {"BtnZPlus", 90},
              {"BtnZMinus", 270}, {"Btn4Plus", 0},  {"Btn4Minus", 180}, {"BtnXPYP", 45},  {"BtnXMYP", 135},
              {"BtnXMYM", 225}, {"BtnXPYM", 315}};
  for (const auto& j : jogs) {
    const QString base = QString::fromLatin1(j.name);
    // Only the Z and 4 buttons get an axis label; X, Y and the diagonals get none.
    const QString axis = base.startsWith("BtnZ") ? "Z" : base.startsWith("Btn4") ? "4" : QString();
    const double deg = j.degrees;
    // Each base name gets two entries: Fast draws a double-headed arrow and Slow a single one.
    g[base + "Fast"] = [deg, axis](QPainter& p) { Jog(p, deg, true, axis); };
    g[base + "Slow"] = [deg, axis](QPainter& p) { Jog(p, deg, false, axis); };
  }
  return g;
}

const QHash<QString, Glyph>& Glyphs() {
  // A function-local static: built on the first call, with initialisation the language makes
  // thread-safe, and shared by every later call.
  static const QHash<QString, Glyph> glyphs = MakeGlyphs();
  return glyphs;
}

// The look rule: every picture is a face with the glyph on it; the highlight lights the
// frame and brightens the face; the disabled picture is the resting one in grey, faded.
QImage Face(const QString& command, QSize size, bool lit) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts a 1-pixel pen on pixel centres. In the lit look the box shrinks by
  // another half pixel so the 2-pixel orange frame stays inside the image.
  const QRectF box(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
  QLinearGradient face(box.topLeft(), box.bottomLeft());
  face.setColorAt(0, lit ? QColor(255, 255, 255) : QColor(246, 247, 249));
  face.setColorAt(1, lit ? QColor(214, 234, 255) : QColor(214, 218, 224));
  // For example, at 48 × 48 the corner radius is 48 / 7 ≈ 6.9 px.
  const double radius = size.width() / 7.0;
  p.setPen(QPen(lit ? QColor(255, 150, 0) : QColor(150, 156, 166), lit ? 2.0 : 1.0));
  p.setBrush(face);
  p.drawRoundedRect(box.adjusted(lit ? 0.5 : 0, lit ? 0.5 : 0, lit ? -0.5 : 0, lit ? -0.5 : 0), radius, radius);
  // At 48 × 48 the inset is 5.76 px, so each 100-unit glyph axis is scaled by (48 − 11.52) / 100 ≈
  // 0.365 and the glyph fills the middle 76 %.
  const double inset = size.width() * 0.12;
  p.translate(inset, inset);
  p.scale((size.width() - 2 * inset) / 100.0, (size.height() - 2 * inset) / 100.0);
  // A command with no glyph shows its first two letters instead; an empty name draws no text.
  const auto glyph = Glyphs().constFind(command);
  if (glyph != Glyphs().constEnd())
    (*glyph)(p);
  else
    Letters(p, command.left(2), kInk, 44);
  return image;
}

// Each pixel is unpremultiplied to read its true colour, mapped to a light grey from 150 to 240,
// and given three quarters of its alpha, then premultiplied again. For example, opaque black
// becomes grey 150 with alpha 191. The image is taken by value, and the non-const scanLine
// detaches it, so the caller's image is unchanged.
QImage Greyed(QImage image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(qUnpremultiply(line[x]));
      const int grey = 150 + qGray(c.rgb()) * 90 / 255;
      line[x] = qPremultiply(qRgba(grey, grey, grey, c.alpha() * 3 / 4));
    }
  }
  return image;
}

QPixmap CursorPixmap(const QString& name) {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The arrow is drawn in 100-unit coordinates scaled by 0.32, so its tip lands near pixel (0,0),
  // the default hot spot in PreviewCursor.
  p.scale(0.32, 0.32);
  QPolygonF arrow;
  arrow << QPointF(2, 2) << QPointF(2, 70) << QPointF(20, 54) << QPointF(34, 84) << QPointF(46, 78) << QPointF(32, 50)
        << QPointF(56, 50);
  p.setPen(QPen(Qt::white, 5));
  p.setBrush(Qt::black);
  p.drawPolygon(arrow);
  if (name == "C_Zoom1") {
    // The badge's box starts 40 arrow units in (12.8 px) and is scaled by 0.6, so its 100 units
    // cover the lower-right 19.2 px, ending at pixel 32.
    p.translate(40, 40), p.scale(0.6, 0.6), Magnifier(p, QStringLiteral("+"));
  } else if (name == "C_Move1") {
    p.translate(40, 40), p.scale(0.6, 0.6), Pan(p);
  } else if (name == "C_Move1Rot") {
    p.translate(40, 40), p.scale(0.6, 0.6), Pan(p), Rotate(p);
  } else if (name == "C_OrbitNeu") {
    p.translate(40, 40), p.scale(0.6, 0.6), Orbit(p);
  } else if (name == "C_Precision") {
    // These two cursors discard the arrow and draw from the identity transform. The crosshair is
    // centred on pixel 16, which matches the (16,16) hot spot.
    p.resetTransform();
    image.fill(Qt::transparent);
    Pen(p, Qt::black, 1);
    p.drawLine(16, 0, 16, 31);
    p.drawLine(0, 16, 31, 16);
    p.drawEllipse(QPointF(16, 16), 6, 6);
  } else if (name == "PinNadel") {
    p.resetTransform();
    image.fill(Qt::transparent);
    // The pin's needle runs down x 50 × 0.32 = 16 px, which matches the x of its hot spot; the −8
    // shift raises it by 2.56 px.
    p.scale(0.32, 0.32);
    p.translate(0, -8);
    Pin(p);
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap CommandPicture(const QString& command, PictureLook look, QSize size) {
  // An empty size returns a null pixmap before any image or painter is made.
  if (size.isEmpty()) return QPixmap();
  switch (look) {
    case PictureLook::Highlight:
      return QPixmap::fromImage(Face(command, size, true));
    case PictureLook::Disabled:
      return QPixmap::fromImage(Greyed(Face(command, size, false)));
    case PictureLook::Resting:
    // default also takes any look value that isn't named here, treating it as Resting.
    default:
      return QPixmap::fromImage(Face(command, size, false));
  }
}

QCursor PreviewCursor(const QString& name) {
  // The precision cross is hot at its centre, the pin near its bottom centre, and every other
  // cursor at the arrow tip.
  if (name == "C_Precision") return QCursor(CursorPixmap(name), 16, 16);
  if (name == "PinNadel") return QCursor(CursorPixmap(name), 16, 31);
  return QCursor(CursorPixmap(name), 0, 0);
}

QPixmap ToolGroupBitmap(bool grey) {
  QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Scaling by 0.24 maps the 100-unit glyph box onto the 24-pixel bitmap.
  p.scale(0.24, 0.24);
  Tool(p);
  Text(p, QStringLiteral("30"), QRectF(40, 40, 60, 60), kStop, 44);
  // Painting is ended before the image is greyed or converted, so the painter no longer holds it.
  p.end();
  return QPixmap::fromImage(grey ? Greyed(image) : image);
}

QPixmap ProgramLogo(QSize size) {
  if (size.isEmpty()) return QPixmap();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A 300 × 120 design box is scaled evenly to fit and centred. For example, 600 × 120 gives s =
  // min(2, 1) = 1 and an x offset of 150.
  const double s = std::min(size.width() / 300.0, size.height() / 120.0);
  p.translate((size.width() - 300 * s) / 2, (size.height() - 120 * s) / 2);
  p.scale(s, s);
  p.save();
  // The gear's 100 box is moved down 10 units to centre it in the 120-unit height. save and
  // restore keep the shift from moving the name, which sits to the right from x 96.
  p.translate(0, 10);
  Gear(p);
  p.restore();
  Text(p, QStringLiteral("Quorvex"), QRectF(96, 20, 204, 80), kInk, 42);
  return QPixmap::fromImage(image);
}
