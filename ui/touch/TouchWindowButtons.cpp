// The touch window's display timers, context help, minimise and collet pictures.

#include "app/CursorPosition.h"
#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "components/ClockTimer.h"
#include "platform/VirtualKeys.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"

// While the touch window is shown the classic window stays hidden, and its display steps run
// from here as well.
void TFNewQuorvex::ShowTimerW1Timer() {
  // Runs the classic window's display step; nothing happens while that window is missing.
  if (Quorvex) Quorvex->ShowTimerW1Timer();
}

void TFNewQuorvex::ShowTimerW2Timer() {
  if (Quorvex) Quorvex->ShowTimerW2Timer();
}

// The pointer returns on the third tick, once per arming.
void TFNewQuorvex::SetSursorBackTimer() {
  // The counter goes 0 to 1 and 1 to 2 on the first two ticks; on the third it is reset, the timer
  // stops and the pointer is restored.
  if (CursorRestoreTicks < 2) {
    ++CursorRestoreTicks;
    return;
  }
  CursorRestoreTicks = 0;
  SetSursorBack->SetEnabled(false);
  // The timer stops even when no restore is pending.
  if (CursorRestorePending) {
    CursorRestorePending = 0;
    SetCursorPos(SavedCursorPos.x(), SavedCursorPos.y());
  }
}

void TFNewQuorvex::ImageMinimizedClick() {
  // Acts only while maximised, and minimises the classic window along with this one.
  if (!(windowState() & Qt::WindowMaximized)) return;
  if (Quorvex) Quorvex->showMinimized();
  showMinimized();
  MinimizedByButton = 1;
}

void TFNewQuorvex::ImageSpannzangeEnabledClick() {
  if (Quorvex) Quorvex->SpannzangebtnClick();
}

std::string TFNewQuorvex::HelpFileName(bool forF1Key) const {
  const std::string tag = std::to_string(property("Tag").toInt());
  // With the side panel closed the file comes from the Tag, e.g. Tag 5 gives "5a.pdf".
  if (!svManuell->Opened()) return PdfDir + tag + "a.pdf";
  const QWidget* handwheel = ManuellPanel ? ManuellPanel->HandradPanel : nullptr;
  const char* page = "T";
  // The first page that is shown picks the suffix; only F1 with the zero-point box showing uses a
  // Tag-based name, and every other case uses "10201" plus the suffix.
  if (TargetedMovePageShown)
    page = "Ta";
  else if (SoftstickPageShown)
    page = "Tb";
  else if (EdgeFinderPageShown)
    page = "Tc";
  else if (handwheel && !handwheel->isHidden())
    page = "Td";
  else if (ProbePlatePageShown)
    page = "Te";
  else if (forF1Key && !Control("gbNullpunktEinstellung")->isHidden())
    return PdfDir + tag + "Tf.pdf";
  return PdfDir + "10201" + page + ".pdf";
}

namespace {
// Empty while there is no classic window.
std::string ManualBesideProgram() { return Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string(); }
}  // namespace

void TFNewQuorvex::ImageHelpClick() { OpenHelpOrAsk(HelpFileName(false), ManualBesideProgram(), this); }

void TFNewQuorvex::FormKeyDown(int32_t key) {
  // Only the F1 key opens help; all other keys are ignored.
  if (key == VK_F1) OpenHelpOrAsk(HelpFileName(true), ManualBesideProgram(), this);
}
