// The 2D-CAM settings dialog offscreen: its interlocks, opening, Start, Reset, Ende, Abbruch,
// help and position.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>

#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "components/SpeedButton.h"
#include "app/RecentFiles.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "platform/Clock.h"
#include "preview/cam/ContourCam.h"
#include "preview/cam/Konturform.h"
#include "settings/RegistryValues.h"
#include "settings/ScreenCheck.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/preview/cam/CamTestSupport.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/main/Quorvex.h"

namespace {

using qvtest::NewFileValue;

// ContourCamDialog keeps at most one TKonturform in form, and Open also publishes it through the
// global Konturform. TearDown deletes it and clears the modal answerer, so a handler set by one
// test cannot answer the dialogs of the next. Deleting a null form does nothing, so tests that
// never open the dialog are covered.
class ContourCamDialog : public qvtest::CamTest {
 protected:
  // Start saves the program's parameter files too: into the test's folder.
  void SetUp() override {
    CamTest::SetUp();
    ExePath = dir_ + "QUORVEX";
  }
  void TearDown() override {
    delete form;
    SetModalAnswerer(nullptr);
    CamTest::TearDown();
  }
  TKonturform& Open() {
    // FormShow is called directly because the dialog is never run modally here. It fills the boxes
    // from the stored parameters and applies the interlocks, which the opening test checks right
    // after Open.
    form = new TKonturform();
    Konturform = form;
    form->FormShow();
    return *form;
  }
  // With the shipped texts, as the operator sees the dialog.
  void Screenshot(const char* name) {
    // The shipped texts are loaded, then FormShow runs a second time, so the picture is taken of a
    // form set up with those texts.
    LoadShippedTexts();
    form->FormShow();
    QDir().mkpath(CAM_ARTIFACT_DIR);
    form->show();
    // Pending events are processed so the newly shown widget lays out and paints before it is
    // grabbed.
    QApplication::processEvents();
    form->grab().save(QString(CAM_ARTIFACT_DIR) + name);
  }
  // QAbstractButton::click toggles the box and emits clicked as a user's click would, and does
  // nothing on a disabled box. setChecked from code is used separately to show the other path.
  static void Click(QCheckBox* b) { b->click(); }
  static void Enter(QWidget* w) {
    // A FocusIn with the tab reason stands for the operator entering the field. The Start test
    // relies on this so the value being typed counts as the field in edit.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
  }
  TKonturform* form = nullptr;
};

TEST_F(ContourCamDialog, TheBoxesHoldTheirInterlocks) {
  // Non-zero approach and drag offsets are stored so the test can see each one zeroed when the
  // option that excludes it is switched on.
  Set(P::KMANFAHR, 700);
  Set(P::KMSCHLEPPWEG, 300);
  TKonturform& f = Open();
  EXPECT_FALSE(f.KMFang->isEnabled());
  // The radius correction needs the contour search and takes it along.
  Click(f.CBKMRadien);
  // The click just before was ignored because the box was disabled, so the radius correction is
  // still off here.
  ASSERT_FALSE(f.CBKMRadien->isEnabled());  // disabled while the search is off
  Click(f.CBKMKonturenSuchen);
  EXPECT_TRUE(f.KMFang->isEnabled());
  EXPECT_TRUE(f.CBKMRadien->isEnabled());
  f.CBKMKonturenSuchen->setChecked(false);
  EXPECT_FALSE(f.CBKMRadien->isEnabled());
  // Checked from code, the radius box switches the search on.
  f.CBKMRadien->setEnabled(true);
  f.CBKMRadien->setChecked(true);
  EXPECT_TRUE(f.CBKMKonturenSuchen->isChecked());
  EXPECT_TRUE(f.KMFang->isEnabled());
  EXPECT_TRUE(f.CBKMAlteKontur->isEnabled());
  EXPECT_TRUE(f.KMAnfahr->isEnabled());
  // The old-contour box is switched on here so the drag-knife click can be seen turning it off.
  Click(f.CBKMAlteKontur);
  // The drag knife and the radius correction exclude each other.
  Click(f.CBKMSchleppmesser);
  EXPECT_FALSE(f.CBKMRadien->isChecked());
  EXPECT_FALSE(f.CBKMAlteKontur->isChecked());
  EXPECT_FALSE(f.KMAnfahr->isEnabled());
  // Both the stored value and the edit value of the approach length are cleared, not just the
  // field.
  EXPECT_EQ(ParamTable[P::KMANFAHR].value, 0);
  EXPECT_EQ(ParamTable[P::KMANFAHR].editValue, 0);
  EXPECT_TRUE(f.KMSchleppmesser->isEnabled());
  Click(f.CBKMRadien);
  EXPECT_FALSE(f.CBKMSchleppmesser->isChecked());
  EXPECT_FALSE(f.KMSchleppmesser->isEnabled());
  EXPECT_EQ(ParamTable[P::KMSCHLEPPWEG].value, 0);
  EXPECT_TRUE(f.KMAnfahr->isEnabled());
  // Without the search nothing that needs contours stays on.
  Click(f.CBKMNesting);
  Click(f.CBKMKonturenEFertig);
  Click(f.CBKMKonturenSuchen);
  for (QCheckBox* b : {f.CBKMNesting, f.CBKMKonturenEFertig, f.CBKMRadien, f.CBKMAlteKontur, f.CBKMSchleppmesser}) {
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  EXPECT_FALSE(f.KMFang->isEnabled());
  EXPECT_FALSE(f.KMAnfahr->isEnabled());
  // Scaling: the factors follow their box.
  EXPECT_FALSE(f.KMSkalX->isEnabled());
  Click(f.CBKMSkalieren);
  EXPECT_TRUE(f.KMSkalX->isEnabled());
  EXPECT_TRUE(f.Label3->isEnabled());
}

TEST_F(ContourCamDialog, OpeningAppliesTheInterlocksToTheStoredValues) {
  struct Case {
    // The stored search, radius and drag-knife settings, then what the opened dialog shows for
    // them, and the drag offset left in the table.
    int suchen, radien, schlepp;
    bool suchenShown, radienShown, radienEnabled, schleppShown, schleppEnabled;
    int32_t knifeAfter;
  };
  const Case cases[] = {
      // A stored drag knife without the search is switched off on the way, with its offset.
      {0, 0, 1, false, false, false, false, true, 0},
      {0, 1, 0, true, true, true, false, true, 300},
      {1, 0, 1, true, false, true, true, true, 300},
  };
  for (const Case& c : cases) {
    Set(P::KMSUCHEN, c.suchen), Set(P::KMRADIEN, c.radien), Set(P::KMSCHLEPP, c.schlepp);
    // Nesting and finishing are stored on in every case, so they can be seen kept only where the
    // search ends up on.
    Set(P::KMNESTING, 1), Set(P::KMEFERTIG, 1);
    Set(P::KMSCHLEPPWEG, 300);
    delete form;
    TKonturform& f = Open();
    // The cases are labelled by their three flags, for example search 1, radius 0, knife 1 gives
    // "101".
    const std::string at = std::to_string(c.suchen * 100 + c.radien * 10 + c.schlepp);
    EXPECT_EQ(f.CBKMKonturenSuchen->isChecked(), c.suchenShown) << at;
    EXPECT_EQ(f.CBKMRadien->isChecked(), c.radienShown) << at;
    EXPECT_EQ(f.CBKMRadien->isEnabled(), c.radienEnabled) << at;
    EXPECT_EQ(f.CBKMSchleppmesser->isChecked(), c.schleppShown) << at;
    EXPECT_EQ(f.CBKMSchleppmesser->isEnabled(), c.schleppEnabled) << at;
    EXPECT_EQ(f.CBKMNesting->isChecked(), c.suchenShown) << at;
    EXPECT_EQ(f.CBKMNesting->isEnabled(), c.suchenShown) << at;
    EXPECT_EQ(f.KMFang->isEnabled(), c.suchenShown) << at;
    EXPECT_EQ(ParamTable[P::KMSCHLEPPWEG].value, c.knifeAfter) << at;
  }
}

TEST_F(ContourCamDialog, StartStoresTheFieldBeingTypedRunsAndResetBringsTheSourceBack) {
  Set(P::NOPRJPAR, 0);
  Set(P::PCC, 0);
  LoadShippedTexts();
  Set(P::KMSUCHEN, 1);
  Set(P::KMRADIEN, 1);
  // The test job is a square of side 10000 on tool 1 at the origin.
  Square(1, 0, 0, 10000);
  TKonturform& f = Open();
  f.PageControl1->setCurrentWidget(f.TSEinstellungen);
  // The radius field is entered and 0.5 is typed while the settings page is current. The page then
  // changes, so Start must store the field still in edit.
  Enter(f.KMRadius[1]);
  f.KMRadius[1]->SetInitialWert(0.5);
  f.PageControl1->setCurrentWidget(f.TSAufgaben);
  f.KMOkBtnClick();
  // 0.5 in the field is stored as 500 in the parameter.
  EXPECT_EQ(ParamTable[P::KMRADIUS1].value, 500);
  // The page remembered for Reset is the settings page where the value was typed, not the tasks
  // page current at Start, and Reset shows it again further on.
  EXPECT_EQ(CamReturnPage, f.PageControl1->indexOf(f.TSEinstellungen));
  EXPECT_EQ(f.PageControl1->currentWidget(), f.TSErgebnisse);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "part.QVI"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "part.QVO"));
  const std::string result = dir_ + "part.OPT";
  EXPECT_EQ(NewFileValue(), result);
  // The bottom side of the square lies at y 0. Moved outward by the radius 500 it lies at y -500,
  // and the path starts at the middle of that side, x 5000.
  EXPECT_NE(qvtest::ReadFile(result).find("M 5000 -500\r\n"), std::string::npos);
  EXPECT_TRUE(f.KMErgebnis[1]->isVisibleTo(&f));
  EXPECT_TRUE(f.ImageStartDisabled->isVisibleTo(&f));
  EXPECT_TRUE(f.ImageEnde->isVisibleTo(&f));
  EXPECT_TRUE(f.ImageAbbruchDisabled->isVisibleTo(&f));
  Screenshot("konturform_results.png");
  // The main window has loaded the result; Reset hands the source job back.
  JobFileName = result;
  f.KMResetBtnClick();
  EXPECT_EQ(JobFileName, dir_ + "part.plt");
  EXPECT_EQ(NewFileValue(), dir_ + "part.plt");
  EXPECT_EQ(f.PageControl1->currentWidget(), f.TSEinstellungen);
  EXPECT_TRUE(f.ImageStart->isVisibleTo(&f));
  EXPECT_TRUE(f.ImageResetDisabled->isVisibleTo(&f));
}

