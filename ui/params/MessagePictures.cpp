#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "platform/TextCodec.h"
#include "settings/ParamTextStores.h"
#include "ui/params/PagesDlg.h"

// The pictures of the input-triggered messages, chosen with the messages page's ".." buttons.

void TPagesDlg::Button26Click(QObject* sender) {
  int k = 0;
  while (k < 10 && MessagePictureButton[k] != sender) ++k;
  if (k == 10) return;
  MPictureDialog->setDirectory(QFileInfo(QString::fromStdString(ExePath)).absolutePath());
  MPictureDialog->setWindowTitle(QString::fromStdString(GetText(5, 21)));
  MPictureDialog->setFileMode(QFileDialog::ExistingFile);
  if (ShowModalForm(MPictureDialog) != QDialog::Accepted || MPictureDialog->selectedFiles().isEmpty()) return;
  const std::string name = MPictureDialog->selectedFiles().first().toStdString();
  // A name the 8-bit store cannot hold whole is not taken: cut short it would name another
  // file.
  if (Utf8ToCp1252(name).size() > kInputMessagePictureLength) return;
  InputMessageTable[k].picture = name;
  // Pictures Qt cannot read (emf, wmf) are stored all the same; the image then stays empty.
  Image[k]->setPixmap(QPixmap(QString::fromStdString(name)));
}
