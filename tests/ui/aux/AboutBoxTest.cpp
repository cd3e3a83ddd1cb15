// The About box: the hardware line, the service door behind the logo by OEM mode and user
// level, and its keys.
#include "ui/aux/AboutBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

#include "app/DocumentOpen.h"
#include "app/FormScaling.h"
#include "components/Image.h"
#include "operations/CommandSequencer.h"
#include "operations/Macro.h"
#include "settings/UserLevels.h"
#include "tests/ui/aux/WindowPlaces.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/OemRestrictionsLifted.h"
#include "ui/aux/SystemPageUnlocked.h"
#include "ui/params/PagesDlg.h"

namespace {

// The fixture builds a pages dialog and an About box over the classic window, then locks every
// control the logo door can open. Each test therefore starts with nothing opened and with the
// click counters at zero.
class AboutBoxTest : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    pages = std::make_unique<TPagesDlg>();
    box = std::make_unique<TAboutBox>(classic.get());
    LockEverything();
  }
  void TearDown() override {
    // The box goes first because it was parented to the base fixture's classic window.
    box.reset();
    pages.reset();
    TouchWindowTest::TearDown();
  }

  // What the OEM modes keep from the operator, all locked away.
  void LockEverything() {
    // The counters are cleared along with the flags, so the next logo click counts as the first.
    LogoClickCount = 0;
    LastLogoClickTick = 0;
    SystemPageUnlocked = 0;
    OemRestrictionsLifted = 0;
    MacrosEnabled = 0;
    classic->Parameter1->menuAction()->setEnabled(false);
    classic->ParameterBtn->setEnabled(false);
    for (QAction* a : {classic->Maschine1, classic->Makro1, classic->rehoming}) a->setVisible(false);
    for (const char* sheet : kSheets) pages->SetTabVisible(pages->Sheet(sheet), false);
  }
  bool Tab(const char* sheet) const { return pages->TabVisible(pages->Sheet(sheet)); }

  // What the door has opened, as one line per control for readable failures.
  struct Opened {
    bool system, machine, supervision, macro, parameterMenu, parameterBtn, machineMenu, macroMenu, rehoming,
        lifted, systemFlag;
    bool operator==(const Opened&) const = default;
  };
  // The fields follow the order of Opened, so a failing comparison prints sheet by sheet and
  // control by control.
  Opened Now() const {
    return {Tab("TSSystem"),
            Tab("TSMaschine"),
            Tab("TSMaschineUeberwachung"),
            Tab("TSMakro"),
            classic->Parameter1->menuAction()->isEnabled(),
            classic->ParameterBtn->isEnabled(),
            classic->Maschine1->isVisible(),
            classic->Makro1->isVisible(),
            classic->rehoming->isVisible(),
            OemRestrictionsLifted != 0,
            SystemPageUnlocked != 0};
  }

  void AltPressAt(int32_t tick) {
    // Tick is set first because the box takes the press time from it; the mode-six test sees
    // LastLogoClickTick equal to the tick given here.
    Tick = tick;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), box->Image1->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(box->Image1, &press);
  }

  static constexpr const char* kSheets[] = {"TSSystem", "TSMaschine", "TSMaschineUeberwachung", "TSMakro"};
  // Value-initialised, so every field is false.
  static constexpr Opened kNothing{};
  static constexpr Opened kAll{true, true, true, true, true, true, true, true, true, true, true};
  std::unique_ptr<TPagesDlg> pages;
  std::unique_ptr<TAboutBox> box;
};

