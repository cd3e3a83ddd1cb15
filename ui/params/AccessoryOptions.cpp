// The accessory page: what ticking or unticking an accessory box with the mouse shows, loads
// and ticks; the tool changer and input-messages boxes; the fourth-axis letter on the main
// window's position display.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <string>
#include <tuple>

#include "app/LanguageTexts.h"
#include "app/UnitArithmetic.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

// How a Fill row's integer is shown. AsIs passes it unchanged to an edit. Length and Speed scale
// it by 0.001 before converting it to the display unit. AboveZero ticks a box only for values
// above 0, and every other kind ticks a box for any nonzero value.
enum class Shown { AsIs, Length, Speed, AboveZero, NonZero };

// One control of a technology page loaded from its parameter: the stored or the edit value.
struct Fill {
  // Object name, looked up through TPagesDlg::Control.
  const char* control;
  // Index into ParamTable.
  int entry;
  // True reads the committed value; false reads the pending editValue.
  bool stored;
  Shown shown;
};

// Besides VEZHKSchnittGes, this is the only table that loads committed values instead of edit
// values.
const Fill kTangentialFill[] = {{"CBTangens", P::SCHNENA, true, Shown::AboveZero},
                                {"TanW1", P::SCHNW1, true, Shown::AsIs},
                                {"TanW2", P::SCHNW2, true, Shown::AsIs},
                                {"TanH", P::SCHNH, true, Shown::Length},
                                {"aushebpupd", P::AUSHEBPUPD, true, Shown::AboveZero},
                                {"dreh360", P::DREH360, true, Shown::AboveZero}};
const Fill k3DFill[] = {{"vKantenReduktion", P::KANTENREDUK, false, Shown::AsIs}};
const Fill kRotaryFill[] = {{"RADurchmesser", P::RARAD, false, Shown::Length},
                            {"RAEna", P::RAENA, false, Shown::AboveZero}};
const Fill kDosingFill[] = {{"dosvorlauf", P::DSEIN, false, Shown::AsIs},
                            {"dosnachlauf", P::DSAUS, false, Shown::AsIs},
                            {"cbDosierenLeistungsreduktion", P::DOREDUKTION, false, Shown::NonZero}};
// The torch-height radios come after the three option boxes.
const Fill kPlasmaFillBeforeRadios[] = {{"olzkorr", P::OLZKORR, false, Shown::AsIs},
                                        {"CBZHKOSEna", P::ZHKZOSENA, false, Shown::NonZero},
                                        {"CBZHKAGignore", P::ZHKARCGOODIGN, false, Shown::NonZero},
                                        {"CBZHKZKoordIgnore", P::ZHKZKOORDIGNORE, false, Shown::NonZero}};
// The surface sensor's thickness is a speed by the way the dialog converts it both ways.
const Fill kPlasmaFillAfterRadios[] = {{"VEZHKOSZeit", P::ZHKOSZEIT, false, Shown::AsIs},
                                       {"VEZHKAEVerst", P::ZHKZVERST, false, Shown::AsIs},
                                       {"VEZHKOSMess", P::ZHKZOSMESS, false, Shown::Speed},
                                       {"VEZHKOSDick", P::ZHKZOSDICK, false, Shown::Speed},
                                       {"VEZHKOSRueck", P::ZHKZOSRUECK, false, Shown::Length},
                                       {"VEZHKOSSchnitt", P::ZHKZOSSCHNITT, false, Shown::Length},
                                       {"VEZHKAEOff", P::ZHKZAEOFF, false, Shown::AsIs},
                                       {"VEZHKAETot", P::ZHKZAETOT, false, Shown::AsIs},
                                       {"VEZHKSchnittGes", P::ZHKSCHNITTGES, true, Shown::Speed}};
const Fill kLaserFill[] = {{"cbKantenLeistundreduktion", P::KLREDUKTION, false, Shown::NonZero},
                           {"cbHoehenErmittlung", P::KLHOEHENERM, false, Shown::NonZero},
                           {"cbAutoLasGx", P::AUTOLASGX, false, Shown::NonZero},
                           {"cbLaserToolPar", P::LASERTOOLPAR, false, Shown::NonZero},
                           {"cbKLMitAbfrage", P::KLABFRAGE, false, Shown::NonZero}};
const Fill kLaserBoundsFill[] = {{"vGraustufenMin", P::LASERMINPWM, false, Shown::AsIs},
                                 {"vGraustufenMax", P::LASERMAXPWM, false, Shown::AsIs},
                                 {"vLeistungPilotLaser", P::LASERPILPWM, false, Shown::AsIs}};

