#include "preview/cam/ContourSearch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "job/JobLoadFlags.h"
#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamProgress.h"
#include "settings/ParamKeys.h"

namespace {

bool Within(double ax, double ay, double bx, double by, int32_t snap) {
  return std::fabs(ax - bx) <= snap && std::fabs(ay - by) <= snap;
}

uint64_t PackKey(int64_t x, int64_t y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

// The lines of one row by their end points, so that a scan over the row finds its matches
// without walking every line: exact ends by point, near ends by cells of the snap size.
// Lines are known by their place in the row's list order at the start of the search; the
// scans prefer places by that order, starting after the chain's first line and going round.
class EndIndex {
 public:
  EndIndex(const std::vector<CamLine*>& lines, int32_t snap) : lines_(lines), snap_(snap), gone_(lines.size(), 0) {
    cell_ = static_cast<int64_t>(snap) + 1;
    for (uint32_t p = 0; p < lines.size(); ++p) {
      const CamLine* l = lines[p];
      exact_.push_back({PackKey(l->X1, l->Y1), p});
      exact_.push_back({PackKey(l->X2, l->Y2), p});
      if (snap > 0) {
        near_.push_back({CellKey(l->X1, l->Y1), p});
        if (CellKey(l->X2, l->Y2) != CellKey(l->X1, l->Y1)) near_.push_back({CellKey(l->X2, l->Y2), p});
      }
    }
    std::sort(exact_.begin(), exact_.end());
    std::sort(near_.begin(), near_.end());
  }

  void Remove(uint32_t p) { gone_[p] = 1; }
  bool Gone(uint32_t p) const { return gone_[p] != 0; }

  // The candidate that a scan from the first line `from` takes for the chain line `anchor`, with
  // its code: the first exact match in scan order, else the last match within the snap window.
  CamLine* Find(const CamLine& anchor, uint32_t from, bool atEnd, int& code) const {
    const double x = atEnd ? anchor.ExactX2 : anchor.ExactX1, y = atEnd ? anchor.ExactY2 : anchor.ExactY1;
    auto match = [&](const CamLine& c) {
      return atEnd ? MatchChainEnd(anchor, c, snap_) : MatchChainStart(anchor, c, snap_);
    };
    code = 0;
    CamLine* best = nullptr;
    uint64_t bestRank = 0;
    if (IsWhole(x) && IsWhole(y)) {
      const Entry lo{PackKey(static_cast<int64_t>(x), static_cast<int64_t>(y)), 0};
      for (auto it = std::lower_bound(exact_.begin(), exact_.end(), lo); it != exact_.end() && it->key == lo.key; ++it) {
        if (!Free(it->pos)) continue;
        const uint64_t rank = Rank(it->pos, from);
        if (!best || rank < bestRank) best = lines_[it->pos], bestRank = rank;
      }
    }
    if (best) {
      code = match(*best);
      return best;
    }
    if (snap_ <= 0 || !std::isfinite(x) || !std::isfinite(y)) return nullptr;
    const int64_t cx = FloorDiv(static_cast<int64_t>(std::floor(x))), cy = FloorDiv(static_cast<int64_t>(std::floor(y)));
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const Entry lo{PackKey(cx + dx, cy + dy), 0};
        for (auto it = std::lower_bound(near_.begin(), near_.end(), lo); it != near_.end() && it->key == lo.key; ++it) {
          if (!Free(it->pos)) continue;
          const int c = match(*lines_[it->pos]);
          const uint64_t rank = Rank(it->pos, from);
          if (c > 0 && (!best || rank > bestRank)) best = lines_[it->pos], bestRank = rank, code = c;
        }
      }
    return best;
  }

 private:
  struct Entry {
    uint64_t key;
    uint32_t pos;
    bool operator<(const Entry& o) const { return key != o.key ? key < o.key : pos < o.pos; }
  };
  static bool IsWhole(double v) { return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 2147483648.0; }
  int64_t FloorDiv(int64_t v) const { return v >= 0 ? v / cell_ : -((-v + cell_ - 1) / cell_); }
  uint64_t CellKey(int32_t x, int32_t y) const { return PackKey(FloorDiv(x), FloorDiv(y)); }
  bool Free(uint32_t p) const { return !gone_[p] && lines_[p]->Used == 0; }
  uint64_t Rank(uint32_t p, uint32_t from) const { return p > from ? p - from : p + lines_.size() - from; }

  const std::vector<CamLine*>& lines_;
  int32_t snap_;
  int64_t cell_;
  std::vector<uint8_t> gone_;
  std::vector<Entry> exact_, near_;
};

void LinkChainAfter(CamLine* c, CamLine* e) {
  c->ChainPrev = e;
  c->ChainNext = e->ChainNext;
  e->ChainNext->ChainPrev = c;
  e->ChainNext = c;
}

// Turns and moves a taken candidate so that it continues the chain at the anchor point: at the
// chain's end its start meets the anchor, at the chain's start its end.
void TakeCandidate(CamLine* c, int code, bool atEnd, double ax, double ay) {
  double& nearX = atEnd ? c->ExactX1 : c->ExactX2;
  double& nearY = atEnd ? c->ExactY1 : c->ExactY2;
  double& farX = atEnd ? c->ExactX2 : c->ExactX1;
  double& farY = atEnd ? c->ExactY2 : c->ExactY1;
  if (code == 3) {
    c->ExactX1 = c->X2, c->ExactY1 = c->Y2;
    c->ExactX2 = c->X1, c->ExactY2 = c->Y1;
  } else if (code == 1) {
    farX = nearX, farY = nearY;
    nearX = ax, nearY = ay;
  } else if (code == 2) {
    nearX = ax, nearY = ay;
  }
  c->Used = 1;
}

// Moves the chain from the row's line list into its own ring, with integer points from the
// exact ones.
void DetachChain(CamLine* s, EndIndex& index) {
  CamLine* l = s;
  do {
    UnlinkLine(l);
    index.Remove(static_cast<uint32_t>(l->ParentSize));
    l = l->ChainNext;
  } while (l != s);
  l = s;
  do {
    l->X1 = static_cast<int32_t>(l->ExactX1);
    l->Y1 = static_cast<int32_t>(l->ExactY1);
    l->X2 = static_cast<int32_t>(l->ExactX2);
    l->Y2 = static_cast<int32_t>(l->ExactY2);
    l->Used = 0;
    l->Next = l->ChainNext;
    l->Prev = l->ChainPrev;
    l = l->ChainNext;
  } while (l != s);
}

int32_t contoursFound = 0;

void SearchRow(int n) {
  CamRowLists& row = CamModel.Rows[n];
  const int32_t snap = CamModel.ToolRows[n].Snap;
  CamLine* sentinel = row.Lines;
  std::vector<CamLine*> lines;
  for (CamLine* l = sentinel->Next; l != sentinel && !CamCancelled; l = l->Next) {
    CountCamStep();
    ComputeLineData(*l);
    l->Used = 0;
    l->ExactX1 = l->X1, l->ExactY1 = l->Y1, l->ExactX2 = l->X2, l->ExactY2 = l->Y2;
    l->ChainNext = l->ChainPrev = l;
    // The line's place in the scan order, held here while the search runs.
    l->ParentSize = static_cast<int32_t>(lines.size());
    lines.push_back(l);
  }
  sentinel->Used = 1;
  if (lines.size() >= 2 && !CamCancelled) {
    EndIndex index(lines, snap);
    for (uint32_t from = 0; from < lines.size() && !CamCancelled; ++from) {
      if (index.Gone(from)) continue;
      CamLine* f = lines[from];
      f->Used = 1;
      CamLine* e = f;
      CamLine* s = f;
      int code = 0;
      while (!CamCancelled) {
        CountCamStep();
        CamLine* c = index.Find(*e, from, true, code);
        if (!c) break;
        TakeCandidate(c, code, true, e->ExactX2, e->ExactY2);
        LinkChainAfter(c, e);
        e = c;
      }
      while (!CamCancelled) {
        CountCamStep();
        CamLine* c = index.Find(*s, from, false, code);
        if (!c) break;
        TakeCandidate(c, code, false, s->ExactX1, s->ExactY1);
        LinkChainAfter(c, s->ChainPrev);
        s = c;
      }
      if (s == f && e == f) {
        f->Used = 0;
        continue;
      }
      if (CloseChain(s, snap)) {
        CamContour* contour = NewCamContour();
        if (!contour) break;
        contour->First = s;
        LinkContourBefore(contour, row.Contours);
        DetachChain(s, index);
        ShowCamProgress(0, ++contoursFound);
      } else {
        CamPath* path = NewCamPath();
        if (!path) break;
        path->First = s;
        LinkPathBefore(path, row.Paths);
        DetachChain(s, index);
      }
    }
  }
  for (CamLine* l : lines) l->ParentSize = 0;
  sentinel->Used = 0;
}

}  // namespace

