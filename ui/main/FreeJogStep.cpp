/*
 * Turns typed jog-step text into an integer step, scaling by a unit suffix and accepting a comma
 * as the decimal point.
 */
#include "ui/main/FreeJogStep.h"

#include <cmath>
#include <cstdlib>

int64_t ParseFreeJogStep(const std::string& typed) {
  std::string text = typed;
  // The unit, in hundredths of a micrometre per typed unit; the number ends where it begins.
  int factor = 10;
  size_t cut = std::string::npos;
  // "mm" and "cm" are tested before a bare 'm', since both contain one. Text with no unit counts
  // as mm.
  if ((cut = text.find("mm")) != std::string::npos) {
    factor = 10;
  } else if ((cut = text.find("cm")) != std::string::npos) {
    factor = 100;
  } else if ((cut = text.find('i')) != std::string::npos) {
    factor = 254;
  } else if ((cut = text.find('m')) != std::string::npos) {
    factor = 10000;
  }
  if (cut != std::string::npos) text.resize(cut);
  const size_t comma = text.find(',');
  if (comma != std::string::npos) text[comma] = '.';
  std::string plain;
  for (char c : text)
    if (c != ' ' && c != '\t') plain += c;
  const double number = std::strtod(plain.c_str(), nullptr);
  // Example: "2,5 cm" is cut to "2,5 ", then becomes "2.5", giving 2.5*100*100=25000. One mm gives
  // 1000. Unparsable text reads as 0.
  const double step = std::round(number * 100.0 * factor);
  // NaN fails step<0, so it yields INT64_MAX.
  if (!std::isfinite(step) || std::fabs(step) > 9e15) return step < 0 ? -1 : INT64_MAX;
  return static_cast<int64_t>(step);
}
