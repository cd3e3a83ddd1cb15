/*
 * Creates the window's state and menu controls, each typed by the member it is stored in and named
 * after it. The actions that need the controller start disabled. It builds one QLabel status panel
 * for each slot of StatusBarPanels and hides the instruction panel.
 */
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <type_traits>

#include "components/SpeedButton.h"
#include "ui/main/Quorvex.h"

// The controls that the error display and the angle and scale measurement switch, by their
// names; the window's layout and menus place them.
void TQuorvex::CreateStateControls() {
  // The lambda takes the member by reference and reads the type to build from the pointer. This
  // lets one helper fill QLabel, QPushButton, QMenu or QAction members, each built with the window
  // as its parent.
  auto make = [this](auto*& control, const char* name) {
    using T = std::remove_reference_t<decltype(*control)>;
    control = new T(this);
    control->setObjectName(name);
  };
  make(rehoming, "rehoming");
  make(lWinkelSkalierungAnweisung, "lWinkelSkalierungAnweisung");
  make(bWinkelSkalierungAbbrechen, "bWinkelSkalierungAbbrechen");
  make(bWinkelSkalierungStart, "bWinkelSkalierungStart");
  make(sbWinkelSkalierung, "sbWinkelSkalierung");
  make(sbWinkelSkalierungNormal, "sbWinkelSkalierungNormal");
  make(PanelAnleitung, "PanelAnleitung");
  make(Panel1, "Panel1");
  make(Panel2, "Panel2");
  make(Datei1, "Datei1");
  make(Fahren2, "Fahren2");
  make(Parameter1, "Parameter1");
  make(Sonderfunktionen1, "Sonderfunktionen1");
  make(Hilfe1, "Hilfe1");
  make(SIGNALTEST1, "SIGNALTEST1");
  make(Motortest1, "Motortest1");
  make(SpindelWarmlauf, "SpindelWarmlauf");
  make(Steuerung1, "Steuerung1");
  make(paramreset, "paramreset");
  make(flaeche, "flaeche");
  make(MaschineSichern, "MaschineSichern");
  make(MaschineLaden, "MaschineLaden");
  make(teachin, "teachin");
  // Offline until the connection check has found the controller.
  for (QAction* a : {SIGNALTEST1, Motortest1, SpindelWarmlauf, Steuerung1, paramreset, flaeche, MaschineSichern,
                     MaschineLaden, teachin})
    a->setEnabled(false);
  StatusBar = statusBar();
  StatusBar->setObjectName("StatusBar");
  // Looping by reference to the pointer writes each new label back into its slot of
  // StatusBarPanels before it is added to the bar.
  for (QLabel*& panel : StatusBarPanels) {
    panel = new QLabel(StatusBar);
    StatusBar->addWidget(panel);
  }
  PanelAnleitung->hide();
}
