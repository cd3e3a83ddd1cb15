// Offscreen pictures of the own file dialogs and the recent-files dialog, classic and inside
// the touch window, for a person to look at.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPainter>

#include "app/RecentFiles.h"
#include "components/VarEdit.h"
#include "tests/ui/aux/FileDialogTestSupport.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/aux/FileSaveDialog.h"
#include "ui/aux/RecentFilesDialog.h"

namespace {

// The fixture gives captions, the switch text and three recent files, so each picture shows
// filled-in content.
class FileDialogScreenshots : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    // The artifact folder is created first because QImage::save fails when the folder does not
    // exist.
    QDir().mkpath(QUORVEX_TEST_ARTIFACTS);
    SetText(5, 15, "Datei öffnen");
    SetText(5, 28, "Parameter sichern");
    SetText(5, 36, "Alle Jobdateien");
    SetText(5, 38, "HPGL");
    SetText(4, 479, "Windows-Dialog verwenden");
    // The dialogs read these purpose kinds when they are built, so they must be set before any
    // dialog is constructed.
    classic->OpenDialogKind = 1;
    classic->SaveDialogKind = 4;
    classic->ProposedSaveName = "SavedParameter";
    // The list's scroll extent is the longest name's width times this factor.
    classic->ListTextWidthFactor = 2.0;
    const char* recent[] = {"/home/cnc/jobs/front-panel.plt", "/home/cnc/jobs/old/front-panel.plt",
                            "/home/cnc/drill/board-42.drl"};
    // Three entries are filled and the count says three; the recent dialog is expected to list
    // exactly that many.
    for (int i = 0; i < 3; ++i) RecentFiles[i] = recent[i];
    RecentFileCount = 3;
  }
  // The event loop runs between show and grab so the layout and the first paint are done. A null
  // grab stops the test instead of saving an empty file.
  static void Save(QWidget* w, const char* file) {
    w->show();
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString(QUORVEX_TEST_ARTIFACTS) + "/" + file)) << file;
  }
  // The touch window with the dialog drawn where it sits.
  void SaveInTouch(QWidget* dialog, const char* file) {
    // The design size keeps the touch pictures the same size from run to run.
    touch->resize(TFNewQuorvex::kDesignWidth, TFNewQuorvex::kDesignHeight);
    dialog->show();
    QApplication::processEvents();
    QImage shot = touch->grab().toImage();
    QPainter p(&shot);
    // The dialog is its own top-level window, so the touch window's grab does not include it. It
    // is painted at its global position minus the touch window's global origin. A dialog at
    // (400,130) over a window at (100,100) is drawn at (300,30).
    p.drawPixmap(dialog->pos() - touch->mapToGlobal(QPoint(0, 0)), dialog->grab());
    p.end();
    EXPECT_TRUE(shot.save(QString(QUORVEX_TEST_ARTIFACTS) + "/" + file)) << file;
  }
};

TEST_F(FileDialogScreenshots, Classic) {
  TFOpen open(classic.get());
  open.FileListBox1->setCurrentRow(1);
  Save(&open, "file-open-classic.png");
  EXPECT_EQ(open.FileListBox1->count(), 7);
  TFSave save(classic.get());
  Save(&save, "file-save-classic.png");
  TFormZuletztGeoeffnet recent(classic.get());
  Save(&recent, "recent-files-classic.png");
  EXPECT_EQ(recent.ListBox1->count(), 3);
}

TEST_F(FileDialogScreenshots, InTheTouchWindow) {
  ShowTouch();
  // These are set after ShowTouch and before any dialog is built, so the dialogs take the touch
  // layout.
  TouchUiActive = true;
  FormScalingOn = 1;
  touch->ProposedSaveName = "20261215-1633";
  {
    TFOpen open(touch.get());
    open.FileListBox1->setCurrentRow(0);
    SaveInTouch(&open, "file-open-touch.png");
  }
  {
    TFSave save(touch.get());
    SaveInTouch(&save, "file-save-touch.png");
  }
  TFormZuletztGeoeffnet recent(touch.get());
  SaveInTouch(&recent, "recent-files-touch.png");
}

}  // namespace
