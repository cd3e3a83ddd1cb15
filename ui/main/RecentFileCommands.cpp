/*
 * Keeps the recent-files list RecentFiles, with RecentFileCount live entries, and shows it in two
 * places: the file menu's LetzteDatei items and the popup's bLetzteDatei buttons. Adding moves a
 * path to slot 0 and removing closes the gap. Both then refresh the tooltips and the menu through
 * Datei1Click. Choosing entry k (counted from 1) loads slot k-1, and the popup sizes its buttons
 * to the widest caption.
 */
#include <QAction>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/RecentFiles.h"
#include "components/Image.h"
#include "app/DocumentOpen.h"
#include "ui/main/Quorvex.h"

namespace {
constexpr int kSearched = 9;  // slots 0..8 take part in the same-file test

// The entry's text occurs in the path (an empty entry matches nothing).
int FindSameFile(const std::string& path) {
  // This is a substring test, so entry "part.nc" matches the path "/jobs/part.nc". The first
  // matching slot wins.
  for (int i = 0; i < kSearched; ++i)
    if (!RecentFiles[i].empty() && path.find(RecentFiles[i]) != std::string::npos) return i;
  return -1;
}

QString FileNameOf(const std::string& path) {
  // The name is whatever follows the last '/', '\\' or ':'. For example, "C:\\jobs\\a.nc" gives
  // "a.nc", and a path with none of these is returned whole.
  const size_t cut = path.find_last_of("/\\:");
  return QString::fromStdString(cut == std::string::npos ? path : path.substr(cut + 1));
}

void SetRecentHints(TQuorvex& w) {
  for (int k = 0; k < kRecentFilesMax; ++k)
    if (w.LetzteDatei[k]) w.LetzteDatei[k]->setToolTip(QString::fromStdString(RecentFiles[k]));
}
}  // namespace

void TQuorvex::AddRecentFile(const std::string& path) {
  // While CamFileLoaded is set, the list is left unchanged.
  if (CamFileLoaded) return;
  const int at = FindSameFile(path);
  // With a match at slot 3, slots 0..2 move down one and overwrite the old duplicate, then the
  // path goes to slot 0. With no match, the shift starts at slot 9, so slot 8 moves into slot 9
  // and the entry there is lost.
  const int moved = at < 0 ? kSearched : at;
  for (int i = moved; i > 0; --i) RecentFiles[i] = RecentFiles[i - 1];
  RecentFiles[0] = path;
  // The count grows only for a new path, and it stops at 9.
  if (at < 0 && RecentFileCount < 9) ++RecentFileCount;
  SetRecentHints(*this);
  Datei1Click();
}

void TQuorvex::RemoveRecentFile(const std::string& path) {
  // The entry equal to the path goes first; only without one does the looser test choose.
  int at = -1;
  // An exact match is searched first, in slots 0..8 only.
  for (int i = 0; i < kSearched && at < 0; ++i)
    if (RecentFiles[i] == path) at = i;
  if (at < 0) at = FindSameFile(path);
  if (at < 0) return;
  // Every entry after the removed one moves up one slot.
  for (int i = at; i < kRecentFilesMax - 1; ++i) RecentFiles[i] = RecentFiles[i + 1];
  if (RecentFileCount > 0) --RecentFileCount;
  SetRecentHints(*this);
  Datei1Click();
}

void TQuorvex::Datei1Click() {
  // Every item is cleared and hidden first. Then only the first RecentFileCount are filled, so
  // stale items beyond the count stay hidden.
  for (int k = 0; k < kRecentFilesMax; ++k) {
    if (!LetzteDatei[k]) continue;
    LetzteDatei[k]->setText(QString());
    LetzteDatei[k]->setVisible(false);
  }
  for (int k = 0; k < RecentFileCount && k < kRecentFilesMax; ++k) {
    if (!LetzteDatei[k]) continue;
    LetzteDatei[k]->setText(FileNameOf(RecentFiles[k]));
    LetzteDatei[k]->setToolTip(QString::fromStdString(RecentFiles[k]));
    LetzteDatei[k]->setVisible(true);
  }
}

