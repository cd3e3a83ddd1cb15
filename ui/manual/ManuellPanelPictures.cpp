// The manual dialog's pictures under the pointer: each image lights its twin, and the
// set-zero and move-to columns are put back when the pointer reaches a neighbouring area.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>

#include "operations/CommandSequencer.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/manual/DialogControls.h"
#include "ui/params/PagesDlg.h"

namespace {

void Front(QWidget* w) {
  w->show();
  w->raise();
}

// Runs the dialog's handlers for the pointer entering or leaving, or the focus leaving, an area.
class ZoneEvents : public QObject {
 public:
  ZoneEvents(QObject* parent, std::function<void()> enter, std::function<void()> leave, bool focus)
      : QObject(parent), enter_(std::move(enter)), leave_(std::move(leave)), focus_(focus) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter && enter_) enter_();
    if ((e->type() == QEvent::Leave || (focus_ && e->type() == QEvent::FocusOut)) && leave_) leave_();
    return false;
  }

 private:
  std::function<void()> enter_, leave_;
  bool focus_;
};

}  // namespace

TImage* TManuellPanel::Twin(TImage* normal) const {
  return findChild<TImage*>(normal->objectName() + "Enabled");
}

void TManuellPanel::PictureEnter(TImage* normal) {
  TImage* twin = Twin(normal);
  if (!twin) return;
  if (normal == ImageUebernehmen && ImageUebernehmenDisabled->isVisible()) return;
  if (normal == ImageStartGezieltFahren && ImageStartGezieltFahrenDisabled->isVisible()) return;
  // The columns, the page buttons and the targeted start swap; the others lay the twin over.
  bool swap = normal->parentWidget() == p0Setzen || normal->parentWidget() == p0Fahren ||
              normal == ImageStartGezieltFahren;
  for (int i = 0; i < kPages; ++i) swap = swap || PageButtons(i)[0] == normal;
  Front(twin);
  if (swap) normal->hide();
}

void TManuellPanel::PictureLeave(TImage* twin) {
  QString name = twin->objectName();
  name.chop(7);
  TImage* normal = findChild<TImage*>(name);
  if (!normal) return;
  for (int i = 0; i < kPages; ++i) {
    if (PageButtons(i)[1] != twin) continue;
    // A page button stays lit while its page is open; otherwise the twin stays behind.
    if (Page(i)->isVisibleTo(this)) return;
    Front(normal);
    return;
  }
  if (twin->parentWidget() == pGXX) {
    Front(normal);
    return;
  }
  if (normal == ImageUebernehmen && ImageUebernehmenDisabled->isVisible()) return;
  if (normal == ImageStartGezieltFahren && ImageStartGezieltFahrenDisabled->isVisible()) return;
  twin->hide();
  Front(normal);
}

void TManuellPanel::ResetZeroImages() {
  for (TImage* twin : {bFahrenXYEnabled, bFahrenXEnabled, bFahrenYEnabled, bFahrenZEnabled, bFahrenPEnabled,
                       bFahrenBlkEnabled})
    twin->hide();
  for (TImage* normal : {bFahrenX, bFahrenXY, bFahrenY, bFahrenZ, bFahrenP}) normal->show();
  if (ProbeInputAvailable) {
    KantenTasterBtn->setEnabled(true);
    if (ProbeOptionOn) {
      bFahrenBlk->setVisible(OptionTicked(&TPagesDlg::CBMTaster));
      bAbtastPlatte->setEnabled(OptionTicked(&TPagesDlg::cbAbtastPlatte));
    } else {
      bFahrenBlk->hide();
      bAbtastPlatte->setEnabled(false);
    }
  } else {
    bFahrenBlk->hide();
    KantenTasterBtn->setEnabled(false);
    bAbtastPlatte->setEnabled(false);
  }
  for (TImage* twin : {b0SetzenXYEnabled, b0SetzenXYZEnabled, b0SetzenXEnabled, b0SetzenYEnabled, b0SetzenZEnabled})
    twin->hide();
  for (TImage* normal : {b0SetzenX, b0SetzenXY, b0SetzenXYZ, b0SetzenY, b0SetzenZ}) normal->show();
  const bool fourth = OptionTicked(&TPagesDlg::CBM4Achse);
  bFahren4->setVisible(fourth);
  b0Setzen4->setVisible(fourth);
  bFahren4Enabled->hide();
  b0Setzen4Enabled->hide();
}

void TManuellPanel::WirePointerZones() {
  // Every picture with a twin: entering the picture lights it, leaving the twin puts it back.
  for (TImage* image : findChildren<TImage*>()) {
    if (image->objectName().endsWith("Enabled")) {
      image->OnMouseLeave = [this, image](QObject*) { PictureLeave(image); };
    } else if (Twin(image)) {
      image->OnMouseEnter = [this, image](QObject*) { PictureEnter(image); };
    }
  }
  const auto reset = [this] { ResetZeroImages(); };
  const auto resetAndMark = [this] {
    ResetZeroImages();
    ShowPageButtons();
  };
  const auto mark = [this] { ShowPageButtons(); };
  const struct {
    QWidget* zone;
    std::function<void()> enter, leave;
  } zones[] = {{p0Setzen, {}, reset},
               {p0Fahren, mark, reset},
               {Maschinenkoordinaten, reset, {}},
               {Panel5, reset, mark},
               {Werkstueckkoordinaten, resetAndMark, {}},
               {Panel14, resetAndMark, {}},
               {FahrPanel, resetAndMark, {}},
               {this, mark, {}}};
  for (const auto& z : zones)
    z.zone->installEventFilter(new ZoneEvents(z.zone, z.enter, z.leave, z.zone == p0Setzen));
}
