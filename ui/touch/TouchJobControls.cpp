// The touch window's job controls: stop, pause, start, start from, the overrides, the tool
// picture and the NC listing that follows the controller.
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <charconv>
#include <optional>

#include "components/ColorBut.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "run/JobRun.h"
#include "run/JobSeek.h"
#include "run/StepFeeder.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/NcListModel.h"
#include "ui/main/NcListing.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/ClassicCommand.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {
// Without the classic main window, no job counts as running.
bool JobRuns() { return Quorvex && Quorvex->JobRunning; }

// The command number at the start of a listing line: its first seven characters without
// blanks, when they are all digits of a number that fits 32 bits.
std::optional<int32_t> CommandNumberOf(const QString& line) {
  std::string digits;
  // For "   0120 G1" the first seven characters "   0120" give 120. For "   12 G01" they hold a
  // 'G', so there is no number.
  for (QChar c : line.left(7)) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    digits += c.toLatin1();
  }
  if (digits.empty()) return std::nullopt;
  int32_t n = 0;
  const char* end = digits.data() + digits.size();
  const auto [at, ec] = std::from_chars(digits.data(), end, n);
  // A number above 2147483647 makes from_chars fail, so such a line also gives no number.
  if (ec != std::errc() || at != end) return std::nullopt;
  return n;
}
}  // namespace

void TFNewQuorvex::StopBtnClick() {
  ProtocolLine("MainformNew StopBtn");
  // Stop clears the pause and run-control flags before the pictures change, so the touch window no
  // longer reads as paused.
  StopLatched = 1;
  JobPaused = 0;
  IdleShown = ResumeEnabled = RunControlsLocked = RunDialogButtonPressed = PausePressed = 0;
  for (const char* name : {"ImageStartPause", "ImageStartPauseEnabled", "ImageStartPauseRot", "ImageStop",
                           "ImageStopEnabled", "lProzentArbeitsProzessGrafik", "lArbeitsProzessLaeuftGrafik",
                           "lFortschrittGrafik", "lArbeitsProzessZuruecksetzen", "lArbeitsProzessZuruecksetzenGrafik"})
    Control(name)->hide();
  // Only the disabled start-pause and stop pictures stay, brought to the front.
  ShowInFront(Image("ImageStartPauseDisabled"));
  ShowInFront(Image("ImageStopDisabled"));
  StopPressed = 1;
  PauseShown = SingleStep = 0;
  // The job-run dialog is told to stop only while a job runs. The touch pictures change either
  // way.
  if (JobRuns() && PlottenPanel) PlottenPanel->StopBtnClick(this);
}

void TFNewQuorvex::ImageStartClick() {
  StartPressed = 1;
  RunControlsLocked = RunDialogButtonPressed = 0;
  // ResumeEnabled is what the key dispatch reads as pausing being allowed. The stop keys then
  // pause first instead of stopping.
  if (ParamTable[P::RESUME].value > 0) ResumeEnabled = 1;
  // The first case that holds wins. While cbStopEinzelschritt shows, Start continues the job-run
  // dialog. Next, a job awaiting continue is continued and its start pictures hidden. Otherwise
  // the classic window's Start1Click runs.
  if (PlottenPanel && !cbStopEinzelschritt->isHidden()) {
    PlottenPanel->WeiterBtnClick();
    // The red pause picture stays only in single-step mode.
    if (!SingleStepMode) Image("ImageStartPauseRot")->hide();
  } else if (PlottenPanel && JobAwaitingContinue) {
    PlottenPanel->WeiterBtnClick();
    JobAwaitingContinue = 0;
    Image("ImageStart")->hide();
    Image("ImageStartEnabled")->hide();
  } else if (Quorvex) {
    Quorvex->Start1Click();
  }
}

void TFNewQuorvex::ImageStartAbClick() {
  RunControlsLocked = RunDialogButtonPressed = 0;
  if (Quorvex) RunClassicCommand(Quorvex->Startab1);
}