namespace {

// 4 the near end equals the point, 3 the far end, 2 the near end lies within the window, 1 the far.
int MatchPoint(double x, double y, double nearX, double nearY, double farX, double farY, int32_t snap) {
  if (nearX == x && nearY == y) return 4;
  if (farX == x && farY == y) return 3;
  if (Within(nearX, nearY, x, y, snap)) return 2;
  if (Within(farX, farY, x, y, snap)) return 1;
  return 0;
}

}  // namespace

int MatchChainEnd(const CamLine& e, const CamLine& c, int32_t snap) {
  return MatchPoint(e.ExactX2, e.ExactY2, c.ExactX1, c.ExactY1, c.ExactX2, c.ExactY2, snap);
}

int MatchChainStart(const CamLine& s, const CamLine& c, int32_t snap) {
  return MatchPoint(s.ExactX1, s.ExactY1, c.ExactX2, c.ExactY2, c.ExactX1, c.ExactY1, snap);
}

bool CloseChain(CamLine* s, int32_t snap) {
  int n = 0;
  CamLine* l = s;
  do {
    ++n;
    l = l->ChainNext;
  } while (l != s);
  CamLine* last = s->ChainPrev;
  if (n < 3) return false;
  if (last->ExactX2 == s->ExactX1 && last->ExactY2 == s->ExactY1) return true;
  if (!Within(last->ExactX2, last->ExactY2, s->ExactX1, s->ExactY1, snap)) return false;
  s->ExactX1 = last->ExactX2;
  s->ExactY1 = last->ExactY2;
  return true;
}

int32_t CamSnapDistance() {
  return static_cast<int32_t>((CamParam(P::KMFANG) * JobUnitsPerMillimetre() + 500) * 0.001);
}

void SearchContours() {
  if (CamCancelled) return;
  ShowCamProgress(4, 0);
  contoursFound = 0;
  const int32_t snap = CamSnapDistance();
  for (int n = 1; n <= kCamRows; ++n) CamModel.ToolRows[n].Snap = snap;
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) SearchRow(n);
}
