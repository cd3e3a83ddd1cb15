/*
 * Writes a text listing of every non-empty row after a stage, for inspecting the engine's
 * progress. Listing collects the whole text in memory, row by row, and DumpCamStage writes it
 * through WriteSideText in one go, opening the file anew or appending.
 */
#include "preview/cam/CamStageDump.h"

#include <cstdio>
#include <string>

#include "app/ProgramGlobals.h"
#include "job/SideTextFile.h"
#include "preview/cam/CamDialogHooks.h"
#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamModel.h"

namespace {

// The titles in the 8-bit code page of the side files.
const char* StageTitle(int32_t stage) {
  switch (stage) {
    case 1: return "%d --- nach Einlesen\n";
    case 2: return "%d --- nach Doppell\xF6schen\n";
    case 3: return "%d --- nach Konturensuchen\n";
    case 4: return "%d --- nach Orientierung und Nesting\n";
    case 5: return "%d --- nach Vereinfachen\n";
    case 6: return "%d --- nach \xC4quidistenten\n";
    case 7: return "%d --- nach Zusammenf\xFCgen\n";
    case 8: return "%d --- nach Hinterschnitten\n";
    case 9: return "%d --- nach \xDC" "berpr\xFC" "fung\n";
    case 10: return "%d --- nach Leerwegen\n";
    case 11: return "%d --- vor Skalierung\n";
    case 12: return "%d --- nach Skalierung\n";
    case 13: return "%d --- nach Nullvektor\n";
    default: return nullptr;
  }
}

// Accumulates the listing text; each row of integers is followed by optional fixed-point columns
// and End's newline.
class Listing {
 public:
  std::string text;

  // Output longer than the buffer is cut at 63 characters.
  void Printf(const char* format, int a) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, format, a);
    if (n > 0) text.append(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
  }
  // Columns: line id, kind letter, next line's id, the joint mark and the four integer points.
  void Ints(const char* letter, char joint, const CamLine& l, int32_t nextId) {
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, "% 6d  %s  % 6d %c % 6d  % 6d  % 6d  % 6d", l.Id, letter, nextId, joint,
                                l.X1, l.Y1, l.X2, l.Y2);
    text.append(buf, static_cast<size_t>(n));
  }
  void Fixed(double v) {
    char buf[48];
    text += "  ";
    text.append(buf, FormatFixed(buf, v, 2, 4));
  }
  void End() { text += '\n'; }

  // '+' when the line starts exactly where the given predecessor ends; '-' for a gap or when first
  // is set.
  static char Joint(const CamLine& l, const CamLine& before, bool first) {
    return (first || l.X1 != before.X2 || l.Y1 != before.Y2) ? '-' : '+';
  }

  void PathRows(const CamPath& p) {
    Printf("Linie  %d\n", p.Id);
    const CamLine* l = p.First;
    do {
      // A path's first line always shows '-', since a path is open and First->Prev is its last
      // line.
      Ints("L", Joint(*l, *l->Prev, l == p.First), *l, l->Next->Id);
      End();
      l = l->Next;
    } while (l != p.First);
  }

  void ContourRows(const CamContour& c, bool withTurns) {
    Printf("Kontur  %d\n", c.Id);
    const CamLine* l = c.First;
    // Turns start from the last line's direction, so the first step is the turn at the ring's
    // closing corner and the sum after the last line is the whole ring's turn. Example: a
    // counterclockwise square with directions 0, pi/2, pi, -pi/2 sums 1.57, 3.14, 4.71 and 6.28.
    double previous = c.First->Prev->Direction, turns = 0;
    do {
      Ints("K", Joint(*l, *l->Prev, false), *l, l->Next->Id);
      if (withTurns) {
        char buf[48];
        const int n = std::snprintf(buf, sizeof buf, "  % 6d  % 6d", static_cast<int>(int64_t(l->X2) - l->X1),
                                    static_cast<int>(int64_t(l->Y2) - l->Y1));
        text.append(buf, static_cast<size_t>(n));
        turns += AngleStep(previous, l->Direction);
        previous = l->Direction;
        Fixed(l->Direction);
        Fixed(turns);
      } else {
        Fixed(l->Direction);
      }
      End();
      l = l->Next;
    } while (l != c.First);
  }

  void Row(int n, int32_t stage) {
    const CamRowLists& row = CamModel.Rows[n];
    // A row with all four rings empty prints nothing, not even its title.
    const bool hasLines = row.Lines->Next != row.Lines, hasContours = row.Contours->Next != row.Contours;
    const bool hasPaths = row.Paths->Next != row.Paths, hasOrders = row.Orders->Next != row.Orders;
    if (!(hasLines || hasContours || hasPaths || hasOrders)) return;
    // Unknown stage numbers print no title.
    if (const char* title = StageTitle(stage)) Printf(title, n);
    // Once order entries exist they alone are listed, in their order, and the contour, path and
    // line rings are skipped.
    if (hasOrders) {
      for (const CamOrderEntry* e = row.Orders->Next; e != row.Orders; e = e->Next) {
        if (e->Path) PathRows(*e->Path);
        else if (e->Contour) ContourRows(*e->Contour, false);
        else if (e->Line) {
          Ints("V", '-', *e->Line, 0);
          End();
        }
      }
      return;
    }
    for (const CamContour* c = row.Contours->Next; c != row.Contours; c = c->Next) ContourRows(*c, true);
    for (const CamPath* p = row.Paths->Next; p != row.Paths; p = p->Next) PathRows(*p);
    // Loose lines carry next id 0; the first is compared with the sentinel, whose end points were
    // set to kCamFar.
    for (const CamLine* l = row.Lines->Next; l != row.Lines; l = l->Next) {
      Ints("V", Joint(*l, *l->Prev, false), *l, 0);
      End();
    }
  }
};

}  // namespace

void DumpCamStage(int32_t newFile, int32_t stage) {
  // Writes nothing unless the dump file is named, the dialog exists and its steps field is
  // visible.
  if (CamStageDumpFile.empty() || !CamDialog || !CamDialog->StepsFieldVisible()) return;
  // newFile 1 truncates the file; any other value appends.
  FILE* f = std::fopen(CamStageDumpFile.c_str(), newFile == 1 ? "wb" : "ab");
  if (!f) return;
  Listing listing;
  listing.text = "\n";
  for (int n = 1; n <= kCamRows; ++n)
    if (CamModel.Rows[n].Lines) listing.Row(n, stage);
  WriteSideText(f, listing.text);
  std::fclose(f);
}
