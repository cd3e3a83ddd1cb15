#pragma once
#include "ui/aux/OwnFileDialog.h"

class TVarEdit;

// The program's own modal file-save dialog. The caller sets the main window's SaveDialogKind
// (2 machine profile, 3 profile template, 4 parameter file) and the proposed name, shows it
// and reads OpenDialogResult and SaveDialogFile. It writes no file itself.
class TFSave : public TOwnFileDialog {
  Q_OBJECT
 public:
  explicit TFSave(QWidget* owner);
  ~TFSave() override;

  TVarEdit* vSaveName = nullptr;
  int Kind = 4;
  static constexpr int kFormTag = 30025;

  void OkClick() override;
  void CancelClick() override;
  void FileListBox1Click();
  void FileListBox1DblClick();
  // The help file the F1 key looks for first.
  std::string HelpFileName() const;

 protected:
  void AfterResize() override;
  void HelpKey() override;

 private:
  void CopyFileName();
};
extern TFSave* FSave;
