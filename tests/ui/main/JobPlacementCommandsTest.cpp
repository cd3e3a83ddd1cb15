// Rotating the job, the view cycle, the fits with their undo, the outside editor and the
// softstick's axis locks.
#include <QLabel>

#include "app/ModalForms.h"
#include "components/Image.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "preview/cam/Konturform.h"
#include "settings/ParamTextStores.h"
#include "tests/ui/main/PreviewWindowFixture.h"
#include "ui/aux/NcTextEditor.h"
#include "ui/main/OutsidePrograms.h"

namespace {
using qvtest::PreviewWindowTest;

// Each rotate click adds 90 to NCDREHEN, wrapping from 270 back to 0. It also requests a reload
// and resets PanX. When user levels are on at level 0, a click changes nothing.
TEST_F(PreviewWindowTest, FourRotationsComeBackToZeroAndEachReadsTheJobAgain) {
  std::vector<int32_t> seen;
  for (int k = 0; k < 4; ++k) {
    JobReloadRequest = 0;
    W().PanX = 7;
    W().drehbtnClick();
    seen.push_back(ParamTable[P::NCDREHEN].value);
    EXPECT_EQ(JobReloadRequest, 1);
    EXPECT_DOUBLE_EQ(W().PanX, 0);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{90, 180, 270, 0}));
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  W().drehbtnClick();  // the operator may not: nothing changes
  EXPECT_EQ(ParamTable[P::NCDREHEN].value, 0);
  UserLevelsOn = 0;
}

// Without an AD area the view cycle goes 2, 0 and skips mode 1. With AD set it goes 1, 2, 0.
// AreaCentreShift follows whether the mode is nonzero.
TEST_F(PreviewWindowTest, TheViewCycleSkipsTheAreaViewWithoutAnArea) {
  std::vector<int32_t> modes;
  for (int k = 0; k < 2; ++k) {
    W().ansichtbtnClick(W().ansichtbtn);
    modes.push_back(ViewMode);
    EXPECT_EQ(W().AreaCentreShift, ViewMode != 0);
    EXPECT_EQ(W().PreviewBusy, 0);
  }
  EXPECT_EQ(modes, (std::vector<int32_t>{2, 0}));
  ParamTable[P::AD].value = 1;
  modes.clear();
  for (int k = 0; k < 3; ++k) {
    W().ansichtbtnClick(W().ansichtbtnNormal);
    modes.push_back(ViewMode);
  }
  EXPECT_EQ(modes, (std::vector<int32_t>{1, 2, 0}));
}

// Centring puts the 100000-wide job in the 400000 area at UX (400000 - 100000) / 2 = 150000. The
// snapshot is taken by the first fit and kept through later fits, so undo restores UX 1111 and SX
// 1000 from before centring. Undo then clears the snapshot and disables the undo button.
TEST_F(PreviewWindowTest, FitsKeepTheFirstSnapshotAndUndoRestoresIt) {
  ParamTable[P::MA].value = 3;
  ParamTable[P::MX].value = 400000;
  ParamTable[P::MY].value = 200000;
  ParamTable[P::UX].value = 1111;
  ParamTable[P::UY].value = 2222;
  JobBoundingBox = {100000, 50000, 0, 0, 0, 0, kBoxMinSentinel};
  // Undo without a snapshot: only the view mode comes back (0, none was taken).
  ViewMode = 2;
  W().ansichtbtnClick(W().aundobtn);
  EXPECT_EQ(ViewMode, 0);
  EXPECT_EQ(ParamTable[P::UX].value, 1111);

  W().ansichtbtnClick(W().acenterbtn);
  EXPECT_EQ(ParamTable[P::UX].value, 150000);  // the job's centre on the area's centre
  W().ansichtbtnClick(W().a90btn);
  EXPECT_EQ(ParamTable[P::SX].value, 3600);
  EXPECT_EQ(W().UndoSnapshot.UX, 1111);
  EXPECT_EQ(W().UndoSnapshot.SX, 1000);
  W().ansichtbtnClick(W().aundobtnNormal);
  EXPECT_EQ(ParamTable[P::UX].value, 1111);
  EXPECT_EQ(ParamTable[P::UY].value, 2222);
  EXPECT_EQ(ParamTable[P::SX].value, 1000);
  EXPECT_EQ(W().UndoSnapshot.SX, 0);
  EXPECT_FALSE(W().aundobtn->isEnabled());

  // Without a workpiece area nothing is fitted and the snapshot goes again.
  ParamTable[P::MX].value = 0;
  W().ansichtbtnClick(W().a100btn);
  EXPECT_EQ(W().UndoSnapshot.SX, 0);
  EXPECT_EQ(ParamTable[P::SX].value, 1000);
}

