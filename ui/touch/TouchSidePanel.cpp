// The manual side panel's opener and the split view's opening and closing, which start and
// end manual mode through the classic window and the manual dialog.
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include "app/FormScaling.h"
#include "app/LanguageTexts.h"
#include "app/PositionDisplay.h"
#include "app/ShownPosition.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/SpeedButton.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "operations/PosMove.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManualPageState.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchImage.h"

namespace {
// The open button and either right-arrow picture count as opening controls; a null sender matches
// none.
bool IsOpenArrowOrButton(const TFNewQuorvex& w, QObject* sender) {
  return sender && (sender == w.Control("bManuellOpen") || sender == w.Control("ImagePfeilRechts") ||
                    sender == w.Control("ImagePfeilRechtsEnabled"));
}
bool IsCloseArrow(const TFNewQuorvex& w, QObject* sender) {
  return sender && (sender == w.Control("ImagePfeilLinks") || sender == w.Control("ImagePfeilLinksEnabled"));
}
// ManuellPanel and its Timer1 may be null, and the timer counts as on only when both exist and it
// runs.
bool ManualTimerOn() { return ManuellPanel && ManuellPanel->Timer1 && ManuellPanel->Timer1->isActive(); }
// Dereferences without a check, so callers test ManualTimerOn first.
void StopManualTimer() { ManuellPanel->Timer1->stop(); }
}  // namespace

// Passing the right-arrow picture as the sender makes this click pin the panel, as the open button
// does.
void TFNewQuorvex::ImagePfeilRechtsClick() { Panel3Click(Image("ImagePfeilRechts")); }

void TFNewQuorvex::Panel3Click(QObject* sender) {
  // Ignored while axes move, while a menu page shows, or while the state is ZsCommand.
  if (AxesMoving || MenuViewActive() || ZustandOp(REQUEST, 0) == ZsCommand) return;
  // While the panel is open, only a left arrow closes it; every other sender does nothing.
  if (svManuell->Opened() && !IsCloseArrow(*this, sender)) return;
  if (IsOpenArrowOrButton(*this, sender)) SidePanelPinned = 0;
  if (svManuell->Opened()) {
    if (ManualMoveActive) return;
    // The NC listing returns only when neither the graphic page nor the menu window covers it.
    if (!GraphicPageShown && pMenueWindow->isHidden()) Control("LBNCFile")->show();
    TouchSidePanelOpen = 0;
    ProtocolLine("svManuell- Open(false) - FNewQuorvex::Panel3Click");
    svManuell->SetOpened(false);
    EnableOperationImages(true);
    EnableMenuBar(true);
    // The guard is raised only while the box is unticked here, so the untick can be told apart
    // from a user's click.
    CheckBoxSyncGuard = 1;
    cbUseMessgeraet->setChecked(false);
    CheckBoxSyncGuard = 0;
    Image("ImageKameraEin")->hide();
    Image("ImageKameraAus")->show();
    SidePanelOpen = 0;
    // Closing the panel advances steps 1 and 3 of the angle and scale run to 2 and 4; other steps
    // stay as they are.
    if (AngleScaleStep == 1 || AngleScaleStep == 3) ++AngleScaleStep;
    if (Quorvex) Quorvex->PanelOpenGlMouseEnter();
    return;
  }
  // Opening from the button or an arrow pins the panel; any other sender leaves it unpinned.
  if (IsOpenArrowOrButton(*this, sender)) {
    SidePanelPinned = 1;
    Image("ImageManuellPanelLocked")->show();
  }
  EnableOperationImages(false);
  EnableMenuBar(false);
  RestoreButtonImages();
  ChooseSidePage(false);
  const QString moving = QString::fromStdString(GetText(6, 29));
  // The panel stays closed while the status bar's third panel shows that text; an empty text never
  // matches.
  if (Quorvex && Quorvex->StatusBarPanels[2] && !moving.isEmpty() && Quorvex->StatusBarPanels[2]->text() == moving)
    return;
  OpenSidePanel(false);
}

void TFNewQuorvex::Panel3MouseMove(QObject*) {
  // Hovering opens only a closed panel, always unpinned, and takes the mouse road.
  if (AxesMoving || MenuViewActive() || ZustandOp(REQUEST, 0) == ZsCommand || svManuell->Opened()) return;
  RestoreButtonImages();
  SidePanelPinned = 0;
  ChooseSidePage(true);
  OpenSidePanel(true);
}