TEST_F(ContourCamDialog, AbbruchStopsTheRunningEngineThroughTheMessagePump) {
  Set(P::KMSUCHEN, 1);
  Set(P::KMRADIEN, 1);
  Set(P::KMRADIUS1, 100);
  // 400 squares of side 1000 on a 20 by 20 grid with pitch 2000 keep the engine busy long enough
  // to be cancelled.
  for (int i = 0; i < 400; ++i) Square(1, (i % 20) * 2000, (i / 20) * 2000, 1000);
  // An earlier new-file value is stored so the test can see a cancelled run leave it unchanged.
  RegWriteValue(RegValueId::NewFile, 0, 0, "earlier.plt");
  TKonturform& f = Open();
  bool clicked = false;
  // The zero-delay timer fires only when KMOkBtnClick processes events while the engine runs, so
  // clicked being true shows that Abbruch reached it through the message pump.
  QTimer::singleShot(0, &f, [&] {
    clicked = true;
    f.ImageAbbruch->Click();
  });
  f.KMOkBtnClick();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "part.OPT"));
  EXPECT_EQ(NewFileValue(), "earlier.plt");
}

TEST_F(ContourCamDialog, HelpWithoutFilesAsksQuestionSeventeen) {
  TKonturform& f = Open();
  std::vector<int32_t> kinds;
  ModalAnswers answers([&](QDialog* d) {
    if (auto* q = qobject_cast<TFrage*>(d)) kinds.push_back(q->Kind);
    return 0;
  });
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(f.CBKMBereinigen, &f1);
  // 112 is the Windows virtual-key code of F1. Both the Qt key event and the grabber must ask
  // question kind 17, one each.
  f.KeyGrabber1KeyDown(112);
  EXPECT_EQ(kinds, (std::vector<int32_t>{17, 17}));
}

