// The handlers of the visibility boxes, the immediate switches, the editor choice, the system
// page's buttons and the sheets' own OnShow events.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <utility>

#include "components/VclEvents.h"
#include "ui/params/PagesDlg.h"

// Each lambda captures this and forwards to the member handler of the same name; handlers that
// take a sender get the one the event passes, and the others drop it.
void TPagesDlg::WireSwitchHandlers() {
  using namespace VclEvents;
  OnClick(CBM4Achse, [this](QObject*) { CBM4AchseClick(); });
  OnClick(cbAutomatischerWechslerMitAchse4, [this](QObject*) { cbAutomatischerWechslerMitAchse4Click(); });
  OnChange(texte, [this](QObject* sender) { texteChange(sender); });
  OnChange(CBStyles, [this](QObject* sender) { CBStylesChange(sender); });
  OnChange(CBWindowSize, [this](QObject* sender) { CBWindowSizeChange(sender); });
  OnClick(bTexteEdit, [this](QObject*) { bTexteEditClick(); });
  OnClick(Button49, [this](QObject*) { Button49Click(); });
  OnClick(logfiledelete, [this](QObject*) { logfiledeleteClick(); });
  // Both buttons call storenowClick; the sender passed along is the only argument that differs
  // between a click on storenow and one on loadnow.
  OnClick(storenow, [this](QObject* sender) { storenowClick(sender); });
  OnClick(loadnow, [this](QObject* sender) { storenowClick(sender); });

  // The design handlers; FormShow gives most of these sheets TabShow in their place.
  const std::pair<const char*, void (TPagesDlg::*)()> shows[] = {
      {"TSFormat", &TPagesDlg::TSFormatShow},
      {"TSKoord", &TPagesDlg::TSKoordShow},
      {"TSWerkzeugAktivierung", &TPagesDlg::TSWerkzeugAktivierungShow},
      {"TSWerkzeugGeschwindigkeiten", &TPagesDlg::TSWerkzeugGeschwindigkeitenShow},
      {"TSWerkzeugMasse", &TPagesDlg::TSWerkzeugMasseShow},
      {"TSWerkzeugLaengenKorrektur", &TPagesDlg::TSWerkzeugLaengenKorrekturShow},
      {"TSWerkzeugWechsler", &TPagesDlg::TSWerkzeugWechslerShow},
      {"TSSonstigeAnzeige", &TPagesDlg::TSSonstigeAnzeigeShow},
      {"TSSonstigeJobausfuehrung", &TPagesDlg::TSSonstigeJobausfuehrungShow},
      {"TSTechnologieNutzen", &TPagesDlg::TSTechnologieNutzenShow},
      {"TSTechnologieRundachse", &TPagesDlg::TSTechnologieRundachseShow},
      {"TSTechnologieTangential", &TPagesDlg::TSTechnologieTangentialShow},
      {"TSTechnologieDosieren", &TPagesDlg::TSTechnologieDosierenShow},
      {"TSTechnologiePlasma", &TPagesDlg::TSTechnologiePlasmaShow},
      {"TSMaschineSchnittstellen", &TPagesDlg::TSMaschineSchnittstellenShow},
      {"TSMaschineAchseX", &TPagesDlg::TSMaschineAchseXShow},
      {"TSMaschineAchseY", &TPagesDlg::TSMaschineAchseYShow},
      {"TSMaschineAchseZ", &TPagesDlg::TSMaschineAchseZShow},
      {"TSMaschineAchse4", &TPagesDlg::TSMaschineAchse4Show},
      {"TSMaschineFunktionen", &TPagesDlg::TSMaschineFunktionenShow},
      {"TSMaschineMasseDimension", &TPagesDlg::TSMaschineMasseDimensionShow},
      {"TSMaschineReferenzfahrt", &TPagesDlg::TSMaschineReferenzfahrtShow},
      {"TSMaschineManuellFahren", &TPagesDlg::TSMaschineManuellFahrenShow},
      {"TSMakro", &TPagesDlg::TSMakroShow},
  };
  // Sheet looks each sheet up by its name. The lambda takes its own copy of the member pointer
  // through the init-capture because C++17 lambdas cannot capture a structured binding, and
  // because the copy outlives the local shows array once this function returns.
  for (const auto& [sheet, handler] : shows)
    SetSheetOnShow(Sheet(sheet), [this, handler = handler](QWidget*) { (this->*handler)(); });
}
