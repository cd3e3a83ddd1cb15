// The Help menu's About box and what's-new document.
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include "app/DocumentOpen.h"
#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/AboutBox.h"
#include "ui/main/Quorvex.h"

namespace {
// Only a plain file of the program folder is taken: a link or a folder planted under the
// name is not followed.
bool ProgramFolderFile(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  return !path.empty() && info.isFile() && !info.isSymLink() && info.isReadable();
}

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }
}  // namespace

void TQuorvex::UeberQuorvex1Click() {
  auto* box = new TAboutBox(this);
  const std::string picture = ExePath.empty() ? std::string() : MakeExeFileName(ExePath, "BMP");
  if (ProgramFolderFile(picture)) {
    const QPixmap own(QString::fromStdString(picture));
    if (!own.isNull()) box->Image1->SetPicture(own);
  }
  box->Label1->setText(Text(5, 12));
  box->Label10->setText(Text(0, 1));
  box->Label11->setText(Text(0, 2));
  ShowModalInstance(AboutBox, box);
}

void TQuorvex::WasIstNeuClick() {
  const std::string path = ExeDir + (ParamTable[P::TX].value == 0 ? "NeueVersion.pdf" : "NewVersion.pdf");
  if (!ExeDir.empty() && ProgramFolderFile(path)) OpenDocument(path);
}
