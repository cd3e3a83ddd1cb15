/*
 * Adds dispense-off marks and thins out power changes in the finished job record list, walking its
 * Prev and Next links. InsertDispenseOffMarks first frees marks left from an earlier call and
 * rebuilds the Prev links that the backward walks use. It then places a mark the DSAUS distance
 * before the end of each cut long enough to hold it, splitting a move where that distance falls
 * inside it. QuantizeJobPower rounds power values to a coarse grid. It then slides a six-record
 * window over the list, removing power, feed and move records that one of four patterns shows to
 * be redundant.
 */
#include "job/DispensePass.h"

#include <cmath>

#include "job/JobListEdit.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecordPool.h"
#include "job/JobRecords.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "operations/ConnectionFacts.h"

namespace {
int32_t Param(unsigned n) { return ParamTable[n].value; }

JobRecord* PreviousMove(JobRecord* r) {
  for (JobRecord* q = r->Prev; q; q = q->Prev)
    if (IsJobMove(q)) return q;
  return nullptr;
}

// Without any later move the result is false, so a last cut that no pen-up move follows gets no
// mark.
bool NextMoveIsUp(const JobRecord* r) {
  for (const JobRecord* n = r->Next; n; n = n->Next)
    if (IsJobMove(n)) return IsJobPenUp(n);
  return false;
}

double SegmentLength(const JobRecord* q, const JobRecord* p, bool absolute) {
  // In absolute mode a segment's extent is the difference of its end points; in relative mode p's
  // own values are already the step from q. Each axis is truncated first, and with one axis
  // unchanged the other is the length, else steps 3 and 4 give 5.
  const double a = absolute ? std::fabs(std::trunc(p->V1 - q->V1)) : std::fabs(std::trunc(p->V1));
  const double b = absolute ? std::fabs(std::trunc(p->V2 - q->V2)) : std::fabs(std::trunc(p->V2));
  if (a == 0) return b;
  if (b == 0) return a;
  return std::trunc(std::sqrt(a * a + b * b));
}

JobRecord* NewMark(const JobRecord& after) {
  JobRecord* m = NewJobRecord();
  if (!m) return nullptr;
  *m = JobRecord{};
  m->TypeWord = JrDispenseOff | (after.TypeWord & 0xFF00);
  m->Tool = after.Tool;
  m->SourceLine = after.SourceLine;
  return m;
}

// Places the mark d before the end of the cut that ends at s; returns the record after
// which the forward walk goes on.
JobRecord* MarkCutEnd(JobRecord* s, double d, bool absolute) {
  double sum = 0;
  // Walks back over the cut segment by segment, summing lengths, until it reaches the pen-up move
  // that starts the cut, so a cut shorter than d gets no mark.
  for (JobRecord* p = s; p && !IsJobPenUp(p);) {
    JobRecord* q = PreviousMove(p);
    if (!q) break;
    const double length = SegmentLength(q, p, absolute);
    sum += length;
    if (sum >= d) {
      // The distance lands exactly on q, so the mark goes right after it and no move is split.
      if (sum == d) {
        if (JobRecord* m = NewMark(*q)) InsertJobRecordAfter(q, m);
        return s;
      }
      // The copy is taken before p changes, so in absolute mode it keeps p's original end point;
      // if a record cannot be allocated the cut stays unmarked.
      JobRecord* copy = CopyJobRecord(*p);
      JobRecord* mark = copy ? NewMark(*p) : nullptr;
      if (!mark) {
        if (copy) FreeJobRecord(copy);
        return s;
      }
      // f is the share of the segment from q to the mark point: with d = 10, a last segment 4 long
      // and one before it 8 long, sum goes 4 then 12, so f = (12 - 10) / 8 = 0.25, and the
      // remaining 6 plus 4 make the 10.
      const double f = length > 0 ? (sum - d) / length : 0;
      double* pv[4] = {&p->V1, &p->V2, &p->V3, &p->V4};
      const double qv[4] = {q->V1, q->V2, q->V3, q->V4};
      double* cv[4] = {&copy->V1, &copy->V2, &copy->V3, &copy->V4};
      for (int k = 0; k < 4; ++k) {
        if (absolute) {
          *pv[k] = qv[k] + (*pv[k] - qv[k]) * f;
        } else {
          *cv[k] = *pv[k] * (1 - f);
          *pv[k] *= f;
        }
      }
      // Order afterwards: q, p ending at the split point, the mark, then the copy ending where p
      // ended.
      InsertJobRecordAfter(p, mark);
      InsertJobRecordAfter(mark, copy);
      // When s itself was split, the copy is the cut's new last move; returning it keeps the
      // caller from marking the copy as another cut end.
      return p == s ? copy : s;
    }
    p = q;
  }
  return s;
}

bool IsPowerMove(const JobRecord* r) { return JobType(r) == JrMove3D; }
bool SameXY(const JobRecord* a, const JobRecord* b) { return a->V1 == b->V1 && a->V2 == b->V2; }
bool Between(double a, double m, double b) { return (a <= m && m <= b) || (b <= m && m <= a); }
bool Middle(const JobRecord* p0, const JobRecord* p1, const JobRecord* p2) {
  return Between(p0->V1, p1->V1, p2->V1) && Between(p0->V2, p1->V2, p2->V2);
}
bool SmallSteps(const JobRecord* p0, const JobRecord* p1, const JobRecord* p2, int64_t u) {
  auto step = [u](double a, double b) { return std::fabs(std::trunc(b - a)) < static_cast<double>(u); };
  return step(p0->V1, p1->V1) && step(p0->V2, p1->V2) && step(p1->V1, p2->V1) && step(p1->V2, p2->V2);
}
void TakeLargerAxes(JobRecord* to, const JobRecord* from) {
  // Bits 8 to 11 hold the axes mask EmitAxesMove writes there; the larger masked value wins and
  // its whole type word is copied, not a union of bits.
  if ((from->TypeWord & 0xF00) > (to->TypeWord & 0xF00)) to->TypeWord = from->TypeWord;
}
}  // namespace

