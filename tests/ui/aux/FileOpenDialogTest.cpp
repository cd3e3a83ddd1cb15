// The program's own file-open dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QScrollBar>
#include <memory>

#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "tests/ui/aux/FileDialogTestSupport.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/params/PagesDlg.h"

namespace {

// OpenDialogToFile 1 makes OK store the chosen path in OpenDialogFile; with 0 it goes to
// SaveDialogFile, as the OK test shows.
class FileOpen : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    SetText(5, 15, "Job laden");
    SetText(5, 16, "Parameter laden");
    SetText(5, 48, "Messdatei laden");
    SetText(5, 25, "Programm");
    classic->OpenDialogToFile = 1;
  }
  // The kind must be set before construction because the dialog picks its caption, folder and mask
  // when it is built. Dropping the pointer destroys the dialog, and destruction is when the mask
  // index is stored.
  std::unique_ptr<TFOpen> Open(int kind) {
    classic->OpenDialogKind = kind;
    return std::make_unique<TFOpen>(classic.get());
  }
  // The row is found by name, so a test does not depend on where a file sorts.
  static void Select(TFOpen& d, const QString& name) { d.FileListBox1->setCurrentRow(d.FileRow(name)); }
};

struct PurposeCase {
  int kind;
  const char* caption;
  // Both the selected file and the mask are compared as text, so "" means none.
  const char* selected;  // the file selected at opening, "" for none
  const char* shownMask;
  std::vector<const char*> files;
};

// Kinds 4 and 5 start in the folder of the measuring file or the editor, and they preselect that
// file with no mask shown. The mask box is visible only for kind 1.
TEST_F(FileOpen, EachPurposeHasItsCaptionStartFolderAndMask) {
  const std::string mes = Touch("sub/level.mes").toStdString();
  const QString editor = Touch("sub/editor");
  // Only the owner-execute bit is set on editor, and kind 5 lists only editor among the three
  // files in sub.
  QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const PurposeCase cases[] = {
      {1, "Job laden", "", TFOpen::JobMask(2), {"a.plt", "B.PLT", "e.DXF", "x.Eps"}},
      {2, "Parameter laden", "", "*.QVI;*.QVW", {"g.QVI", "h.qvw"}},
      {3, "Parameter laden", "", "*.QVMS;*.QVMTS;*.QMS;*.QMTS", {"p.QVMS", "t.qvmts"}},
      {4, "Messdatei laden", "level.mes", "", {"level.mes"}},
      {5, "Programm", "editor", "", {"editor"}},
  };
  // With remembered index 2, kind 1 shows JobMask(2) and that entry's four files.
  classic->LastMaskIndex = 2;
  AutoMesFileName = mes;
  ExternalEditorPath = editor.toStdString();
  for (const PurposeCase& c : cases) {
    SCOPED_TRACE(c.kind);
    auto d = Open(c.kind);
    EXPECT_EQ(d->windowTitle(), Str(c.caption));
    EXPECT_EQ(d->Folder(), c.kind >= 4 ? folder + "/sub" : folder);
    EXPECT_EQ(d->SelectedFile(), Str(c.selected));
    EXPECT_EQ(d->lMask->text(), Str(c.shownMask));
    QStringList files;
    for (const char* f : c.files) files << f;
    EXPECT_EQ(Rows(d->FileListBox1), files);
    EXPECT_EQ(d->cbFileMask->isHidden(), c.kind != 1);
  }
  // Without a measuring file or editor the parameter folder is the start.
  AutoMesFileName.clear();
  ExternalEditorPath.clear();
  EXPECT_EQ(Open(4)->Folder(), folder);
  EXPECT_EQ(Open(5)->Folder(), folder);
}

TEST_F(FileOpen, TheFolderListRunsFromTheDriveRootAndOpensARow) {
  auto d = Open(1);
  const QStringList rows = Rows(d->DirectoryListBox1);
  ASSERT_GE(rows.size(), 3);
  EXPECT_EQ(rows.first(), "/");
  EXPECT_EQ(rows.last(), "sub");
  EXPECT_EQ(d->DirectoryListBox1->currentItem()->text().trimmed(), QDir(folder).dirName());
  d->DirectoryListBox1->setCurrentRow(rows.size() - 1);
  d->DirectoryListBox1DblClick();
  EXPECT_EQ(d->Folder(), folder + "/sub");
  EXPECT_EQ(Rows(d->FileListBox1), QStringList{"inner.plt"});
}

