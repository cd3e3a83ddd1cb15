#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

#include "settings/RegistryValues.h"
#include "ui/aux/FileMasks.h"

class QComboBox;
class QListWidget;
class QPushButton;
class TImage;
class TThreadedTimer;

// What the program's own open and save dialogs share: the drive box, the folder list that
// drives the file list, the ten-row paging pictures, OK and Cancel pictures with their
// highlighted twins, the scroll-check timer that sets the lists' horizontal extents, the
// splitter, the minimum-height rule and the placement inside the touch window.
class TOwnFileDialog : public QDialog {
  Q_OBJECT
 public:
  ~TOwnFileDialog() override;

  QListWidget* DirectoryListBox1 = nullptr;
  QWidget* Splitter1 = nullptr;
  QListWidget* FileListBox1 = nullptr;
  QWidget *Panel1 = nullptr, *Panel2 = nullptr, *pLaserMenue = nullptr;
  TImage *ImageUp = nullptr, *ImageUpEnabled = nullptr, *ImageDown = nullptr, *ImageDownEnabled = nullptr;
  TImage *ImageCancel = nullptr, *ImageCancelEnabled = nullptr, *ImageOK = nullptr, *ImageOKEnabled = nullptr;
  QPushButton *bOK = nullptr, *bCancel = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  TThreadedTimer* ScrollCheckTimer = nullptr;

  QString PathScratch;     // the folder and a '/', built while taking the result
  QString LastGoodDrive;   // the last drive changed to without error; empty at creation
  bool PageFileList = false;
  bool NetworkPath = false;
  uint8_t ScrollCheckTicks = 0;
  bool UseDefaultSize = true;
  int LastHeight = 0;
  bool DirWidthStored = false;
  int DirWidth = 0;
  bool FirstResize = false;
  int SplitterMinSize = 0;

  // The folder the directory list shows.
  const QString& Folder() const { return folder_; }
  // The folder of the directory list becomes the path; both lists follow.
  void SetFolder(const QString& path);
  // The name of the selected file, empty when none is selected.
  QString SelectedFile() const;
  // Row of the file list by name, -1 when it does not list the name.
  int FileRow(const QString& name) const;
  // The first row shown (the list's top row) and its setter.
  static int TopIndex(const QListWidget* list);
  static void SetTopIndex(QListWidget* list, int row);

  // Handlers.
  void Button1Click();  // down
  void Button2Click();  // up
  void DirectoryListBox1Click();
  void DirectoryListBox1DblClick();
  void FileListBox1Click();
  void DriveComboBox1Change();
  void Splitter1Moved();
  void CheckScrollTimer();
  void DirectoryListBox1Change();
  void FileListBox1Change();
  void FormResize();
  void FormKeyDown(uint16_t& key);
  virtual void OkClick() = 0;
  virtual void CancelClick() = 0;
  void reject() override;

  // The horizontal extent a list's entries need: each text's width × the list-font factor,
  // truncated; the largest.
  int ListExtent(const QListWidget* list) const;
  static int ScrollWidth(const QListWidget* list);
  static void SetScrollWidth(QListWidget* list, int extent);

  // The registry values of the geometry, classic interface only.
  struct GeometryIds {
    RegValueId width, left, height, top, dirWidth;
  };

 protected:
  TOwnFileDialog(QWidget* owner, const char* formName, int clientWidth, int clientHeight, int menuHeight,
                 int driveWidth, int driveFontPixels);

  // Goes to a start folder: a path naming a file lists its folder with that file selected.
  // A folder that does not exist leaves the current folder.
  void GoToStartFolder(const QString& path);
  void SetFileMask(const FileMask& mask, bool executablesOnly);
  void ReadGeometry(const GeometryIds& ids);
  void WriteGeometry(const GeometryIds& ids) const;
  // The touch window's menu area: borderless, scaled to its height, centred on the menu
  // window; beside an open parameters dialog when besideParameters is set and it is shown.
  // The graphic is hidden.
  void PlaceInMenuArea(bool besideParameters);
  // The classic interface: scaled by the screen-size class; arms the minimum-height rule.
  void ScaleByScreenClass();
  // Restores the touch window's graphic after the dialog's choice.
  static void RestoreGraphic();
  void Close(bool accepted);
  // The directory list's width at showing, the splitter's place and minimum.
  virtual void LayOutLists();
  virtual void AfterResize() {}
  virtual void HelpKey() {}

  void AlignControls();
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Rows of the file list's extent recomputed from 0 on every change; the save dialog's folder
  // list only grows.
  bool dirExtentGrowsOnly_ = false;
  int firstShrinkExtra_ = 0;

 private:
  void FillDirectoryList();
  void FillFileList();
  void MovePage(bool down);
  void SelectDriveOf(const QString& path);
  void SelectDriveRoot(const QString& root);
  QString folder_;
  FileMask mask_;
  bool executablesOnly_ = false;
  bool shown_ = false;
};