void InsertDispenseOffMarks() {
  if (!JobList || !DosingOn) return;
  const int32_t dsaus = Param(P::DSAUS);
  // DSAUS counts tenths of a millimetre: DSAUS 25 at 40 units per millimetre gives d = trunc(25 *
  // 40 * 0.1) = 100 units.
  const double d = std::trunc(dsaus * JobUnitsPerMillimetre() * 0.1);
  JobPassPacer pacer;
  JobRecord* prev = nullptr;
  for (JobRecord* r = JobList; r;) {
    pacer.Step();
    JobRecord* next = r->Next;
    r->Prev = prev;
    // Old marks are unlinked and freed, with head and tail fixed, so repeated calls do not pile up
    // marks.
    if (JobType(r) == JrDispenseOff) {
      if (prev) prev->Next = next; else JobList = next;
      if (!next) JobListTail = prev;
      FreeJobRecord(r);
      r = next;
      continue;
    }
    const uint32_t t = JobType(r);
    // With marks wanted and outside format 6, an arc start or end right after a move is
    // overwritten into a repeat of that move, with its type word, coordinates and tool.
    if (dsaus != 0 && DataFormat != 6 && (t == JrArcStart || t == JrArcEnd) && prev && IsJobMove(prev)) {
      r->TypeWord = prev->TypeWord;
      r->V1 = prev->V1, r->V2 = prev->V2, r->V3 = prev->V3, r->V4 = prev->V4;
      r->Tool = prev->Tool;
    }
    prev = r;
    r = next;
  }
  if (dsaus == 0) return;
  bool absolute = true;
  for (JobRecord* s = JobList; s; s = s->Next) {
    pacer.Step();
    // Absolute mode starts on and follows each mode record, V1 of 1 meaning absolute.
    if (JobType(s) == JrAbsoluteMode) absolute = s->V1 == 1;
    if (IsJobMove(s) && !IsJobPenUp(s) && NextMoveIsUp(s)) s = MarkCutEnd(s, d, absolute);
  }
}