// The lists follow the mask box order. The loop reads expected[i] up to kJobMasks, so expected
// needs that many lists; nine are given. Matching ignores case, since a.plt and B.PLT share one
// entry, and the last entry lists every file, including noext.
TEST_F(FileOpen, JobMasksListTheirFiles) {
  const std::vector<std::vector<const char*>> expected = {
      {"a.plt", "B.PLT", "c.Nc", "d.cnc", "e.DXF", "x.Eps", "y.gcode"},
      {"a.plt", "B.PLT"},
      {"a.plt", "B.PLT", "e.DXF", "x.Eps"},
      {"x.Eps"},
      {},
      {"e.DXF"},
      {},
      // The entry with a blank after its first ";".
      {"c.Nc", "d.cnc", "y.gcode", "z.las"},
      {"a.plt", "B.PLT", "c.Nc", "d.cnc", "e.DXF", "f.txt", "g.QVI", "h.qvw", "m.MES", "noext", "p.QVMS", "t.qvmts",
       "x.Eps", "y.gcode", "z.las"},
  };
  auto d = Open(1);
  ASSERT_EQ(d->cbFileMask->count(), TFOpen::kJobMasks);
  for (int i = 0; i < TFOpen::kJobMasks; ++i) {
    SCOPED_TRACE(i);
    d->cbFileMask->setCurrentIndex(i);
    // Setting the index alone is not relied on to refilter; the change handler is called directly.
    d->cbFileMaskChange();
    QStringList files;
    for (const char* f : expected[i]) files << f;
    EXPECT_EQ(Rows(d->FileListBox1), files);
    EXPECT_EQ(d->lMask->text(), Str(TFOpen::JobMask(i)));
  }
}

// Destruction writes FileExt. A job dialog writes its remembered index, 3 here, and every other
// kind writes -1, in both interfaces.
TEST_F(FileOpen, TheMaskIndexIsStoredAtDestructionInEveryInterfaceAndPurpose) {
  for (bool touchUi : {false, true}) {
    SCOPED_TRACE(touchUi);
    TouchUiActive = touchUi;
    classic->LastMaskIndex = 3;
    // Building and destroying at once tests only the destructor's write.
    Open(1).reset();
    EXPECT_EQ(RegInt(RegValueId::FileExt), 3);
    for (int kind = 2; kind <= 5; ++kind) {
      Open(kind).reset();
      EXPECT_EQ(RegInt(RegValueId::FileExt), -1) << kind;
    }
  }
  // The next job dialog then selects no entry and lists entry 0's files.
  classic->LastMaskIndex = -1;
  auto d = Open(1);
  // Index -1 leaves the box without a selection, yet the list uses entry 0's mask and shows its
  // seven files.
  EXPECT_EQ(d->cbFileMask->currentIndex(), -1);
  EXPECT_EQ(d->lMask->text(), Str(TFOpen::JobMask(0)));
  EXPECT_EQ(d->FileListBox1->count(), 7);
}

TEST_F(FileOpen, OkTakesTheSelectedFileAndStaysOpenWithoutOne) {
  classic->OpenDialogFile = "/earlier/job.plt";
  classic->OpenDialogResult = 0;
  auto d = Open(1);
  d->show();
  // OK with no file selected keeps the dialog open and leaves the result and the earlier path
  // unchanged.
  d->OkClick();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(classic->OpenDialogResult, 0);
  EXPECT_EQ(classic->OpenDialogFile, "/earlier/job.plt");

  Select(*d, "B.PLT");
  // The enabled OK picture does what OkClick does: it hides the dialog, accepts it, sets the
  // result to 1 and stores the full path.
  d->ImageOKEnabled->Click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(classic->OpenDialogResult, 1);
  EXPECT_EQ(classic->OpenDialogFile, folder + "/B.PLT");

  // Without the file byte the choice goes to the save result.
  classic->OpenDialogToFile = 0;
  auto again = Open(2);
  Select(*again, "g.QVI");
  again->OkClick();
  EXPECT_EQ(classic->SaveDialogFile, folder + "/g.QVI");
  // The open result keeps the path from the first dialog.
  EXPECT_EQ(classic->OpenDialogFile, folder + "/B.PLT");

  auto cancelled = Open(1);
  Select(*cancelled, "a.plt");
  // Cancel sets the result to 0 even with a file selected.
  cancelled->ImageCancel->Click();
  EXPECT_EQ(classic->OpenDialogResult, 0);
  EXPECT_EQ(cancelled->result(), QDialog::Rejected);

  // Esc closes as Cancel does.
  classic->OpenDialogResult = 1;
  auto escaped = Open(1);
  escaped->show();
  // 27 is the Esc character code.
  uint16_t key = 27;
  escaped->FormKeyDown(key);
  EXPECT_FALSE(escaped->isVisible());
  EXPECT_EQ(classic->OpenDialogResult, 0);
}

