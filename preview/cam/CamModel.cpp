/*
 * Owns the contour engine's heap records and their rings. Each record is allocated zeroed and
 * self-linked, so a lone record is already a one-element ring and a sentinel whose Next is itself
 * heads an empty list. Generic ring helpers over pointer-to-member link pairs serve every record
 * kind, InitCamModel creates each row's four sentinels and the default tool rows, and FreeCamModel
 * releases the main list and every row. CountCamStep advances one counter shared by all stages.
 */
#include "preview/cam/CamModel.h"

#include <new>

#include "app/ErrorDisplay.h"
#include "preview/cam/CamDialogHooks.h"
#include "settings/ParamTable.h"

CamModelType CamModel{};
int32_t CamCancelled = 0;
int32_t CamStepLimit = 0;
std::string CamSourceFileName;

namespace {

// Marks the elements still in their row lists while the model is freed, so that those only
// an order entry names are found.
constexpr int32_t kFreeMark = INT32_MIN;

template <typename T>
T* NewRecord() {
  // Value-initialisation zeroes every field; on failure the run is cancelled so that stages stop
  // at their next CamCancelled check.
  T* r = new (std::nothrow) T{};
  if (!r) {
    ShowError(14);
    CamCancelled = 1;
  }
  return r;
}

// Follows only the Next links and deletes first last, after the loop has come back to it.
void FreeLineRing(CamLine* first) {
  if (!first) return;
  CamLine* l = first->Next;
  while (l != first) {
    CamLine* next = l->Next;
    delete l;
    l = next;
  }
  delete first;
}

// A contour or path list with its sentinel, and the lines of every element.
template <typename E>
void FreeElementList(E*& sentinel) {
  if (!sentinel) return;
  for (E* e = sentinel->Next; e != sentinel;) {
    E* next = e->Next;
    FreeLineRing(e->First);
    delete e;
    e = next;
  }
  delete sentinel;
  sentinel = nullptr;
}

void FreeRow(CamRowLists& row) {
  if (row.Lines)
    for (CamLine* l = row.Lines->Next; l != row.Lines; l = l->Next) l->Used = kFreeMark;
  if (row.Paths)
    for (CamPath* p = row.Paths->Next; p != row.Paths; p = p->Next) p->Done = kFreeMark;
  if (row.Orders) {
    for (CamOrderEntry* e = row.Orders->Next; e != row.Orders;) {
      CamOrderEntry* next = e->Next;
      if (e->Line && e->Line->Used != kFreeMark) delete e->Line;
      if (e->Path && e->Path->Done != kFreeMark) {
        FreeLineRing(e->Path->First);
        delete e->Path;
      }
      delete e;
      e = next;
    }
    delete row.Orders;
  }
  FreeElementList(row.Contours);
  FreeElementList(row.Paths);
  FreeLineRing(row.Lines);
  // Nulls the row's four sentinels, which the free helpers also accept.
  row = {};
}

}  // namespace

CamLine* NewCamLine() {
  CamLine* l = NewRecord<CamLine>();
  // Both the list and the chain links point to the line itself.
  if (l) l->Next = l->Prev = l->ChainNext = l->ChainPrev = l;
  return l;
}
CamContour* NewCamContour() {
  CamContour* c = NewRecord<CamContour>();
  if (c) c->Next = c->Prev = c;
  return c;
}
CamPath* NewCamPath() {
  CamPath* p = NewRecord<CamPath>();
  if (p) p->Next = p->Prev = p;
  return p;
}
CamOrderEntry* NewCamOrderEntry() {
  CamOrderEntry* e = NewRecord<CamOrderEntry>();
  if (e) e->Next = e->Prev = e;
  return e;
}

