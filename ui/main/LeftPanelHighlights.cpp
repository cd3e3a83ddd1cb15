// The left panel's picture buttons light up under the mouse: entering the resting picture
// shows its highlight (X and XEnabled), leaving the highlight shows the resting one again.
#include <QString>

#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "ui/main/Quorvex.h"

namespace {
// A null widget counts as not visible, so a missing Disabled picture never blocks a swap.
bool Visible(const QWidget* w) { return w && !w->isHidden(); }
// Exact name match, unlike the prefix checks on bMainNullen and bG5.
bool Named(const TImage* image, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (image->objectName() == QLatin1String(n)) return true;
  return false;
}
// Exactly one of the pair shows.
void Swap(TImage* hide, TImage* show) {
  if (hide) hide->hide();
  if (show) {
    show->show();
    show->raise();
  }
}
}  // namespace

// The lit twin is found by the name plus "Enabled"; a picture without one never lights. Guarded
// buttons keep their picture while the axes move, so nothing changes under a running move.
void TQuorvex::HighlightEnter(TImage* image) {
  if (!image) return;
  const QString name = image->objectName();
  auto* lit = findChild<TImage*>(name + "Enabled");
  if (!lit) return;
  const bool guarded = name.startsWith("bMainNullen") || name.startsWith("bG5") ||
                       Named(image, {"SoftstickBtn", "GezFahrBtn", "KantenTasterBtn", "bAbtastPlatte", "bLeftManuell",
                                     "HandradBtn"});
  if (guarded && AxesMoving) return;
  if (name.startsWith("bMainNullen")) ResetMainToolbarHover();
  if (name == "bFahrenZ") ResetGoToZeroButtons();
  auto* disabled = findChild<TImage*>(name + "Disabled");
  // The start and take-over pictures do not light while their greyed picture shows.
  if (name == "ImageStartGezieltFahren" && Visible(disabled)) return;
  if (name == "ImageUebernehmen" && Visible(disabled)) return;
  Swap(image, lit);
}

void TQuorvex::HighlightLeave(TImage* lit) {
  if (!lit || !lit->objectName().endsWith("Enabled")) return;
  // Drops the seven letters of "Enabled": "GezFahrBtnEnabled" gives "GezFahrBtn".
  const QString name = lit->objectName().chopped(7);
  auto* normal = findChild<TImage*>(name);
  if (!normal) return;
  const bool guarded = name.startsWith("bMainNullen") || name.startsWith("bG5") ||
                       Named(normal, {"SoftstickBtn", "GezFahrBtn", "KantenTasterBtn", "bAbtastPlatte", "bLeftManuell",
                                      "HandradBtn"});
  if (guarded && AxesMoving) return;
  // An open page keeps its button lit.
  if ((name == "SoftstickBtn" && SoftstickPageOpen) || (name == "GezFahrBtn" && GoToPageOpen) ||
      (name == "KantenTasterBtn" && EdgeFinderPageOpen) || (name == "bAbtastPlatte" && ProbePlatePageOpen) ||
      (name == "bLeftManuell" && Visible(FahrPanel)) || (name == "HandradBtn" && Visible(HandradPanel)))
    return;
  auto* disabled = findChild<TImage*>(name + "Disabled");
  // These four pictures stay lit while their greyed picture shows; the check covers two more names
  // than HighlightEnter does.
  if (Named(normal, {"ImageStartGezieltFahren", "ImageUebernehmen", "ImageLeftJobStart", "ImageReset"}) &&
      Visible(disabled))
    return;
  Swap(lit, normal);
}