// The 60 added .plt files plus a.plt and B.PLT give 62 rows. A page moves the top row by ten and
// stops at 0: 10 goes to 0, 11 to 1, 5 to 0, and 20 down goes to 30.
TEST_F(FileOpen, PagingMovesTenRowsWithinTheList) {
  for (int i = 0; i < 60; ++i) Touch(QString("n%1.plt").arg(i, 2, 10, QChar('0')));
  classic->LastMaskIndex = 1;
  auto d = Open(1);
  d->show();
  QApplication::processEvents();
  QListWidget* files = d->FileListBox1;
  ASSERT_EQ(files->count(), 62);
  // The click makes the file list the target the paging pictures move.
  d->FileListBox1Click();
  struct Step {
    int from;
    bool down;
    int to;
  };
  for (const Step& s : {Step{10, false, 0}, Step{11, false, 1}, Step{5, false, 0}, Step{20, true, 30}}) {
    TOwnFileDialog::SetTopIndex(files, s.from);
    ASSERT_EQ(TOwnFileDialog::TopIndex(files), s.from);
    s.down ? d->ImageDown->Click() : d->ImageUpEnabled->Click();
    EXPECT_EQ(TOwnFileDialog::TopIndex(files), s.to) << s.from;
  }
  // Past the end the list stops at its last page.
  TOwnFileDialog::SetTopIndex(files, 58);
  // From top row 58, ten more would pass the end, so the list stops at the scroll bar's maximum.
  d->Button1Click();
  EXPECT_EQ(TOwnFileDialog::TopIndex(files), files->verticalScrollBar()->maximum());
  // A click into the folder list makes it the target again.
  d->DirectoryListBox1Click();
  TOwnFileDialog::SetTopIndex(files, 11);
  // With the folder list as target, paging leaves the file list's top row at 11.
  d->Button2Click();
  EXPECT_EQ(TOwnFileDialog::TopIndex(files), 11);
}

// After a scaled creation, the first shrink below the minimum is held at the minimum. The minimum
// is ImageDown's bottom plus half its height plus the heights of the two panels. Later shrinks
// below it go back to the previous height, and shrinks above it stand.
TEST_F(FileOpen, TheFirstShrinkAfterAScaledCreationSetsTheMinimumLaterOnesGoBack) {
  ScaledLayoutOn();
  auto d = Open(1);
  d->show();
  QApplication::processEvents();
  ASSERT_TRUE(d->FirstResize);
  const int minimum = d->ImageDown->y() + d->ImageDown->height() + d->ImageDown->height() / 2 +
                      d->pLaserMenue->height() + d->Panel2->height();
  d->resize(d->width(), 100);
  QApplication::processEvents();
  EXPECT_EQ(d->height(), minimum);
  d->resize(d->width(), 600);
  QApplication::processEvents();
  d->resize(d->width(), 120);
  QApplication::processEvents();
  EXPECT_EQ(d->height(), 600);
  // Above the minimum a shrink stands.
  d->resize(d->width(), minimum + 40);
  QApplication::processEvents();
  EXPECT_EQ(d->height(), minimum + 40);
}

// In the classic interface the size and the folder list width come from the registry, and
// destruction writes them back. In the touch interface the default size is used and only FileExt
// is written.
TEST_F(FileOpen, GeometryLivesInTheRegistryOnlyInTheClassicInterface) {
  SetRegInt(RegValueId::OpenWidth, 700);
  SetRegInt(RegValueId::OpenHeight, 420);
  SetRegInt(RegValueId::OpenDirectoyWidth, 222);
  {
    auto d = Open(1);
    EXPECT_EQ(d->size(), QSize(700, 420));
    EXPECT_FALSE(d->UseDefaultSize);
    EXPECT_TRUE(d->DirWidthStored);
    EXPECT_EQ(d->DirWidth, 222);
    d->show();
    QApplication::processEvents();
    EXPECT_EQ(d->DirectoryListBox1->width(), 222);
    d->resize(750, 430);
    QApplication::processEvents();
  }
  EXPECT_EQ(RegInt(RegValueId::OpenWidth), 750);
  EXPECT_EQ(RegInt(RegValueId::OpenHeight), 430);
  EXPECT_EQ(RegInt(RegValueId::OpenDirectoyWidth), 222);

  TouchUiActive = true;
  SetRegInt(RegValueId::OpenWidth, 650);
  {
    auto d = Open(2);
    // 796 x 474 is the default size; the stored width 650 is ignored here.
    EXPECT_EQ(d->size(), QSize(796, 474));
    EXPECT_TRUE(d->UseDefaultSize);
    d->resize(500, 400);
  }
  EXPECT_EQ(RegInt(RegValueId::OpenWidth), 650);
  EXPECT_EQ(RegInt(RegValueId::OpenHeight), 430);
  EXPECT_EQ(RegInt(RegValueId::FileExt), -1);
}

