// Esc, F1 and the sheets' own OnShow handlers of the parameters dialog: the help chains of the
// classic, touch and key-catcher tables against a help folder with files removed one by one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTableWidget>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/DocumentOpen.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "platform/Clock.h"
#include "platform/VirtualKeys.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "components/KeyGrabber.h"
#include "components/VarEdit.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

// Each test gets a manual clock, a fresh ParamTable, and a temporary program folder with a PDFG
// help folder inside it. It also gets a main window with its system timer off and a shown, active
// dialog. Documents are not opened: their paths are recorded in opened. Every TFrage box is
// answered with 1 and its Kind is recorded in asked.
class ContextHelp : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ResetParamTable();
    ExeDir = qvtest::MakeTempDir("prog");
    PdfDir = ExeDir + "PDFG/";
    ::mkdir(PdfDir.c_str(), 0755);
    classic = std::make_unique<TQuorvex>();
    classic->SystemTimer->SetEnabled(false);
    classic->ManualFileName = QStringLiteral("Quorvex_V4 Handbuch.pdf");
    dialog = std::make_unique<TPagesDlg>();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    SetDocumentOpener([this](const std::string& path) { opened.push_back(path); });
    SetModalAnswerer([this](QDialog* d) {
      if (auto* q = qobject_cast<TFrage*>(d)) asked.push_back(q->Kind);
      return 1;
    });
  }
  // The hooks are released before the objects go. TouchUiActive is global and the chain test
  // changes it, so it is set back to 0 here.
  void TearDown() override {
    SetDocumentOpener(nullptr);
    SetModalAnswerer(nullptr);
    dialog.reset();
    classic.reset();
    TouchUiActive = 0;
  }
  // The manual lies in the program folder, the rest in the help folder.
  static std::string PathOf(const std::string& name);
  // Only whether the file exists matters, so a short placeholder content is enough.
  void Place(const std::string& name) const { qvtest::WriteFile(PathOf(name), "%PDF"); }
  void Remove(const std::string& name) const { ::unlink(PathOf(name).c_str()); }
  // Shows the outer sheet and then the inner one, skipping a null inner. It then focuses the named
  // control, or the key catcher when no control is named. The ASSERT ensures that F1 later runs
  // with that focus.
  void ShowPage(const char* outer, const char* inner, const char* focused) {
    for (const char* sheet : {outer, inner}) {
      if (!sheet) continue;
      dialog->SetTabVisible(dialog->Sheet(sheet), true);
      dialog->ShowSheet(dialog->Sheet(sheet));
    }
    // The cast gives both branches of the conditional the same type.
    QWidget* focus = focused ? dialog->Control(focused) : static_cast<QWidget*>(dialog->KeyGrabber1);
    focus->setEnabled(true);
    focus->show();
    focus->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(dialog->focusWidget(), focus);
  }
  // Sends VK_F1 either to the key catcher's handler or to the form's handler, with the records
  // cleared first. The key is passed by reference and must come back unchanged. At most one
  // document may be opened.
  std::string F1(bool keyCatcher) {
    opened.clear();
    asked.clear();
    uint16_t key = VK_F1;
    if (keyCatcher)
      dialog->KeyGrabber1KeyDown(dialog->KeyGrabber1, key, Qt::NoModifier);
    else
      dialog->FormKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, VK_F1);
    EXPECT_LE(opened.size(), 1u);
    // Returns the part after the last slash, so ".../PDFG/10092.pdf" gives "10092.pdf". A folder
    // path ending in '/' gives "".
    return opened.empty() ? std::string() : opened.front().substr(opened.front().rfind('/') + 1);
  }

  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TPagesDlg> dialog;
  std::vector<std::string> opened;
  std::vector<int32_t> asked;
};

const std::string kManual = "Quorvex_V4 Handbuch.pdf";

std::string ContextHelp::PathOf(const std::string& name) { return (name == kManual ? ExeDir : PdfDir) + name; }

}  // namespace

