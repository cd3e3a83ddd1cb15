// The program's own file-save dialog and the recent-files dialog.
#include <QFileDialog>
#include <QLabel>
#include <cmath>
#include <memory>

#include "app/DocumentOpen.h"
#include "app/ProgramGlobals.h"
#include "app/RecentFiles.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "tests/ui/aux/FileDialogTestSupport.h"
#include "ui/aux/FileSaveDialog.h"
#include "ui/aux/RecentFilesDialog.h"

namespace {

// Fixture for the save dialog: both captions come from the text table, the profile folder is a
// `sub` directory of the temporary folder holding three files, and the document opener only
// records paths.
class FileSave : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    // The dialog reads its captions from the text table. (5, 28) is the caption for kinds 3 and 4,
    // and (5, 30) is the caption for kind 2, as the first test checks.
    SetText(5, 28, "Parameter sichern");
    SetText(5, 30, "Profil sichern");
    // The trailing slash matters because kind 2 lists this folder, and the expected folder is
    // compared without the slash.
    ProfileDir = folder.toStdString() + "/sub/";
    Touch("sub/old.QVMS");
    Touch("sub/old.qvmts");
    Touch("sub/short.QMS");  // the short form names the same kind
    classic->ProposedSaveName = "SavedParameter";
    // Help tests check which PDF would open by reading `opened`, so nothing is launched.
    SetDocumentOpener([this](const std::string& path) { opened.push_back(path); });
  }
  void TearDown() override {
    // The lambda captures `this`, so the opener is cleared before the fixture goes away and no
    // later call can write into a freed vector.
    SetDocumentOpener(nullptr);
    FileDialogTest::TearDown();
  }
  // The kind is set before construction because the constructor already applies the caption,
  // folder, mask and proposed name, which the tests check straight after.
  std::unique_ptr<TFSave> Save(int kind) {
    classic->SaveDialogKind = kind;
    return std::make_unique<TFSave>(classic.get());
  }
  std::vector<std::string> opened;
};