// The rest of both roads: the mouse road writes no protocol line, pins the panel on an
// unreferenced machine and leaves the function strip to the angle and scale run's click.
void TFNewQuorvex::OpenSidePanel(bool mouseRoad) {
  // Nothing is done while a job runs, so the panel stays closed then.
  if (Quorvex && Quorvex->JobRunning) return;
  PlaceKeypads();
  // The manual timer is stopped only outside the angle and scale run, that is at step 0.
  if (AngleScaleStep == 0 && ManualTimerOn()) {
    ProtocolLine("ManuellTimer false");
    StopManualTimer();
  }
  TouchSidePanelOpen = 1;
  Control("LBNCFile")->hide();
  // On an unreferenced machine even a hover pins the panel.
  if (mouseRoad && !MachineHomed) {
    SidePanelPinned = 1;
    Image("ImageManuellPanelLocked")->show();
  }
  svManuell->raise();
  if (!mouseRoad) ProtocolLine("svManuell- Open(true) - FNewQuorvex::Panel3Click");
  svManuell->SetOpened(true);
  // A refused start of manual mode closes the panel again at once.
  if (!svManuell->Opened()) {
    TouchSidePanelOpen = 0;
    return;
  }
  // Within the angle and scale run, a click opening also opens the function strip; the mouse road
  // leaves it closed.
  if (!mouseRoad && AngleScaleStep > 0) svManuellFunctions->SetOpened(true);
  SidePanelOpen = 1;
  RefreshSideImages();
}

void TFNewQuorvex::ChooseSidePage(bool mouseRoad) {
  auto* handwheel = FunctionButton(4);
  const int32_t choice = LastManualPage;
  // A handwheel, or no remembered page (negative), lets the handwheel decide, and the switch below
  // is skipped.
  if (choice < 0 || HandwheelInput.Present) {
    if (HandwheelInput.Present) {
      // The handwheel page is selected on a click, when its button was disabled, or when the
      // controller is offline. A hover with the button already enabled reselects it only when it
      // was the last page (2).
      if (!mouseRoad || !handwheel->isEnabled() || ControllerOffline) {
        handwheel->setEnabled(true);
        Image("ImageHandradEin")->show();
        Image("ImageHandradEinDisabled")->hide();
        sbHandradClick(this);
      } else if (choice == 2) {
        sbHandradClick(this);
      }
    } else {
      handwheel->setEnabled(false);
      Image("ImageHandradEin")->hide();
      Image("ImageHandradEinDisabled")->show();
      VisibleInVisiblePanel(0);
    }
    return;
  }
  // The page numbers follow RememberShownPage's order: 0 move, 1 targeted move, 2 handwheel, 3
  // edge probe, 4 softstick.
  switch (choice) {
    case 0: sbManuellClick(this); break;
    case 1: sbGezieltFahrenClick(this); break;
    case 2: sbHandradClick(this); break;
    case 3: sbKantentasterClick(this); break;
    case 4: sbSoftstickClick(this); break;
    default: break;
  }
}

// Only the screen's and the panel's own geometry go into the stored place.
void TFNewQuorvex::PlaceKeypads() {
  RegWriteValue(RegValueId::NewManuellPanelActive, 1, 0, nullptr);
  const QSize screen = PrimaryScreenSize();
  ScreenWidth = screen.width();
  ScreenHeight = screen.height();
  // The keypad is half the screen's height and 250/800 of its width: on 1024x768 that gives 384 by
  // 320.
  KeypadHeight = ScreenHeight * 300 / 600;
  KeypadWidth = ScreenWidth * 250 / 800;
  // Centred vertically on the side panel.
  KeypadTop = svManuell->y() + svManuell->height() / 2 - KeypadHeight / 2;
  const QWidget* zeroColumn = Control("p0Setzen");
  // Centred horizontally over the targeted-move panel, shifted by the p0Setzen column's width when
  // that control exists.
  KeypadLeft = svManuell->x() + (zeroColumn ? zeroColumn->width() : 0) + GezFahrPanel->x() +
               GezFahrPanel->width() / 2 - KeypadWidth / 2;
  RegWriteValue(RegValueId::NewManuellPanelEingabeLeft, KeypadLeft, 0, nullptr);
  RegWriteValue(RegValueId::NewManuellPanelEingabeTop, KeypadTop, 0, nullptr);
}

