/*
 * Carries the loader's effects into the main window: panels, start commands, title, status panels,
 * the job-text list, the preview, and a progress box for long loads. Each function checks that the
 * main window and the widget it touches exist before using it. The application-active query can be
 * forced through a stored override, where -1 means none is set.
 */
#include "job/JobLoadView.h"

#include "app/ThreadedTimer.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/BoxImage.h"
#include "app/ProgramGlobals.h"
#include "components/Koordinaten.h"
#include "preview/OpenGl.h"
#include "preview/PreviewPanel.h"
#include "job/JobRecordPool.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/FileListWindow.h"
#include "ui/main/NcListing.h"
#include "components/Image.h"
#include "ui/main/Quorvex.h"

namespace {
// -1 means no override; any value of 0 or more replaces the real application state in
// JobApplicationActive.
int32_t applicationActiveForTest = -1;

void SetShown(QWidget* w, bool shown) {
  if (w) w->setVisible(shown);
}
}  // namespace

void SetApplicationActiveForTest(int32_t active) { applicationActiveForTest = active; }

bool JobApplicationActive() {
  // With an override stored, only that value decides; otherwise the Qt application state must be
  // ApplicationActive.
  if (applicationActiveForTest >= 0) return applicationActiveForTest != 0;
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void DisableJobStartCommands() {
  if (!Quorvex) return;
  for (QAction* a : {Quorvex->Start1, Quorvex->Startab1, Quorvex->StartEinzelschritt1, Quorvex->DateiInfo})
    if (a) a->setEnabled(false);
  if (Quorvex->StartBtn) Quorvex->StartBtn->setEnabled(false);
}

void ShowNoJobPanels() {
  if (!Quorvex) return;
  SetShown(Quorvex->Panel2, false);
  SetShown(Quorvex->Panel3, false);
  SetShown(Quorvex->Koordinaten, false);
  SetShown(Quorvex->Panel4, true);
}

void ShowJobPanels() {
  if (!Quorvex) return;
  SetShown(Quorvex->Panel4, false);
  SetShown(Quorvex->Panel2, true);
  SetShown(Quorvex->Koordinaten, false);
  ShowPreviewPanel();
}

void SetJobWindowTitle(bool transferred) {
  if (!Quorvex) return;
  QString title = QString::fromStdString(ProgramTitle);
  if (transferred) title += " [transfered file]";
  Quorvex->setWindowTitle(title);
}

void SetJobStatusPanel(int panel, const std::string& text) {
  // Panels 0..6 are accepted; any other index or a missing label is ignored without effect.
  if (!Quorvex || panel < 0 || panel > 6 || !Quorvex->StatusBarPanels[panel]) return;
  Quorvex->StatusBarPanels[panel]->setText(QString::fromStdString(text));
}

void ShowEmptyJobText() {
  HideFileList();
  // The whole list content is replaced by this single text line.
  if (Quorvex) Quorvex->NcLines = QStringList{QString::fromStdString(GetText(6, 180))};
  // The touch design brings its drawing panel to the front itself.
  if (!TouchUiActive && ParamTable[P::NCFENSTER].value) ShowFileList();
}

void StartNcListing() {
  // The pending flag is set before the timer starts; when no timer exists the listing is loaded
  // directly within this call.
  NcListingPending = 1;
  if (Quorvex && Quorvex->NcListTimer)
    Quorvex->NcListTimer->SetEnabled(true);
  else
    LoadNcListing();
}

void EnableFullViewAndZoom() {
  if (!Quorvex) return;
  if (Quorvex->vollbtn) Quorvex->vollbtn->setEnabled(true);
  if (Quorvex->zoombtn) Quorvex->zoombtn->setEnabled(true);
}

void ReleaseJobPreview() {
  if (Quorvex) Quorvex->ReleasePreview();
}

void DeleteJobPreviewLists() {
  if (Quorvex && Quorvex->Preview) Quorvex->Preview->DeleteLists();
}

void RunJobHeartbeat() {
  if (!Quorvex) return;
  // The heartbeat runs with TimerBusy at 0, and the caller's value is put back afterwards, so the
  // long loop's own busy mark survives the call.
  const int32_t busy = Quorvex->TimerBusy;
  Quorvex->TimerBusy = 0;
  Quorvex->SystemTimerTimer();
  Quorvex->TimerBusy = busy;
}

void HandleOnePendingMessage() {
  // Processes pending events for at most 5 ms; nothing happens when no application object exists.
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void JobProgress::Update(int32_t records) {
  auto* box = static_cast<TFahrMeldung*>(box_);
  // On the first update the box is built: its stop images hidden, its height cut to end just below
  // Label2, centred on the primary screen's available area, then shown and painted at once.
  if (!box) {
    box = new TFahrMeldung(Quorvex);
    box_ = box;
    box->setWindowTitle(QString::fromStdString(GetText(5, 4)));
    box->Label1->setText(QString());
    box->ImageStop->hide();
    box->ImageStopRot->hide();
    if (box->Label2) box->resize(box->width(), box->Label2->geometry().bottom() + 1);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
    }
    box->show();
    box->repaint();
  }
  // The text is text 6/47, a space and the record count; the same text also goes to status panel
  // 6.
  const std::string text = GetText(6, 47) + " " + std::to_string(records);
  box->Label1->setText(QString::fromStdString(text));
  box->Label1->repaint();
  SetJobStatusPanel(6, text);
}

void JobProgress::Close() {
  auto* box = static_cast<TFahrMeldung*>(box_);
  if (!box) return;
  // box_ is cleared before the close and the delete, so a second Close, or the destructor after
  // one, does nothing.
  box_ = nullptr;
  box->close();
  delete box;
}

void ShowJobTooLarge() {
  ShowPlainMessage(QString("The job needs more than %1 records, the most that this machine's memory allows; "
                           "it was not loaded.")
                       .arg(JobRecordLimit()));
}
