/*
 * Keeps the three pairs of collet pictures (closed and open) in line with ColletState. The pairs
 * sit in the classic main window, the touch window and the tool selection window. Member reads a
 * picture through a member pointer and returns null while its window does not exist, so the show,
 * hide and hint helpers simply skip it. Tool tips come from section 6 of the language texts: 204
 * for closed and 205 for open.
 */
#include "app/ColletButtons.h"

#include <QLabel>

#include "app/BoxImage.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "ui/aux/Werkwaehlenform.h"
#include "components/Image.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// Shows one picture of a pair and hides the other; a missing window or picture is skipped.
void ShowPair(QLabel* shown, QLabel* hidden) {
  if (shown) shown->setVisible(true);
  if (hidden) hidden->setVisible(false);
}

void HidePair(QLabel* a, QLabel* b) {
  if (a) a->setVisible(false);
  if (b) b->setVisible(false);
}

void Hint(QLabel* picture, int id) {
  if (picture) picture->setToolTip(QString::fromStdString(GetText(6, id)));
}

QLabel* Member(TImage* TQuorvex::*m) { return Quorvex ? Quorvex->*m : nullptr; }
QLabel* Member(QLabel* TFNewQuorvex::*m) { return FNewQuorvex ? FNewQuorvex->*m : nullptr; }
QLabel* Member(TBoxImage* Twerkwaehlenform::*m) { return werkwaehlenform ? werkwaehlenform->*m : nullptr; }
}  // namespace

void UpdateColletButtons() {
  QLabel* const classicClosed = Member(&TQuorvex::Spannzangebtn);
  QLabel* const classicOpen = Member(&TQuorvex::SpannzangebtnEnabled);
  QLabel* const touchClosed = Member(&TFNewQuorvex::ImageSpannzange);
  QLabel* const touchOpen = Member(&TFNewQuorvex::ImageSpannzangeEnabled);
  QLabel* const toolClosed = Member(&Twerkwaehlenform::ImageSpannZange);
  QLabel* const toolOpen = Member(&Twerkwaehlenform::ImageSpannZangeEnabled);
  // The tool window's pair is updated only while ToolDialogOpen is nonzero.
  const bool toolWindow = ToolDialogOpen != 0;

  // A disabled classic closed picture or an offline controller hides every pair in use. Nothing is
  // shown as either state then.
  if ((classicClosed && !classicClosed->isEnabled()) || ControllerOffline) {
    HidePair(classicClosed, classicOpen);
    if (TouchUiActive) HidePair(touchClosed, touchOpen);
    if (toolWindow) HidePair(toolClosed, toolOpen);
  } else if (ColletState) {
    if (TouchUiActive) {
      ShowPair(touchOpen, touchClosed);
      Hint(touchOpen, 205);
    } else {
      ShowPair(classicOpen, classicClosed);
      Hint(classicOpen, 205);
    }
    if (toolWindow) {
      ShowPair(toolOpen, toolClosed);
      Hint(toolOpen, 205);
    }
  } else {
    // In the closed state the classic pair is updated even when the touch UI is active.
    ShowPair(classicClosed, classicOpen);
    Hint(classicClosed, 204);
    if (TouchUiActive) {
      ShowPair(touchClosed, touchOpen);
      Hint(touchClosed, 204);
    }
    if (toolWindow) {
      ShowPair(toolClosed, toolOpen);
      Hint(TouchUiActive ? toolOpen : toolClosed, 204);
    }
  }
}
