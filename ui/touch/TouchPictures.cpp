/*
 * Draws the touch buttons' pictures at run time. RoleOfPicture maps a picture name's suffix to a
 * role, and FaceOf gives that role's fill, frame and ink colours. DrawTouchPicture paints a
 * rounded face, then scales the painter so DrawSymbol can draw each glyph on a unit square. A
 * glyph with no symbol of its own is written as text from FallbackText, or as the glyph name
 * itself when the table lacks it.
 */
#include "ui/touch/TouchPictures.h"

#include <QPainter>
#include <QHash>
#include <cmath>

namespace {

struct Face {
  QColor fill, frame, ink;
};

Face FaceOf(PictureRole role) {
  switch (role) {
    case PictureRole::Highlight: return {QColor(70, 140, 210), QColor(255, 210, 60), Qt::white};
    case PictureRole::Grey: return {QColor(200, 200, 200), QColor(160, 160, 160), QColor(140, 140, 140)};
    case PictureRole::Paused: return {QColor(200, 40, 40), QColor(120, 20, 20), Qt::white};
    case PictureRole::Normal: break;
  }
  // Normal, and any role not matched above, falls through to this default face.
  return {QColor(0, 65, 119), QColor(0, 40, 80), Qt::white};
}

// Symbols on a unit square (0..1 both ways), filled or stroked with the ink.
void DrawSymbol(QPainter& p, const QString& glyph, const QString& fallback) {
  // Fills with the current brush and strokes with the current pen, both in unit-square
  // coordinates.
  auto poly = [&p](std::initializer_list<QPointF> pts) { p.drawPolygon(QPolygonF(QList<QPointF>(pts))); };
  // Text does not scale well at pixel size 1: draw it in device units.
  auto letters = [&p](const QString& text) {
    // The world transform holds the scale set by DrawTouchPicture, so m11 is the square's side in
    // pixels.
    const QTransform t = p.worldTransform();
    p.save();
    p.resetTransform();
    QFont f = p.font();
    f.setBold(true);
    // The font size is the smaller of 42% of the side and a width fit, never below 6 pixels. For
    // example, a side of 40 and the text "OK" give fit = 40*1.3/2 = 26 and a cap of 16.8, so 16
    // pixels.
    const double fit = t.m11() * 1.3 / std::max<qsizetype>(1, text.size());
    f.setPixelSize(std::max(6, static_cast<int>(std::min(t.m11() * 0.42, fit))));
    p.setFont(f);
    // The transform was reset, so the unit square is mapped back to device pixels to serve as the
    // text box.
    p.drawText(t.mapRect(QRectF(0, 0, 1, 1)), Qt::AlignCenter, text);
    p.restore();
  };
  // Kept so that "recent" can put the pen back after drawing its clock in black.
  const QPen pen = p.pen();
  if (glyph == "start" || glyph == "startfrom") {
    poly({{0.3, 0.2}, {0.8, 0.5}, {0.3, 0.8}});
    if (glyph == "startfrom") p.drawRect(QRectF(0.18, 0.2, 0.07, 0.6));
  } else if (glyph == "pause") {
    p.drawRect(QRectF(0.3, 0.22, 0.13, 0.56));
    p.drawRect(QRectF(0.57, 0.22, 0.13, 0.56));
  } else if (glyph == "stop") {
    p.drawRect(QRectF(0.28, 0.28, 0.44, 0.44));
  } else if (glyph == "home") {
    poly({{0.5, 0.18}, {0.82, 0.48}, {0.72, 0.48}, {0.72, 0.8}, {0.28, 0.8}, {0.28, 0.48}, {0.18, 0.48}});
  } else if (glyph == "zero" || glyph == "gozero" || glyph == "setzero") {
    // Outline only: the brush stays cleared for the rest of this call.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0.5, 0.5), 0.25, 0.25);
    p.drawLine(QPointF(0.5, 0.15), QPointF(0.5, 0.85));
    p.drawLine(QPointF(0.15, 0.5), QPointF(0.85, 0.5));
  } else if (glyph == "open" || glyph == "recent") {
    poly({{0.15, 0.3}, {0.4, 0.3}, {0.45, 0.38}, {0.85, 0.38}, {0.85, 0.78}, {0.15, 0.78}});
    if (glyph == "recent") {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::black, pen.widthF()));
      p.drawEllipse(QPointF(0.55, 0.58), 0.14, 0.14);
      p.drawLine(QPointF(0.55, 0.58), QPointF(0.55, 0.48));
      p.setPen(pen);
    }
  } else if (glyph == "edit") {
    poly({{0.25, 0.75}, {0.3, 0.6}, {0.65, 0.25}, {0.75, 0.35}, {0.4, 0.7}});
  } else if (glyph == "parameters") {
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0.5, 0.5), 0.2, 0.2);
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      p.drawLine(QPointF(0.5 + 0.22 * std::cos(a), 0.5 + 0.22 * std::sin(a)),
                 QPointF(0.5 + 0.32 * std::cos(a), 0.5 + 0.32 * std::sin(a)));
    }
  } else if (glyph == "profile") {
    p.drawEllipse(QPointF(0.5, 0.35), 0.13, 0.13);
    poly({{0.25, 0.8}, {0.3, 0.55}, {0.7, 0.55}, {0.75, 0.8}});
  } else if (glyph == "tool") {
    p.drawRect(QRectF(0.45, 0.15, 0.1, 0.45));
    poly({{0.45, 0.6}, {0.55, 0.6}, {0.5, 0.85}});
  } else if (glyph == "collet") {
    poly({{0.3, 0.2}, {0.7, 0.2}, {0.6, 0.8}, {0.4, 0.8}});
  } else if (glyph == "exit") {
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree: the arc starts at 120° and spans 300°, which
    // leaves a 60° gap at the top for the vertical stroke.
    p.drawArc(QRectF(0.25, 0.25, 0.5, 0.5), 120 * 16, 300 * 16);
    p.drawLine(QPointF(0.5, 0.18), QPointF(0.5, 0.5));
  } else if (glyph == "arrowright" || glyph == "arrowleft") {
    if (glyph == "arrowright")
      poly({{0.3, 0.2}, {0.75, 0.5}, {0.3, 0.8}});
    else
      poly({{0.7, 0.2}, {0.25, 0.5}, {0.7, 0.8}});
  } else if (glyph == "lock") {
    p.drawRect(QRectF(0.28, 0.45, 0.44, 0.35));
    p.setBrush(Qt::NoBrush);
    // The upper half of this ellipse forms the shackle over the filled body.
    p.drawArc(QRectF(0.34, 0.2, 0.32, 0.5), 0, 180 * 16);
  } else if (glyph == "minimise") {
    p.drawRect(QRectF(0.25, 0.68, 0.5, 0.08));
  } else if (glyph == "help") {
    letters("?");
  } else {
    // Any glyph not named above is written as its short text.
    letters(fallback);
  }
}

