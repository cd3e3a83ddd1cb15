// The window's own key handlers: the job-page keys, help on F1, the keypad's start and
// reference key, Ctrl+N and the keys of the work-offset fields.
#include <QApplication>
#include <QKeyEvent>
#include <filesystem>

#include "app/DocumentOpen.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "platform/VirtualKeys.h"
#include "settings/KeyFile.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/manual/ManualPageState.h"

namespace {
using qvtest::CommandTest;
using qvtest::Stack;
using States = std::vector<int32_t>;

// Fixture for the window's key handlers with keypad kind 3 and its key codes loaded, a homed
// machine, and documents captured in opened instead of being launched.
class FormKeys : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    SetDocumentOpener([this](const std::string& path) { opened.push_back(path); });
    ParamTable[P::USBKEYPAD].value = 3;
    // Called after USBKEYPAD is set so the window takes the key codes for kind 3.
    W().SetKeypadKeyCodes();
    MachineHomed = 1;
  }
  void TearDown() override {
    SetDocumentOpener(nullptr);
    CommandTest::TearDown();
  }
  // Returns the key as FormKeyDown leaves it: 0 means the window consumed it, and the unchanged
  // code means it was passed on.
  int32_t Down(int32_t key) {
    W().FormKeyDown(&W(), key);
    return key;
  }
  std::vector<std::string> opened;
};

// F1 first tries PdfDir's 10200.pdf, then ManualFileName in ExeDir. When neither exists, the key
// is not consumed and a question of kind 17 is asked. The opened list shows each file was handed
// on once, in that order.
TEST_F(FormKeys, HelpLooksForTheWindowsFileThenTheHandbookThenAsks) {
  const std::string dir = qvtest::MakeTempDir("help");
  PdfDir = dir + "pdf/";
  ExeDir = dir;
  W().ManualFileName = "Handbook.pdf";
  std::filesystem::create_directories(PdfDir);
  qvtest::WriteFile(PdfDir + "10200.pdf", "%PDF");
  qvtest::WriteFile(ExeDir + "Handbook.pdf", "%PDF");
  EXPECT_EQ(Down(VK_F1), 0);
  std::remove((PdfDir + "10200.pdf").c_str());
  EXPECT_EQ(Down(VK_F1), 0);
  std::remove((ExeDir + "Handbook.pdf").c_str());
  EXPECT_EQ(Down(VK_F1), VK_F1);  // not consumed
  EXPECT_EQ(opened, (std::vector<std::string>{PdfDir + "10200.pdf", ExeDir + "Handbook.pdf"}));
  EXPECT_EQ(Kinds(), States{17});
  // A folder of that name is no help file; the key catcher never falls back to the handbook.
  qvtest::WriteFile(ExeDir + "Handbook.pdf", "%PDF");
  // With a directory named like the help file, KeyGrabber1KeyDown asks kind 17 again and opens
  // nothing, even though the handbook exists.
  std::filesystem::create_directories(PdfDir + "10200.pdf");
  W().KeyGrabber1KeyDown(VK_F1);
  EXPECT_EQ(Kinds(), (States{17, 17}));
  EXPECT_EQ(opened.size(), 2u);
}

// With the start button enabled, VK_BACK pushes state 7 above idle. With FastJogKey set, it clears
// that flag and pushes state 3 instead.
TEST_F(FormKeys, KeypadStartKeyStartsOrHomesByTheFastKey) {
  W().StartBtn->setEnabled(true);
  EXPECT_EQ(Down(VK_BACK), 0);
  EXPECT_EQ(Stack(), (States{0, 7}));
  qvtest::BackToIdle();
  W().FastJogKey = 1;
  EXPECT_EQ(Down(VK_BACK), 0);
  EXPECT_EQ(W().FastJogKey, 0);
  EXPECT_EQ(Stack(), (States{0, 3}));
  // Without the start picture nothing starts; on the PC keyboard kind the key is left alone.
  qvtest::BackToIdle();
  // A disabled start button still consumes the key but pushes nothing. With USBKEYPAD 0, the key
  // is returned unconsumed.
  W().StartBtn->setEnabled(false);
  EXPECT_EQ(Down(VK_BACK), 0);
  ParamTable[P::USBKEYPAD].value = 0;
  EXPECT_EQ(Down(VK_BACK), VK_BACK);
  EXPECT_EQ(Stack(), States{0});
}

