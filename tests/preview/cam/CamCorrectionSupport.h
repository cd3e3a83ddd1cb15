#pragma once
// Contours built by the engine's own stages for the correction tests, and the corrected path
// read back as points.
#include <cmath>
#include <vector>

#include "preview/cam/ContourNesting.h"
#include "preview/cam/ContourSearch.h"
#include "preview/cam/ContourShaping.h"
#include "tests/preview/cam/CamTestSupport.h"

namespace qvtest {

constexpr double kPi = 3.141592653589793;

// Reads the job, chains its contours, starts them at their longest line and numbers them.
inline void BuildContours(bool nesting = false, bool startAtLongest = true) {
  InitCamModel();
  ReadCamLines();
  NumberCamLines();
  DistributeCamLines();
  SearchContours();
  if (startAtLongest) StartContoursAtLongest();
  NumberCamElements();
  if (nesting) DetectNesting();
}

struct ChainLine {
  double x1, y1, x2, y2;
  bool dot;  // integer start equals integer end: an inserted line
};

inline std::vector<ChainLine> ChainOf(const CamLine* first) {
  std::vector<ChainLine> out;
  const CamLine* l = first;
  do {
    out.push_back({l->ExactX1, l->ExactY1, l->ExactX2, l->ExactY2, l->X1 == l->X2 && l->Y1 == l->Y2});
    l = l->ChainNext;
  } while (l != first && out.size() < 100000);
  return out;
}

inline double SegmentDistance(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// Distance of a point from a closed polygon's outline.
inline double OutlineDistance(double x, double y, const std::vector<Pt>& poly) {
  double best = 1e300;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Pt& a = poly[i];
    const Pt& b = poly[(i + 1) % poly.size()];
    best = std::fmin(best, SegmentDistance(x, y, a.first, a.second, b.first, b.second));
  }
  return best;
}

inline int RingSize(const CamLine* first, bool chain) {
  int n = 0;
  const CamLine* l = first;
  do {
    ++n;
    l = chain ? l->ChainNext : l->Next;
  } while (l != first && n < 100000);
  return n;
}

struct Bounds {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};
inline Bounds ChainBounds(const CamLine* first) {
  Bounds b;
  for (const ChainLine& l : ChainOf(first))
    for (const Pt& p : {Pt{l.x1, l.y1}, Pt{l.x2, l.y2}}) {
      b.minX = std::fmin(b.minX, p.first), b.maxX = std::fmax(b.maxX, p.first);
      b.minY = std::fmin(b.minY, p.second), b.maxY = std::fmax(b.maxY, p.second);
    }
  return b;
}

inline std::vector<Pt> RegularPolygon(double cx, double cy, double r, int n) {
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) pts.push_back({cx + r * std::cos(2 * kPi * i / n), cy + r * std::sin(2 * kPi * i / n)});
  return pts;
}

}  // namespace qvtest
