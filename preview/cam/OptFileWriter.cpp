/*
 * Builds the CAM model into one text of "T", "M", "L" and "D" lines in micrometres and stores it
 * as the job's OPT file. WriteOptFile gives each tool row its order from the parameters, then
 * walks the orders 1 to 10 and hands each matching row to OptText. OptText keeps the end of the
 * last integer cut. CamModel.LastTool and CamModel.LastExactX/Y are shared between the rows, and
 * together these decide whether a cut needs a tool line or an empty move first. A cancel at any
 * point returns false before anything is written.
 */
#include "preview/cam/OptFileWriter.h"

#include <cstdio>
#include <ctime>

#include "app/ErrorDisplay.h"
#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "job/JobLoadFlags.h"
#include "platform/TextFile.h"
#include "preview/cam/CamModel.h"
#include "preview/cam/CamProgress.h"
#include "settings/ParamKeys.h"

namespace {

// In the formats 1 and 2 every row is written as single "D" points, and the header carries
// VersionText.
bool IsDrillFormat() { return DataFormat == 1 || DataFormat == 2; }

// Collects the file text. Every Line call appends one record ending in CR LF.
class OptText {
 public:
  std::string text;
  // The integer end of the last cut in file units, not micrometres. It is compared with the next
  // start to leave out needless "M" lines.
  int32_t curX = 0, curY = 0;
  // Set by a written tool line, so the first cut after a "T" line always starts with an "M" line
  // even when the position has not changed.
  bool toolChanged = false;

  void Line(char letter, int32_t x, int32_t y) {
    char buf[48];
    // 48 bytes are enough: the letter, two spaces, two longs of at most 11 characters each and CR
    // LF make 27 at most.
    const int n = std::snprintf(buf, sizeof buf, "%c %ld %ld\r\n", letter, static_cast<long>(x), static_cast<long>(y));
    text.append(buf, static_cast<size_t>(n));
  }
  void Tool(int32_t t) {
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "T %d\r\n", static_cast<int>(t));
    text.append(buf, static_cast<size_t>(n));
  }
  void ToolIfNeeded(int32_t t) {
    // LastTool lives in the model, so a row starting with the tool the previous row ended with
    // gets no "T" line.
    if (t == CamModel.LastTool) return;
    Tool(t);
    CamModel.LastTool = t;
    toolChanged = true;
  }
  // A cut along the integer points: the empty move first when the start is elsewhere.
  void IntegerCut(const CamLine& l) {
    ToolIfNeeded(l.Tool);
    MoveIfNeeded(l.X1, l.Y1);
    Line('L', FileUnitsToMicrometres(l.X2), FileUnitsToMicrometres(l.Y2));
    curX = l.X2, curY = l.Y2;
  }
  void MoveIfNeeded(int32_t x, int32_t y) {
    // toolChanged is cleared whether or not the move is written, so it only affects one cut.
    if (x != curX || y != curY || toolChanged)
      Line('M', FileUnitsToMicrometres(x), FileUnitsToMicrometres(y));
    toolChanged = false;
  }