// The first click turns the parameter on and marks the parameters modified. Unchecking afterwards
// does not turn it off.
TEST_F(FileOpen, TheSystemDialogSwitchOnlySwitchesOn) {
  ParamTable[P::WINDIALOG].value = 0;
  ParamsModified = 0;
  auto d = Open(1);
  d->cbWinDialog->click();
  d->cbWinDialog->click();
  EXPECT_FALSE(d->cbWinDialog->isChecked());
  EXPECT_EQ(ParamTable[P::WINDIALOG].value, 1);
  EXPECT_EQ(ParamsModified, 1);
}

// The switch widens to its text by growing to the left and stays clear of the mask box.
TEST_F(FileOpen, ALongSwitchCaptionIsNotCutAtTheDialogsEdge) {
  SetText(4, 479, "Windows-Dialog verwenden");
  auto d = Open(1);
  const QRect box = d->cbWinDialog->geometry();
  EXPECT_GE(box.width(), d->cbWinDialog->sizeHint().width());
  // QRect::right is left + width - 1, so a box designed at x 564 with width 228 ends at 791.
  EXPECT_EQ(box.right(), 564 + 228 - 1);  // the right edge stays where it was designed
  EXPECT_LT(d->cbFileMask->geometry().right(), box.left());
}

// The timer does nothing visible for four ticks. On the fifth it sets the extent to the longest
// name's width times 2.0 and stops.
TEST_F(FileOpen, TheScrollCheckSetsTheExtentsOnTheFifthTick) {
  Touch("a-rather-long-file-name-for-the-extent.plt");
  classic->ListTextWidthFactor = 2.0;
  classic->LastMaskIndex = 1;
  auto d = Open(1);
  d->show();
  QApplication::processEvents();
  EXPECT_TRUE(d->ScrollCheckTimer->Enabled());
  // The extent is cleared first, so a value set during show cannot pass for the timer's work.
  TOwnFileDialog::SetScrollWidth(d->FileListBox1, 0);
  for (int i = 0; i < 4; ++i) d->CheckScrollTimer();
  EXPECT_EQ(TOwnFileDialog::ScrollWidth(d->FileListBox1), 0);
  d->CheckScrollTimer();
  EXPECT_FALSE(d->ScrollCheckTimer->Enabled());
  const QFontMetrics m(d->FileListBox1->font());
  EXPECT_EQ(TOwnFileDialog::ScrollWidth(d->FileListBox1),
            m.horizontalAdvance("a-rather-long-file-name-for-the-extent.plt") * 2);
  // The splitter never leaves the folder list narrower than its minimum.
  EXPECT_GE(d->DirectoryListBox1->width(), d->SplitterMinSize);
}

// A network volume that matches the start folder is shown in the drive box, and the folder list
// starts at it instead of "/". Choosing another drive changes neither the folder nor the box.
TEST_F(FileOpen, ANetworkStartFolderShowsItsMountAndIgnoresDriveChanges) {
  volumes.push_back({folder, true});
  auto d = Open(1);
  EXPECT_TRUE(d->NetworkPath);
  EXPECT_EQ(d->DriveComboBox1->currentData().toString(), folder);
  EXPECT_EQ(Rows(d->DirectoryListBox1).first(), folder);
  d->DriveComboBox1->setCurrentIndex(d->DriveComboBox1->findData("/"));
  d->DriveComboBox1Change();
  EXPECT_EQ(d->Folder(), folder);
  EXPECT_EQ(d->DriveComboBox1->currentData().toString(), folder);
}