// Numbers below 50000 show TarUSB, 50000 to 89999 show TesUSB, and 90000 and above show Tar100. A
// non-zero revision adds "-2". The number is padded to five digits (7 gives "00007"), and a longer
// number is shown whole.
TEST_F(AboutBoxTest, TheHardwareLineNamesTheModelByNumberRangeAndRevision) {
  const struct {
    int32_t number, revision;
    const char* shown;
  } cases[] = {{49999, 0, "TarUSB 49999"}, {50000, 0, "TesUSB 50000"}, {89999, 0, "TesUSB 89999"},
               {90000, 0, "Tar100 90000"}, {90000, 1, "Tar100-2 90000"}, {7, 0, "TarUSB 00007"},
               {51234, 3, "TesUSB-2 51234"}};
  for (const auto& c : cases) {
    ControllerHardwareNumber = c.number;
    ControllerIdNumber = c.revision;
    // A new box per case, because the line is read from a box built after the globals are set.
    EXPECT_EQ(TAboutBox(nullptr).lUSBHardwareString->text(), c.shown);
  }
  EXPECT_EQ(TAboutBox::FormatHardwareNumber(7), "00007");
  EXPECT_EQ(TAboutBox::FormatHardwareNumber(1234567), "1234567");
}

TEST_F(AboutBoxTest, InOemModeSevenTheFirstClickOpensTheMachineAndLaterOnlyMacrosAndRehoming) {
  // In mode 7 the first click opens the system, machine and supervision sheets, both parameter
  // entries, the machine menu and re-homing, and lifts the restrictions. It does not open the
  // macro sheet or the macro menu.
  ParamTable[P::OEM].value = 7;
  box->Image1->Click();
  EXPECT_EQ(Now(), (Opened{true, true, true, false, true, true, true, false, true, true, true}));
  // Locked again by hand: a second click opens only what the macros and re-homing allow.
  LockEverything();
  // A count of 1 makes this a later click. It opens only the macro sheet, the macro menu and
  // re-homing, and raises the count to 2.
  LogoClickCount = 1;
  MacrosEnabled = 1;
  box->Image1->Click();
  EXPECT_EQ(Now(), (Opened{false, false, false, true, false, false, false, true, true, false, false}));
  EXPECT_EQ(LogoClickCount, 2);
}

TEST_F(AboutBoxTest, OtherModesOpenTheSystemPageAndTheMachineOnlyInModesFiveAndEight) {
  // Every mode listed here opens the system page, the macro sheet and menu, and re-homing; only
  // modes 5 and 8 add the machine sheet and menu. None of them opens supervision or the parameter
  // entries, or lifts the restrictions.
  for (int32_t oem : {0, 1, 2, 3, 4, 5, 8}) {
    LockEverything();
    ParamTable[P::OEM].value = oem;
    MacrosEnabled = 1;
    box->Image1->Click();
    const bool machine = oem == 5 || oem == 8;
    EXPECT_EQ(Now(), (Opened{true, machine, false, true, false, false, machine, true, true, false, true})) << oem;
  }
}

// In mode 6 a plain click does nothing. An Alt press at 5000 starts the window. The press at 5250
// is 250 ms later, so it only restarts the window at 5250. The press at 5400 is 150 ms after that
// and opens everything.
TEST_F(AboutBoxTest, InOemModeSixOnlyTwoAltPressesWithin200MsOpenTheDoor) {
  ParamTable[P::OEM].value = 6;
  box->Image1->Click();
  AltPressAt(5000);
  EXPECT_EQ(Now(), kNothing) << "a click, or a single Alt press, opens nothing";
  EXPECT_EQ(LogoClickCount, 0);
  AltPressAt(5250);
  EXPECT_EQ(Now(), kNothing) << "250 ms later only restarts the window";
  EXPECT_EQ(LastLogoClickTick, 5250);
  AltPressAt(5400);
  EXPECT_EQ(Now(), kAll);
  // A press without Alt does nothing, whatever the time.
  LockEverything();
  // The press without Alt at 9000 leaves LastLogoClickTick at the 0 that LockEverything set.
  Tick = 9000;
  QMouseEvent plain(QEvent::MouseButtonPress, QPointF(5, 5), box->Image1->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box->Image1, &plain);
  EXPECT_EQ(LastLogoClickTick, 0);
}

