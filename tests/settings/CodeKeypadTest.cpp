/*
 * Opens the PIN keypad modally and works its keys from inside the modal answerer, checking the
 * code returned, the echo of the caller's password character, the help key and its text viewer,
 * the scaling and the caption. The keypad is reached through the global PEingabe, which is set
 * only while Ask runs.
 */
#include "settings/CodeKeypad.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "app/FormScaling.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/TextViewer.h"
#include "components/ColorBut.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"

namespace {

// Sends a left-button press and then a release at local point 2,2, with the matching global point,
// to click one of the keypad's ColorBut keys.
void Tap(QWidget* w) {
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

class CodeKeypad : public ::testing::Test {
 protected:
  // Clears the answerer so that a test's lambda, which holds references to that test's locals, is
  // never called after the test ends.
  void TearDown() override { SetModalAnswerer(nullptr); }
  // Asks the code; the answerer works the keypad while it is open.
  std::string Ask(QLineEdit* caller, std::function<void(TPEingabe*)> work) {
    TPEingabe keypad;
    PEingabe = &keypad;
    SetModalAnswerer([&](QDialog* d) {
      if (auto* k = qobject_cast<TPEingabe*>(d)) work(k);
      return 0;
    });
    // result starts as "stale" to show that AskCode overwrites it even when nothing is typed; the
    // returned copy must equal it.
    std::string result = "stale";
    const std::string returned = keypad.AskCode(caller, result);
    EXPECT_EQ(returned, result);
    // PEingabe points at the keypad on the stack, so it is cleared before that keypad goes out of
    // scope.
    PEingabe = nullptr;
    return result;
  }
};

// ColorBut7, 8 and 9 type 1, 2 and 3. With the caller in password mode and PasswordChar '#', the
// entry shows three '#'. ColorBut11 accepts the dialog.
TEST_F(CodeKeypad, DigitKeysMakeTheCodeShownWithTheCallersMark) {
  QLineEdit caller;
  caller.setEchoMode(QLineEdit::Password);
  caller.setProperty("PasswordChar", QChar('#'));
  const std::string code = Ask(&caller, [](TPEingabe* k) {
    Tap(k->ColorBut7);
    Tap(k->ColorBut8);
    Tap(k->ColorBut9);
    EXPECT_EQ(k->Edit->displayText(), "###");
    Tap(k->ColorBut11);
    EXPECT_EQ(k->result(), QDialog::Accepted);
  });
  EXPECT_EQ(code, "123");
}

TEST_F(CodeKeypad, EveryDigitKeyAndAClearCaller) {
  QLineEdit caller;
  const std::string code = Ask(&caller, [](TPEingabe* k) {
    for (TColorBut* key : {k->ColorBut10, k->ColorBut7, k->ColorBut8, k->ColorBut9, k->ColorBut4, k->ColorBut5,
                           k->ColorBut6, k->ColorBut1, k->ColorBut2, k->ColorBut3})
      Tap(key);
    EXPECT_EQ(k->Edit->displayText(), "0123456789");  // no password character: in clear
  });
  EXPECT_EQ(code, "0123456789");
}

TEST_F(CodeKeypad, ClosingAtOnceGivesTheEmptyText) {
  QLineEdit caller;
  EXPECT_EQ(Ask(&caller, [](TPEingabe*) {}), "");
}

// Text put straight into the entry is dropped by the next digit key, so 45 followed by key 6 gives
// 6. Return pressed in the entry also accepts.
TEST_F(CodeKeypad, TypedTextIsReplacedByTheNextDigitKey) {
  QLineEdit caller;
  const std::string code = Ask(&caller, [](TPEingabe* k) {
    k->Edit->setText("45");
    Tap(k->ColorBut6);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(k->Edit, &enter);
    EXPECT_EQ(k->result(), QDialog::Accepted);
  });
  EXPECT_EQ(code, "6");
}

// Of the numbers tried, 50000 and 89999 show the help key and 20000 and 90000 hide it. Each number
// gets a new keypad because visibility is decided at construction.
TEST_F(CodeKeypad, HelpKeyOnlyForItsControllerFamilies) {
  for (auto [number, visible] : {std::pair{20000, false}, {50000, true}, {89999, true}, {90000, false}}) {
    ControllerHardwareNumber = number;
    TPEingabe k;
    EXPECT_EQ(!k.ColorBut12->isHidden(), visible) << number;
  }
}

// Without Pin.txt the help key opens nothing. Once the file exists, it opens StarterMeldung with
// the file's text and its checkbox hidden, and StarterMeldung is null again afterwards.
TEST_F(CodeKeypad, HelpKeyShowsPinTxtInTheTextViewerWhenItExists) {
  ExeDir = qvtest::MakeTempDir("program");
  int shown = 0;
  QString text;
  TPEingabe k;
  SetModalAnswerer([&](QDialog* d) {
    EXPECT_EQ(d, StarterMeldung);
    text = StarterMeldung->StarterMemo->toPlainText();
    EXPECT_TRUE(StarterMeldung->CheckBox1->isHidden());
    return ++shown;
  });
  k.ColorBut12Click();
  EXPECT_EQ(shown, 0);
  qvtest::WriteFile(ExeDir + "Pin.txt", "Die PIN steht im Handbuch.\r\n");
  k.ColorBut12Click();
  SetModalAnswerer(nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(text.startsWith("Die PIN steht im Handbuch.")) << text.toStdString();
  EXPECT_EQ(StarterMeldung, nullptr);
}

// With SCREEN 0 the keypad keeps its designed size, while SCREEN 2 makes it three halves as large,
// so a 300 by 200 form becomes 450 by 300.
TEST_F(CodeKeypad, IsScaledByTheFormSizeRule) {
  DesignWidth = 1000;
  DesignHeight = 800;
  ParamTable[P::SCREEN].value = 0;
  const QSize designed = TPEingabe().size();
  ParamTable[P::SCREEN].value = 2;
  TPEingabe scaled;
  EXPECT_EQ(scaled.width(), designed.width() * 3 / 2);
  EXPECT_EQ(scaled.height(), designed.height() * 3 / 2);
}

// Entry 579 of text table 4 is set for language 0 and MATINST is 1, so the keypad's title must be
// that text.
TEST_F(CodeKeypad, CaptionFromTheTextsWhileMachineInstallationIsOn) {
  ResetLanguageTexts();
  LastLanguageIndex = 0;
  TextTable[4][579][0] = "PIN eingeben";
  SetLanguage(0);
  ParamTable[P::MATINST].value = 1;
  QLineEdit caller;
  Ask(&caller, [](TPEingabe* k) { EXPECT_EQ(k->windowTitle(), "PIN eingeben"); });
}

}  // namespace
