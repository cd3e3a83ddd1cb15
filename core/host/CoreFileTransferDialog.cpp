/*
 * Shows the modal box that stays open while the heartbeat runs a core file transfer. The box is
 * rebuilt each time and shows only its OK image and two labels, and Label1's text depends on
 * whether the state is ZsCoreUpload. Meldung is nulled afterwards, so the transfer's closing step
 * finds no box.
 */
#include <QLabel>
#include <QString>

#include "app/BoxImage.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramStateStack.h"
#include "core/host/CoreFileTransfer.h"

void RunCoreFileTransferDialog() {
  delete Meldung;
  Meldung = new TFahrMeldung(nullptr);
  Meldung->Label2->show();
  for (QWidget* w : {static_cast<QWidget*>(Meldung->ImageAbbruch), static_cast<QWidget*>(Meldung->ImageStop),
                     static_cast<QWidget*>(Meldung->spannzangebtn), static_cast<QWidget*>(Meldung->ManuellBtn)})
    w->hide();
  Meldung->ImageOK->show();
  Meldung->Label1->setText(QString::fromStdString(GetText(5, CurrentZustand == ZsCoreUpload ? 30 : 29)));
  Meldung->Label2->setText(QString::fromStdString(GetText(5, 31)));
  ShowModalForm(Meldung);
  delete Meldung;
  Meldung = nullptr;
}
