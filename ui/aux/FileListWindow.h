#pragma once
#include <QWidget>
#include <cstdint>

class QListView;
class TNcListModel;

// The floating window that lists the loaded job's text and follows the line being run. Its
// list is virtual: rows are read from TQuorvex::NcLines when drawn.
class TFileList : public QWidget {
  Q_OBJECT
 public:
  explicit TFileList(QWidget* owner = nullptr);
  ~TFileList() override;

  QListView* LBNCFile = nullptr;
  TNcListModel* LBNCFileModel = nullptr;

  void LBNCFileData(int index, QString& text) const;
  int LBNCFileDataFind(const QString& text) const;
  // The row count of the job text, row 0 at the top and selected.
  void ShowFromTop();
  // Stores width, left, height and top in the settings.
  void StoreGeometry() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

extern TFileList* FileList;
// Rows of the window's list that fit, less one.
extern int32_t FileListVisibleRows;
// The window was opened.
extern uint8_t FileListOpen;

void ShowFileList();
void HideFileList();
// Follows job command n (0: back to the top) in the window and, with the left panel shown,
// in the main window's list; publishes the selected line's start and number.
void TrackFileListLine(int32_t n);
// The selected row of the window's list; -1 without the window.
int32_t GetFileListIndex();
