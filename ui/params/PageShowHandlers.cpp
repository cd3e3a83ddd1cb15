// The sheets' own OnShow handlers: each records its page number, from which the dialog opens
// again on the same page; three prepare their page first.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "ui/params/PagesDlg.h"

namespace {

// A line of the input table as its string list has it: name=value.
QString TableLine(const QTableWidget* table, int row) {
  const QTableWidgetItem* name = table->item(row, 0);
  const QTableWidgetItem* value = table->item(row, 1);
  return (name ? name->text() : QString()) + QLatin1Char('=') + (value ? value->text() : QString());
}

}  // namespace

void TPagesDlg::TSFormatShow() {
  const bool fourth = CBM4Achse->isChecked();
  if (QWidget* label = Control("Label79")) label->setEnabled(fourth);
  cbx4progLink->setEnabled(fourth);
  ShownPageNumber = 1;
}
void TPagesDlg::TSKoordShow() { ShownPageNumber = 2; }
void TPagesDlg::TSWerkzeugAktivierungShow() { ShownPageNumber = 3; }
void TPagesDlg::TSWerkzeugGeschwindigkeitenShow() { ShownPageNumber = 4; }
void TPagesDlg::TSWerkzeugMasseShow() { ShownPageNumber = 5; }
void TPagesDlg::TSWerkzeugLaengenKorrekturShow() { ShownPageNumber = 6; }
void TPagesDlg::TSWerkzeugWechslerShow() { ShownPageNumber = 7; }
void TPagesDlg::TSSonstigeAnzeigeShow() { ShownPageNumber = 9; }
void TPagesDlg::TSSonstigeJobausfuehrungShow() { ShownPageNumber = 11; }
void TPagesDlg::TSTechnologieNutzenShow() { ShownPageNumber = 12; }
void TPagesDlg::TSTechnologieRundachseShow() { ShownPageNumber = 13; }
void TPagesDlg::TSTechnologieTangentialShow() { ShownPageNumber = 14; }
void TPagesDlg::TSTechnologieDosierenShow() { ShownPageNumber = 15; }

// The probe and arc-good lines name their inputs; a table not yet filled that far leaves the
// two captions as they are.
void TPagesDlg::TSTechnologiePlasmaShow() {
  if (VLEEingang && VLEEingang->rowCount() > 33) {
    lTasterText->setText(TableLine(VLEEingang, 23));
    lArcGoodText->setText(TableLine(VLEEingang, 33));
  }
  RBZHKKeineClick();
  ShownPageNumber = 16;
}

void TPagesDlg::TSMaschineSchnittstellenShow() {
  if (com->isEnabled()) com->setFocus();
  ShownPageNumber = 17;
}
void TPagesDlg::TSMaschineAchseXShow() { ShownPageNumber = 18; }
void TPagesDlg::TSMaschineAchseYShow() { ShownPageNumber = 19; }
void TPagesDlg::TSMaschineAchseZShow() { ShownPageNumber = 20; }
void TPagesDlg::TSMaschineAchse4Show() { ShownPageNumber = 21; }
void TPagesDlg::TSMaschineFunktionenShow() { ShownPageNumber = 22; }
void TPagesDlg::TSMaschineMasseDimensionShow() { ShownPageNumber = 23; }
void TPagesDlg::TSMaschineReferenzfahrtShow() { ShownPageNumber = 24; }
void TPagesDlg::TSMaschineManuellFahrenShow() { ShownPageNumber = 25; }
void TPagesDlg::TSMakroShow() { ShownPageNumber = 32; }