// Loads each row into its control. A check box is ticked from the value. A TVarEdit gets its
// initial value, so a Length of 2500 becomes LengthToDisplayUnit(2.5). A control that is missing
// or of another type is skipped, because qobject_cast yields null for both.
template <size_t N>
void Load(const TPagesDlg& d, const Fill (&rows)[N]) {
  for (const Fill& row : rows) {
    const int32_t v = row.stored ? ParamTable[row.entry].value : ParamTable[row.entry].editValue;
    QWidget* w = d.Control(row.control);
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
      VclEvents::SetChecked(box, row.shown == Shown::AboveZero ? v > 0 : v != 0);
    } else if (auto* edit = qobject_cast<TVarEdit*>(w)) {
      if (row.shown == Shown::Length)
        edit->SetInitialWert(QVariant(LengthToDisplayUnit(v * 0.001)));
      else if (row.shown == Shown::Speed)
        edit->SetInitialWert(QVariant(SpeedToDisplayUnit(v * 0.001)));
      else
        edit->SetInitialWert(QVariant(static_cast<int>(v)));
    }
  }
}

// Null when no control has that name or when the control is not a radio button.
QRadioButton* Radio(const TPagesDlg& d, const char* name) { return qobject_cast<QRadioButton*>(d.Control(name)); }

void Select(QRadioButton* radio, bool on) { VclEvents::SetChecked(radio, on); }

// The main window's actions can be absent, so a null item is ignored.
void ShowMenuItem(QAction* item, bool visible) {
  if (item) item->setVisible(visible);
}

void EnableMenuItem(QAction* item, bool on) {
  if (item) item->setEnabled(on);
}

// True when user levels are off or the current level is 2. It gates the sheets that need that
// level.
bool ServiceLevelOrNone() { return !UserLevelsOn || CurrentUserLevel == 2; }

}  // namespace

// Fills the technology page that belongs to the given accessory box. An object that is none of the
// listed boxes changes nothing.
void TPagesDlg::FillAccessoryControls(QObject* accessory) {
  if (accessory == CBMTangential) {
    Load(*this, kTangentialFill);
    // The parity radios are set only when UT is nonzero. SCHNENA2 1 and 2 pick their radios, and
    // any other value picks CBT2alle.
    if (ParamTable[P::UT].value != 0) {
      // The captions of the two parity radios are crossed; stored files depend on the values.
      const int32_t tools = ParamTable[P::SCHNENA2].value;
      Select(tools == 1 ? CBT2ungerade : tools == 2 ? CBT2gerade : CBT2alle, true);
    }
  } else if (accessory == CBM3D) {
    Load(*this, k3DFill);
  } else if (accessory == CBMRundgravur) {
    Load(*this, kRotaryFill);
  } else if (accessory == CBMDosieren) {
    Load(*this, kDosingFill);
  } else if (accessory == CBMPlasma) {
    Load(*this, kPlasmaFillBeforeRadios);
    // The radio order follows the ZHKENA values 0 to 5.
    const char* const radios[] = {"RBZHKKeine", "RBZHKTast", "RBZHKEing", "RBZHKAnalog", "RBZHKTolmik",
                                  "RBZHKTolmikPro"};
    const int32_t kind = ParamTable[P::ZHKENA].editValue;
    // An out-of-range kind falls back to RBZHKKeine. For example, 3 selects RBZHKAnalog.
    Select(Radio(*this, radios[kind >= 0 && kind <= 5 ? kind : 0]), true);
    Load(*this, kPlasmaFillAfterRadios);
  } else if (accessory == CBMLaser) {
    // Each of the three radios is set from its own comparison. FARB3D 1, or any value other than
    // 0, 2 or 3, leaves all of them unticked.
    const int32_t shading = ParamTable[P::FARB3D].editValue;
    Select(Radio(*this, "rbKeine"), shading == 0);
    Select(Radio(*this, "rbLaserGraustufenPWM"), shading == 2);
    Select(Radio(*this, "rbLaserGraustufenPWMInvertiert"), shading == 3);
    Load(*this, kLaserFill);
    // Each slider moved to its level runs its own handler.
    const std::tuple<TVarEdit*, QSlider*, int> levels[] = {
        {vWeiss, tbWeiss, P::LASERB0}, {vGrau, tbGrau, P::LASERB50}, {vSchwarz, tbSchwarz, P::LASERB100}};
    for (const auto& [edit, bar, entry] : levels) {
      edit->SetInitialWert(QVariant(static_cast<int>(ParamTable[entry].editValue)));
      // The slider runs opposite to the value: an edit value of 30 puts the slider at 70.
      bar->setValue(100 - ParamTable[entry].editValue);
    }
    Load(*this, kLaserBoundsFill);
  } else if (accessory == CBMSchleifen) {
    // This page has no radio for "none", so a FARB3D of 0 unticks both.
    const int32_t shading = ParamTable[P::FARB3D].editValue;
    Select(Radio(*this, "rbSchleifenGraustufenPWM"), shading == 2);
    Select(Radio(*this, "rbSchleifenGraustufenPWMInvertiert"), shading == 3);
  }
}