void QuantizeJobPower() {
  if (!JobList) return;
  // Powers are rounded down to multiples of a sixteenth of the largest: MaxJobPower 1000 gives
  // step 62, so 700 becomes 682.
  int32_t step = MaxJobPower / 16;
  if (step < 1) step = 1;
  for (JobRecord* r = JobList; r; r = r->Next)
    if (JobType(r) == JrPower) r->V1 = static_cast<double>(step) * (TruncToInt32(r->V1) / step);
  for (JobRecord* r = JobList; r;) {
    JobRecord* a = r->Next;
    // Of two adjacent power records after r the first is removed and the walk resumes at the
    // second; the list's first record is never removed here.
    if (a && a->Next && JobType(a) == JrPower && JobType(a->Next) == JrPower) {
      JobRecord* b = a->Next;
      RemoveJobRecord(a);
      r = b;
    } else {
      r = a;
    }
  }
  JobRecord* w[6];
  int n = 0;
  int64_t feed = 0;
  for (JobRecord* r = JobList; r || n == 6;) {
    while (n < 6 && r) {
      if (JobType(r) == JrFeedRates) feed = TruncToInt32(r->V1);
      w[n++] = r;
      r = r->Next;
    }
    if (n < 6) break;
    int64_t f = feed;
    // With GI on, the feed is the WV parameter of w[5]'s tool, or 0 outside tools 1 to 30; a feed
    // of 0 becomes 10000, giving u = 25.
    if (Param(P::GI)) {
      const int32_t tool = w[5]->Tool;
      f = (tool >= 1 && tool <= 30) ? ParamTable[P::WV1 + static_cast<unsigned>(tool) - 1].value : 0;
    }
    if (f == 0) f = 10000;
    const int64_t u = f / 400;
    auto move = [&](int i) { return IsPowerMove(w[i]); };
    auto type = [&](int i, uint32_t t) { return JobType(w[i]) == t; };
    bool removed[6] = {};
    // A move back to the first point between a power change and another move is removed; the
    // following move takes the larger axes field.
    if (move(0) && type(1, JrPower) && move(2) && move(3) && SameXY(w[2], w[0])) {
      TakeLargerAxes(w[3], w[2]);
      removed[2] = true;
    } else if (move(0) && type(1, JrFeedRates) && type(2, JrPower) && move(3) && SameXY(w[3], w[0]) &&
               type(4, JrFeedRates) && type(5, JrPower)) {
      // Feed, power and the move back to the first point are dropped, leaving the first move
      // followed by the second feed and power.
      removed[1] = removed[2] = removed[3] = true;
    } else if (move(0) && type(1, JrPower) && move(2) && type(3, JrPower) && move(4) && Middle(w[0], w[2], w[4]) &&
               (w[3]->V1 == w[1]->V1 || (SmallSteps(w[0], w[2], w[4], u) && w[1]->V1 != 0 && w[3]->V1 != 0))) {
      // Equal powers: the middle move and second change go; otherwise all steps are below u and
      // both powers nonzero, so the first change and middle move go and the second power applies
      // from w[0] on.
      if (w[3]->V1 == w[1]->V1) {
        TakeLargerAxes(w[4], w[2]);
        removed[2] = removed[3] = true;
      } else {
        removed[1] = removed[2] = true;
      }
    } else if (move(0) && type(1, JrFeedRates) && type(2, JrPower) && move(3) && type(4, JrPower) && move(5) &&
               Middle(w[0], w[3], w[5]) &&
               (w[4]->V1 == w[2]->V1 || (SmallSteps(w[0], w[3], w[5], u) && w[2]->V1 != 0 && w[4]->V1 != 0))) {
      TakeLargerAxes(w[5], w[3]);
      if (w[4]->V1 == w[2]->V1)
        removed[3] = removed[4] = true;
      else
        removed[2] = removed[3] = true;
    } else {
      // No pattern: the oldest record leaves the window and the next one is read in.
      for (int i = 1; i < 6; ++i) w[i - 1] = w[i];
      n = 5;
      continue;
    }
    // Survivors move to the window front and the refilled window is checked again from the same
    // first record, so chains of redundant records collapse in turn.
    int k = 0;
    for (int i = 0; i < 6; ++i) {
      if (removed[i])
        RemoveJobRecord(w[i]);
      else
        w[k++] = w[i];
    }
    n = k;
  }
}