TEST_F(ContourCamDialog, ThePositionIsKeptInValuesSixteenAndSeventeen) {
  // A stored position is taken only when it lies on the screen.
  const int32_t screen[6] = {1920, 1080, 1920, 1080, 0, 0};
  std::copy(screen, screen + 6, ScreenMetrics);
  SavedScreenLayout = {1920, 1080, 0, 0};
  ScreenLayoutChanged = false;
  RegWriteValue(RegValueId::CAMLeft, 123, 0, nullptr);
  RegWriteValue(RegValueId::CAMTop, 77, 0, nullptr);
  TKonturform& f = Open();
  EXPECT_EQ(f.pos(), QPoint(123, 77));
  f.move(210, 150);
  // Deleting the form writes its position. form is cleared afterwards so TearDown does not delete
  // it a second time.
  delete form;
  form = nullptr;
  EXPECT_EQ(RegInt(RegValueId::CAMLeft), 210);
  EXPECT_EQ(RegInt(RegValueId::CAMTop), 150);
}

TEST_F(ContourCamDialog, ThePagesAsTheUserSeesThem) {
  Set(P::KMSUCHEN, 1);
  Set(P::KMRADIEN, 1);
  Set(P::KMRADIUS1, 1500);
  TKonturform& f = Open();
  Screenshot("konturform_aufgaben.png");
  f.PageControl1->setCurrentWidget(f.TSEinstellungen);
  Screenshot("konturform_einstellungen.png");
}