void TQuorvex::LetzteDateiClick(int k) {
  // k counts from 1. It is ignored out of range or while a job runs.
  if (k < 1 || k > kRecentFilesMax || JobRunsNow()) return;
  // Clearing CamFileLoaded first matters because AddRecentFile refuses to change the list while it
  // is set.
  CamFileLoaded = 0;
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  const QString path = QString::fromStdString(RecentFiles[k - 1]);
  LoadJobByName(path);
}

void TQuorvex::ZuletztgeoeffnetClick() {
  if (RecentFileCount == 0) return;
  // A second click on the button closes the open popup.
  if (pZuletztGeoeffnet->isVisible()) {
    pZuletztGeoeffnet->hide();
    return;
  }
  for (QPushButton* b : bLetzteDatei) b->hide();
  const QFontMetrics metrics(QGuiApplication::font());
  // f is the button font's point size over 7. For a 10.5-point font f is 1.5, so a 100 px caption
  // becomes 150. For the first caption with at most 8 entries it is scaled again, to 225.
  const double f = bLetzteDatei[0]->font().pointSizeF() / 7.0;
  int w = RecentButtonDesignWidth;
  for (int k = 0; k < RecentFileCount && k < kRecentFilesMax; ++k) {
    const QString caption = FileNameOf(RecentFiles[k]);
    bLetzteDatei[k]->setText(caption);
    bLetzteDatei[k]->setToolTip(QString::fromStdString(RecentFiles[k]));
    bLetzteDatei[k]->show();
    double width = metrics.horizontalAdvance(caption) * f;
    if (k == 0 && RecentFileCount <= 8) width *= f;
    w = std::max(w, static_cast<int>(width));
  }
  // The popup goes to the button's x and Panel2's y, both in window coordinates. It is converted
  // into its parent's coordinates when the window is not that parent.
  pZuletztGeoeffnet->move(bZuletztGeoeffnet->mapTo(this, QPoint(0, 0)).x(), Panel2->mapTo(this, QPoint(0, 0)).y());
  if (pZuletztGeoeffnet->parentWidget() != this)
    pZuletztGeoeffnet->move(pZuletztGeoeffnet->parentWidget()->mapFrom(this, pZuletztGeoeffnet->pos()));
  RecentPopupKeepOpen = 1;
  if (w > 0) {
    for (QPushButton* b : bLetzteDatei) b->resize(w, b->height());
    // The button's left within the panel less the panel's left within the window, as the
    // design measured it.
    RecentPopupMargin = bLetzteDatei[0]->x() - pZuletztGeoeffnet->x();
    const int margin = RecentPopupMargin;
    // The popup is the button width plus the margin on each side. For example, w 200 and margin 12
    // give 224; without a positive margin, 30 is added.
    pZuletztGeoeffnet->resize(margin > 0 ? w + 2 * margin : w + 30, pZuletztGeoeffnet->height());
  } else {
    for (QPushButton* b : bLetzteDatei) b->resize(RecentButtonDesignWidth, b->height());
    pZuletztGeoeffnet->resize(RecentPopupDesignWidth, pZuletztGeoeffnet->height());
  }
  pZuletztGeoeffnet->show();
  pZuletztGeoeffnet->raise();
}

void TQuorvex::pZuletztGeoeffnetClick() { pZuletztGeoeffnet->hide(); }
// Entering the popup clears the keep-open flag that ZuletztgeoeffnetClick set.
void TQuorvex::pZuletztGeoeffnetMouseEnter() { RecentPopupKeepOpen = 0; }

void TQuorvex::Installationsverzeichnisanzeigen1Click() {
  const size_t slash = ExePath.find_last_of('/');
  // The folder keeps the trailing '/'. ExeDir is used when ExePath has none, and nothing opens for
  // an empty result.
  const std::string folder = slash == std::string::npos ? ExeDir : ExePath.substr(0, slash + 1);
  if (!folder.empty()) OpenDocument(folder);
}
