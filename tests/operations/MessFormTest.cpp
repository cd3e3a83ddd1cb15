// The digitizing dialog offscreen: units, the zero-step rule, the end, captions, the phases'
// pictures and the measuring-file folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include "app/FileNames.h"
#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/ReceiveState.h"
#include "operations/Digitize.h"
#include "operations/DigitizeGrid.h"
#include "operations/MessForm.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/support/TestEnv.h"

namespace {

// A stored value of either slot.
int32_t Stored(RegValueId id) {
  // Both output slots point at v, so whichever slot RegReadValue fills is the value returned. If
  // it fills neither, -12345 comes back.
  int32_t v = -12345;
  RegReadValue(id, &v, &v, nullptr, 0);
  return v;
}

// The fixture resets to the idle state with metric units and installs a new dialog as the global
// MessForm. TearDown deletes the dialog through that global, so a test that replaces the dialog
// must update both form and MessForm.
class DigitizeDialog : public testing::Test {
 protected:
  void SetUp() override {
    ParamTable[P::EINH].value = 0;
    qvtest::BackToIdle();
    form = new TMessForm();
    MessForm = form;
  }
  void TearDown() override {
    delete MessForm;
    MessForm = nullptr;
    ParamTable[P::EINH].value = 0;
  }
  // The dialog with the shipped texts, as the operator sees it.
  void Screenshot(const char* name) {
    // The shipped texts are loaded before the dialog is shown, so the screenshot carries the real
    // captions. The artifact folder is created first, because grab().save() needs an existing
    // folder.
    LoadShippedTexts();
    form->FormShow();
    QDir().mkpath(OPERATIONS_ARTIFACT_DIR);
    form->grab().save(QString(OPERATIONS_ARTIFACT_DIR) + name);
  }
  // Key sends only a key press, straight to the widget, without focus and without a release.
  static void Key(QWidget* to, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
  }
  TMessForm* form = nullptr;
};

// With unit 2 the labels take texts 84 and 85, and values are shown in inches: 25400 µm reads 1.0.
// Saving converts back, so 2.0 becomes 50800 and -0.5 becomes -12700. Saving from substate 10 also
// moves the substate to 200.
TEST_F(DigitizeDialog, InchesAreShownAndMicrometresStored) {
  SetText(4, 84, "inch");
  SetText(4, 85, "inch/min");
  ParamTable[P::EINH].value = 2;
  form->FormShow();
  EXPECT_EQ(form->Label15->text(), "inch");
  EXPECT_EQ(form->Label23->text(), "inch/min");
  form->ShowMicrons(form->minx, 25400);
  EXPECT_DOUBLE_EQ(form->minx->GetErgebnis().toDouble(), 1.0);
  form->minx->SetInitialWert(2.0);
  form->maxx->SetInitialWert(-0.5);
  DigitizeSubstate = 10;
  SaveDigitizeSettings();
  EXPECT_EQ(Stored(RegValueId::MessXMin), 50800);
  EXPECT_EQ(Stored(RegValueId::MessXMax), -12700);
  EXPECT_EQ(DigitizeSubstate, 200) << "the idle machine is asked to end";
}

// Leaving a step field at 0 raises it to 0.1, whether by a real focus-out or by calling minxExit
// with that field. minX left at 0 stays 0, and a nonzero step such as 2.5 is left untouched.
TEST_F(DigitizeDialog, LeavingAStepOfZeroMakesItATenthButNoOtherField) {
  for (TVarEdit* f : {form->diffx, form->diffy, form->minx}) f->SetInitialWert(0.0);
  form->diffx->SetInitialWert(0.0);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(form->diffx, &out);
  form->minxExit(form->diffy);
  form->minxExit(form->minx);
  EXPECT_DOUBLE_EQ(form->diffx->GetErgebnis().toDouble(), 0.1);
  EXPECT_DOUBLE_EQ(form->diffy->GetErgebnis().toDouble(), 0.1);
  EXPECT_DOUBLE_EQ(form->minx->GetErgebnis().toDouble(), 0.0);
  form->diffx->SetInitialWert(2.5);
  form->minxExit(form->diffx);
  EXPECT_DOUBLE_EQ(form->diffx->GetErgebnis().toDouble(), 2.5);
}

// In substates 2, 45, 72 and 88, Esc, the end picture and reject all change nothing, and the
// dialog gets no result. Only from substate 10 does Esc end it: the substate becomes 200, the
// result is 1, and the shown Z height of 3000 overwrites the 1 written before.
TEST_F(DigitizeDialog, EscAndTheEndPictureActOnlyWhileIdle) {
  for (int32_t busy : {2, 45, 72, 88}) {
    DigitizeSubstate = busy;
    Key(form, Qt::Key_Escape);
    form->ImageEnde->Click();
    form->reject();
    EXPECT_EQ(DigitizeSubstate, busy);
    EXPECT_EQ(form->result(), 0);
  }
  RegWriteValue(RegValueId::MessZRel, 1, 1, nullptr);
  form->ShowMicrons(form->hochz, 3000);
  DigitizeSubstate = 10;
  Key(form, Qt::Key_Escape);
  EXPECT_EQ(DigitizeSubstate, 200);
  EXPECT_EQ(form->result(), 1);
  EXPECT_EQ(Stored(RegValueId::MessZRel), 3000);
}

// Checking the circle button swaps the two corner captions for texts 263 and 264. Checking the
// square brings back texts 74 and 75.
TEST_F(DigitizeDialog, TheCornerCaptionsFollowTheArea) {
  SetText(6, 74, "Linke untere Ecke");
  SetText(6, 75, "Rechte obere Ecke");
  SetText(6, 263, "Mittelpunkt");
  SetText(6, 264, "Punkt auf dem Kreis");
  form->rbKreis->setChecked(true);
  EXPECT_EQ(form->Label24->text(), "Mittelpunkt");
  EXPECT_EQ(form->Label1->text(), "Punkt auf dem Kreis");
  form->rbQuadrat->setChecked(true);
  EXPECT_EQ(form->Label24->text(), "Linke untere Ecke");
  EXPECT_EQ(form->Label1->text(), "Rechte obere Ecke");
}

// Which picture of each stack shows: 'n' normal, 'd' disabled; and the transform buttons.
struct Look {
  char stop, end, start, corners, load, saves;
  bool transforms;
};

// of gives 'n' only when the normal image is visible and the disabled one hidden, 'd' for the
// reverse, and '?' when both or neither are visible. same turns a disagreeing pair (the two
// corners, the two saves) into '?', so any mismatch fails the comparison.
Look LookOf(const TMessForm& f) {
  auto of = [](TImage* normal, TImage* disabled) { return !normal->isHidden() && disabled->isHidden() ? 'n' : !disabled->isHidden() && normal->isHidden() ? 'd' : '?'; };
  auto same = [](char a, char b) { return a == b ? a : '?'; };
  return {of(f.ImageManuellStop, f.ImageManuellStopDisabled),
          of(f.ImageEnde, f.ImageEndeDisabled),
          of(f.StartBtn, f.StartBtnDisabled),
          same(of(f.ManuellBtnLeftCorner, f.ManuellBtnLeftCornerDisabled),
               of(f.ManuellBtnRightCorner, f.ManuellBtnRightCornerDisabled)),
          of(f.FileOpenBtn, f.FileOpenBtnDisabled),
          same(of(f.ImageMessDateiSave, f.ImageMessDateiSaveDisabled), of(f.ImageDinIsoSave, f.ImageDinIsoSaveDisabled)),
          f.minvertbtn->isEnabled() && f.mdupunbtn->isEnabled()};
}

// Comparing the pictures as strings prints all six at once on failure, tagged with the phase.
void ExpectLook(const TMessForm& f, Look want, const char* phase) {
  const Look got = LookOf(f);
  EXPECT_EQ(std::string({got.stop, got.end, got.start, got.corners, got.load, got.saves}),
            std::string({want.stop, want.end, want.start, want.corners, want.load, want.saves}))
      << phase;
  EXPECT_EQ(got.transforms, want.transforms) << phase;
}

// The save pictures and the transform buttons are off only at Start. Running disables every
// picture except stop, and after a walk end and start stay disabled. Stop is enabled only while
// running and after a walk.
TEST_F(DigitizeDialog, EachPhaseShowsItsPictures) {
  form->ShowDisplay(MessDisplay::Start);
  ExpectLook(*form, {'d', 'n', 'n', 'n', 'n', 'd', false}, "start");
  Screenshot("digitize_dialog_start.png");
  form->ShowDisplay(MessDisplay::FileLoaded);
  ExpectLook(*form, {'d', 'n', 'n', 'n', 'n', 'n', true}, "file loaded");
  form->ShowDisplay(MessDisplay::Running);
  ExpectLook(*form, {'n', 'd', 'd', 'd', 'd', 'd', true}, "running");
  Screenshot("digitize_dialog_running.png");
  form->ShowDisplay(MessDisplay::WalkComplete);
  ExpectLook(*form, {'n', 'd', 'd', 'n', 'n', 'n', true}, "walk complete");
  form->ShowDisplay(MessDisplay::Idle);
  ExpectLook(*form, {'d', 'n', 'n', 'n', 'n', 'n', true}, "idle");
  Screenshot("digitize_dialog_idle.png");
}

// A 2×2 grid with DigitizeStatus 2 can be saved. The scripted answer records the folder each file
// dialog opens in, and accepts only a save dialog, choosing plate.MES. The full path is stored as
// LastMessDir, and a fresh dialog's open button starts in that folder.
TEST_F(DigitizeDialog, ASavedFileGivesTheFolderOfTheNextDialog) {
  const std::string dir = qvtest::MakeTempDir("saved");
  DigitizeGrid = DigitizeGridData{};
  DigitizeGrid.Allocate(2, 2);
  DigitizeGrid.maxX = DigitizeGrid.maxY = DigitizeGrid.stepX = DigitizeGrid.stepY = 1000;
  DigitizeStatus = 2;
  QString seenFolder;
  ModalAnswers answers([&](QDialog* d) {
    auto* files = qobject_cast<QFileDialog*>(d);
    if (!files) return 0;
    seenFolder = files->directory().absolutePath();
    if (files->acceptMode() != QFileDialog::AcceptSave) return 0;
    files->selectFile(QString::fromStdString(dir + "plate.MES"));
    return static_cast<int>(QDialog::Accepted);
  });
  form->ImageMessDateiSave->Click();
  EXPECT_TRUE(FileReadable(dir + "plate.MES"));
  std::string last;
  ASSERT_TRUE(RegReadValue(RegValueId::LastMessDir, nullptr, nullptr, &last));
  EXPECT_EQ(last, dir + "plate.MES");
  // The dialog is replaced through both pointers so TearDown deletes the new one.
  delete MessForm;
  form = new TMessForm();
  MessForm = form;
  seenFolder.clear();
  form->FileOpenBtn->Click();
  EXPECT_EQ(seenFolder + "/", QString::fromStdString(dir));
}

// While a dialog is pending, the timer waits as long as controller error 35 is set. Once the error
// is 0, it shows the dialog once and clears both MessForm and DialogPending. A later
// ShowDigitizeDialog call then shows nothing, so the count stays at 1.
TEST_F(DigitizeDialog, TheTimerShowsTheDialogOnceNoControllerErrorIsPending) {
  int shown = 0;
  ModalAnswers answers([&](QDialog* d) {
    shown += d == form;
    return 1;
  });
  DialogPending = 1;
  ControllerErrorNo = 35;
  form->Timer1Timer();
  EXPECT_EQ(shown, 0);
  ControllerErrorNo = 0;
  form->Timer1Timer();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(MessForm, nullptr);
  EXPECT_EQ(DialogPending, 0);
  // Processing the deferred deletions destroys the shown dialog, so form is cleared and nothing is
  // left pointing at it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  form = nullptr;
  ShowDigitizeDialog();
  EXPECT_EQ(shown, 1);
}

}  // namespace