// Keys are sent while the question box is open. With HandwheelAnswerMode 1, Enter is consumed but
// the result stays 0, and VK_BACK then sets the result that AskOwnQuestion returns as QuestionOk.
TEST_F(FormKeys, TheStartKeyAnswersTheHandwheelQuestionAndArrowsOpenManualMode) {
  SetModalAnswerer([this](QDialog* form) {
    W().HandwheelAnswerMode = 1;
    EXPECT_EQ(Down(VK_RETURN), 0);  // the job page takes Enter: the question stays open
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(Down(VK_BACK), 0);
    W().HandwheelAnswerMode = 0;
    return form->result();
  });
  EXPECT_EQ(AskOwnQuestion(&W(), 3), QuestionOk);
  SetModalAnswerer(nullptr);
  qvtest::BackToIdle();
  ManualByKey = 0;
  // Keypad code VK_NUMPAD0+8 sets ManualByKey and pushes state 4 above idle.
  EXPECT_EQ(Down(VK_NUMPAD0 + 8), 0);
  EXPECT_EQ(ManualByKey, 1);
  EXPECT_EQ(Stack(), (States{0, 4}));
}

// Character 14 is Ctrl+N. It does nothing while a job runs. When idle, it copies MachinePosition
// into UX, UY and UZ, marking them dirty and setting ParamsModified. With ParamAutoTransfer on, it
// also sets CommandOp 25 and pushes state 5.
TEST_F(FormKeys, CtrlNTakesThePositionAsZeroPoint) {
  MachinePosition[0] = 1000;
  MachinePosition[1] = 2000;
  MachinePosition[2] = -3000;
  ZustandOp(PUSH, ZsJobRun);
  W().FormKeyPress(14);
  EXPECT_EQ(ParamTable[P::UX].value, 0);
  qvtest::BackToIdle();
  ParamsModified = 0;
  ParamAutoTransfer = 0;
  W().FormKeyPress(14);
  EXPECT_EQ(ParamTable[P::UX].value, 1000);
  EXPECT_EQ(ParamTable[P::UY].value, 2000);
  EXPECT_EQ(ParamTable[P::UZ].value, -3000);
  EXPECT_EQ(ParamTable[P::UZ].dirty, 1);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(Stack(), States{0});
  ParamAutoTransfer = 1;
  W().FormKeyPress(14);
  EXPECT_EQ(CommandOp, 25);
  EXPECT_EQ(Stack(), (States{0, 5}));
  ParamAutoTransfer = 0;
  // "s" opens manual mode, homing first on an unreferenced machine.
  qvtest::BackToIdle();
  // On an unhomed machine, "s" pushes manual state 4 and then homing state 3 on top of it.
  MachineHomed = 0;
  W().FormKeyPress('s');
  EXPECT_EQ(Stack(), (States{0, 4, 3}));
}

// A letter sent to the offset field leaves its text unchanged, while a digit changes it.
TEST_F(FormKeys, AKeyTypedIntoAWorkOffsetFieldGoesToTheWindow) {
  W().show();
  TVarEdit* field = W().vNull1X;
  ASSERT_NE(field, nullptr);
  const QString before = field->text();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
  QApplication::sendEvent(field, &press);
  EXPECT_EQ(field->text(), before);
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
  QApplication::sendEvent(field, &digit);
  EXPECT_NE(field->text(), before);
}

// F8 arrives as a ShortcutOverride and is recorded as VK_F1 + 7 in LastShortCutKey.
TEST_F(FormKeys, ShortcutKeyIsNotedAndNeverTaken) {
  W().show();
  QKeyEvent f8(QEvent::ShortcutOverride, Qt::Key_F8, Qt::NoModifier);
  QApplication::sendEvent(W().vNull1X, &f8);
  EXPECT_EQ(LastShortCutKey, VK_F1 + 7);
}

}  // namespace