TEST_F(FileOpen, ADriveThatCannotBeListedAsksAndChangesNothing) {
  const QString other = QString::fromStdString(qvtest::MakeTempDir("usbstick"));
  // cleanPath drops any trailing slash, so the path matches the drive box data.
  const QString stick = QDir::cleanPath(other);
  qvtest::WriteFile((stick + "/on-stick.plt").toStdString(), "x");
  volumes.push_back({stick, false});
  volumes.push_back({"/media/vanished-volume", false});
  // The answers object records the number of each question asked.
  QuestionAnswers answers;
  classic->LastMaskIndex = 1;
  auto d = Open(1);
  const QStringList files = Rows(d->FileListBox1);
  d->DriveComboBox1->setCurrentIndex(d->DriveComboBox1->findData("/media/vanished-volume"));
  d->DriveComboBox1Change();
  // A drive that cannot be listed asks question 21 once, keeps the folder and files, and returns
  // the box to the last good drive.
  EXPECT_EQ(answers.asked, std::vector<int32_t>{21});
  EXPECT_EQ(d->Folder(), folder);
  EXPECT_EQ(Rows(d->FileListBox1), files);
  EXPECT_EQ(d->DriveComboBox1->currentData().toString(), "/");

  // A good drive is taken and remembered; a later failure returns the box to it.
  d->DriveComboBox1->setCurrentIndex(d->DriveComboBox1->findData(stick));
  d->DriveComboBox1Change();
  EXPECT_EQ(d->Folder(), stick);
  EXPECT_EQ(Rows(d->FileListBox1), QStringList{"on-stick.plt"});
  d->SetFolder(folder);
  d->DriveComboBox1->setCurrentIndex(d->DriveComboBox1->findData("/media/vanished-volume"));
  d->DriveComboBox1Change();
  // The box goes back to the last drive that was taken, stick, even though SetFolder has since
  // moved the folder elsewhere.
  EXPECT_EQ(d->DriveComboBox1->currentData().toString(), stick);
  EXPECT_EQ(d->Folder(), folder);
}

// ---- Inside the touch window.

class FileOpenTouch : public FileOpen {
 protected:
  // The graphic panel is shown first, so hiding it while a dialog is open can be seen.
  void SetUp() override {
    FileOpen::SetUp();
    MakeTouch();
    TouchUiActive = true;
    FormScalingOn = 1;
    touch->pGrafiShow->show();
  }
  bool GraphicShown() const { return !touch->pGrafiShow->isHidden(); }
};

TEST_F(FileOpenTouch, TheDialogSitsInTheMenuAreaAndGivesBackTheGraphic) {
  const QRect area = touch->MenuArea;
  const QPoint origin = touch->mapToGlobal(QPoint(0, 0));
  // The width keeps the 796:474 shape at the menu area's height. A height of 400 gives 400 * 796 /
  // 474 = 671 after integer division.
  const int width = area.height() * 796 / 474;
  auto d = Open(1);
  EXPECT_EQ(d->geometry().size(), QSize(width, area.height()));
  EXPECT_EQ(d->pos(), origin + QPoint(touch->pMenueWindow->width() / 2 + area.left() - width / 2, area.top()));
  EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
  // Opening hides the graphic, and OK or Cancel shows it again.
  EXPECT_FALSE(GraphicShown());
  Select(*d, "a.plt");
  d->OkClick();
  EXPECT_TRUE(GraphicShown());

  auto cancelled = Open(1);
  EXPECT_FALSE(GraphicShown());
  cancelled->CancelClick();
  EXPECT_TRUE(GraphicShown());

  // A double click takes the file, names it in the touch window and leaves the graphic.
  auto twice = Open(1);
  Select(*twice, "c.Nc");
  twice->FileListBox1DblClick();
  // A double click takes the file, but the graphic stays hidden.
  EXPECT_FALSE(GraphicShown());
  EXPECT_EQ(touch->Text("lDateiName")->text(), "c.Nc");
  EXPECT_EQ(classic->OpenDialogFile, folder + "/c.Nc");
}

TEST_F(FileOpenTouch, OverTheParametersDialogItSitsAtItsEdgeAndHidesItsTwoPictures) {
  TPagesDlg pages;
  pages.move(150, 20);
  pages.show();
  pages.ImageCancel->show();
  pages.ImageParameterSave->show();
  {
    auto d = Open(4);
    // Over the parameters dialog, the open dialog takes that dialog's left edge instead of the
    // menu area.
    EXPECT_EQ(d->x(), pages.x());
    EXPECT_TRUE(pages.ImageCancel->isHidden());
    EXPECT_TRUE(pages.ImageParameterSave->isHidden());
    Select(*d, "m.MES");
    d->OkClick();
    // The graphic stays behind the parameters dialog.
    EXPECT_FALSE(GraphicShown());
  }
  EXPECT_FALSE(pages.ImageCancel->isHidden());
  EXPECT_FALSE(pages.ImageParameterSave->isHidden());
}

}  // namespace