TEST_F(FileSave, EachKindHasItsCaptionFolderAndMask) {
  struct Case {
    int kind;
    const char* caption;
    QString folder;
    QStringList files;
  };
  // Kind 2 lists the profile folder with both spellings of its extension. Kind 3 lists the same
  // folder but only the `.qvmts` file. Kind 4 stays in the base folder with its `g.QVI`.
  const Case cases[] = {{2, "Profil sichern", folder + "/sub", {"old.QVMS", "short.QMS"}},
                        {3, "Parameter sichern", folder + "/sub", {"old.qvmts"}},
                        {4, "Parameter sichern", folder, {"g.QVI"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto d = Save(c.kind);
    EXPECT_EQ(d->windowTitle(), Str(c.caption));
    EXPECT_EQ(d->Folder(), c.folder);
    EXPECT_EQ(Rows(d->FileListBox1), c.files);
    // Every kind starts from the classic window's proposal.
    EXPECT_EQ(d->vSaveName->text(), "SavedParameter");
  }
  // The touch window's proposal in the touch interface.
  TouchUiActive = true;
  MakeTouch();
  // This proposal differs from the classic "SavedParameter", so the check shows which window
  // supplied the name.
  touch->ProposedSaveName = "20261215-1633";
  EXPECT_EQ(Save(2)->vSaveName->text(), "20261215-1633");
}

TEST_F(FileSave, AnEmptyNameKeepsTheDialogOpenAndATypedNameComesBackAsTyped) {
  classic->SaveDialogFile = "/before/x.QVI";
  // Starting at 0 makes a switch to 1 visible.
  classic->OpenDialogResult = 0;
  auto d = Save(4);
  d->show();
  // With an empty name, OK leaves the dialog open and touches neither the result nor the stored
  // file, which keeps its earlier value.
  d->vSaveName->SetInitialWert(QString());
  d->OkClick();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(classic->OpenDialogResult, 0);
  EXPECT_EQ(classic->SaveDialogFile, "/before/x.QVI");

  // The typed name is joined to the folder as it stands: no extension is added, and the space and
  // umlaut are kept.
  d->vSaveName->SetInitialWert(QStringLiteral("Fräse links"));
  d->ImageOK->Click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(classic->OpenDialogResult, 1);
  EXPECT_EQ(classic->SaveDialogFile, folder + "/Fräse links");

  // A fresh dialog is cancelled through its cancel image. The result goes back to 0 and the dialog
  // is rejected.
  auto cancelled = Save(4);
  cancelled->ImageCancelEnabled->Click();
  EXPECT_EQ(classic->OpenDialogResult, 0);
  EXPECT_EQ(cancelled->result(), QDialog::Rejected);
}

TEST_F(FileSave, AClickOrDoubleClickOnAFileOnlyCopiesItsName) {
  classic->OpenDialogResult = 0;
  auto d = Save(4);
  d->show();
  // Row 0 is `g.QVI`, the only file of kind 4.
  d->FileListBox1->setCurrentRow(0);
  d->FileListBox1Click();
  EXPECT_EQ(d->vSaveName->text(), "g.QVI");
  // A different name is typed first so the double click is seen to overwrite it. The double click
  // still does not accept the dialog.
  d->vSaveName->SetInitialWert(QStringLiteral("other"));
  d->FileListBox1DblClick();
  EXPECT_EQ(d->vSaveName->text(), "g.QVI");
  EXPECT_TRUE(d->PageFileList);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(classic->OpenDialogResult, 0);
  EXPECT_TRUE(classic->SaveDialogFile.isEmpty());
}

// Kind 2 opens 50033.pdf and kinds 3 and 4 open 30025.pdf. If kind 2's file is missing, the PDF in
// the program folder is used. If that is missing too, nothing opens and question 17 is asked.
TEST_F(FileSave, HelpFileByKindWithItsFallbacks) {
  PdfDir = qvtest::MakeTempDir("help");
  ExeDir = qvtest::MakeTempDir("program");
  qvtest::WriteFile(PdfDir + "50033.pdf", "%PDF");
  qvtest::WriteFile(PdfDir + "30025.pdf", "%PDF");
  for (int kind : {2, 3, 4}) {
    opened.clear();
    // The key is set again before each press, so a value the handler leaves in the variable cannot
    // carry over to the next call.
    uint16_t key = 112;
    Save(kind)->FormKeyDown(key);
    EXPECT_EQ(opened, std::vector<std::string>{PdfDir + (kind == 2 ? "50033.pdf" : "30025.pdf")}) << kind;
  }
  // Only kind 2's file is removed. 30025.pdf stays, which shows that kind 2 never falls back to
  // it.
  std::remove((PdfDir + "50033.pdf").c_str());
  qvtest::WriteFile(ExeDir + "Quorvex.pdf", "%PDF");
  opened.clear();
  uint16_t key = 112;
  Save(2)->FormKeyDown(key);
  EXPECT_EQ(opened, std::vector<std::string>{ExeDir + "Quorvex.pdf"});

  std::remove((ExeDir + "Quorvex.pdf").c_str());
  // `answers` records each question asked while it exists.
  QuestionAnswers answers;
  opened.clear();
  key = 112;
  Save(2)->FormKeyDown(key);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(answers.asked, std::vector<int32_t>{17});
}

// In the classic interface the stored width and folder width are applied and the new size is
// stored back. The touch interface neither reads nor writes them.
TEST_F(FileSave, GeometryOnlyInTheClassicInterfaceAndTheNameFieldFollowsTheWidth) {
  SetRegInt(RegValueId::SaveWidth, 720);
  SetRegInt(RegValueId::SaveDirectoyWidth, 180);
  {
    auto d = Save(4);
    EXPECT_EQ(d->width(), 720);
    EXPECT_EQ(d->DirWidth, 180);
    d->show();
    QApplication::processEvents();
    d->resize(760, 440);
    QApplication::processEvents();
    // The name field's right edge follows the window and stays 20 pixels inside it. For example, x
    // plus width plus 20 equals the new width of 760.
    EXPECT_EQ(d->vSaveName->x() + d->vSaveName->width() + 20, 760);
  }
  EXPECT_EQ(RegInt(RegValueId::SaveWidth), 760);
  EXPECT_EQ(RegInt(RegValueId::SaveHeight), 440);
  EXPECT_EQ(RegInt(RegValueId::SaveDirectoyWidth), 180);

  TouchUiActive = true;
  {
    auto d = Save(4);
    // The touch interface uses its own width of 796 and ignores the stored 760.
    EXPECT_EQ(d->width(), 796);
    d->resize(600, 400);
  }
  // The touch dialog's resize to 600 × 400 is not stored, so the classic values remain.
  EXPECT_EQ(RegInt(RegValueId::SaveWidth), 760);
  EXPECT_EQ(RegInt(RegValueId::SaveHeight), 440);
}

TEST_F(FileSave, TheFirstShrinkAfterAScaledCreationSetsTheMinimumAndTen) {
  ScaledLayoutOn();
  auto d = Save(4);
  d->show();
  QApplication::processEvents();
  // The minimum height is the down image's bottom edge plus half its height, plus the heights of
  // the menu panel and `Panel2`.
  const int minimum = d->ImageDown->y() + d->ImageDown->height() + d->ImageDown->height() / 2 +
                      d->pLaserMenue->height() + d->Panel2->height();
  // Asking for 90 pixels is below any minimum. The first shrink after a scaled creation clamps the
  // height to the minimum plus 10.
  d->resize(d->width(), 90);
  QApplication::processEvents();
  EXPECT_EQ(d->height(), minimum + 10);
}

TEST_F(FileSave, InTheTouchWindowTheGraphicIsHiddenAndRestored) {
  MakeTouch();
  TouchUiActive = true;
  // Scaling is on so the dialog takes its size from the touch window's menu area.
  FormScalingOn = 1;
  touch->pGrafiShow->show();
  touch->ProposedSaveName = "SavedParameter";
  auto d = Save(4);
  EXPECT_EQ(d->height(), touch->MenuArea.height());
  // The graphic stays hidden while the dialog is open, and OK shows it again.
  EXPECT_TRUE(touch->pGrafiShow->isHidden());
  d->OkClick();
  EXPECT_FALSE(touch->pGrafiShow->isHidden());
}

// ---- The recent-files dialog.

class RecentFilesDialog : public FileDialogTest {
 protected:
  // Two of the three recent paths share the name `part.plt`, and the third has a long folder name.
  void SetUp() override {
    FileDialogTest::SetUp();
    MakeTouch();
    const char* paths[] = {"/jobs/left/part.plt", "/jobs/right/part.plt", "/jobs/a-very-long-folder-name/x.nc"};
    for (int i = 0; i < 3; ++i) RecentFiles[i] = paths[i];
    RecentFileCount = 3;
  }
  // The dialog is built from the touch window, which also receives the choice.
  std::unique_ptr<TFormZuletztGeoeffnet> Make() { return std::make_unique<TFormZuletztGeoeffnet>(touch.get()); }
};

TEST_F(RecentFilesDialog, NamesInTheListFullPathInTheLabel) {
  auto d = Make();
  EXPECT_EQ(d->windowTitle(), Str("Zueltz geöffnete Datei(en)"));
  // Equal names from two folders stay two lines; the label tells them apart.
  EXPECT_EQ(Rows(d->ListBox1), (QStringList{"part.plt", "part.plt", "x.nc"}));
  // The first row is current from the start, so the label already shows its full path.
  EXPECT_EQ(d->lDateiNameKomplett->text(), "/jobs/left/part.plt");
  d->ListBox1->setCurrentRow(1);
  EXPECT_EQ(d->lDateiNameKomplett->text(), "/jobs/right/part.plt");
  d->ListBox1->setCurrentRow(2);
  EXPECT_EQ(d->lDateiNameKomplett->text(), "/jobs/a-very-long-folder-name/x.nc");
}

TEST_F(RecentFilesDialog, OkReportsTheEntryShownCancelReportsMinusOne) {
  // The stale value 2 shows that OK on a fresh dialog reports the row shown, which is row 0, and
  // not an earlier choice.
  touch->RecentFileChoice = 2;
  auto d = Make();
  d->ImageOKEnabled->Click();
  EXPECT_EQ(touch->RecentFileChoice, 0);
  EXPECT_EQ(d->result(), QDialog::Accepted);

  auto chosen = Make();
  chosen->ListBox1->setCurrentRow(2);
  // A double click accepts the row under it, here row 2.
  chosen->ListBox1DblClick();
  EXPECT_EQ(touch->RecentFileChoice, 2);

  auto cancelled = Make();
  cancelled->ImageCancel->Click();
  EXPECT_EQ(touch->RecentFileChoice, -1);
  EXPECT_EQ(cancelled->result(), QDialog::Rejected);
}

TEST_F(RecentFilesDialog, TheExtentFollowsTheFullPath) {
  RecentFiles[2] = "/jobs/" + std::string(120, 'f') + "/x.nc";
  auto d = Make();
  const QFontMetrics m(d->ListBox1->font());
  // The scroll extent is the path's advance times a factor of pixel size / 8, truncated. For
  // example, a 16-pixel font gives a factor of 2.0, so a 300-pixel path yields 600.
  const double factor = d->ListBox1->font().pixelSize() * 0.125;
  const int expected = static_cast<int>(std::trunc(m.horizontalAdvance(QString::fromStdString(RecentFiles[2])) * factor));
  // Without this the long path would not exceed the designed 400, and the comparison would prove
  // nothing.
  EXPECT_GT(expected, 400);
  EXPECT_EQ(d->ListBox1->property("ScrollWidth").toInt(), expected);
  // Short paths keep the designed extent.
  RecentFiles[0] = "/a.nc";
  // Only "/a.nc" is counted, so the measured width stays below the designed minimum of 400.
  RecentFileCount = 1;
  EXPECT_EQ(Make()->ListBox1->property("ScrollWidth").toInt(), 400);
}

TEST_F(RecentFilesDialog, PlacedInTheTouchMenuAreaAndNarrowedToANarrowMenuWindow) {
  TouchUiActive = true;
  FormScalingOn = 1;
  const QRect area = touch->MenuArea;
  const QPoint origin = touch->mapToGlobal(QPoint(0, 0));
  // Width follows the menu area's height in the ratio 637:327. For example, a height of 327 gives
  // 637.
  const int wide = area.height() * 637 / 327;
  {
    auto d = Make();
    EXPECT_EQ(d->size(), QSize(wide, area.height()));
    // The dialog is centred on the menu window's half width, offset by the area's left edge, and
    // sits at the area's top.
    EXPECT_EQ(d->pos(), origin + QPoint(touch->pMenueWindow->width() / 2 - wide / 2 + area.left(), area.top()));
  }
  touch->pMenueWindow->resize(wide - 100, touch->pMenueWindow->height());
  auto d = Make();
  EXPECT_EQ(d->size(), QSize(wide - 100, area.height()));
  // When the menu window is narrower than the computed width, the dialog takes the menu window's
  // width. Its x is then half that width minus half the area's width, plus the area's left edge.
  EXPECT_EQ(d->pos(), origin + QPoint((wide - 100) / 2 - area.width() / 2 + area.left(), area.top()));
}

}  // namespace
