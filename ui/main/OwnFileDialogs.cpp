/*
 * Shows the program's own open and save dialogs modally. The window's fields carry the request in
 * and the result out, and the dialog is held in FOpen or FSave only while it is shown.
 */
#include "ui/main/OwnFileDialogs.h"

#include "app/ModalForms.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/aux/FileSaveDialog.h"
#include "ui/main/Quorvex.h"

QString AskOwnOpenFile(TQuorvex& w, int32_t kind) {
  w.OpenDialogKind = kind;
  // Cleared before the dialog is shown, so a dialog closed without a choice yields an empty path.
  w.OpenDialogResult = 0;
  w.OpenDialogToFile = 1;
  FOpen = new TFOpen(&w);
  ShowModalForm(FOpen);
  delete FOpen;
  FOpen = nullptr;
  return w.OpenDialogResult ? w.OpenDialogFile : QString();
}

QString AskOwnSaveFile(TQuorvex& w, int32_t kind, const QString& proposal) {
  w.ProposedSaveName = proposal;
  w.SaveDialogKind = kind;
  w.OpenDialogResult = 0;
  FSave = new TFSave(&w);
  ShowModalForm(FSave);
  delete FSave;
  FSave = nullptr;
  return w.OpenDialogResult ? w.SaveDialogFile : QString();
}