// Shared mouse-up handler for the accessory boxes. It reads the sender's new tick state, and a
// sender that is not a check box counts as unticked. Whatever the sender, it then recomputes the
// plate sheet's visibility and the technology title.
void TPagesDlg::CBMMakroMouseUp(QObject* sender) {
  auto* box = qobject_cast<QCheckBox*>(sender);
  const bool ticked = box && box->isChecked();
  auto enable = [this](std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
      if (QWidget* w = Control(name)) w->setEnabled(on);
  };
  // Unticks the box first, then disables it, so a disabled box is never left ticked.
  auto disableAndUntick = [](QCheckBox* b) {
    VclEvents::SetChecked(b, false);
    b->setEnabled(false);
  };
  auto tab = [this](const char* sheet, bool visible) { SetTabVisible(Sheet(sheet), visible); };
  // Unticks the three boxes that need the fourth axis and hides their sheets.
  auto hideAxisTechnologies = [&] {
    for (QCheckBox* b : {CBMTangential, CBMRundgravur, CBM3D}) VclEvents::SetChecked(b, false);
    for (const char* sheet : {"TSTechnologieRundachse", "TSTechnologieTangential", "TSTechnologie3DDruck"})
      tab(sheet, false);
  };
  QCheckBox* macros = qobject_cast<QCheckBox*>(Control("CBMMakro"));
  // Null when there is no main window, which ShowMenuItem tolerates.
  QAction* macroItem = Quorvex ? Quorvex->Makro1 : nullptr;
  // The technology accessories that need the fourth axis tick it and leave the changer on it.
  const std::pair<QCheckBox*, const char*> axisTechnologies[] = {{CBMTangential, "TSTechnologieTangential"},
                                                                  {CBM3D, "TSTechnologie3DDruck"},
                                                                  {CBMRundgravur, "TSTechnologieRundachse"}};
  const std::pair<QCheckBox*, const char*> pageTechnologies[] = {{CBMDosieren, "TSTechnologieDosieren"},
                                                                  {CBMPlasma, "TSTechnologiePlasma"},
                                                                  {CBMSchleifen, "TSTechnologieSchleifen"}};
  // Ticking one of these also ticks the fourth axis, shows and fills its sheet, and unticks the
  // changer-with-axis-4 box. Unticking only hides the sheet.
  for (const auto& [accessory, sheet] : axisTechnologies)
    if (sender == accessory) {
      if (ticked) {
        VclEvents::SetChecked(CBM4Achse, true);
        tab(sheet, true);
        FillAccessoryControls(accessory);
        VclEvents::SetChecked(cbAutomatischerWechslerMitAchse4, false);
      } else {
        tab(sheet, false);
      }
    }
  // The sheet follows the tick. Only ticking reloads the controls from the parameters.
  for (const auto& [accessory, sheet] : pageTechnologies)
    if (sender == accessory) {
      tab(sheet, ticked);
      if (ticked) FillAccessoryControls(accessory);
    }
  // Ticking the changer also ticks macros and enables magazine monitoring. Unticking drops the
  // fourth-axis variant and the magazine monitoring.
  if (sender == cbAutomatischerWechsler) {
    if (ticked) {
      VclEvents::SetChecked(macros, true);
      cbMonitorMagazine->setEnabled(true);
    } else {
      VclEvents::SetChecked(cbAutomatischerWechslerMitAchse4, false);
      disableAndUntick(cbMonitorMagazine);
    }
  } else if (sender == CBMTaster) {
    enable({"gbTasterBlock", "lTastermass", "lKoordTasterMassUnit", "surfaceblock", "cbTaserblockFestMontiert"},
           ticked);
    // Unticking the probe clears the fixed-mount box. The sensor monitor stays only while tool
    // length measuring is ticked.
    if (!ticked) {
      VclEvents::SetChecked(cbTaserblockFestMontiert, false);
      if (!CBMLaenge->isChecked()) disableAndUntick(cbMonitorSensor);
    }
  } else if (sender == CBMLaser) {
    // When ticked, the two laser test menu items follow the laser technology box, not this box.
    if (ticked) {
      if (Quorvex) {
        EnableMenuItem(Quorvex->Lasertest1, cbTechnologieLaser->isChecked());
        EnableMenuItem(Quorvex->Laserschneidtest1, cbTechnologieLaser->isChecked());
      }
      tab("TSTechnologieLaser", true);
      FillAccessoryControls(CBMLaser);
    } else {
      if (Quorvex) {
        EnableMenuItem(Quorvex->Lasertest1, false);
        EnableMenuItem(Quorvex->Laserschneidtest1, false);
      }
      tab("TSTechnologieLaser", false);
    }
  } else if (sender == CBM4Achse) {
    // Dropping the fourth axis drops every technology that needs it.
    if (!ticked) hideAxisTechnologies();
  } else if (sender == macros) {
    tab("TSMakro", ticked);
    ShowMenuItem(macroItem, ticked);
  } else if (sender == cbAbtastPlatte) {
    if (QWidget* plate = Control("gbAbtastplatte")) plate->setVisible(ticked);
  } else if (sender == cbAutomatischerWechslerMitAchse4) {
    // Ticking forces on macros, their sheet, the fourth axis and the changer, then unticks the
    // axis technologies. Unticking does nothing here.
    if (ticked) {
      VclEvents::SetChecked(macros, true);
      tab("TSMakro", true);
      VclEvents::SetChecked(CBM4Achse, true);
      VclEvents::SetChecked(cbAutomatischerWechsler, true);
      hideAxisTechnologies();
    }
  } else if (sender == Control("CBMDoppelkopf")) {
    if (ticked) VclEvents::SetChecked(macros, true);
  } else if (sender == CBMLaenge) {
    // Without a probe input a ticked box counts as unticked.
    if (ticked && ProbeInputAvailable) {
      ToolMeasuringOn = 1;
      // The length-correction sheet appears only at level 2 or without user levels.
      tab("TSWerkzeugLaengenKorrektur", ServiceLevelOrNone());
      cbMonitorSensor->setEnabled(true);
    } else {
      ToolMeasuringOn = 0;
      tab("TSWerkzeugLaengenKorrektur", false);
      // The sensor monitor stays enabled only while a probe with a fixed-mounted block is ticked.
      if (!(CBMTaster->isChecked() && cbTaserblockFestMontiert->isChecked())) disableAndUntick(cbMonitorSensor);
    }
  }
  // The plate sheet is shown while either the plate box or the probe box is ticked.
  tab("TSAbtastPlatte", cbAbtastPlatte->isChecked() || CBMTaster->isChecked());
  ShowTechnologyTitleFromBoxes();
}

