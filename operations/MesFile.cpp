/*
 * Reads, checks and writes the measuring-file text format, and loads such a file either into the
 * digitizing grid or into the surface height map. ParseMesFile is the one reader: a Scanner walks
 * the text for the nine header numbers and then rows times columns "X: Y: Z:" triples, and
 * everything lands in a local MesFileData that reaches the caller only after all checks pass.
 * WriteMesFile goes the other way and rebuilds each point's X and Y from the grid's minimum and
 * step. ReadMesFile and LoadHeightMap both refuse to act unless DigitizeStatus is 0 or 2.
 */
#include "operations/MesFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "components/Image.h"
#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "job/SurfaceMapCorrection.h"
#include "operations/Digitize.h"
#include "operations/DigitizeGrid.h"
#include "operations/MessForm.h"
#include "operations/SurfaceMap.h"
#include "platform/TextFile.h"
#include "ui/main/Quorvex.h"

namespace {
// Outermost X and Y positions of the height map's border cells, used as -kBorder at index 0 and
// +kBorder at index count + 1.
constexpr int32_t kBorder = 999999999;

// Numbers and fixed marks with free white space between them, as a scanner reads them.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}
  // Skips white space, takes an optional sign and at least one digit, and accumulates in 64 bits,
  // stopping early once the magnitude passes INT32_MAX + 1 so a long digit run cannot overflow.
  // "-2147483648" is accepted as INT32_MIN; "2147483648" fails the range check. On failure pos_
  // stays just past the skipped space.
  bool Number(int32_t& out) {
    SkipSpace();
    size_t i = pos_;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) negative = text_[i++] == '-';
    if (i >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[i]))) return false;
    int64_t v = 0;
    for (; i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i])); ++i) {
      v = v * 10 + (text_[i] - '0');
      if (v > static_cast<int64_t>(INT32_MAX) + 1) return false;
    }
    v = negative ? -v : v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    pos_ = i;
    return true;
  }
  // Matches the mark exactly and case-sensitively after leading space. On a mismatch pos_ does not
  // move past that space.
  bool Mark(const char* mark) {
    SkipSpace();
    for (size_t k = 0; mark[k]; ++k)
      if (pos_ + k >= text_.size() || text_[pos_ + k] != mark[k]) return false;
    pos_ += std::char_traits<char>::length(mark);
    return true;
  }

 private:
  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  // Held by reference, so the string must outlive the scanner; in ParseMesFile the local text
  // does.
  const std::string& text_;
  size_t pos_ = 0;
};

// Writes the nine numbers in the same order ParseMesFile reads them, separated by single spaces
// and ending in CR LF.
std::string Header(const DigitizeGridData& g) {
  char line[160];
  std::snprintf(line, sizeof line, "%ld %ld %ld %ld %ld %ld %ld %ld %ld\r\n", static_cast<long>(g.columns),
                static_cast<long>(g.rows), static_cast<long>(g.minX), static_cast<long>(g.maxX),
                static_cast<long>(g.minY), static_cast<long>(g.maxY), static_cast<long>(g.stepX),
                static_cast<long>(g.stepY), static_cast<long>(g.startZ));
  return line;
}

// Reading a file into the grid or the map is allowed only when DigitizeStatus is 0 or 2.
bool GridReadable() { return DigitizeStatus == 0 || DigitizeStatus == 2; }

// The corners, steps and start height of the file's header.
template <typename Target>
void TakeLimits(const MesFileData& d, Target& t) {
  t.minX = d.minX;
  t.maxX = d.maxX;
  t.minY = d.minY;
  t.maxY = d.maxY;
  t.stepX = d.stepX;
  t.stepY = d.stepY;
  t.startZ = d.startZ;
}
}  // namespace

// Works on a local MesFileData and moves it into out only at the end, so out is untouched whenever
// false is returned.
bool ParseMesFile(const std::string& path, MesFileData& out, std::string& reason) {
  std::string text;
  if (!ReadFileBytes(path, text)) {
    reason = "cannot be opened";
    return false;
  }
  Scanner in(text);
  MesFileData d;
  int32_t* header[] = {&d.columns, &d.rows, &d.minX, &d.maxX, &d.minY, &d.maxY, &d.stepX, &d.stepY, &d.startZ};
  for (int32_t* value : header) {
    if (!in.Number(*value)) {
      reason = "header is not nine numbers";
      return false;
    }
  }
  if (d.columns < 1 || d.rows < 1) {
    reason = "column or row count not positive";
    return false;
  }
  // The product is taken in 64 bits, so 100000 x 100000 is compared correctly instead of wrapping.
  if (static_cast<int64_t>(d.columns) * d.rows > kMaxDigitizeCells) {
    reason = "too many points";
    return false;
  }
  // Storage is allocated only after the count bound has passed.
  d.points.assign(static_cast<size_t>(d.rows), std::vector<MesFileData::Point>(static_cast<size_t>(d.columns)));
  for (int32_t r = 0; r < d.rows; ++r) {
    for (int32_t c = 0; c < d.columns; ++c) {
      MesFileData::Point& p = d.points[r][c];
      // White space is allowed between each mark and its number, as in "X: 5". Text after the last
      // point is never read. In the reason, points are numbered from 1 in file order: with 3
      // columns, row 1 column 0 is point 4.
      if (!(in.Mark("X:") && in.Number(p.x) && in.Mark("Y:") && in.Number(p.y) && in.Mark("Z:") && in.Number(p.z))) {
        reason = "point line " + std::to_string(static_cast<int64_t>(r) * d.columns + c + 1) + " missing or malformed";
        return false;
      }
    }
  }
  // Only the first row's X and the first column's Y are compared. Other points' X and Y, and the
  // header limits, are not checked against them.
  for (int32_t c = 1; c < d.columns; ++c) {
    if (d.points[0][c].x <= d.points[0][c - 1].x) {
      reason = "X of the first row not ascending";
      return false;
    }
  }
  for (int32_t r = 1; r < d.rows; ++r) {
    if (d.points[r][0].y <= d.points[r - 1][0].y) {
      reason = "Y of the first column not ascending";
      return false;
    }
  }
  out = std::move(d);
  return true;
}

