/*
 * Maps a style index to a row of names and face colours and sets the application's Qt style and
 * palette from it. Row 0 takes Qt's Windows style when the factory has one and otherwise Fusion;
 * every other row takes Fusion. A row with colour 0 keeps the style's standard palette, and the
 * others get a palette derived from the face colour, with light or dark text. The applied name is
 * remembered for CurrentVisualStyle.
 */
#include "ui/main/VisualStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "app/ProgramGlobals.h"

namespace {
struct StyleRow {
  const char* name;
  QRgb window;  // the face colour; 0: the style's own palette
  bool dark;
};

// Index 0 is the plain look; "Windows10" is Fusion's own; the others are Fusion with a
// palette named for them.
const StyleRow kStyles[] = {
    {"Windows", 0, false},
    {"Windows10", 0, false},
    {"Windows10 Dark", 0xff202020, true},
    {"Aqua Graphite", 0xff3b4148, true},
    {"Aqua Light Slate", 0xffc9d1da, false},
    {"Cyan Dusk", 0xff1f3a45, true},
    {"Iceberg Classico", 0xffdfe8ee, false},
    {"Onyx Blue", 0xff1c2430, true},
    {"Sky", 0xffd5e6f5, false},
    {"Tablet Light", 0xffeeeeee, false},
    {"TabletDark", 0xff2b2b2b, true},
    {"Jet", 0xff111111, true},
    {"Diamond", 0xfff4f4f8, false},
    {"Vapor", 0xff2a2140, true},
    {"Radiant", 0xfff2ead6, false},
    {"Emerald", 0xffcfe5d6, false},
    {"Copper", 0xff4a3326, true},
};
// The table has 17 rows, so the valid indices are 0..16.
constexpr int kStyleCount = sizeof kStyles / sizeof kStyles[0];

// Set before the application check, so the name changes even when no style could be applied.
std::string current;

// Dark rows get a button face 150% lighter and a base 130% lighter than the face; light rows get a
// white base and a button 105% lighter; the alternate base is 10% darker than the base.
QPalette PaletteOf(const StyleRow& row, QStyle* style) {
  QPalette p = style->standardPalette();
  if (!row.window) return p;
  const QColor face = QColor::fromRgb(row.window);
  const QColor text = row.dark ? QColor(230, 230, 230) : QColor(20, 20, 20);
  const QColor base = row.dark ? face.lighter(130) : QColor(Qt::white);
  p.setColor(QPalette::Window, face);
  p.setColor(QPalette::Button, row.dark ? face.lighter(150) : face.lighter(105));
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, base.darker(110));
  for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(role, text);
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
  p.setColor(QPalette::Highlight, row.dark ? QColor(60, 120, 200) : QColor(0, 120, 215));
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  return p;
}
}  // namespace

const char* VisualStyleName(int index) { return kStyles[index >= 0 && index < kStyleCount ? index : 0].name; }

bool ApplyVisualStyle(int index) {
  // The touch design always takes row 7; otherwise an index outside 0..16, such as 20, falls back
  // to row 0.
  const int row = TouchUiActive ? 7 : (index >= 0 && index < kStyleCount ? index : 0);
  const StyleRow& s = kStyles[row];
  current = s.name;
  if (!qApp) return false;
  // The plain look is Qt's Windows style where there is one; every name can be set.
  QStyle* style = row == 0 ? QStyleFactory::create(QStringLiteral("Windows")) : nullptr;
  if (!style) style = QStyleFactory::create(QStringLiteral("Fusion"));
  if (!style) return false;
  QApplication::setStyle(style);
  QApplication::setPalette(PaletteOf(s, style));
  return true;
}

std::string CurrentVisualStyle() { return current; }

void SelectButtonImages(int) {}