// With user levels on, level 0 is refused in both mode 7 and mode 6, and the refused click leaves
// the count at 0. Level 1 is let through, so its click is counted as the first.
TEST_F(AboutBoxTest, ARefusedUserLevelOpensNothingAndDoesNotCountAsTheFirstClick) {
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  ParamTable[P::OEM].value = 7;
  MacrosEnabled = 1;
  box->Image1->Click();
  EXPECT_EQ(Now(), kNothing);
  EXPECT_EQ(LogoClickCount, 0);
  ParamTable[P::OEM].value = 6;
  AltPressAt(3000);
  AltPressAt(3100);
  EXPECT_EQ(Now(), kNothing);
  // The expert level is let in: the next click is the first.
  CurrentUserLevel = 1;
  ParamTable[P::OEM].value = 7;
  box->Image1->Click();
  EXPECT_TRUE(Now().lifted);
  EXPECT_EQ(LogoClickCount, 1);
  // Switched off again so later tests run without user levels.
  UserLevelsOn = 0;
}

// Esc hides the box and sets its result to Accepted. F1, key code 112, asks question 17 while
// 50002.pdf is missing from PdfDir, and hands that file to the opener once it exists.
TEST_F(AboutBoxTest, EscClosesAsOkAndF1OpensTheBoxHelpOrAsks) {
  box->show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(box.get(), &esc);
  EXPECT_EQ(box->result(), QDialog::Accepted);
  EXPECT_TRUE(box->isHidden());

  std::vector<std::string> opened;
  SetDocumentOpener([&opened](const std::string& path) { opened.push_back(path); });
  QuestionAnswers questions;
  uint16_t f1 = 112;
  box->FormKeyDown(f1);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(questions.asked, std::vector<int32_t>{17});
  qvtest::WriteFile(PdfDir + "50002.pdf", "%PDF");
  box->FormKeyDown(f1);
  EXPECT_EQ(opened, std::vector<std::string>{PdfDir + "50002.pdf"});
  // The opener's lambda holds a reference to the local vector, so it is removed before the vector
  // goes out of scope.
  SetDocumentOpener(nullptr);
}

// On a 1000 by 800 screen the height is 800 * 4 / 10 = 320. The width keeps the 340:222 design
// ratio, 320 * 340 / 222 = 490. The box sits at ((1000 - 490) / 2, (800 - 320) / 2) = (255, 240).
TEST_F(AboutBoxTest, InTheTouchDesignTheBoxTakesFourTenthsOfTheScreenHeightCentred) {
  SetScreenSizeProvider([] { return QSize(1000, 800); });
  FormScalingOn = 1;
  TouchUiActive = true;
  TAboutBox touchBox(nullptr);
  EXPECT_EQ(touchBox.height(), 320);
  EXPECT_EQ(touchBox.width(), 320 * 340 / 222);
  EXPECT_EQ(touchBox.pos(), QPoint((1000 - touchBox.width()) / 2, (800 - 320) / 2));
  // In the touch design the image OK button stands in for the plain button.
  EXPECT_TRUE(touchBox.BitBtn1->isHidden());
  EXPECT_FALSE(touchBox.ImageOK->isHidden());
  TouchUiActive = false;
  FormScalingOn = 0;
  SetScreenSizeProvider(nullptr);
}

// Loads the shipped texts with hardware 51876 at revision 1. It checks the German title and labels
// and a minimum size, then saves the picture to the artifacts folder.
TEST_F(AboutBoxTest, ScreenshotWithTheShippedTexts) {
  UseKnownScreen();
  LoadShippedTexts();
  ControllerHardwareNumber = 51876;
  ControllerIdNumber = 1;
  TAboutBox shown(classic.get());
  // These two labels take their texts from the text table after construction.
  shown.Label11->setText(QString::fromStdString(GetText(0, 2)));
  shown.Label10->setText(QString::fromStdString(GetText(0, 1)));
  EXPECT_EQ(shown.windowTitle(), QString::fromUtf8("Über Quorvex"));
  EXPECT_EQ(shown.Label2->text(), QString::fromUtf8("Steuerprogramm für CNC-"));
  EXPECT_EQ(shown.Label3->text(), "Werkzeugmaschinen");
  EXPECT_GE(shown.width(), 310);
  EXPECT_GE(shown.height(), 203);
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  EXPECT_TRUE(shown.grab().toImage().save(dir + "/about-box-hardware.png"));
}

}  // namespace
