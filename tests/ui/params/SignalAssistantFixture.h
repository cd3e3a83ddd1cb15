#pragma once
// The parameters dialog's signal assistant over a small language file: inputs I100+k for the
// texts 0..73 (with the start, probe and arc-good lines where the lists name them), outputs
// Q100+k from 74 on (spindle, coolant, dosing, the two restricted rows and the camera
// pointer where the lists name them). The controller facts start as no controller's;
// questions and error boxes are answered and noted.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/ParamTransfers.h"
#include "platform/TextCodec.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/PinTables.h"

// Rows of the lists: input row r is text r, output row r is text 74 + r.
inline std::string SignalText(int k) {
  switch (k) {
    case 0: return "I255 Start";
    case 21: return "I222 Drehzahl erreicht";
    case 23: return "I221 Taster";
    case 33: return "I176 Lichtbogen ok";
    case 74 + 4: return "Q242 Spindel";
    case 74 + 5: return "Q243 Kühlung";
    case 74 + 6: return "Q213 Dosieren";
    case 74 + 28: return "Q216 Zange";
    case 74 + 29: return "Q218 Spindeldrehzahl PWM";
    case 74 + 34: return "Q215 Kamerapointer";
    default: return (k < 74 ? "I" : "Q") + std::to_string(100 + k) + (k < 74 ? " Eingang" : " Ausgang");
  }
}

class SignalAssistantTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetParamTable();
    ExeDir = qvtest::MakeTempDir("prog");
    ControllerVariant = ControllerIsUsbType = ControllerHardwareNumber = ControllerIdNumber = ControllerVersion = 0;
    ControllerOffline = 1;
    SignalsChanged = 0;
    std::string file = "/[Deutsch]/\r\n";
    for (int k = 0; k < 123; ++k) file += "9 " + std::to_string(k) + " \"" + SignalText(k) + "\"\r\n";
    ResetLanguageTexts();
    LoadLanguageFile8(qvtest::WriteFile(qvtest::ScratchDir() + "signals.lng", Utf8ToCp1252(file)));
    SetLanguage(0);
    dialog = std::make_unique<TPagesDlg>();
  }
  void TearDown() override { dialog.reset(); }

  // The controller of a case, then the lists rebuilt for it.
  void Connect(int32_t variant, int32_t usbType, int32_t hardware, int32_t generation, int32_t version = 16100) {
    ControllerVariant = variant;
    ControllerIsUsbType = usbType;
    ControllerHardwareNumber = hardware;
    ControllerIdNumber = generation;
    ControllerVersion = version;
    dialog->LPT1EditExit();
  }
  SignalAssignment& In(int row) { return dialog->InputAssignments[row]; }
  SignalAssignment& Out(int row) { return dialog->OutputAssignments[row]; }
  void Wire(SignalAssignment& a, int32_t port, int32_t bit, int32_t invert) {
    a.port = port;
    a.bit = bit;
    a.invert = invert;
  }
  QString InValue(int row) const { return dialog->VLEEingang->item(row, 1)->text(); }
  QString OutValue(int row) const { return dialog->VLEAusgang->item(row, 1)->text(); }
  static QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  // The list entry of that text chosen and applied to the row, as the user does it.
  void ApplyInput(int row, const char* pin) {
    dialog->VLEEingang->setCurrentCell(row, 0);
    dialog->cbeingang->setCurrentIndex(dialog->cbeingang->findText(QString::fromUtf8(pin)));
    dialog->Button47Click();
  }
  void ApplyOutput(int row, const char* pin) {
    dialog->VLEAusgang->setCurrentCell(row, 0);
    dialog->cbausgang->setCurrentIndex(dialog->cbausgang->findText(QString::fromUtf8(pin)));
    dialog->Button45Click();
  }

  std::unique_ptr<TPagesDlg> dialog;
  std::vector<int32_t> questions, errors;
  // The answer to the next questions: OK unless a case says otherwise.
  int32_t answer = QuestionOk;
  // Forms other than questions and error boxes.
  std::function<int(QDialog*)> onForm;
  ModalAnswers boxes{[this](QDialog* d) {
    if (auto* q = qobject_cast<TFrage*>(d)) {
      questions.push_back(q->Kind);
      return static_cast<int>(answer);
    }
    if (auto* box = qobject_cast<TFahrMeldung*>(d)) {
      errors.push_back(RegInt(RegValueId::ErrorNo));
      box->ImageOKClick();
      return d->result();
    }
    return onForm ? onForm(d) : static_cast<int>(QDialog::Rejected);
  }};
};