// Does nothing, and logs nothing, unless DigitizeStatus is 2 and the grid has cells. X and Y are
// rebuilt in 64 bits from the minimum plus index times step: minX 1000, stepX 500 and column 2
// give X 2000.
void WriteMesFile(const std::string& fileName) {
  const DigitizeGridData& g = DigitizeGrid;
  if (DigitizeStatus != 2 || !g.HasCells()) return;
  std::string text = Header(g);
  char line[128];
  for (int32_t r = 0; r < g.rows; ++r) {
    for (int32_t c = 0; c < g.columns; ++c) {
      const int64_t x = static_cast<int64_t>(g.minX) + static_cast<int64_t>(c) * g.stepX;
      const int64_t y = static_cast<int64_t>(g.minY) + static_cast<int64_t>(r) * g.stepY;
      std::snprintf(line, sizeof line, "X:%ld Y:%ld Z:%ld\r\n", static_cast<long>(x), static_cast<long>(y),
                    static_cast<long>(g.heights[r][c]));
      text += line;
    }
  }
  if (!WriteFileAtomic(fileName, text)) ProtocolLine("WriteMesFile : " + fileName + " - cannot be written");
}

// The grid is changed only after a successful parse. It takes its limits and steps from the
// header, while the points supply only Z. The fields are shown before the status becomes 2, and
// the display is switched after it.
void ReadMesFile(const std::string& fileName) {
  if (!GridReadable()) return;
  MesFileData d;
  std::string reason;
  if (!ParseMesFile(fileName, d, reason)) {
    ProtocolLine("ReadMesFile : " + fileName + " - " + reason);
    return;
  }
  DigitizeGridData& g = DigitizeGrid;
  g.Allocate(d.rows, d.columns);
  TakeLimits(d, g);
  for (int32_t r = 0; r < d.rows; ++r)
    for (int32_t c = 0; c < d.columns; ++c) g.heights[r][c] = d.points[r][c].z;
  if (MessForm) MessForm->ShowGridFields();
  DigitizeStatus = 2;
  if (MessForm) MessForm->ShowDisplay(MessDisplay::FileLoaded);
  PointCounter = 999999999;
  CountDigitizePoints(999999999);
}

// The old map is cleared, and marked changed, before the parse result is checked. A bad file
// therefore leaves SurfaceMapLoaded at 0, and only displayKind survives.
void LoadHeightMap(const std::string& fileName) {
  if (!GridReadable()) return;
  MesFileData d;
  std::string reason;
  const bool valid = ParseMesFile(fileName, d, reason);
  const int32_t displayKind = SurfaceMap.displayKind;
  SurfaceMap = SurfaceMapData{};
  SurfaceMap.displayKind = displayKind;
  SurfaceMapLoaded = 0;
  SurfaceMapChanged = 1;
  ForgetSurfaceMapCache();
  if (!valid) {
    ProtocolLine("LoadHeightMap : " + fileName + " - " + reason);
    return;
  }
  SurfaceMapData& m = SurfaceMap;
  const int32_t C = d.columns, R = d.rows;
  m.columns = C;
  m.rows = R;
  TakeLimits(d, m);
  // The heights here are indexed [column][row], the transpose of points[row][column]. Index 0 and
  // count + 1 are the border.
  m.xPositions.assign(static_cast<size_t>(C) + 2, 0);
  m.yPositions.assign(static_cast<size_t>(R) + 2, 0);
  m.heights.assign(static_cast<size_t>(C) + 2, std::vector<int32_t>(static_cast<size_t>(R) + 2, 0));
  // Inner positions come from the points' own coordinates, from the first row and the first
  // column, not from the header steps.
  for (int32_t i = 1; i <= C; ++i) m.xPositions[i] = d.points[0][i - 1].x;
  for (int32_t j = 1; j <= R; ++j) m.yPositions[j] = d.points[j - 1][0].y;
  m.xPositions[0] = m.yPositions[0] = -kBorder;
  m.xPositions[C + 1] = m.yPositions[R + 1] = kBorder;
  // The border repeats the nearest measured cell, so the map is constant beyond the area.
  for (int32_t i = 0; i <= C + 1; ++i) {
    // The border indices are clamped onto the nearest measured index: with C = 3, i = 0 reads
    // column 0 and i = 4 reads column 2.
    const int32_t ci = std::clamp(i, 1, C) - 1;
    for (int32_t j = 0; j <= R + 1; ++j) m.heights[i][j] = d.points[std::clamp(j, 1, R) - 1][ci].z;
  }
  SurfaceMapLoaded = 1;
  if (Quorvex && Quorvex->imMoveGitterOff) Quorvex->imMoveGitterOff->show();
}
