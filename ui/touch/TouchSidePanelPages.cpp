// The side panel's function pages: the page switch, the function buttons that hand each
// mode to the manual dialog, the work-offset table toggle and the mouse-enter closes.
#include <QApplication>

#include "app/UnitArithmetic.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "manual/HandwheelInput.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/manual/ManualPageState.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchImage.h"

namespace {
// Dereferences the field unchecked, so callers must pass a field that exists.
void SetFieldValue(TVarEdit* field, double value) { field->SetInitialWert(value); }
}  // namespace

// Page indices 0 to 5 pick move, targeted move, handwheel, edge finder, softstick and probe plate.
// A larger value falls back to 0, so page 7 shows the move page.
void TFNewQuorvex::VisibleInVisiblePanel(uint32_t page) {
  QWidget* const pages[] = {FahrPanel, GezFahrPanel, HandradPanel, KantenPanel, SoftstickPanel, pAbtastPplatte};
  if (page > 5) page = 0;
  if (page == 1) {
    // A speed text that does not parse reads as 0 and shows the disabled start picture.
    const double speed = VarEdit5->GetErgebnis().toDouble();
    ShowInFront(Image(speed > 0 ? "ImageStartGezieltFahren" : "ImageStartGezieltFahrenDisabled"));
  }
  // All pages but the chosen one are hidden first, then the chosen page is raised; the four page
  // flags are set from the same index.
  for (uint32_t p = 0; p < 6; ++p)
    if (p != page) pages[p]->hide();
  ShowInFront(pages[page]);
  LastManualPage = static_cast<int32_t>(page);
  TargetedMovePageShown = page == 1;
  EdgeFinderPageShown = page == 3;
  SoftstickPageShown = page == 4;
  ProbePlatePageShown = page == 5;
}

namespace {
// The common start of the function buttons: nothing while the axes move, the log line,
// and (for the page buttons) a running softstick ended.
bool FunctionStart(TFNewQuorvex& w, const char* line, bool endsSoftstick) {
  // While the axes move, every function button does nothing, and the caller returns.
  if (AxesMoving) return false;
  if (line) ProtocolLine(line);
  // Ends the softstick only while its page is showing, through the dialog's own softstick button.
  if (endsSoftstick && ManuellPanel && !w.SoftstickPanel->isHidden()) ManuellPanel->SoftstickBtnClick();
  return true;
}
}  // namespace

void TFNewQuorvex::sbManuellClick(QObject*) {
  if (!FunctionStart(*this, "Funktionsbutton Manuell", true)) return;
  // Clicks the dialog's targeted-move and edge-finder buttons for whichever of those pages is
  // showing, before the move page replaces it.
  if (ManuellPanel && !GezFahrPanel->isHidden()) ManuellPanel->GezFahrBtnClick();
  if (ManuellPanel && !KantenPanel->isHidden()) ManuellPanel->KantenTasterBtnClick();
  VisibleInVisiblePanel(0);
}

void TFNewQuorvex::sbGezieltFahrenClick(QObject*) {
  if (!FunctionStart(*this, "Funktionsbutton Gezielt Fahren", true)) return;
  if (ManuellPanel) ManuellPanel->GezFahrBtnClick();
  VisibleInVisiblePanel(1);
  if (ManuellPanel) {
    TVarEdit* const from[] = {ManuellPanel->VarEdit1, ManuellPanel->VarEdit2, ManuellPanel->VarEdit3,
                              ManuellPanel->VarEdit4};
    TVarEdit* const to[] = {VarEdit1, VarEdit2, VarEdit3, VarEdit4};
    // Copies the dialog's four targets into this page's fields; a field the dialog lacks is
    // skipped.
    for (int i = 0; i < 4; ++i)
      if (from[i]) to[i]->SetInitialWert(from[i]->GetErgebnis());
  }
  VarEdit1->setFocus();
}

void TFNewQuorvex::sbSoftstickClick(QObject*) {
  // Passes false so the softstick is not ended before it is started.
  if (!FunctionStart(*this, "Funktionsbutton ^Softstick", false)) return;
  if (ManuellPanel) {
    // Cleared first, so the dialog's toggle always switches the softstick on.
    ManuellPanel->SoftstickShown = 0;
    ManuellPanel->SoftstickBtnClick();
  }
  VisibleInVisiblePanel(4);
}

void TFNewQuorvex::sbKantentasterClick(QObject*) {
  if (!FunctionStart(*this, "Funktionsbutton Kantentaster", true)) return;
  auto* diameter = qobject_cast<TVarEdit*>(Control("VETastDia"));
  auto* speed = qobject_cast<TVarEdit*>(Control("VETastGes"));
  // In the display unit, as the field's exit reads it back.
  SetFieldValue(diameter, LengthToDisplayUnit(ParamTable[P::TASTDIA].value * 0.001));
  SetFieldValue(speed, SpeedToDisplayUnit(ParamTable[P::TASTGES].value * 0.001));
  VisibleInVisiblePanel(3);
  diameter->setFocus();
}

void TFNewQuorvex::sbAbtastPlatteClick(QObject*) {
  if (!FunctionStart(*this, nullptr, true)) return;
  // The probe plate pins the side panel and shows the lock picture.
  SidePanelPinned = 1;
  Image("ImageManuellPanelLocked")->show();
  if (ManuellPanel) ManuellPanel->bAbtastPlatteClick();
  VisibleInVisiblePanel(5);
  // Focus goes to the angle when it is enabled (angle in use), otherwise to the plate diameter.
  QWidget* angle = Control("vWinkel");
  (angle->isEnabled() ? angle : Control("vAbtastPlatteDia"))->setFocus();
}

void TFNewQuorvex::sbHandradClick(QObject*) {
  if (!FunctionStart(*this, "Funktionsbutton Handradbutton", true)) return;
  if (ManuellPanel) ManuellPanel->HandradBtnClick();
  VisibleInVisiblePanel(2);
}

// Toggles the work-offset table. While it shows, all six function buttons are disabled; on hiding,
// the handwheel button and its pictures follow whether a handwheel is present, and the other five
// are enabled again.
void TFNewQuorvex::sbGXXClick(QObject*) {
  // Passes false, so a running softstick keeps going.
  if (!FunctionStart(*this, "Funktionsbutton Nullpunkt", false)) return;
  QWidget* table = Control("gbNullpunktEinstellung");
  TSpeedButton* const others[] = {FunctionButton(3), FunctionButton(2), FunctionButton(1), FunctionButton(0),
                                  FunctionButton(5)};
  TSpeedButton* handwheel = FunctionButton(4);
  if (!table->isHidden()) {
    table->hide();
    const bool present = HandwheelInput.Present != 0;
    handwheel->setEnabled(present);
    Image("ImageHandradEin")->setVisible(present);
    Image("ImageHandradEinDisabled")->setVisible(!present);
    for (TSpeedButton* b : others) b->setEnabled(true);
  } else {
    ShowInFront(table);
    handwheel->setEnabled(false);
    for (TSpeedButton* b : others) b->setEnabled(false);
  }
}

void TFNewQuorvex::pGrafiShowMouseEnter() {
  MouseOverGraphic = 1;
  TopPanelMouseEnter();
}

void TFNewQuorvex::TopPanelMouseEnter() {
  // The operation images and the menu bar come back only when a panel was actually closed; the
  // button images are restored in every case.
  if (CloseUnpinnedSidePanel()) {
    EnableOperationImages(true);
    EnableMenuBar(true);
  }
  RestoreButtonImages();
}

void TFNewQuorvex::pBetriebsartenMouseEnter() { TopPanelMouseEnter(); }