void TFNewQuorvex::ImageStartPauseClick(QObject* sender) {
  PausePressed = 1;
  IdleShown = RunControlsLocked = RunDialogButtonPressed = 0;
  ShowInFront(Image("ImageStartPauseRot"));
  PauseShown = 1;
  for (const char* name : {"ImageStartPauseDisabled", "ImageStartPause", "ImageStartPauseEnabled"}) Image(name)->hide();
  // The job-run dialog's own stop and the keys come here with other senders: they stop the
  // job themselves.
  const bool pausePicture = sender && (sender == Image("ImageStartPause") || sender == Image("ImageStartPauseEnabled"));
  if (pausePicture && JobRuns() && PlottenPanel) {
    ProtocolLine("MainformNew ImageStartPauseClick");
    PlottenPanel->StopBtnClick(this);
  }
}

void TFNewQuorvex::BtnFOMinusClick(QObject* sender) {
  if (!JobRuns() || !PlottenPanel) return;
  const std::pair<const char*, QPushButton*> buttons[] = {{"BtnFOPlus", PlottenPanel->BtnFOPlus},
                                                          {"BtnFOMinus", PlottenPanel->BtnFOMinus},
                                                          {"BtnSOPlus", PlottenPanel->BtnSOPlus},
                                                          {"BtnSOMinus", PlottenPanel->BtnSOMinus}};
  // Each of the four touch buttons forwards to the one dialog handler BtnFOMinusClick, passing the
  // job-run dialog's button of the same name.
  for (const auto& [own, twin] : buttons)
    if (sender == Control(own)) PlottenPanel->BtnFOMinusClick(twin);
}

void TFNewQuorvex::ImageWerkzeugClick() {
  // Nothing happens without the operator's permission.
  if (!OperatorPermitted()) return;
  OpenModalBracket("ImageWerkzeug");
  if (Quorvex) RunClassicCommand(Quorvex->Werkzeugwaehlen1);
  CloseMenuWindowBackdrop();
  // Outside the menu view the operation pictures return. In the menu view the graphic is raised,
  // but only with a job loaded.
  if (!MenuViewActive())
    EnableOperationImages(true);
  else if (Quorvex && Quorvex->JobLoaded)
    pGrafiShow->raise();
  EnableGraphicControls(Quorvex && Quorvex->JobLoaded);
  EnableMenuBar(true);
}

void TFNewQuorvex::LBNCFileClick() {
  // Picking a line sets the current command only while a job is loaded and not running.
  if (!Quorvex || Quorvex->JobRunning || !Quorvex->JobLoaded) return;
  const QModelIndex line = LBNCFile ? LBNCFile->currentIndex() : QModelIndex();
  if (!line.isValid()) return;
  if (const auto n = CommandNumberOf(line.data().toString())) vAktBefehl->SetInitialWert(*n);
}

void TFNewQuorvex::ShowNcLine(int32_t n) {
  // During a job load, or with data formats 7 and 8, the listing is left alone. Asking again for
  // the number already shown also does nothing.
  if (JobLoadActive || DataFormat == 7 || DataFormat == 8 || n == ShownNcLine) return;
  ShownNcLine = n;
  QListView* list = LBNCFile;
  if (!list || !LBNCFileModel || !Quorvex) return;
  // Outside a run only 0 moves the listing, back to its first line.
  const bool follow = NcListingReady && (Quorvex->JobRunning || n == 0);
  if (!follow && n != 0) return;
  int32_t line = 0;
  if (n != 0) {
    line = SourceLineOfCommand(n);
    const int top = list->verticalScrollBar()->value();
    // Both values are at least 1, so the division below never divides by zero and at least one row
    // counts as shown.
    const int rowHeight = std::max(1, list->sizeHintForRow(0));
    const int rows = std::max(1, list->viewport()->height() / rowHeight);
    // The current line becomes the fourth visible row once it leaves the rows shown.
    if (line < top || line >= top + rows) list->verticalScrollBar()->setValue(line < 4 ? 0 : line - 3);
    list->setCurrentIndex(LBNCFileModel->index(line < 1 ? 0 : line - 1));
  } else {
    list->verticalScrollBar()->setValue(0);
    list->setCurrentIndex(LBNCFileModel->index(0));
  }
  const QModelIndex current = list->currentIndex();
  // The selected row's text is kept on the classic window. If the text starts with a command
  // number, that number becomes the current command.
  Quorvex->CurrentLineText = current.isValid() ? current.data().toString() : QString();
  if (const auto number = CommandNumberOf(Quorvex->CurrentLineText)) vAktBefehl->SetInitialWert(*number);
  Quorvex->ShownSourceLine = line;
  // An immediate repaint happens only while following a run.
  if (follow) list->repaint();
}
