/*
 * Builds the touch function buttons' bitmaps on the first lookup and serves them by name. Each
 * glyph is drawn at its size onto white, copied with its colours inverted, and both images are
 * reduced to the glyph's colour depth. They are stored under uppercase keys, with "_NEG" added for
 * the inverted copy. LoadFunctionGlyphs asks for each strip button's name, adding "_Neg" when
 * ApplyGlyphStyle finds a dark WINST style, then keeps the image and sets it as the button's icon.
 */
#include "ui/touch/FunctionGlyphs.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "components/SpeedButton.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchPictures.h"

namespace {

// glyph is the picture id passed to DrawTouchPicture, size is the square edge in pixels, and
// bitsPerPixel is the target depth (1, 4, or anything else for 24-bit).
struct GlyphSpec {
  const char* name;
  const char* glyph;
  int size;
  int bitsPerPixel;
};

// In the order of the function strip.
constexpr GlyphSpec kGlyphs[TFNewQuorvex::kFunctionButtons] = {
    {"BM_Manuell", "jog", 28, 24},     {"BM_GezieltFahren", "target", 22, 1}, {"BM_Softstick", "softstick", 22, 4},
    {"BM_Kantentaster", "edge", 22, 1}, {"BM_Handrad", "handwheel", 20, 1},   {"BM_Antastplatte", "plate", 42, 4}};

QImage InDepth(const QImage& drawn, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return drawn.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case 4: {
      // Qt has no 4-bit format: 8-bit indexes into a 16-colour table.
      QList<QRgb> table;
      // A grey ramp: i * 17 gives 0, 17, ... 255 for i = 0..15.
      for (int i = 0; i < 16; ++i) table << qRgb(i * 17, i * 17, i * 17);
      // Entries 1 and 2 are replaced by two colours, so drawn pixels near them keep their colour
      // instead of falling onto a grey.
      table[1] = qRgb(0, 65, 119);
      table[2] = qRgb(255, 210, 60);
      return drawn.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    }
    // Any other depth, such as 24 for "jog", becomes 24-bit RGB888.
    default: return drawn.convertToFormat(QImage::Format_RGB888);
  }
}

QHash<QString, BitmapResource> BuildResources() {
  QHash<QString, BitmapResource> out;
  for (const GlyphSpec& g : kGlyphs) {
    // The white fill means transparent parts of the drawn pixmap end up white, and black in the
    // negative.
    QImage normal(g.size, g.size, QImage::Format_RGB32);
    normal.fill(Qt::white);
    {
      // The painter lives only in this block, so the drawing is finished before the image is
      // copied.
      QPainter p(&normal);
      p.drawPixmap(0, 0, DrawTouchPicture(g.glyph, QSize(g.size, g.size), PictureRole::Normal));
    }
    // The negative set for dark styles: the same picture with its colours inverted.
    QImage negative = normal;
    // The copy detaches on write, so normal keeps its colours.
    negative.invertPixels();
    // Uppercased to match the lookup, e.g. "BM_Manuell" is stored as "BM_MANUELL" and
    // "BM_MANUELL_NEG".
    const QString name = QString::fromLatin1(g.name).toUpper();
    out.insert(name, {InDepth(normal, g.bitsPerPixel), g.bitsPerPixel});
    out.insert(name + "_NEG", {InDepth(negative, g.bitsPerPixel), g.bitsPerPixel});
  }
  return out;
}

}  // namespace

const BitmapResource* FindBitmapResource(const QString& name) {
  // Function-local static, built once on the first call; the hash is never changed afterwards, so
  // the returned pointers stay valid.
  static const QHash<QString, BitmapResource> resources = BuildResources();
  const auto it = resources.find(name.toUpper());
  return it == resources.end() ? nullptr : &*it;
}

// The negative set for the dark styles "Windows10 Dark", "Onyx Blue", "TabletDark", "Jet"
// and "Vapor".
void TFNewQuorvex::ApplyGlyphStyle() {
  const int32_t style = ParamTable[P::WINST].value;
  LoadFunctionGlyphs(style == 2 || style == 7 || style == 10 || style == 11 || style == 13);
}

void TFNewQuorvex::LoadFunctionGlyphs(bool negative) {
  for (int i = 0; i < kFunctionButtons; ++i) {
    // FindBitmapResource uppercases "_Neg", so it matches the stored "_NEG" keys.
    const QString name = QString::fromLatin1(kGlyphs[i].name) + (negative ? "_Neg" : "");
    const BitmapResource* bitmap = FindBitmapResource(name);
    // A name with no resource gives a null image, which clears the button's icon.
    functionGlyphs_[i] = bitmap ? bitmap->image : QImage();
    // When FunctionButton gives no button, only the image is kept.
    if (TSpeedButton* button = FunctionButton(i)) button->setIcon(QPixmap::fromImage(functionGlyphs_[i]));
  }
}