  // First comes an optional copy of the integer ring with tool numbers raised by 100, then the
  // chain along the exact points.
  void Contour(int row, const CamContour& c, bool ordered) {
    // The copy is written when KMALTKONTUR is set and the row's radius is not 0, or whenever
    // KMSCHLEPPWEG is not 0.
    const bool copy = (CamParam(P::KMALTKONTUR) && CamModel.ToolRows[row].Radius != 0) || CamParam(P::KMSCHLEPPWEG) != 0;
    if (copy) {
      // LastTool is 0 before and after the copy, so the chain pass that follows writes its own
      // tool line even for the tool the copy used.
      CamModel.LastTool = 0;
      const CamLine* l = c.First;
      do {
        if (l->Tool != CamModel.LastTool) {
          Tool(l->Tool + 100);
          CamModel.LastTool = l->Tool;
        }
        if (l->X1 != curX || l->Y1 != curY) Line('M', FileUnitsToMicrometres(l->X1), FileUnitsToMicrometres(l->Y1));
        Line('L', FileUnitsToMicrometres(l->X2), FileUnitsToMicrometres(l->Y2));
        curX = l->X2, curY = l->Y2;
        l = l->Next;
      } while (l != c.First);
      CamModel.LastTool = 0;
    }
    // A chain that links only to itself writes no exact pass.
    if (c.First->ChainNext == c.First) return;
    const CamLine* l = c.First;
    do {
      CountCamStep();
      ToolIfNeeded(l->Tool);
      // The exact start is compared with the last exact end, which is also set by ordered paths
      // and lines, so a cut continuing where they ended needs no move.
      if (l->ExactX1 != CamModel.LastExactX || l->ExactY1 != CamModel.LastExactY || toolChanged)
        Line('M', ExactToMicrometres(l->ExactX1), ExactToMicrometres(l->ExactY1));
      toolChanged = false;
      Line('L', ExactToMicrometres(l->ExactX2), ExactToMicrometres(l->ExactY2));
      CamModel.LastExactX = l->ExactX2, CamModel.LastExactY = l->ExactY2;
      // In ordered output the integer position follows the rounded exact end, so a later integer
      // cut starting there skips its move.
      if (ordered) curX = RoundToInt(l->ExactX2), curY = RoundToInt(l->ExactY2);
      l = l->ChainNext;
    } while (l != c.First);
  }

  // Walks the Next ring once from First. In ordered output the integer end is also stored as the
  // last exact point for a following contour.
  void Path(const CamPath& p, bool ordered) {
    const CamLine* l = p.First;
    do {
      CountCamStep();
      IntegerCut(*l);
      if (ordered) CamModel.LastExactX = l->X2, CamModel.LastExactY = l->Y2;
      l = l->Next;
    } while (l != p.First);
  }

  void OrderedLine(const CamLine& l) {
    // A line whose four coordinates are all 0 writes nothing and leaves the positions as they are.
    if (l.X1 == 0 && l.Y1 == 0 && l.X2 == 0 && l.Y2 == 0) return;
    ToolIfNeeded(l.Tool);
    MoveIfNeeded(l.X1, l.Y1);
    // A line of zero length, such as 5,5 to 5,5, is written as a "D" point instead of an "L" cut.
    const bool dot = l.X1 == l.X2 && l.Y1 == l.Y2;
    Line(dot ? 'D' : 'L', FileUnitsToMicrometres(l.X2), FileUnitsToMicrometres(l.Y2));
    curX = l.X2, curY = l.Y2;
    CamModel.LastExactX = l.X2, CamModel.LastExactY = l.Y2;
  }

  // A drill point writes only the end point, with no move line, and leaves curX and curY
  // unchanged.
  void DrillPoint(const CamLine& l) {
    ToolIfNeeded(l.Tool);
    Line('D', FileUnitsToMicrometres(l.X2), FileUnitsToMicrometres(l.Y2));
  }

