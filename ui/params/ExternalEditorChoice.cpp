// The program that the main window's editor command starts in place of the built-in editor.
#include <QFileDialog>
#include <QLineEdit>
#include <memory>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "platform/ProgramPaths.h"
#include "settings/ExternalEditor.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

// The own dialog: chosen file, or empty when it was cancelled.
std::string ChooseWithOwnDialog(TPagesDlg* owner) {
  Quorvex->OpenDialogKind = 5;
  Quorvex->OpenDialogToFile = 1;
  Quorvex->OpenDialogResult = 0;
  ShowModalInstance(FOpen, new TFOpen(owner));
  return Quorvex->OpenDialogResult ? Quorvex->OpenDialogFile.toStdString() : std::string();
}

std::string ChooseWithSystemDialog(QFileDialog* dialog, const std::string& current) {
  if (!current.empty()) dialog->setDirectory(QString::fromStdString(FolderOf(current)));
  dialog->setWindowTitle(QString::fromStdString(GetText(5, 25)));
  if (ShowModalForm(dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().first().toStdString();
}

}  // namespace

// The choice takes effect at once and reaches the parameter files with the next save; a
// cancelled choice or one that cannot be run means the built-in editor again. The path is
// only stored here: the editor command starts it with an argument list, never a shell line.
void TPagesDlg::Button49Click() {
  const std::string current = ExternalEditorPath;
  std::string chosen;
  if (ParamTable[P::WINDIALOG].value == 0) {
    if (!Quorvex) return;
    chosen = ChooseWithOwnDialog(this);
  } else {
    chosen = ChooseWithSystemDialog(ExtEditDialog, current);
  }
  ExternalEditorPath = ExternalEditorAcceptable(chosen) ? chosen : std::string();
  ExtEdit->setText(QString::fromStdString(ExternalEditorPath));
}
