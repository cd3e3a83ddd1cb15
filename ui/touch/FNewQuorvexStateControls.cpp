/*
 * Creates the touch window's state controls and handles a few simple clicks. Each control is built
 * as a named child of the window. The manual split view stays hidden until the right-arrow image
 * shows it and sets the global TouchManualPanelOpen. The menu and graphic buttons are switched on
 * and off in groups.
 */
#include <QLabel>
#include <QPushButton>

#include "components/SpeedButton.h"
#include "ui/touch/FNewQuorvex.h"

uint8_t TouchManualPanelOpen = 0;

// The controls that the error display, the boxes and the angle and scale measurement switch,
// by their names; the window's layout places them.
void TFNewQuorvex::CreateStateControls() {
  // The lambda takes the control's type from the member pointer and constructs it with the window
  // as parent, so Qt's parent ownership deletes it with the window.
  auto make = [this](auto*& control, const char* name) {
    using T = std::remove_reference_t<decltype(*control)>;
    control = new T(this);
    control->setObjectName(name);
  };
  make(bPositionPruefen, "bPositionPruefen");
  make(PanelAnleitung, "PanelAnleitung");
  make(bWinkelSkalierungAbbrechen, "bWinkelSkalierungAbbrechen");
  make(sbWinkelSkalierung, "sbWinkelSkalierung");
  make(BitBtn1, "BitBtn1");
  make(pbMainMenue, "pbMainMenue");
  make(pbMain, "pbMain");
  make(pbGrafik, "pbGrafik");
  make(lWinkelSkalierungAnweisung, "lWinkelSkalierungAnweisung");
  make(svManuell, "svManuell");
  svManuell->setProperty("VclClass", QStringLiteral("TSplitView"));
  svManuell->setProperty("OpenedWidth", 0);
  // Hidden at start; ImagePfeilRechtsClick is what shows it.
  svManuell->hide();
  make(SpindelWarmlauf, "SpindelWarmlauf");
  make(bMotorTest, "bMotorTest");
  make(bSignalTest, "bSignalTest");
  make(bDigitalisieren, "bDigitalisieren");
  // These four buttons start disabled and are not enabled in this file.
  for (QPushButton* b : {SpindelWarmlauf, bMotorTest, bSignalTest, bDigitalisieren}) b->setEnabled(false);
}

void TFNewQuorvex::posbtnClick() { PositionPickActive = 1; }

void TFNewQuorvex::ImagePfeilRechtsClick() {
  svManuell->show();
  // raise puts the panel above its sibling widgets so the layout does not cover it.
  svManuell->raise();
  TouchManualPanelOpen = 1;
}

void TFNewQuorvex::EnableGraphicControls(bool on) { pbGrafik->setEnabled(on); }

void TFNewQuorvex::EnableMenuControls(bool on) {
  pbMainMenue->setEnabled(on);
  pbMain->setEnabled(on);
}
