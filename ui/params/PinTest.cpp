/*
 * Opens the pin-test window that suits the connected controller and fills in its language texts.
 * It also resets the pin-test state each time the signal assistant page is shown. EATestBtnClick
 * picks one of three window types from the scheme, the EAKARTE value and the USB model facts. It
 * then sets the texts all three windows share through SetCommonTexts and shows the window modally.
 */
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/LptTestState.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SigTestRK.h"
#include "ui/aux/SigTestRK2.h"
#include "ui/aux/SigTestXP.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/PinTables.h"

// The pin test of the signal assistant and the page's own preparation.

namespace {

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// Names the window does not resolve are skipped, so each window type can pass only the labels it
// has.
void SetCaptions(const TPinTestWindow& window, std::initializer_list<const char*> labels, const QString& text) {
  for (const char* name : labels)
    if (QLabel* label = window.Caption(name)) label->setText(text);
}

// The texts that all three windows share: caption, done button, the rows' titles, the hint
// and the running label (named by the window).
void SetCommonTexts(TPinTestWindow& window, std::initializer_list<const char*> inputTitles,
                    std::initializer_list<const char*> outputTitles, const char* running) {
  window.setWindowTitle(Text(4, 284));
  window.fertigbtn->setText(Text(3, 39));
  SetCaptions(window, inputTitles, Text(4, 279));
  SetCaptions(window, outputTitles, Text(4, 280));
  SetCaptions(window, {"Label22"}, Text(4, 285));
  SetCaptions(window, {running}, Text(4, 286));
}

}  // namespace

void TPagesDlg::EATestBtnClick() {
  // While offline the button does nothing. Otherwise the special-function selector and the program
  // state are set before any window opens.
  if (ControllerOffline) return;
  SpecialFunctionSelector = 4;
  ZustandOp(PUSH, ZsSpecialFunctions);
  const SignalPortScheme scheme = CurrentSignalPortScheme();
  bool rk2 = false, rk = false;
  if (scheme == SignalPortScheme::EaConnectors) {
    // An EAKARTE of 4 or less, which covers no extension and Xq904517, gets the RK window. The
    // LPT2 kinds get RK2.
    rk = ParamTable[P::EAKARTE].value <= 4;
    rk2 = !rk;
  } else if (scheme == SignalPortScheme::UsbConnectors) {
    // A USB controller gets RK2 under the same condition that makes OfferedPins list the USB data
    // outputs. Other USB models and the PC ports fall through to XP.
    rk2 = ControllerVariant == 5 || (ControllerHardwareNumber < 50000 && ControllerIdNumber != 0);
  }
  if (rk) {
    auto* window = new TSigTestRK(this);
    SetCommonTexts(*window, {"Label2", "Label57", "Label63"}, {"Label1", "Label58"}, "Label21");
    ShowModalInstance(SigTestRK, static_cast<QDialog*>(window));
  } else if (rk2) {
    auto* window = new TSigTestRK2(this);
    // RK2 has a third output title, Label40.
    SetCommonTexts(*window, {"Label2", "Label57", "Label63"}, {"Label1", "Label58", "Label40"}, "Label21");
    if (scheme == SignalPortScheme::UsbConnectors) SetCaptions(*window, {"Label231"}, QStringLiteral("LPT1"));
    ShowModalInstance(SigTestRK2, static_cast<QDialog*>(window));
  } else {
    auto* window = new TSigTestXP(this);
    SetCommonTexts(*window, {"Label2", "Label3"}, {"Label1", "Label14"}, "Label17");
    SetCaptions(*window, {"Label231"}, QStringLiteral("LPT1"));
    SetCaptions(*window, {"Label233"}, QStringLiteral("LPT2"));
    ShowModalInstance(SigTestXP, static_cast<QDialog*>(window));
  }
}

void TPagesDlg::TSMaschineSignalAssistentShow() {
  // Every value of the five test blocks is preset, each time the page is shown.
  for (int32_t n = 0; n < kLptTestBlock; ++n) {
    LptTestState[LptOutputState + n] = 2;
    LptTestState[LptOutputShown + n] = 3;
    LptTestState[LptOutputToggle + n] = 0;
    LptTestState[LptInputState + n] = 0;
    LptTestState[LptInputShown + n] = 3;
  }
  VLEEingang->setFocus();
  ShownPageNumber = 26;
}