  void Row(int n) {
    const CamRowLists& row = CamModel.Rows[n];
    // The order list has a sentinel head, so the row is ordered as soon as the head's Next is
    // another entry.
    const bool ordered = row.Orders->Next != row.Orders;
    if (IsDrillFormat()) {
      // Without orders every line is drilled in list order. The order entries' lines follow in
      // either case. Paths and contours are not written in these formats.
      if (!ordered)
        for (const CamLine* l = row.Lines->Next; l != row.Lines && !CamCancelled; l = l->Next) DrillPoint(*l);
      for (const CamOrderEntry* e = row.Orders->Next; e != row.Orders && !CamCancelled; e = e->Next)
        if (e->Line) DrillPoint(*e->Line);
      return;
    }
    if (ordered) {
      // Each entry writes its path, else its contour, else its line: the first one that is set.
      for (const CamOrderEntry* e = row.Orders->Next; e != row.Orders && !CamCancelled; e = e->Next) {
        if (e->Path) Path(*e->Path, true);
        else if (e->Contour) Contour(n, *e->Contour, true);
        else if (e->Line) OrderedLine(*e->Line);
      }
      return;
    }
    // An unordered row writes all contours, then all paths, then the single lines.
    for (const CamContour* c = row.Contours->Next; c != row.Contours && !CamCancelled; c = c->Next)
      Contour(n, *c, false);
    for (const CamPath* p = row.Paths->Next; p != row.Paths && !CamCancelled; p = p->Next) {
      const CamLine* a = p->First;
      const CamLine* b = a->Next;
      // A path whose first two lines are all zeros is skipped. For a one-line path, a and b are
      // the same line.
      if (a->X1 == 0 && a->Y1 == 0 && a->X2 == 0 && a->Y2 == 0 && b->X1 == 0 && b->Y1 == 0 && b->X2 == 0 && b->Y2 == 0)
        continue;
      Path(*p, false);
    }
    for (const CamLine* l = row.Lines->Next; l != row.Lines && !CamCancelled; l = l->Next) {
      CountCamStep();
      IntegerCut(*l);
    }
  }
};

std::string HeaderText() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "* %02d.%02d.%04d   %02d:%02d:%02d\r\n", t.tm_mday, t.tm_mon + 1,
                t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
  // The drill formats take VersionText; the others take the language text (0, 2).
  const std::string version = IsDrillFormat() ? VersionText() : GetText(0, 2);
  return "* QUORVEX DATA\r\n" + std::string(stamp) + "* xxxxxxx   " + version + "\r\n";
}

}  // namespace

// The value is divided by the units per millimetre, multiplied by 1000 and rounded. For example,
// 400 units at 100 per millimetre give 4000.
int32_t FileUnitsToMicrometres(int32_t v) { return RoundToInt(v / JobUnitsPerMillimetre() * 1000); }
int32_t ExactToMicrometres(double v) { return RoundToInt(v / JobUnitsPerMillimetre() * 1000); }

// MakeExeFileName builds the name from JobFileName with the extension OPT.
std::string CamResultFileName() { return MakeExeFileName(JobFileName, "OPT"); }

bool WriteOptFile() {
  if (CamCancelled) return false;
  ShowCamProgress(6, 0);
  bool anyOrder = false;
  // Row n takes its order from the parameter KMREIHE1 + n - 1. When no row has an order above 0,
  // every row gets order 1 and the rows are written in number order.
  for (int n = 1; n <= kCamRows; ++n) {
    CamModel.ToolRows[n].Order = CamParam(P::KMREIHE1 + n - 1);
    anyOrder = anyOrder || CamModel.ToolRows[n].Order > 0;
  }
  if (!anyOrder)
    for (int n = 1; n <= kCamRows; ++n) CamModel.ToolRows[n].Order = 1;
  OptText out;
  out.text = HeaderText();
  // The shared state is cleared, so the first cut of the file always gets its tool line.
  CamModel.LastTool = 0;
  CamModel.LastExactX = CamModel.LastExactY = 0.0;
  // Only the orders 1 to 10 are written. For example, with the orders 2, 0, 1, row 3 is written
  // first, then row 1, and row 2 not at all.
  for (int order = 1; order <= 10 && !CamCancelled; ++order)
    for (int n = 1; n <= kCamRows && !CamCancelled; ++n)
      if (CamModel.ToolRows[n].Order == order) out.Row(n);
  // The file ends with a "T 0" line.
  out.Tool(0);
  if (CamCancelled) return false;
  const std::string target = CamResultFileName();
  // If the write fails, error 56 is shown. The progress display is reset in both cases.
  const bool written = WriteFileAtomic(target, out.text);
  if (!written) ShowError(56);
  ShowCamProgress(0, -1);
  return written;
}
