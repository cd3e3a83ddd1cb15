#include "operations/DigitizeProgram.h"

#include <QCheckBox>
#include <cstdlib>

#include "core/host/Protocol.h"
#include "operations/Digitize.h"
#include "operations/DigitizeGrid.h"
#include "operations/MessForm.h"
#include "platform/TextFile.h"
#include "settings/RegistryValues.h"

namespace {
// Micrometres as millimetres with three decimals, exactly and whatever the locale.
std::string Mm(int64_t microns) {
  const int64_t a = std::llabs(microns);
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%03lld", microns < 0 ? "-" : "", static_cast<long long>(a / 1000),
                static_cast<long long>(a % 1000));
  return text;
}

class ProgramText {
 public:
  explicit ProgramText(const DigitizeGridData& g) : g_(g) {}
  void Line(const std::string& text) { out += text + "\r\n"; }
  // The point of a column and row, with its height, or without it (a plain XY move).
  void Point(int32_t column, int32_t row, bool withZ) {
    std::string line = "G1 X" + Mm(static_cast<int64_t>(column) * g_.stepX) + " Y" + Mm(static_cast<int64_t>(row) * g_.stepY);
    if (withZ) line += " Z" + Mm(static_cast<int64_t>(g_.heights[row][column]) - g_.startZ);
    Line(line);
  }
  // Up to the first point: the lift, the move over it and down onto it.
  void ToFirstPoint() {
    Line("G0 Z0.000");
    Line("G0 X0.000 Y0.000");
    Point(0, 0, true);
  }
  // One pass over the grid from its first point: lines of points along X (rows), or along Y
  // (columns) when crosswise; the next line across the other axis.
  void Pass(bool crosswise, bool forwardsBackwards) {
    const int32_t along = crosswise ? g_.rows : g_.columns, lines = crosswise ? g_.columns : g_.rows;
    int32_t i = 0, l = 0;
    for (;;) {
      bool newLine = false;
      if (forwardsBackwards) {
        const bool forwards = l % 2 == 0;
        const int32_t next = i + (forwards ? 1 : -1);
        if (next < 0 || next >= along) {
          ++l;
          newLine = true;
        } else {
          i = next;
        }
      } else if (i + 1 >= along) {
        i = 0;
        ++l;
        newLine = true;
      } else {
        ++i;
      }
      if (l >= lines) return;
      const int32_t c = crosswise ? l : i, r = crosswise ? i : l;
      if (newLine && !forwardsBackwards) {
        Line("G0 Z0.000");
        Point(c, r, false);
      }
      Point(c, r, true);
    }
  }
  std::string out;

 private:
  const DigitizeGridData& g_;
};
}  // namespace

void WriteDigitizeProgram(const std::string& fileName, bool forwardsBackwards, bool crosswise) {
  const DigitizeGridData& g = DigitizeGrid;
  if (DigitizeStatus != 2 || !g.HasCells()) return;
  ProgramText p(g);
  p.Line("%noname");
  p.Line("G90 T1 M6");
  p.Line("M3 M7");
  p.ToFirstPoint();
  p.Pass(false, forwardsBackwards);
  if (crosswise) {
    p.ToFirstPoint();
    p.Pass(true, forwardsBackwards);
  }
  p.Line("G0 Z0");
  p.Line("M5 M9");
  p.Line("M30");
  if (!WriteFileAtomic(fileName, p.out)) {
    ProtocolLine("WriteDigitizeProgram : " + fileName + " - cannot be written");
    return;
  }
  RegWriteValue(RegValueId::MessSRicht, forwardsBackwards ? 1 : 0, 0, nullptr);
  RegWriteValue(RegValueId::MessKRicht, crosswise ? 1 : 0, 0, nullptr);
}

void WriteDigitizeProgram(const std::string& fileName) {
  bool forwardsBackwards = true, crosswise = true;
  if (MessForm) {
    forwardsBackwards = MessForm->cbvorrueck->isChecked();
    crosswise = MessForm->cbkreuz->isChecked();
  } else {
    int32_t v = 1;
    if (RegReadValue(RegValueId::MessSRicht, &v, nullptr, nullptr, 0)) forwardsBackwards = v != 0;
    v = 1;
    if (RegReadValue(RegValueId::MessKRicht, &v, nullptr, nullptr, 0)) crosswise = v != 0;
  }
  WriteDigitizeProgram(fileName, forwardsBackwards, crosswise);
}