// A short text for the buttons without a symbol of their own.
QString FallbackText(const QString& glyph) {
  // Built once; an unlisted glyph returns its own name.
  static const QHash<QString, QString> texts = {
      {"critical", "KB"}, {"criticaloff", "kb"}, {"jog", "J"},      {"target", "→"},   {"softstick", "S"},
      {"edge", "K"},      {"handwheel", "H"},    {"plate", "T"},    {"spindle", "Sp"}, {"spindleon", "SP"},
      {"coolant", "Kü"},  {"coolanton", "KÜ"},   {"camera", "Ca"},  {"cameraon", "CA"}, {"laser", "L"},
      {"laseron", "L!"},  {"accept", "OK"},      {"full", "[ ]"},   {"zoom", "Z"},     {"pan", "✥"},
      {"orbit", "O"},     {"rotate", "R"},       {"view", "V"},     {"turn90", "90"},  {"pick", "P"},
      {"movepoint", "M"}, {"measure", "⟷"},      {"centre", "C"},   {"fit90", "90%"},  {"fit100", "100"},
      {"undo", "↶"},      {"angle", "∠"},        {"grid", "#"},     {"zaxis", "Z↕"},   {"gridmove", "#→"},
      {"gridmoveon", "#!"}, {"text", "…"},     {"park", "P"}};
  const auto it = texts.find(glyph);
  return it != texts.end() ? *it : glyph;
}

}  // namespace

PictureRole RoleOfPicture(const QString& name) {
  // "Rot" is tested first. "DisabledMenue" needs its own test because it does not end in
  // "Disabled".
  if (name.endsWith("Rot")) return PictureRole::Paused;
  if (name.endsWith("Disabled") || name.endsWith("DisabledMenue")) return PictureRole::Grey;
  if (name.endsWith("Enabled")) return PictureRole::Highlight;
  return PictureRole::Normal;
}

QPixmap DrawTouchPicture(const QString& glyph, QSize size, PictureRole role) {
  // expandedTo keeps a zero or negative size at least 1x1, so the pixmap and the painter get a
  // real device.
  QPixmap pm(size.expandedTo(QSize(1, 1)));
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const Face face = FaceOf(role);
  // Inset by one pixel so the frame's stroke stays inside the pixmap.
  const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
  // For example, a 40x30 pixmap gives r = 38x28 and a corner radius of 4.2.
  const double radius = std::min(r.width(), r.height()) * 0.15;
  p.setPen(QPen(face.frame, role == PictureRole::Highlight ? 3 : 1.5));
  p.setBrush(face.fill);
  p.drawRoundedRect(r, radius, radius);
  // The symbol in a centred square.
  const double side = std::min(r.width(), r.height());
  // Centres a square of the shorter side: with r = 38x28 at (1,1), side is 28 and the origin moves
  // to (6,1) before scaling by 28.
  p.translate(r.center().x() - side / 2, r.center().y() - side / 2);
  p.scale(side, side);
  // The pen width is in unit coordinates, so the strokes are 6% of the square's side.
  p.setPen(QPen(face.ink, 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(face.ink);
  DrawSymbol(p, glyph, FallbackText(glyph));
  return pm;
}
