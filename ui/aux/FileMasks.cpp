/*
 * Turns a mask string into case-insensitive wildcard expressions, one per non-empty ";" part; a
 * name matches if any of them matches.
 */
#include "ui/aux/FileMasks.h"

FileMask::FileMask(const QString& mask) : text_(mask) {
  for (const QString& part : mask.split(';')) {
    const QString p = part.trimmed();
    if (p.isEmpty()) continue;
    // "*.*" becomes "*", so names without a dot match too.
    const QString wildcard = p == QLatin1String("*.*") ? QStringLiteral("*") : p;
    patterns_.emplace_back(QRegularExpression::wildcardToRegularExpression(wildcard),
                           QRegularExpression::CaseInsensitiveOption);
  }
}

bool FileMask::Matches(const QString& fileName) const {
  for (const QRegularExpression& re : patterns_)
    if (re.match(fileName).hasMatch()) return true;
  return false;
}