// Each chain from its first file on; removing the file opened moves F1 to the next.
TEST_F(ContextHelp, TheChainsOfTheClassicAndTouchTablesFallBackFileByFile) {
  struct Case {
    const char* outer;
    const char* inner;
    const char* focused;
    bool touch;
    std::vector<std::string> chain;  // the files F1 opens as each is removed in turn
  };
  // The touch rows differ from the classic rows for the same sheet. CBMLaenge opens 10096 instead
  // of 40256, and TSLevelling opens 40004 instead of 10153.
  const Case cases[] = {
      {"TSMaschine", "TSMaschineAchseX", nullptr, false, {"10092.pdf", "10095.pdf", "40000.pdf"}},
      {"TSSonst", "TSSonstigeAnzeige", nullptr, false, {"10083.pdf", "3.pdf", "40000.pdf"}},
      {"TSKoord", "TSDefinition", nullptr, false, {"40004.pdf"}},
      {"TSKoord", "TSLevelling", nullptr, false, {"10153.pdf"}},
      {"TSKoord", "TSAktKoordinaten", "vMaterialDicke", false, {"40473.pdf"}},
      {"TSMaschine", "TSMaschineFunktionen", "cbAbtastPlatte", false, {"10201e.pdf", "10095.pdf"}},
      {"TSMaschine", "TSMaschineFunktionen", "cbLevelling", false, {"10153.pdf"}},
      {"TSMaschine", "TSMaschineFunktionen", "CBMLaenge", false, {"40256.pdf", "10095.pdf"}},
      {"TSMaschine", "TSMaschineFunktionen", "cbLaser", false, {"10096.pdf"}},
      {"TSMaschine", "TSMaschineMasseDimension", "cbUseMultipleZeroPoints", false, {"40425.pdf"}},
      {"TSMaschine", "TSAbtastPlatte", "surfaceblock", false, {"40473.pdf", "10095.pdf"}},
      {"TSWerk", "TSWerkzeugWechsler", "cbMessVorRelease", false, {"40256.pdf", "40001.pdf", "40000.pdf"}},
      {"TSTechnologie", "TSTechnologieNutzen", nullptr, false, {"40195.pdf", "10074.pdf", "40000.pdf"}},
      {"TSSystem", nullptr, nullptr, false, {"0.pdf"}},
      {"TSMaschine", "TSMaschineFunktionen", "CBMLaenge", true, {"10096.pdf", "10095.pdf"}},
      {"TSSonst", "TSPasswort", nullptr, true, {"50032.pdf", "3.pdf"}},
      {"TSKoord", "TSLevelling", nullptr, true, {"40004.pdf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outer) + "/" + (c.inner ? c.inner : "") + "/" + (c.focused ? c.focused : "") +
                 (c.touch ? " touch" : ""));
    // This global decides whether the touch table or the classic table is used.
    TouchUiActive = c.touch ? 1 : 0;
    ShowPage(c.outer, c.inner, c.focused);
    // Every file of the chain is placed, plus the manual. The loop below then removes each file as
    // it is opened, so F1 must move down the chain in order.
    for (const std::string& f : c.chain) Place(f);
    Place(kManual);
    for (const std::string& f : c.chain) {
      EXPECT_EQ(F1(false), f);
      Remove(f);
    }
    EXPECT_EQ(F1(false), kManual);
    // With nothing there the manual still goes to the opener, with no message.
    Remove(kManual);
    EXPECT_EQ(F1(false), kManual);
    // From the form, a missing manual raises no TFrage. The key catcher tests below ask with Kind
    // 17 instead.
    EXPECT_TRUE(asked.empty());
  }
}

TEST_F(ContextHelp, ThePasswordSheetHandsItsFileOrTheHelpFolderOverUntested) {
  ShowPage("TSSonst", "TSPasswort", "pwda");
  Place(kManual);
  // 40097.pdf has not been placed, yet it is opened: this path does not test whether the file
  // exists.
  EXPECT_EQ(F1(false), "40097.pdf");
  ParamTable[P::MATINST].value = 1;
  F1(false);
  ASSERT_EQ(opened.size(), 1u);
  // With MATINST set, the help folder itself goes to the opener.
  EXPECT_EQ(opened.front(), PdfDir);
  // The key catcher tests what it would open: a folder is no file, so it asks.
  ShowPage("TSSonst", "TSPasswort", nullptr);
  EXPECT_EQ(F1(true), "");
  EXPECT_EQ(asked, std::vector<int32_t>{17});
  ParamTable[P::MATINST].value = 0;
  Place("40097.pdf");
  // The key catcher finds the placed file and opens it without asking.
  EXPECT_EQ(F1(true), "40097.pdf");
  EXPECT_TRUE(asked.empty());
}

// The focus is on the key catcher itself. It goes to 10096, then to the manual, and with neither
// present it opens nothing and asks once.
TEST_F(ContextHelp, TheKeyCatcherIgnoresTheFocusAndAsksWhenNothingExists) {
  ShowPage("TSMaschine", "TSMaschineFunktionen", nullptr);
  Place("10096.pdf");
  EXPECT_EQ(F1(true), "10096.pdf");
  Remove("10096.pdf");
  Place(kManual);
  EXPECT_EQ(F1(true), kManual);
  Remove(kManual);
  EXPECT_EQ(F1(true), "");
  EXPECT_EQ(asked, std::vector<int32_t>{17});
}

TEST_F(ContextHelp, OneKeyPressInAFieldOpensOnceAndModifiersActAsF1) {
  ShowPage("TSMaschine", "TSMaschineAchseX", "gmaxx");
  QApplication::processEvents();
  Place("10092.pdf");
  for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                  Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    opened.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, m);
    QApplication::sendEvent(dialog->gmaxx, &press);
    // Shift and Ctrl do not change the result: each press opens the field's file exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{PdfDir + "10092.pdf"});
  }
  opened.clear();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(dialog->gmaxx, &enter);
  // Return neither opens help nor closes the dialog. Escape then closes it as rejected.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(dialog->isVisible());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dialog->gmaxx, &esc);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(ContextHelp, AfterASwitchAwayFromGermanHelpComesFromTheEnglishFolder) {
  ParamTable[P::TX].editValue = 1;
  dialog->texte->addItem(QStringLiteral("English"));
  // Called with a null sender. Edit value 1 together with the added English item makes the switch
  // move the help folder to PDFE and the manual name to English.
  dialog->texteChange(nullptr);
  EXPECT_EQ(PdfDir, ExeDir + "PDFE/");
  EXPECT_EQ(classic->ManualFileName, QStringLiteral("Quorvex_V4 Manual.pdf"));
  ShowPage("TSMakro", nullptr, nullptr);
  EXPECT_EQ(F1(false), "Quorvex_V4 Manual.pdf");
  // The manual was never placed, yet its path in the program folder is still opened.
  EXPECT_EQ(opened.front(), ExeDir + "Quorvex_V4 Manual.pdf");
}

