#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QListWidget;

// The program's own file-open dialog in its least form: the files of one folder for the
// requested kind, and for jobs the file-type list. It reports to the main window.
class TFOpen : public QDialog {
  Q_OBJECT
 public:
  // The folder and the title come from the caller.
  TFOpen(QWidget* owner, const QString& folder, const QString& title);
  void FillList();
  // OK or a double click: the selected file (if any) is reported.
  void OkClick();

  QComboBox* FileTypes = nullptr;
  QListWidget* Files = nullptr;
  QString Folder;
};
extern TFOpen* FOpen;

// The own save dialog in its least form: a name field in a folder.
class TFSave : public QDialog {
  Q_OBJECT
 public:
  TFSave(QWidget* owner, const QString& folder, const QString& title);
  void OkClick();
  class QLineEdit* Name = nullptr;
  QString Folder;
};
extern TFSave* FSave;
