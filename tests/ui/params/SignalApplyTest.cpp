// Applying pins in the signal assistant, the I/O extension radios, the pin test windows and
// the pictures of the messages page.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramStateStack.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamTextStores.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/params/SignalAssistantFixture.h"
#include "ui/aux/LptTestState.h"
#include "ui/aux/PinTestWindow.h"
#include "ui/aux/ServiceFunctions.h"

namespace {

using SignalApply = SignalAssistantTest;

// The five fields are packed so that a whole assignment is compared in one expectation.
std::vector<int32_t> Pin(const SignalAssignment& a) { return {a.port, a.bit, a.invert, a.pinChoice, a.sendPending}; }

// LPT1 Pin1 is stored as code 1, bit 0, invert 1, entry 1, and its "inv" form as invert 0, entry
// 2. Moving either form to row 2 clears row 1 and marks it for sending, while row 3 keeps Pin14.
// Inputs may share: rows 1 and 2 both hold entry 4.
TEST_F(SignalApply, AnOutputPinLeavesItsOtherRowAnInputPinIsShared) {
  Connect(2, 1, 40000, 0);
  ApplyOutput(1, "LPT1 Pin1");
  ApplyOutput(3, "LPT1 Pin14");
  EXPECT_EQ(Pin(Out(1)), (std::vector<int32_t>{1, 0, 1, 1, 1}));
  // The marks are cleared so that only the second apply's changes count.
  SignalsChanged = 0;
  Out(1).sendPending = Out(3).sendPending = 0;
  ApplyOutput(2, "LPT1 Pin1 inv");
  EXPECT_EQ(Pin(Out(2)), (std::vector<int32_t>{1, 0, 0, 2, 1}));
  EXPECT_EQ(Pin(Out(1)), (std::vector<int32_t>{0, 0, 0, 0, 1})) << "the pin's other row is released";
  EXPECT_EQ(OutValue(1), QStringLiteral("n/a"));
  EXPECT_EQ(OutValue(2), QStringLiteral("LPT1 Pin1 inv"));
  EXPECT_EQ(Pin(Out(3)), (std::vector<int32_t>{1, 1, 1, 3, 0}));
  EXPECT_EQ(SignalsChanged, 1);
  // "n/a" unassigns its own row only.
  ApplyOutput(2, "n/a");
  EXPECT_EQ(Pin(Out(2)), (std::vector<int32_t>{0, 0, 0, 0, 1}));
  EXPECT_EQ(Pin(Out(3)), (std::vector<int32_t>{1, 1, 1, 3, 0}));

  ApplyInput(1, "LPT1 Pin11 inv");
  ApplyInput(2, "LPT1 Pin11 inv");
  EXPECT_EQ(Pin(In(1)), (std::vector<int32_t>{1, 7, 0, 4, 1}));
  EXPECT_EQ(Pin(In(2)), (std::vector<int32_t>{1, 7, 0, 4, 1}));
  EXPECT_EQ(InValue(1), QStringLiteral("LPT1 Pin11 inv"));
}

// On this USB model, row 28 rejects LPT1 Pin14 and LPT2 Pin16 with message 51. Row 29 rejects LPT1
// Pin16 and LPT2 Pin2 with message 52. A rejected pin leaves the row at n/a.
TEST_F(SignalApply, TheTwoRestrictedOutputRowsTakeOnlyTheirPins) {
  const struct {
    int row;
    const char* pin;
    int32_t error;
  } cases[] = {{28, "LPT1 Pin14", 51},    {28, "LPT1 Pin16 inv", 0}, {28, "LPT1 Pin17", 0}, {28, "LPT2 Pin16", 51},
               {29, "LPT1 Pin16", 52},    {29, "LPT1 Pin14", 0},     {29, "LPT1 Pin17 inv", 0},
               {29, "LPT2 Pin2", 52},     {28, "n/a", 0}};
  Connect(3, 1, 40000, 1);
  for (const auto& c : cases) {
    errors.clear();
    ApplyOutput(c.row, c.pin);
    const std::string at = std::to_string(c.row) + " " + c.pin;
    EXPECT_EQ(errors, c.error ? std::vector<int32_t>{c.error} : std::vector<int32_t>{}) << at;
    const bool assigned = c.error == 0 && std::string(c.pin) != "n/a";
    EXPECT_EQ(Out(c.row).port != 0, assigned) << at;
    EXPECT_EQ(OutValue(c.row), assigned ? QString::fromUtf8(c.pin) : QStringLiteral("n/a")) << at;
  }
  // Other connector schemes know no such rows.
  Connect(0, 0, 0, 0);
  errors.clear();
  ApplyOutput(28, "LPT1 Pin14");
  EXPECT_TRUE(errors.empty());
  // In the extension scheme the same pin is stored with LPT1's output code 890.
  EXPECT_EQ(Out(28).port, 890);
}

// Each board stores its own codes. LPT1 pins use 889 and 890, EA25 uses 768 and 769, EA15 uses
// 773, and the LPT2 extensions use 120 and 121.
TEST_F(SignalApply, ExtensionControllersStoreTheirOwnPortCodes) {
  const struct {
    int32_t card;
    bool output;
    const char* pin;
    std::vector<int32_t> wired;  // port, bit, invert, pinChoice
  } cases[] = {
      {0, false, "LPT1 Pin10", {889, 6, 0, 1}},        {0, true, "LPT1 Pin1", {890, 0, 1, 1}},
      {4, false, "EA25 Pin14 inv", {768, 0, 1, 12}},   {4, false, "EA25 Pin1", {769, 5, 0, 37}},
      {4, true, "EA15 Pin8", {773, 7, 0, 23}},         {5, false, "LPT2 Pin13", {121, 6, 0, 17}},
      {5, true, "LPT2 Pin9/14 inv", {120, 7, 1, 30}},  {6, false, "LPT2 Pin2 inv", {120, 0, 1, 22}},
      {6, true, "LPT2 Pin16", {121, 1, 0, 11}},
  };
  for (const auto& c : cases) {
    ParamTable[P::EAKARTE].value = c.card;
    Connect(0, 0, 0, 2, 16100);
    if (c.output) ApplyOutput(5, c.pin);
    else ApplyInput(5, c.pin);
    const SignalAssignment& a = c.output ? Out(5) : In(5);
    EXPECT_EQ((std::vector<int32_t>{a.port, a.bit, a.invert, a.pinChoice}), c.wired) << c.card << " " << c.pin;
  }
}

// With no row selected, the input apply button only clears MachineLocked and rebuilds the
// summaries from the grid's text. No assignment changes and no input row is marked.
TEST_F(SignalApply, WithoutARowOrAChosenPinOnlyTheSummariesRefresh) {
  Connect(2, 1, 40000, 0);
  dialog->VLEEingang->item(23, 1)->setText(QStringLiteral("LPT1 Pin12"));
  dialog->VLEEingang->setCurrentCell(-1, -1);
  dialog->cbeingang->setCurrentIndex(3);
  MachineLocked = 1;
  ProbeInputAvailable = 0;
  dialog->Button47Click();
  EXPECT_EQ(MachineLocked, 0);
  EXPECT_EQ(dialog->lTasterText->text(), QStringLiteral("I221 Taster = LPT1 Pin12"));
  EXPECT_EQ(ProbeInputAvailable, 1);
  EXPECT_EQ(Pin(In(23)), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  for (int n = 0; n < 74; ++n) EXPECT_EQ(In(n).sendPending, 0) << n;
  // A row but no pin chosen in the list: no change either.
  dialog->VLEAusgang->setCurrentCell(4, 0);
  dialog->cbausgang->setCurrentIndex(-1);
  dialog->Button45Click();
  EXPECT_EQ(Pin(Out(4)), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(SignalsChanged, 0);
}

// Unassigning the probe row hides the probe page, and unchecks and disables its options. Assigning
// a pin again re-enables the options but leaves the page hidden.
TEST_F(SignalApply, TheProbeRowOpensAndClosesTheProbeOptions) {
  Connect(2, 1, 40000, 0);
  QWidget* probePage = dialog->Sheet("TSAbtastPlatte");
  dialog->SetTabVisible(probePage, true);
  dialog->CBMTaster->setChecked(true);
  ApplyInput(23, "n/a");
  EXPECT_FALSE(dialog->TabVisible(probePage));
  EXPECT_FALSE(dialog->CBMTaster->isEnabled());
  EXPECT_FALSE(dialog->CBMTaster->isChecked());
  EXPECT_FALSE(dialog->cbAbtastPlatte->isEnabled());
  EXPECT_EQ(ProbeInputAvailable, 0);
  ApplyInput(23, "LPT1 Pin15");
  EXPECT_TRUE(dialog->CBMTaster->isEnabled());
  EXPECT_TRUE(dialog->cbAbtastPlatte->isEnabled());
  EXPECT_EQ(ProbeInputAvailable, 1);
  EXPECT_FALSE(dialog->TabVisible(probePage)) << "applying never shows the page again";
}

// A press on an extension radio, as the mouse gives it.
void Press(QRadioButton* radio) {
  // The point lies inside the radio. The press carries the left button as held and the release
  // carries none. sendEvent delivers both synchronously.
  const QPointF at(4, 4);
  QMouseEvent press(QEvent::MouseButtonPress, at, radio->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, radio->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(radio, &press);
  QApplication::sendEvent(radio, &release);
}

// Moving from card 6 to card 4 loses the LPT2 pins, so question 8 is asked once. OK releases those
// rows, marks them for sending and keeps the LPT1 entries 9 and 7. Cancel keeps card 6 and
// rechecks its radio.
TEST_F(SignalApply, AnExtensionChangeThatLosesPinsAsksFirst) {
  for (int32_t reply : {static_cast<int32_t>(QuestionOk), static_cast<int32_t>(QuestionCancel)}) {
    ParamTable[P::EAKARTE].value = 6;
    Connect(0, 0, 0, 2, 16056);
    ApplyInput(1, "LPT2 Pin4");   // entry 25
    ApplyInput(2, "LPT1 Pin15");  // entry 9
    ApplyOutput(1, "LPT2 Pin16");  // entry 11
    ApplyOutput(2, "LPT1 Pin17");  // entry 7
    questions.clear();
    answer = reply;
    Press(dialog->RBXQ904517);
    EXPECT_EQ(questions, std::vector<int32_t>{8});
    if (reply == QuestionOk) {
      EXPECT_EQ(ParamTable[P::EAKARTE].value, 4);
      EXPECT_TRUE(dialog->RBXQ904517->isChecked());
      EXPECT_EQ(Pin(In(1)), (std::vector<int32_t>{0, 0, 0, 0, 1}));
      EXPECT_EQ(Pin(Out(1)), (std::vector<int32_t>{0, 0, 0, 0, 1}));
      EXPECT_EQ(In(2).pinChoice, 9);
      EXPECT_EQ(Out(2).pinChoice, 7);
      EXPECT_EQ(dialog->cbeingang->count(), 43) << "the lists are those of the board";
    } else {
      EXPECT_EQ(ParamTable[P::EAKARTE].value, 6);
      EXPECT_TRUE(dialog->RBLPT2BIDI->isChecked());
      EXPECT_FALSE(dialog->RBXQ904517->isChecked());
      EXPECT_EQ(In(1).pinChoice, 25);
      EXPECT_EQ(Out(1).pinChoice, 11);
    }
  }
}

// Each pin chosen is an entry both boards list: input 20 is the last of card 5's 21 entries, and
// output 14 the last of card 6's 15. The switch therefore goes through without a question. Card 3
// moves to 0 without asking.
TEST_F(SignalApply, ExtensionChangesWithinTheLimitsSwitchAtOnce) {
  const struct {
    int32_t from;
    QRadioButton* TPagesDlg::*radio;
    int32_t to;
    const char* input;
    const char* output;
  } cases[] = {
      {6, &TPagesDlg::RBLPT2, 5, "LPT2 Pin15 inv", "LPT2 Pin17 inv"},  // entries 20 and 14
      {5, &TPagesDlg::RBLPT2BIDI, 6, "LPT2 Pin15 inv", "LPT2 Pin17 inv"},
      {4, &TPagesDlg::RBCPU, 0, "LPT1 Pin15 inv", "LPT1 Pin17 inv"},
      {3, &TPagesDlg::RBCPU, 0, "n/a", "n/a"},  // no extension, but not 0 either
  };
  for (const auto& c : cases) {
    ParamTable[P::EAKARTE].value = c.from;
    Connect(0, 0, 0, 2, 16056);
    ApplyInput(1, c.input);
    ApplyOutput(1, c.output);
    questions.clear();
    Press(dialog.get()->*c.radio);
    EXPECT_TRUE(questions.empty()) << c.from;
    EXPECT_EQ(ParamTable[P::EAKARTE].value, c.to) << c.from;
    EXPECT_TRUE((dialog.get()->*c.radio)->isChecked()) << c.from;
    EXPECT_EQ(InValue(1), QString::fromUtf8(c.input)) << c.from;
  }
  // The radio of the value already held changes nothing.
  ParamTable[P::EAKARTE].value = 0;
  Connect(0, 0, 0, 2, 16056);
  Press(dialog->RBCPU);
  EXPECT_TRUE(dialog->RBCPU->isChecked());
}

class PinTestWindows : public SignalAssistantTest {
 protected:
  // The state stack is reset, and the window texts are placed in the text table by section and
  // number. The form answerer records the window's name and whether its global pointer refers to
  // it while shown. It also records the caption, every label and the done text, then closes the
  // window through its done button.
  void SetUp() override {
    SignalAssistantTest::SetUp();
    qvtest::BackToIdle();
    for (auto [section, id, text] : std::initializer_list<std::tuple<int, int, const char*>>{
             {4, 284, "Signalpins testen"}, {3, 39, "Fertig"}, {4, 279, "Eingänge"}, {4, 280, "Ausgänge"},
             {4, 285, "auf Ausgang klicken"}, {4, 286, "Test läuft"}})
      TextTable[section][id][0] = text;
    onForm = [this](QDialog* d) {
      auto* w = qobject_cast<TPinTestWindow*>(d);
      if (!w) return static_cast<int>(QDialog::Rejected);
      shownName = w->objectName().toStdString();
      heldWhileShown = SigTestRK == d || SigTestRK2 == d || SigTestXP == d;
      caption = w->windowTitle();
      for (QLabel* l : w->findChildren<QLabel*>()) labels[l->objectName().toStdString()] = l->text();
      done = w->fertigbtn->text();
      w->fertigbtn->click();
      return w->result();
    };
  }
  std::string shownName;
  bool heldWhileShown = false;
  QString caption, done;
  std::map<std::string, QString> labels;
};

// The selector is cleared before each click, so the 4 comes from the click. All three window
// pointers are null again once the window closes. The state stack is reset after each case.
TEST_F(PinTestWindows, TheWindowFollowsTheConnectorSchemeAndGetsItsTexts) {
  const struct {
    int32_t variant, usb, hardware, generation, card;
    const char* window;
    const char* lpt1;  // the first connector's title
    const char* inputTitle;
    const char* running;
  } cases[] = {
      {0, 0, 0, 0, 4, "SigTestRK", nullptr, "Label57", "Label21"},
      {0, 0, 0, 2, 6, "SigTestRK2", "LPT", "Label63", "Label21"},
      {5, 1, 60000, 0, 0, "SigTestRK2", "LPT1", "Label2", "Label21"},
      {2, 1, 40000, 1, 0, "SigTestRK2", "LPT1", "Label2", "Label21"},
      {2, 1, 40000, 0, 0, "SigTestXP", "LPT1", "Label3", "Label17"},
      {3, 1, 60000, 1, 0, "SigTestXP", "LPT1", "Label3", "Label17"},
      {2, 0, 0, 0, 0, "SigTestXP", "LPT1", "Label2", "Label17"},
  };
  ControllerOffline = 0;
  for (const auto& c : cases) {
    ParamTable[P::EAKARTE].value = c.card;
    Connect(c.variant, c.usb, c.hardware, c.generation, 16100);
    labels.clear();
    SpecialFunctionSelector = 0;
    dialog->EATestBtnClick();
    EXPECT_EQ(shownName, c.window);
    EXPECT_TRUE(heldWhileShown) << c.window;
    EXPECT_EQ(SigTestRK, nullptr);
    EXPECT_EQ(SigTestRK2, nullptr);
    EXPECT_EQ(SigTestXP, nullptr);
    EXPECT_EQ(SpecialFunctionSelector, 4);
    EXPECT_TRUE(qvtest::StateOnStack(ZsSpecialFunctions));
    EXPECT_EQ(caption, QStringLiteral("Signalpins testen"));
    EXPECT_EQ(done, QStringLiteral("Fertig"));
    EXPECT_EQ(labels[c.inputTitle], QString::fromUtf8("Eingänge")) << c.window;
    EXPECT_EQ(labels["Label1"], QString::fromUtf8("Ausgänge")) << c.window;
    EXPECT_EQ(labels["Label22"], QStringLiteral("auf Ausgang klicken")) << c.window;
    EXPECT_EQ(labels[c.running], QString::fromUtf8("Test läuft")) << c.window;
    if (c.lpt1) EXPECT_EQ(labels["Label231"], QString::fromUtf8(c.lpt1)) << c.window;
    if (std::string(c.window) == "SigTestXP") EXPECT_EQ(labels["Label233"], QStringLiteral("LPT2"));
    qvtest::BackToIdle();
  }
}

// Offline, the click shows no window and leaves the selector and the state stack untouched.
TEST_F(PinTestWindows, NothingHappensWhileOffline) {
  ControllerOffline = 1;
  SpecialFunctionSelector = 0;
  dialog->EATestBtnClick();
  EXPECT_TRUE(shownName.empty());
  EXPECT_EQ(SpecialFunctionSelector, 0);
  EXPECT_FALSE(qvtest::StateOnStack(ZsSpecialFunctions));
}

// One toggle is set to 1 to show that the preset clears it. Every entry in the block ends as {2,
// 3, 0, 0, 3}, and the help page moves from 1 to 26.
TEST_F(PinTestWindows, ShowingThePagePresetsTheTestTableAndTheHelpPage) {
  LptTestState[LptOutputToggle + 7] = 1;
  ShownPageNumber = 1;
  dialog->TSMaschineSignalAssistentShow();
  for (int32_t n = 0; n < kLptTestBlock; ++n)
    EXPECT_EQ((std::vector<int32_t>{LptTestState[LptOutputState + n], LptTestState[LptOutputShown + n],
                                    LptTestState[LptOutputToggle + n], LptTestState[LptInputState + n],
                                    LptTestState[LptInputShown + n]}),
              (std::vector<int32_t>{2, 3, 0, 0, 3}));
  EXPECT_EQ(ShownPageNumber, 26);
}

class MessagePictures : public SignalAssistantTest {
 protected:
  // The file dialog answered with a name, or cancelled (empty name).
  void Choose(int message, const std::string& name) {
    // The answer is installed before the click, and message numbers are 1-based into the button
    // array.
    onForm = [name](QDialog* d) {
      auto* files = qobject_cast<QFileDialog*>(d);
      if (!files || name.empty()) return static_cast<int>(QDialog::Rejected);
      files->selectFile(QString::fromStdString(name));
      return static_cast<int>(QDialog::Accepted);
    };
    dialog->MessagePictureButton[message - 1]->click();
  }
};

TEST_F(MessagePictures, TheChosenPictureIsStoredAndShown) {
  const std::string dir = qvtest::MakeTempDir("pictures");
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(dir + "red.bmp")));
  const char* const names[] = {"Button26", "Button28", "Button37", "Button38", "Button39",
                               "Button40", "Button41", "Button42", "Button43", "Button44"};
  // The buttons are checked for order, so message k maps to table entry k - 1.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(dialog->MessagePictureButton[k - 1]->objectName(), names[k - 1]);
  Choose(3, dir + "red.bmp");
  EXPECT_EQ(InputMessageTable[2].picture, dir + "red.bmp");
  EXPECT_FALSE(dialog->Image[2]->pixmap().isNull());
  // Cancel changes nothing.
  Choose(3, "");
  EXPECT_EQ(InputMessageTable[2].picture, dir + "red.bmp");
  // A picture Qt cannot show is stored with an empty image.
  qvtest::WriteFile(dir + "logo.wmf", "not a picture");
  Choose(10, dir + "logo.wmf");
  EXPECT_EQ(InputMessageTable[9].picture, dir + "logo.wmf");
  EXPECT_TRUE(dialog->Image[9]->pixmap().isNull());
}

TEST_F(MessagePictures, ANameTooLongForTheStoreIsNotTaken) {
  std::string dir = qvtest::MakeTempDir("pictures");
  while (dir.size() < 480) dir = qvtest::MakeTempDir(dir.substr(qvtest::ScratchDir().size()) + "a_long_folder_name");
  const std::string name = dir + "picture_with_a_name.bmp";
  ASSERT_GT(name.size(), kInputMessagePictureLength);
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(name)));
  InputMessageTable[0].picture = "old.bmp";
  Choose(1, name);
  // The stored picture keeps its previous name.
  EXPECT_EQ(InputMessageTable[0].picture, "old.bmp");
}

}  // namespace