namespace {

// Ring operations over a pair of link members, so that one code serves every kind of record.
template <typename T>
void RingInsertBefore(T* item, T* before, T* T::*next, T* T::*prev) {
  // Inserting before a sentinel appends at the ring's tail.
  item->*next = before;
  item->*prev = before->*prev;
  (before->*prev)->*next = item;
  before->*prev = item;
}

template <typename T>
void RingUnlink(T* item, T* T::*next, T* T::*prev) {
  (item->*prev)->*next = item->*next;
  (item->*next)->*prev = item->*prev;
  // The unlinked item is left a one-element ring, ready to be linked again or freed alone.
  item->*next = item->*prev = item;
}

}  // namespace

void LinkLineBefore(CamLine* line, CamLine* before) { RingInsertBefore(line, before, &CamLine::Next, &CamLine::Prev); }
// Only the list links; the chain ring still holds the line.
void UnlinkLine(CamLine* line) { RingUnlink(line, &CamLine::Next, &CamLine::Prev); }

void LinkLineBeforeInBothRings(CamLine* line, CamLine* before) {
  LinkLineBefore(line, before);
  RingInsertBefore(line, before, &CamLine::ChainNext, &CamLine::ChainPrev);
}

void LinkLineAfterInBothRings(CamLine* line, CamLine* after) {
  // Inserting before after's successor in each ring places the line right after it, in the list
  // and in the chain independently.
  LinkLineBefore(line, after->Next);
  RingInsertBefore(line, after->ChainNext, &CamLine::ChainNext, &CamLine::ChainPrev);
}

void LinkContourBefore(CamContour* c, CamContour* before) {
  RingInsertBefore(c, before, &CamContour::Next, &CamContour::Prev);
}
void LinkPathBefore(CamPath* p, CamPath* before) { RingInsertBefore(p, before, &CamPath::Next, &CamPath::Prev); }
void UnlinkPath(CamPath* p) { RingUnlink(p, &CamPath::Next, &CamPath::Prev); }

void AppendOrderEntry(int row, CamOrderEntry* e) {
  // The row must be 1..10 with its order sentinel allocated.
  RingInsertBefore(e, CamModel.Rows[row].Orders, &CamOrderEntry::Next, &CamOrderEntry::Prev);
}
void UnlinkOrderEntry(CamOrderEntry* e) { RingUnlink(e, &CamOrderEntry::Next, &CamOrderEntry::Prev); }

void InitCamModel() {
  CamModel.StepCounter = 0;
  CamModel.LastTool = 0;
  CamModel.LineCounter = 0;
  CamModel.RemovalCounter = 0;
  CamModel.MainList = nullptr;
  CamModel.CurrentX = CamModel.CurrentY = 0;
  CamModel.LastExactX = CamModel.LastExactY = 0.0;
  // Index 0 of Rows stays unused; a failed allocation leaves that sentinel null.
  for (int n = 1; n <= kCamRows; ++n) {
    CamRowLists& row = CamModel.Rows[n];
    row.Lines = NewCamLine();
    row.Contours = NewCamContour();
    row.Paths = NewCamPath();
    row.Orders = NewCamOrderEntry();
    if (row.Lines) {
      // Only the line sentinel gets points, -kCamFar and kCamFar; the other sentinels keep their
      // zeroed fields.
      row.Lines->X1 = row.Lines->Y1 = -kCamFar;
      row.Lines->X2 = row.Lines->Y2 = kCamFar;
    }
  }
  // Each tool row n starts mapped to row n and ordered n, with zero left flag, radius, offset and
  // snap.
  for (int n = 1; n <= kCamRows + 1; ++n)
    CamModel.ToolRows[n] = CamToolRow{n, n, 0, 0.0, 0, 0, 0.5236};
}

void FreeCamModel() {
  if (CamModel.MainList) {
    FreeLineRing(CamModel.MainList);
    CamModel.MainList = nullptr;
  }
  for (int n = 1; n <= kCamRows; ++n) FreeRow(CamModel.Rows[n]);
}

void CountCamStep() {
  // Example: the 500th and 1000th counted steps pump the dialog's messages; nothing is pumped
  // while the dialog is absent.
  if (++CamModel.StepCounter % 500 == 0 && CamDialog) CamDialog->PumpMessages();
}

int32_t CamParam(int n) { return ParamTable[n].value; }