// Records the last detached start, with a count that grows across calls.
struct Started {
  QString program;
  QStringList arguments;
  int count = 0;
};
// A function-local static lets the capture-free lambda below reach the record.
Started& LastStart() {
  static Started s;
  return s;
}

// A job name with blanks and shell characters is passed unchanged as a single argument, and an
// empty name passes no arguments. Without an editor path, the built-in TEditForm opens and no
// detached start happens, so the count stays at 2.
TEST_F(PreviewWindowTest, TheOutsideEditorGetsTheJobFileAsItsOneArgument) {
  StartDetachedProgram = [](const QString& program, const QStringList& arguments) {
    LastStart() = {program, arguments, LastStart().count + 1};
    return true;
  };
  ExternalEditorPath = "/opt/editor/edit.exe";
  JobFileName = "/jobs/a b; rm -rf x.plt";
  W().Editor1Click();
  EXPECT_EQ(LastStart().program, "/opt/editor/edit.exe");
  EXPECT_EQ(LastStart().arguments, QStringList{"/jobs/a b; rm -rf x.plt"});
  JobFileName.clear();
  W().Editor1Click();
  EXPECT_TRUE(LastStart().arguments.isEmpty());
  // Without one, the program's own editor opens instead.
  ExternalEditorPath.clear();
  int ownEditor = 0;
  ModalAnswers answers([&](QDialog* d) {
    if (qobject_cast<TEditForm*>(d)) ++ownEditor;
    return 0;
  });
  W().Editor1Click();
  EXPECT_EQ(LastStart().count, 2);
  EXPECT_EQ(ownEditor, 1);
}

// The button and the menu entry each open TKonturform once. With user levels on at level 0, the
// button opens nothing.
TEST_F(PreviewWindowTest, TheCamButtonAndMenuOpenTheCamDialogExceptForTheOperator) {
  int opened = 0;
  ModalAnswers answers([&](QDialog* d) {
    if (qobject_cast<TKonturform*>(d)) ++opened;
    return 0;
  });
  W().CAMbtnClick();
  W().N2DCAM1->setEnabled(true);
  W().N2DCAM1->trigger();
  EXPECT_EQ(opened, 2);
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  W().CAMbtnClick();
  UserLevelsOn = 0;
  EXPECT_EQ(opened, 2);
}

// Clicking the X label locks Y and lowercases the Y label. Clicking Y then locks X and frees Y,
// and clicking Y again frees X and restores the uppercase X.
TEST_F(PreviewWindowTest, SoftstickLabelsLockAtMostOneAxis) {
  W().Label30Click();  // "X": move along X only
  EXPECT_EQ(W().SoftstickLockY, 1);
  EXPECT_EQ(W().Label31->text(), "y");
  W().Label31Click();
  EXPECT_EQ(W().SoftstickLockX, 1);
  EXPECT_EQ(W().SoftstickLockY, 0);
  EXPECT_EQ(W().Label30->text(), "x");
  EXPECT_EQ(W().Label31->text(), "Y");
  W().Label31Click();
  EXPECT_EQ(W().SoftstickLockX, 0);
  EXPECT_EQ(W().Label30->text(), "X");
}

}  // namespace