TEST_F(ContextHelp, TheSheetsOwnHandlersRecordTheirNumbers) {
  const std::pair<void (TPagesDlg::*)(), int> handlers[] = {
      {&TPagesDlg::TSFormatShow, 1},
      {&TPagesDlg::TSKoordShow, 2},
      {&TPagesDlg::TSWerkzeugAktivierungShow, 3},
      {&TPagesDlg::TSWerkzeugGeschwindigkeitenShow, 4},
      {&TPagesDlg::TSWerkzeugMasseShow, 5},
      {&TPagesDlg::TSWerkzeugLaengenKorrekturShow, 6},
      {&TPagesDlg::TSWerkzeugWechslerShow, 7},
      {&TPagesDlg::TSSonstigeAnzeigeShow, 9},
      {&TPagesDlg::TSSonstigeJobausfuehrungShow, 11},
      {&TPagesDlg::TSTechnologieNutzenShow, 12},
      {&TPagesDlg::TSTechnologieRundachseShow, 13},
      {&TPagesDlg::TSTechnologieTangentialShow, 14},
      {&TPagesDlg::TSTechnologieDosierenShow, 15},
      {&TPagesDlg::TSTechnologiePlasmaShow, 16},
      {&TPagesDlg::TSMaschineSchnittstellenShow, 17},
      {&TPagesDlg::TSMaschineAchseXShow, 18},
      {&TPagesDlg::TSMaschineAchseYShow, 19},
      {&TPagesDlg::TSMaschineAchseZShow, 20},
      {&TPagesDlg::TSMaschineAchse4Show, 21},
      {&TPagesDlg::TSMaschineFunktionenShow, 22},
      {&TPagesDlg::TSMaschineMasseDimensionShow, 23},
      {&TPagesDlg::TSMaschineReferenzfahrtShow, 24},
      {&TPagesDlg::TSMaschineManuellFahrenShow, 25},
      {&TPagesDlg::TSMakroShow, 32},
  };
  for (const auto& [handler, number] : handlers) {
    // The number is reset to -1 first, so a handler that records nothing fails the check.
    ShownPageNumber = -1;
    (dialog.get()->*handler)();
    EXPECT_EQ(ShownPageNumber, number);
  }
  // The format sheet follows the fourth axis.
  for (bool fourth : {false, true}) {
    dialog->CBM4Achse->setChecked(fourth);
    // The label is first set to the opposite state, so the check proves that TSFormatShow changed
    // it.
    dialog->Control("Label79")->setEnabled(!fourth);
    dialog->TSFormatShow();
    EXPECT_EQ(dialog->Control("Label79")->isEnabled(), fourth);
    EXPECT_EQ(dialog->cbx4progLink->isEnabled(), fourth);
  }
  // A short input table leaves the plasma captions alone; a full one names lines 23 and 33.
  dialog->lTasterText->setText(QStringLiteral("kept"));
  // With 20 rows, the table is shorter than the rows read below, so the caption keeps "kept".
  dialog->VLEEingang->setRowCount(20);
  dialog->TSTechnologiePlasmaShow();
  EXPECT_EQ(dialog->lTasterText->text(), QStringLiteral("kept"));
  dialog->VLEEingang->setRowCount(34);
  // Rows 23 and 33 are zero-based. Row 23 has no second column, so its caption ends in "=".
  dialog->VLEEingang->setItem(23, 0, new QTableWidgetItem(QStringLiteral("Taster")));
  dialog->VLEEingang->setItem(33, 0, new QTableWidgetItem(QStringLiteral("ArcGood")));
  dialog->VLEEingang->setItem(33, 1, new QTableWidgetItem(QStringLiteral("I233")));
  dialog->TSTechnologiePlasmaShow();
  EXPECT_EQ(dialog->lTasterText->text(), QStringLiteral("Taster="));
  EXPECT_EQ(dialog->lArcGoodText->text(), QStringLiteral("ArcGood=I233"));
}
