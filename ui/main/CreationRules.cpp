/*
 * Pure rules that turn stored parameters and screen sizes into creation settings. Each function
 * takes only its arguments plus constant tables and shares no state.
 */
#include "ui/main/CreationRules.h"

#include <cmath>

int BaudRateOf(int32_t cb) {
  switch (cb) {
    case 0: return 4800;
    case 1: return 9600;
    case 2: return 19200;
    case 3: return 38400;
    case 4: return 57600;
    default: return 115200;
  }
}

int HeartbeatIntervalOf(bool internalCore, int32_t systimer) {
  if (systimer > 0) return systimer;
  return internalCore ? 1 : 5;
}

int32_t StatusPublicationPeriodOf(int32_t postoregistry) {
  // Zero and negative values pass through unchanged, as do values of 50 and above.
  return postoregistry > 0 && postoregistry < 50 ? 50 : postoregistry;
}

ScreenClassScale ComputeScreenClassScale(int32_t screenClass, int32_t storedScreenClass, int designWidth,
                                         int designHeight, int screenWidth, int screenHeight, int menuFontSize) {
  struct Row {
    double factor;
    int decrement;
  };
  // Class 6 has no row of its own: it is the full screen, as 5.
  static const Row rows[] = {{1.0, 0}, {1.25, 0}, {1.5, 1}, {1.75, 1}, {2.0, 2}, {999, 2}, {999, 2}};
  // Out-of-range classes are clamped, so -3 uses row 0 and 9 uses row 6.
  const Row row = rows[screenClass < 0 ? 0 : screenClass > 6 ? 6 : screenClass];
  ScreenClassScale s;
  s.factor = row.factor;
  s.decrement = row.decrement;
  s.fullScreen = screenClass >= 5;
  s.firstStart = storedScreenClass == -1 ? 1 : 0;
  if (s.fullScreen || s.firstStart) {
    s.targetWidth = screenWidth;
    s.targetHeight = screenHeight;
  } else {
    s.targetWidth = static_cast<int>(std::trunc(designWidth * row.factor));
    s.targetHeight = static_cast<int>(std::trunc(designHeight * row.factor));
  }
  const double heightRatio = designHeight > 0 ? static_cast<double>(s.targetHeight) / designHeight : 1.0;
  // The full-screen factor is no font factor: there the height ratio stands in for it.
  const double fontFactor = storedScreenClass == screenClass && !s.fullScreen ? row.factor : heightRatio;
  s.menuFontSize = static_cast<int>(std::trunc((menuFontSize - row.decrement) * fontFactor));
  s.scale = s.targetWidth != designWidth || s.targetHeight != designHeight;
  // With no scaling, both font sizes are equal.
  s.scaledMenuFontSize = s.scale ? static_cast<int>(std::trunc((menuFontSize - row.decrement) * heightRatio))
                                 : s.menuFontSize;
  return s;
}

QString StartProfileName(const QString& stored) {
  QString name = stored;
  const int pair = name.indexOf(QStringLiteral("**"));
  // The first star of the pair is kept: "Lathe**x" becomes "Lathe*".
  if (pair >= 0) name.truncate(pair + 1);
  while (!name.isEmpty() && (name.back() == QLatin1Char(' ') || name.back().unicode() < 32)) name.chop(1);
  return name;
}