// The running program: the main window's button opens the dialog, Start shows the result
// rows, and Ende takes the result into the recent files.
TEST_F(ContourCamDialog, TheMainWindowsButtonOpensTheDialogAndEndeKeepsTheFile) {
  // The clock is fixed, the system timer disabled and the key timer stopped, which keeps the
  // window's periodic work from running while the dialog is open.
  qvclock::UseManualClock(1000);
  auto window = std::make_unique<TQuorvex>();
  window->SystemTimer->SetEnabled(false);
  window->KeyTimerW->stop();
  Set(P::KMSUCHEN, 1);
  Square(1, 0, 0, 1000);
  int shown = 0;
  ModalAnswers answers([&](QDialog* d) {
    auto* dialog = qobject_cast<TKonturform*>(d);
    if (!dialog) return 0;
    ++shown;
    EXPECT_EQ(Konturform, dialog);
    dialog->ImageStart->Click();
    EXPECT_TRUE(dialog->KMWert[1]->isVisibleTo(dialog));
    // This stands for the main window loading the result before Ende is pressed.
    JobFileName = NewFileValue();
    dialog->ImageEndeEnabled->Click();
    return dialog->result();
  });
  window->CAMbtn->setEnabled(true);
  window->CAMbtn->click();
  EXPECT_EQ(shown, 1);
  // Once the dialog closes, the global no longer points to it.
  EXPECT_EQ(Konturform, nullptr);
  EXPECT_EQ(RecentFiles[0], dir_ + "part.OPT");
}

}  // namespace