void TFNewQuorvex::svManuellOpening() {
  EnableOperationImages(false);
  EnableMenuBar(false);
  // A one-shot flag: the display is refreshed only on the first opening.
  if (!DisplayRefreshed) {
    DisplayRefreshed = 1;
    RefreshDisplay();
  }
  ShowWorkOffsetButtons(false);
  // When manual mode already came from the panel, only the disabling above is repeated.
  if (ManualModeFromPanel) return;
  cbUseMessgeraet->setChecked(false);
  ManualModeFromPanel = 1;
  // Kept controls belong to the manual mode that asked for them, not to this one.
  KeepManualControls = 0;
  Image("ImagePfeilRechts")->hide();
  Image("ImagePfeilRechtsEnabled")->hide();
  Image("ImagePfeilLinks")->show();
  if (AngleScaleStep > 0) {
    SidePanelPinned = 1;
    Image("ImageManuellPanelLocked")->show();
  }
  // Starting manual mode on the classic window comes last, after the panel's own state is set.
  if (Quorvex) Quorvex->Manuell1Click();
}

void TFNewQuorvex::svManuellClosing() {
  // During form creation only the enabling and the registry flag below run.
  if (!InFormCreate) {
    SidePanelPinned = 0;
    ShowWorkOffsetButtons(true);
    ManualModeFromPanel = 0;
    if (ManualTimerOn()) {
      ProtocolLine("ManuellTimer false - FNewQuorvex::svManuellClosing");
      StopManualTimer();
    }
    // With a handwheel present and the controller offline, the handwheel counters are zeroed.
    if (HandwheelInput.Present && ControllerOffline)
      HandwheelInput.WheelCount = HandwheelInput.FeedCount = HandwheelInput.SpindleCount = 0;
    // A position move still running when the panel closes is reset with ResetPosMove(2).
    if (ZustandOp(REQUEST, 0) == ZsPosMove) ResetPosMove(2);
    if (ManuellPanel) ManuellPanel->BitBtn1Click();
    RememberShownPage();
  }
  EnableOperationImages(true);
  EnableMenuBar(true);
  if (svManuellFunctions->Opened()) svManuellFunctions->SetOpened(false);
  RegWriteValue(RegValueId::NewManuellPanelActive, 0, 0, nullptr);
}

void TFNewQuorvex::svManuellClosed() {
  // If the homed state changed while the panel was open, the four position fields are redrawn and
  // the graphic controls are re-enabled.
  if (ShownReferenced != MachineHomed) {
    ShownReferenced = MachineHomed;
    for (int32_t field = 0; field < 4; ++field) UpdatePositionDisplay(field, ShownPosition[field]);
    EnableGraphicControls(Quorvex && Quorvex->JobLoaded);
  }
  HandradPanel->hide();
  svManuell->show();
  for (const char* name : {"ImageManuellPanelLocked", "ImagePfeilLinks", "ImagePfeilLinksEnabled"}) Image(name)->hide();
  ShowInFront(Image("ImagePfeilRechts"));
  ShowInFront(Image("ImageManuellFunctionButtonRechts"));
  if (!GraphicPageShown && pMenueWindow->isHidden()) Control("LBNCFile")->show();
}

void TFNewQuorvex::svManuellFunctionsOpening() { FunctionStripOpen = 1; }

void TFNewQuorvex::svManuellFunctionsClosing() {
  if (InFormCreate) return;
  FunctionStripOpen = 0;
  RememberShownPage();
}

void TFNewQuorvex::RememberShownPage() {
  // The first visible page in this order wins; if none is visible, LastManualPage keeps its old
  // value.
  QWidget* const pages[] = {FahrPanel, GezFahrPanel, HandradPanel, KantenPanel, SoftstickPanel};
  for (int32_t page = 0; page < 5; ++page)
    if (!pages[page]->isHidden()) {
      LastManualPage = page;
      return;
    }
}

bool TFNewQuorvex::CloseUnpinnedSidePanel() {
  // Returns false and changes nothing while a manual move runs, while the panel is pinned, or when
  // it is already closed.
  if (ManualMoveActive || SidePanelPinned || !svManuell->Opened()) return false;
  TouchSidePanelOpen = 0;
  svManuell->SetOpened(false);
  SidePanelOpen = 0;
  return true;
}

void TFNewQuorvex::EndPanelManualMode(bool onlyWhenTimerRuns) {
  ManualModeFromPanel = 0;
  // With onlyWhenTimerRuns false the protocol line is always written, but the timer is still
  // stopped only when it runs.
  if (!onlyWhenTimerRuns || ManualTimerOn()) {
    ProtocolLine("ManuellTimer false");
    if (ManualTimerOn()) StopManualTimer();
  }
  if (ManuellPanel) ManuellPanel->BitBtn1Click();
}
