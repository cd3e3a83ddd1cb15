#pragma once
#include <QString>

#include "ui/aux/OwnFileDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The program's own modal file-open dialog. The caller sets the main window's OpenDialogKind
// (1 job file, 2 parameter file, 3 machine profile, 4 measuring file, 5 external editor
// program), creates the dialog, shows it modally, frees it and reads OpenDialogResult and
// OpenDialogFile. It opens no file itself.
class TFOpen : public TOwnFileDialog {
  Q_OBJECT
 public:
  explicit TFOpen(QWidget* owner);
  ~TFOpen() override;

  QComboBox* cbFileMask = nullptr;
  QLabel* lMask = nullptr;
  QCheckBox* cbWinDialog = nullptr;
  int Kind = 1;

  void OkClick() override;
  void CancelClick() override;
  void FileListBox1DblClick();
  void cbFileMaskChange();
  void cbWinDialogClick();

  // The nine job mask entries: text id of section 5 and the mask.
  static constexpr int kJobMasks = 9;
  static const char* JobMask(int index);

 protected:
  void LayOutLists() override;

 private:
  void ApplyPurpose();
  void TakeResult(bool doubleClick);
};
extern TFOpen* FOpen;