// Rebuilds the changer choice from texts 55 to 58. Text 99 is added as a fifth item only while the
// changer is ticked.
void TPagesDlg::cbAutomatischerWechslerClick() {
  werkwech->clear();
  for (int id = 55; id <= 58; ++id) werkwech->addItem(QString::fromStdString(GetText(4, id)));
  if (cbAutomatischerWechsler->isChecked()) {
    SetTabVisible(Sheet("TSWerkzeugWechsler"), ServiceLevelOrNone());
    werkwech->addItem(QString::fromStdString(GetText(4, 99)));
  } else {
    SetTabVisible(Sheet("TSWerkzeugWechsler"), false);
    // Without the changer, index 4 would not exist, so a WW above 3 is reset to 1; for example, 4
    // becomes 1.
    if (ParamTable[P::WW].editValue > 3) ParamTable[P::WW].editValue = 1;
  }
  werkwech->setCurrentIndex(ParamTable[P::WW].editValue);
}

// A missing or unticked CBMMeldung hides the messages sheet. When it is ticked and input messages
// are on, each of the ten message slots whose input number is 0 has its controls disabled.
void TPagesDlg::CBMMeldungClick() {
  QWidget* sheet = Sheet("TSMaschineMeldungen");
  auto* box = qobject_cast<QCheckBox*>(Control("CBMMeldung"));
  if (!box || !box->isChecked()) {
    SetTabVisible(sheet, false);
    return;
  }
  SetTabVisible(sheet, true);
  if (InputMessagesOn == 0) return;
  static const char* const labels[10] = {"Label221", "Label222", "Label223", "Label224", "Label225",
                                         "Label226", "Label227", "Label273", "Label274", "Label275"};
  // Assigned slots are left as they are: nothing here enables a slot again.
  for (int k = 0; k < 10; ++k) {
    if (InputMessageTable[k].inputNumber != 0) continue;
    // The slot's label, text edit, stop and quit boxes, image, and picture button. A null entry is
    // skipped.
    for (QWidget* w : {Control(labels[k]), static_cast<QWidget*>(MEdit[k]), static_cast<QWidget*>(MStop[k]),
                       static_cast<QWidget*>(MQuit[k]), static_cast<QWidget*>(Image[k]),
                       static_cast<QWidget*>(MessagePictureButton[k])})
      if (w) w->setEnabled(false);
  }
}

