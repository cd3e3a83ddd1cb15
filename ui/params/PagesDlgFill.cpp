/*
 * Puts the stored parameter values into the controls of the parameters dialog, either for the
 * opening of one sheet (SetParam) or for every page after outside changes (FillAllPages). Each row
 * of the binding table kRows names a control, a table entry and a way to show it. ShowRow converts
 * one stored integer for its control, ShowControl and ShowSection pick rows by control name or by
 * section, and ShowRadios checks one button of a group. A FillOptions flag selects the differences
 * between the two fills: test > 0 or != 0, rows skipped, and whether a correction goes to value or
 * editValue. Both fills start by copying every value into editValue, and several steps also write
 * corrected values back into the table.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/ColorBut.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "settings/PrintMode.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ParamBindings.h"
#include "ui/params/ToolPageFilled.h"
#include "ui/touch/FNewQuorvex.h"

using namespace ParamBinding;

// Both fills put the stored values into the controls through the binding table: the opening
// fill (SetParam, a common part and the section of one sheet) and the fill after outside
// changes (FillAllPages, every page in one pass). The rules that select, enable or hide
// controls are written once and called by both, with the differences as options.

namespace {

// Reads the committed value, not editValue. Each fill first copies value into editValue, so at
// fill time the two agree unless a step has corrected one of them.
int32_t Stored(int n) { return ParamTable[n].value; }
QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// Fourth-axis program values 3, 4 and 5 count as rotary; 2 and 6 do not.
bool Rotary(int32_t x4prog) { return x4prog >= 3 && x4prog <= 5; }

// A VCL colour is 0x00BBGGRR.
QColor FromVclColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Sets a radio button without its group clearing the others when it is cleared.
void SetRadio(QRadioButton* b, bool on) {
  // A null button, or one already in the wanted state, is left alone, so no toggled signal fires
  // for it.
  if (!b || b->isChecked() == on) return;
  // Checking one button lets the auto-exclusive group clear the others on its own.
  if (on) {
    b->setChecked(true);
    return;
  }
  // An auto-exclusive button that is checked cannot be cleared directly, so exclusivity is
  // switched off for the clear and switched back on at once.
  b->setAutoExclusive(false);
  b->setChecked(false);
  b->setAutoExclusive(true);
}

// The section of the opening fill that fills a row ("" for the common part), by the row's
// sheet with the exceptions the fill names.
std::string SectionOf(const Row& row) {
  // Exceptions by control name are looked up first and override every sheet rule. "" puts the row
  // in the common part, which no ShowSection call matches, so those rows are filled only by named
  // calls.
  static const std::map<std::string, const char*> byControl = {
      {"CBNCFile", "TSFormat"}, {"einheit", "TSKoord"}, {"masseinheit", "TSKoord"},
      {"cbx4progLink", "TSMaschine"}, {"CBStyles", "TSSonst"}, {"CBWindowSize", "TSSonst"},
      {"texte", "TSSonst"}, {"pwaktiv", "TSSonst"}, {"dosvorlauf", "TSSonst"}, {"dosnachlauf", "TSSonst"},
      {"olzkorr", "TSMaschine"}, {"progwied", "TSMaschine"}, {"pwda", "TSMaschine"}, {"wartheb", "TSMaschine"},
      {"wartsenk", "TSMaschine"}, {"OvrReset", "TSMaschine"}, {"vGlobalBrakeAngle", "TSWerk"},
      {"wfixlenx", "TSWerk"}, {"wfixleny", "TSWerk"}, {"wfixlenz", "TSWerk"}, {"surfaceblock", "TSKoord"},
      {"vVorschubGeschwindigkeit", ""}, {"vSpindelGeschwindigkeit", ""}, {"cbDosierenLeistungsreduktion", ""},
      {"stopuhr", "TSSonst"}};
  // A control name in the map wins over both entry and sheet; "einheit" goes to TSKoord whatever
  // its sheet.
  if (const auto it = byControl.find(row.control); it != byControl.end()) return it->second;
  const std::string sheet = row.sheet;
  // FARB3D rows sit on several sheets and all count to TSMaschine. FilledByRule still keeps them
  // out of the plain pass, because ShowRadios fills them.
  if (std::string(row.entry) == "FARB3D") return "TSMaschine";
  // On this sheet, entries beginning "MC" and the entry MDG go to the common part, where
  // FillAccessoryBoxes and FillDigitizing fill them. Every other entry goes to TSMaschine.
  if (sheet == "TSMaschineFunktionen")
    return std::strncmp(row.entry, "MC", 2) == 0 || std::string(row.entry) == "MDG" ? "" : "TSMaschine";
  // These sheets are sections of their own and are returned unchanged.
  if (sheet == "TSMaschineSignalAssistent" || sheet == "TSMaschineMeldungen" || sheet == "TSFormat" ||
      sheet == "TSSystem" || sheet == "TSMakro")
    return sheet;
  if (sheet == "TSAktKoordinaten" || sheet == "TSDefinition" || sheet == "TSLevelling" ||
      sheet == "TSTechnologieNutzen" || sheet == "TSTechnologieRundachse" || sheet == "TSTechnologieTangential")
    return "TSKoord";
  // rfind with position 0 is a starts-with test, so every sheet whose name begins TSWerkzeug maps
  // to TSWerk.
  if (sheet.rfind("TSWerkzeug", 0) == 0) return "TSWerk";
  if (sheet.rfind("TSSonstige", 0) == 0 || sheet == "TSTechnologiePlasma") return "TSSonst";
  // Runs after the exact names above, so TSMaschineSignalAssistent and TSMaschineMeldungen stay
  // their own sections.
  if (sheet.rfind("TSMaschine", 0) == 0 || sheet == "TSAbtastPlatte" || sheet == "TSJobSpeicherung")
    return "TSMaschine";
  // Any sheet no rule names falls into the common part.
  return "";
}

// Controls that a section's plain pass leaves to the rules of their own.
bool FilledByRule(const Row& row) {
  // These controls have dedicated code elsewhere in this file, such as FillRotaryAndTangential,
  // FillMachineSection and FillOtherSection. That code enables or fills them under conditions, so
  // the plain pass must not also fill them unconditionally.
  static const std::set<std::string> rules = {
      "nullpunkt", "texte", "cbTastaturPanel", "veParAxOffX", "veParAxOffY", "wartenaufz", "wartenaufzoben",
      "wartenaufspindel", "wartenaufstart", "wiederholung", "wartenaufspannung", "sensorautomatik",
      "sensorreferenzfahrt", "RAEna", "RADurchmesser", "CBTangens", "TanW1", "TanW2", "TanH", "aushebpupd",
      "dreh360", "eAutoMessDatei", "wlenx", "wleny", "wlenz", "wfixlenx", "wfixleny", "wfixlenz", "werkwech",
      "cbTechnologieRundachse", "cbTechnologieTangential", "cbTechnologieDosieren", "cbTechnologiePlasma"};
  // Counted rows of the tool and tool-name families, radio rows, NotFilled rows, FARB3D rows and
  // the listed controls are all excluded from ShowSection.
  return row.count != 0 && row.target == Target::ToolFamily ? true
         : row.count != 0 && row.target == Target::ToolNameFamily ? true
         : row.show == Show::Radio || row.show == Show::NotFilled || std::string(row.entry) == "FARB3D" ||
               rules.count(row.control) != 0;
}

// Boxes of the sections that test != 0 rather than > 0.
bool TestsNonZero(const char* control) {
  // For these boxes the opening fill also checks on any nonzero value, negatives included.
  // ShowControl and ShowSection clear aboveZero for them.
  static const std::set<std::string> boxes = {"cbBasicSettings", "CBZHKOSEna", "CBZHKAGignore",
                                              "CBZHKZKoordIgnore", "wakt"};
  return boxes.count(control) != 0;
}

// Controls the fill after outside changes does not touch.
bool NotFilledAfterOutsideChanges(const Row& row) {
  static const std::set<std::string> skipped = {
      "vFocusZHoehe", "vLasergeschwindigkeit", "cbx4progLink", "cbBereich1Aktiv", "cbBereich2Aktiv",
      "cbBereich3Aktiv", "CBZHKAGignore", "CBZHKZKoordIgnore", "eAutoMessDatei"};
  // The after-changes fill skips the listed controls and every control whose name begins vKB.
  // vFocusZHoehe and vLasergeschwindigkeit are filled only by the opening branch of FillLaser.
  return skipped.count(row.control) != 0 || std::strncmp(row.control, "vKB", 3) == 0;
}

}  // namespace

QWidget* TPagesDlg::Control(const char* name) const {
  // Finds a child widget by object name. A null name gives null, and so does a name with no
  // widget, so every caller tests the result.
  return name ? findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

// ---- one row ------------------------------------------------------------------------------

void TPagesDlg::ShowRow(const void* rowPtr, int k, bool aboveZero, bool editUnit) {
  // Callers pass the address of a kRows entry, which is cast back to its row type here.
  const Row& row = *static_cast<const Row*>(rowPtr);
  // k is 0 for a single control, or the member 1..count of a counted family; ControlName builds
  // the widget name from both.
  QWidget* w = findChild<QWidget*>(ControlName(row, k));
  if (!w) return;
  // ToolGroupOffset moves family rows to the tool group on show. A negative index shows 0.
  const int n = EntryIndex(row, k, ToolGroupOffset);
  const int32_t v = n >= 0 ? Stored(n) : 0;
  // Message rows read the record for member k at index k-1. A k outside 1..kInputMessages, or any
  // other target, gives no record.
  const InputMessageRecord* message =
      row.target == Target::MessageFamily && k >= 1 && k <= kInputMessages ? &InputMessageTable[k - 1] : nullptr;
  auto* field = qobject_cast<TVarEdit*>(w);
  // Stored values are in thousandths; 12500 becomes 12.5 before any unit conversion.
  const double units = v * 0.001;
  switch (row.show) {
    case Show::Length:
      // editUnit picks the edit-unit conversion; every call in this file passes false, so the
      // display unit is used.
      if (field) field->SetInitialWert(editUnit ? LengthToEditUnit(units) : LengthToDisplayUnit(units));
      break;
    case Show::Speed:
      if (field) field->SetInitialWert(editUnit ? SpeedToEditUnit(units) : SpeedToDisplayUnit(units));
      break;
    case Show::Rate:
      // The fourth axis: a rate while it is rotary, else a speed.
      if (!field) break;
      // Tests editValue of X4PROG, so a fourth-axis program changed in the dialog but not yet
      // committed already switches rate against speed.
      if (Rotary(ParamTable[P::X4PROG].editValue))
        field->SetInitialWert(editUnit ? RateToEditUnit(units) : RateToDisplayUnit(units));
      else
        field->SetInitialWert(editUnit ? SpeedToEditUnit(units) : SpeedToDisplayUnit(units));
      break;
    case Show::Thousandths:
      if (field) field->SetInitialWert(units);
      break;
    case Show::Hundredths:
      // Hundredths: a stored 250 shows 2.5.
      if (field) field->SetInitialWert(v * 0.01);
      break;
    case Show::Integer:
      if (field) field->SetInitialWert(QVariant(static_cast<int>(v)));
      break;
    case Show::Check: {
      // A radio bound as a check is set when the stored value equals the row's radioValue.
      if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        SetRadio(radio, v == row.radioValue);
        break;
      }
      int32_t value = v;
      // Message rows take their state from the record rather than the table: MSTOP from stopJob,
      // any other entry from quitOnClose.
      if (message) value = std::string(row.entry) == "MSTOP" ? message->stopJob : message->quitOnClose;
      // With aboveZero a stored -1 leaves the box unchecked; without it, -1 checks the box.
      if (auto* box = qobject_cast<QCheckBox*>(w)) box->setChecked(aboveZero ? value > 0 : value != 0);
      break;
    }
    case Show::ItemIndex:
      // An index outside the items, negative included, clears the selection with -1 instead of
      // clamping.
      if (auto* box = qobject_cast<QComboBox*>(w)) box->setCurrentIndex(v >= 0 && v < box->count() ? v : -1);
      break;
    case Show::ItemIndexPer90:
      if (auto* box = qobject_cast<QComboBox*>(w)) {
        // Integer division truncates: 180 gives item 2, 45 and -45 give item 0, and -90 gives -1,
        // which clears the selection.
        const int index = v / 90;
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
      }
      break;
    case Show::HexText:
      if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(QStringLiteral("%1").arg(static_cast<uint32_t>(v), 4, 16, QLatin1Char('0')).toUpper());
      break;
    case Show::Text: {
      auto* edit = qobject_cast<QLineEdit*>(w);
      if (!edit) break;
      std::string text;
      if (row.target == Target::ToolNameFamily) {
        // Member k of the shown tool group: k = 3 with offset 10 reads name 12. An index out of
        // range leaves the edit as it is.
        const int tool = k - 1 + ToolGroupOffset;
        if (tool < 0 || tool >= kToolNames) break;
        text = ToolNameTable[tool];
      } else if (message) {
        text = message->text;
      } else if (std::string(row.entry) == "EXTEDIT") {
        text = ExternalEditorPath;
      } else if (std::string(row.entry) == "AUTOMESSDATEI") {
        text = AutoMesFileName;
      }
      // A text row that matches none of the sources above is set to an empty text.
      edit->setText(QString::fromStdString(text));
      break;
    }
    case Show::Colour:
      // 0x000000FF becomes pure red and 0x00FF0000 pure blue.
      if (auto* button = qobject_cast<TColorBut*>(w)) button->SetColor(FromVclColor(v));
      break;
    case Show::TrackPosition:
      break;  // with its edit, by the laser fill
    case Show::Picture:
      // An empty or unreadable picture file leaves the image as it is.
      if (auto* image = qobject_cast<QLabel*>(w); image && message && !message->picture.empty() &&
                                                  FileReadable(message->picture)) {
        QPixmap picture(QString::fromStdString(message->picture));
        // A file that reads but does not decode gives a null pixmap and also leaves the image
        // unchanged.
        if (!picture.isNull()) image->setPixmap(picture);
      }
      break;
    // Radio rows are filled through ShowRadios; NotFilled rows are never filled.
    case Show::Radio:
    case Show::NotFilled:
      break;
  }
}

void TPagesDlg::ShowControl(const char* control, bool aboveZero, const char* entry) {
  // Only the first row that matches the control (and the entry, when one is given) is shown; the
  // function then returns without looking further.
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    // NotFilled rows are passed over and the search goes on, so a later row for the same control
    // can still match.
    if (std::strcmp(row.control, control) != 0 || row.show == Show::NotFilled) continue;
    if (entry && std::strcmp(row.entry, entry) != 0) continue;
    // aboveZero is dropped for the TestsNonZero boxes even when the caller asks for it.
    const bool above = aboveZero && !TestsNonZero(row.control);
    // A count of 0 is a single control; otherwise each member 1..count is shown in turn.
    if (row.count == 0)
      ShowRow(&row, 0, above, false);
    else
      for (int k = 1; k <= row.count; ++k) ShowRow(&row, k, above, false);
    return;
  }
}

// The plain rows of a section: every row it fills with no rule of its own.
void TPagesDlg::ShowSection(const char* section, bool opening) {
  // The opening tests > 0 and the after-changes fill tests != 0.
  const bool aboveZero = opening;
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    // Each call walks the whole binding table and computes SectionOf for every row.
    if (SectionOf(row) != section || FilledByRule(row)) continue;
    // Only the after-changes fill skips its listed controls.
    if (!opening && NotFilledAfterOutsideChanges(row)) continue;
    const bool above = aboveZero && !TestsNonZero(row.control);
    if (row.count == 0)
      ShowRow(&row, 0, above, false);
    else
      for (int k = 1; k <= row.count; ++k) ShowRow(&row, k, above, false);
  }
}

// The buttons of one radio group (entry, and the sheet where one entry has groups on several
// sheets): the button of the stored value; with none, the group's button for 0 when
// anyOtherToDefault, else no button.
void TPagesDlg::ShowRadios(const char* entry, const char* sheet, bool anyOtherToDefault) {
  const int n = FindParam(entry);
  // An unknown entry leaves every button as it is.
  if (n < 0) return;
  const int32_t v = Stored(n);
  QRadioButton* chosen = nullptr;
  QRadioButton* fallback = nullptr;
  std::vector<QRadioButton*> buttons;
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    // A null sheet accepts the group's rows on every sheet.
    if (std::strcmp(row.entry, entry) != 0 || (sheet && std::strcmp(row.sheet, sheet) != 0)) continue;
    auto* b = findChild<QRadioButton*>(QString::fromLatin1(row.control));
    if (!b) continue;
    buttons.push_back(b);
    // When two buttons carry the stored value, the later row wins.
    if (row.radioValue == v) chosen = b;
    if (row.radioValue == 0) fallback = b;
  }
  // Without anyOtherToDefault, a stored value that no button carries leaves the whole group
  // unchecked.
  if (!chosen && anyOtherToDefault) chosen = fallback;
  // Clears the others first through SetRadio, which lifts exclusivity, and then checks the chosen
  // one; SetRadio does nothing with a null button.
  for (QRadioButton* b : buttons)
    if (b != chosen) SetRadio(b, false);
  SetRadio(chosen, true);
}

// ---- the parts both fills share ----------------------------------------------------------

void TPagesDlg::FillPasswords() {
  DKMPw->setChecked(Stored(P::MP) != 0);
  ShowControl("vServicePassWort");
  ShowControl("vExpertPassWort");
}

void TPagesDlg::FillAccessoryBoxes() {
  // Each accessory box is checked when its MC entry is nonzero.
  for (auto [box, entry] : std::initializer_list<std::pair<QCheckBox*, int>>{
           {CBMRundgravur, P::MCR}, {CBMTangential, P::MCT}, {CBMDosieren, P::MCD}, {CBMPlasma, P::MCP},
           {CBM3D, P::MC3}, {CBMLaser, P::MCL}, {CBMSchleifen, P::MCS}})
    box->setChecked(Stored(entry) != 0);
}

void TPagesDlg::FillProbeBlockBoxes(bool withFixedBox) {
  // With withFixedBox false the fixed-mount box keeps its state, but its two options are still set
  // from the stored TASTFIX.
  if (withFixedBox) cbTaserblockFestMontiert->setChecked(Stored(P::TASTFIX) != 0);
  // Goes by the stored TASTFIX, not by the box, so both agree only when the box was filled too.
  if (Stored(P::TASTFIX) != 0) {
    cbUseMaterialDicke->setChecked(Stored(P::USETFMAT) != 0);
    cbSetMaxZ->setChecked(Stored(P::SETMAXZ) != 0);
  } else {
    // Without fixed mounting both options are forced off in the committed value; their editValue
    // is not touched.
    ParamTable[P::USETFMAT].value = 0;
    ParamTable[P::SETMAXZ].value = 0;
    cbUseMaterialDicke->setChecked(false);
    cbSetMaxZ->setChecked(false);
  }
}

void TPagesDlg::FillDigitizing() {
  // Without a probe input, digitising is shown off and disabled, while the stored MDG stays as it
  // is.
  if (ProbeInputAvailable) {
    CBMDigitalisieren->setChecked(Stored(P::MDG) != 0);
    CBMDigitalisieren->setEnabled(true);
  } else {
    CBMDigitalisieren->setChecked(false);
    CBMDigitalisieren->setEnabled(false);
  }
}

void TPagesDlg::FillTechnologies() {
  // Each pair is a machine option and its use entry. The pairs match the boxes below by position,
  // so both lists must keep the same order.
  const std::pair<int, int> uses[] = {{P::MCR, P::UR}, {P::MCT, P::UT}, {P::MCD, P::UD}, {P::MCP, P::UP},
                                      {P::MC3, P::U3}, {P::MCS, P::US}, {P::MCL, P::UL}};
  QCheckBox* const boxes[] = {cbTechnologieRundachse, cbTechnologieTangential, cbTechnologieDosieren,
                              cbTechnologiePlasma,    cbTechnologie3DDruck,    cbTechnologieSchleifen,
                              cbTechnologieLaser};
  for (int i = 0; i < 7; ++i) {
    // A use entry counts only while its machine option is on; otherwise the box is cleared and the
    // use entry's committed value set to 0.
    if (Stored(uses[i].first) != 0) {
      boxes[i]->setChecked(Stored(uses[i].second) != 0);
    } else {
      boxes[i]->setChecked(false);
      ParamTable[uses[i].second].value = 0;
    }
  }
  // The two laser test entries of the main window follow the laser technology box just set.
  if (Quorvex) {
    if (Quorvex->Lasertest1) Quorvex->Lasertest1->setEnabled(cbTechnologieLaser->isChecked());
    if (Quorvex->Laserschneidtest1) Quorvex->Laserschneidtest1->setEnabled(cbTechnologieLaser->isChecked());
  }
}

void TPagesDlg::FillLaser(const FillOptions& o) {
  for (const char* c : {"vKantenReduktion", "vGraustufenMin", "vGraustufenMax", "vLeistungPilotLaser",
                        "vVorschubGeschwindigkeit", "vSpindelGeschwindigkeit"})
    ShowControl(c);
  for (const char* c : {"cbKantenLeistundreduktion", "cbDosierenLeistungsreduktion", "cbGrauStufen",
                        "cbNormierungGreyScale", "cbHoehenErmittlung", "cbAutoLasGx", "cbLaserToolPar",
                        "cbKLMitAbfrage"})
    ShowControl(c);
  // These two are filled only at opening; the after-changes fill also skips them through
  // NotFilledAfterOutsideChanges.
  if (o.opening) {
    ShowControl("vFocusZHoehe");
    ShowControl("vLasergeschwindigkeit");
  }
  // Each grey level with its track bar: the opening reads the edit back, the other fill
  // takes the stored value.
  const std::tuple<TVarEdit*, QSlider*, int> levels[] = {
      {vWeiss, tbWeiss, P::LASERB0}, {vGrau, tbGrau, P::LASERB50}, {vSchwarz, tbSchwarz, P::LASERB100}};
  // The bars move without their ordering handlers: those would compare a level with a
  // neighbour not yet filled and show a stored level other than it is.
  for (const auto& [edit, bar, entry] : levels) {
    edit->SetInitialWert(QVariant(static_cast<int>(Stored(entry))));
    TrackBarSync = 1;
    // The bar runs the other way round from the level: a level of 30 puts the bar at 70.
    bar->setValue(100 - (o.opening ? edit->GetErgebnis().toInt() : Stored(entry)));
    TrackBarSync = 0;
  }
  // Reads cbGrauStufen as ShowControl set it above, so the grey controls must be enabled after
  // that fill.
  const bool grey = cbGrauStufen->isChecked();
  for (const char* c : {"vWeiss", "vGrau", "vSchwarz", "tbWeiss", "tbGrau", "tbSchwarz", "gbGrauStufen",
                        "vGraustufenMax", "Label130", "Label135", "Label142", "lProzentWeiss", "lProzentGrau",
                        "lProzentSchwarz"})
    if (QWidget* w = Control(c)) w->setEnabled(grey);
}

void TPagesDlg::FillBrakeAngle() {
  cbUseGlobalBrakeAngle->setChecked(Stored(P::USEGLBRAKEA) != 0);
  // The global angle hides the per-tool group and enables its own three controls; turning it off
  // does the opposite.
  const bool global = cbUseGlobalBrakeAngle->isChecked();
  if (QWidget* group = Control("gbBremswinkel")) group->setVisible(!global);
  for (const char* c : {"lGlobalBrakeAngle", "vGlobalBrakeAngle", "lUnitGlobalBrakeAngle"})
    if (QWidget* w = Control(c)) w->setEnabled(global);
}

void TPagesDlg::FillProbingSpeeds() {
  for (const char* c : {"vAbtastSpeedX", "vAbtastSpeedY", "vAbtastSpeedZ"}) ShowControl(c);
}

void TPagesDlg::FillKeyboardPanel() {
  int32_t registry = 0;
  // The keyboard panel comes from the registry, not the table. A failed read counts as off; 2
  // gives 1, and 0 or -1 give 0.
  const bool read = RegReadValue(RegValueId::TastaturPanel, &registry, nullptr, nullptr);
  const int32_t on = read && registry > 0 ? 1 : 0;
  // Both value and editValue are set, so the table holds no pending change for this entry after
  // the fill.
  ParamTable[P::TASTPANEL].value = on;
  ParamTable[P::TASTPANEL].editValue = on;
  cbTastaturPanel->setChecked(on > 0);
}

void TPagesDlg::EnableProbeControls(bool materialAndFixed) {
  // The fixed-mount and material controls are enabled only on this path, from the boxes as filled
  // so far.
  if (materialAndFixed) {
    const bool fixed = cbTaserblockFestMontiert->isChecked();
    for (const char* c : {"lUnitTasterblockFestMontiert", "wfixlenx", "wfixleny", "wfixlenz", "cbUseMaterialDicke",
                          "cbSetMaxZ"})
      if (QWidget* w = Control(c)) w->setEnabled(fixed);
    const bool material = cbUseMaterialDicke->isChecked();
    for (const char* c : {"lMaterialDicke", "vMaterialDicke", "lKoordMaterialDickeUnit"})
      if (QWidget* w = Control(c)) w->setEnabled(material);
  }
  // The sensor box enables the probe block controls on both paths.
  const bool sensor = CBMTaster->isChecked();
  for (const char* c : {"gbTasterBlock", "lTastermass", "lKoordTasterMassUnit", "surfaceblock",
                        "cbTaserblockFestMontiert"})
    if (QWidget* w = Control(c)) w->setEnabled(sensor);
  // ProbeOptionOn is updated only when materialAndFixed is set, and is 1 only with both the sensor
  // box and a probe input.
  if (materialAndFixed) ProbeOptionOn = sensor && ProbeInputAvailable ? 1 : 0;
  // The probe plate group is shown or hidden on both paths.
  if (QWidget* plate = Control("gbAbtastplatte")) plate->setVisible(cbAbtastPlatte->isChecked());
}

void TPagesDlg::FillCriticalAreas() {
  if (!Quorvex) return;
  // Below controller version 16099 the three indicators of the main window are hidden and the area
  // state is left as it is.
  if (ControllerVersion < 16099) {
    for (QWidget* w : std::initializer_list<QWidget*>{Quorvex->imKritischerBereichAn, Quorvex->imKritischerBereichAus,
                                                     Quorvex->imKritischerBereichDeaktiviert})
      if (w) w->hide();
    return;
  }
  // Any of the three areas switched on sets the state to 1; the main window's click handler then
  // runs with that state.
  const bool any = Stored(P::KB1ON) != 0 || Stored(P::KB2ON) != 0 || Stored(P::KB3ON) != 0;
  Quorvex->CriticalAreaState = any ? 1 : 0;
  Quorvex->imKritischerBereichAnClick();
}

// ---- the sheet sections -------------------------------------------------------------------

void TPagesDlg::FillSignalAssistantSection(const FillOptions& o) {
  ShowControl("LPT1Edit");
  ShowControl("LPT2Edit");
  // The opening also runs the edit's exit handler, as if the user had just left the field.
  if (o.opening) LPT1EditExit();
}

void TPagesDlg::FillFormatSection(const FillOptions& o) {
  ShowSection("TSFormat", o.opening);
  // Both groups fall back to their button for 0 when the stored value matches no button.
  ShowRadios("SP", nullptr, true);
  ShowRadios("AUTOSORT", nullptr, true);
}

void TPagesDlg::FillCoordinatesSection(const FillOptions& o) {
  ShowSection("TSKoord", o.opening);
  // cbUseAutoLevelling has just been filled by the section pass, so the file edit follows the
  // stored value.
  const bool levelling = cbUseAutoLevelling->isChecked();
  eAutoMessDatei->setEnabled(levelling);
  if (QWidget* button = Control("UseAutoLevelling")) button->setEnabled(levelling);
  if (o.opening) ShowControl("eAutoMessDatei");
  ShowRadios("AUTOMESSST", nullptr, true);
  FillRotaryAndTangential();
}

void TPagesDlg::FillRotaryAndTangential() {
  static const char* const rotary[] = {"RAEna", "lRundAchseDurchmesser", "RADurchmesser", "GBRundachse",
                                       "lRundAchseDurchmesserUnit"};
  static const char* const tangential[] = {"CBTangens", "lTangentialWinkelStop", "lTangentialWinkelAusheben",
                                           "lTangentialHoeheAusheben", "lTangentialHoeheAushebenUnit", "TanW1",
                                           "TanW2", "TanH", "aushebpupd", "dreh360"};
  // Every rotary and tangential control starts disabled; the checks below enable only what the
  // options allow.
  for (const char* c : rotary)
    if (QWidget* w = Control(c)) w->setEnabled(false);
  for (const char* c : tangential)
    if (QWidget* w = Control(c)) w->setEnabled(false);
  for (QRadioButton* b : {CBT2alle, CBT2gerade, CBT2ungerade}) b->setEnabled(false);
  // The rotary diameter and enable box are filled only while RotaryAxisOn is set.
  if (RotaryAxisOn) {
    CBMRundgravur->setEnabled(true);
    if (cbTechnologieRundachse->isChecked())
      for (const char* c : {"RAEna", "lRundAchseDurchmesser", "RADurchmesser", "GBRundachse"})
        if (QWidget* w = Control(c)) w->setEnabled(true);
    ShowControl("RADurchmesser");
    RAEna->setChecked(Stored(P::RAENA) > 0);
  }
  if (TangentialOn) {
    CBMTangential->setEnabled(true);
    // The tangential controls depend on the accessory box filled earlier and are enabled only when
    // the technology box is also checked.
    if (CBMTangential->isChecked()) {
      if (cbTechnologieTangential->isChecked())
        for (const char* c : tangential)
          if (QWidget* w = Control(c)) w->setEnabled(true);
      CBTangens->setChecked(Stored(P::SCHNENA) > 0);
      ShowControl("TanW1");
      ShowControl("TanW2");
      ShowControl("TanH");
      aushebpupd->setChecked(Stored(P::AUSHEBPUPD) > 0);
      dreh360->setChecked(Stored(P::DREH360) > 0);
      // The second radio group is filled and enabled only when the stored UT is nonzero.
      if (Stored(P::UT) != 0) {
        ShowRadios("SCHNENA2", nullptr, true);
        for (QRadioButton* b : {CBT2alle, CBT2gerade, CBT2ungerade}) b->setEnabled(true);
      }
    }
  }
}

void TPagesDlg::FillMachineSection(const FillOptions& o) {
  ShowSection("TSMaschine", o.opening);
  // The parallel-axis offsets: the opening fills a shown field, the other fill an enabled one.
  for (TVarEdit* field : {veParAxOffX, veParAxOffY})
    if (o.opening ? !field->isHidden() : field->isEnabled()) ShowControl(field->objectName().toLatin1().constData());
  // The job-saving tab follows its box, which the section pass has just filled.
  SetTabVisible(Sheet("TSJobSpeicherung"), cbJobSpeicherung->isChecked());
  for (auto [box, entry] : std::initializer_list<std::pair<QCheckBox*, int>>{
           {wartenaufz, P::WZ}, {wartenaufzoben, P::WZO}, {wartenaufspindel, P::WSP}, {wartenaufstart, P::WST},
           {wiederholung, P::AW}, {wartenaufspannung, P::WAS}, {sensorautomatik, P::SENSAUTO},
           {sensorreferenzfahrt, P::SENSREF}})
    box->setChecked(box->isEnabled() && (o.opening ? Stored(entry) > 0 : Stored(entry) != 0));
  // No default button is used, so an unmatched stored value clears the group; only the opening
  // also fills the laser and grinding sheets' groups.
  ShowRadios("FARB3D", "TSSonstigeAnzeige", false);
  if (o.opening) {
    ShowRadios("FARB3D", "TSTechnologieLaser", false);
    ShowRadios("FARB3D", "TSTechnologieSchleifen", false);
  }
  FillKeyboardPanel();
}

void TPagesDlg::FillToolSection(const FillOptions& o) {
  ToolPageFilled = 1;
  FillToolPage(ToolGroupOffset);
  ShowControl("vGlobalBrakeAngle");
  // The length fields are refilled after outside changes only while the first tool group is shown.
  if (o.opening || ToolGroupOffset == 0)
    for (const char* c : {"wlenx", "wleny", "wlenz", "wfixlenx", "wfixleny", "wfixlenz"}) ShowControl(c);
  ShowSection("TSWerk", o.opening);
}

void TPagesDlg::FillOtherSection(const FillOptions& o) {
  ShowSection("TSSonst", o.opening);
  ShowControl("werkwech");
  // Several zero points force item 1, lock the box and set the committed NP to 1.
  if (Stored(P::USEMULTIPLE0) != 0) {
    nullpunkt->setCurrentIndex(1);
    nullpunkt->setEnabled(false);
    ParamTable[P::NP].value = 1;
  } else {
    ShowControl("nullpunkt");
    nullpunkt->setEnabled(true);
  }
  // A language beyond the loaded ones shows the last one.
  if (Stored(P::TX) > LastLanguageIndex) {
    texte->setCurrentIndex(LastLanguageIndex);
    if (o.opening)
      ParamTable[P::TX].editValue = LastLanguageIndex;
    else
      ParamTable[P::TX].value = LastLanguageIndex;
  } else {
    ShowControl("texte");
  }
  const int32_t kind = Stored(P::ZHKENA);
  // A negative stored kind also falls back to the button for 0 in the after-changes fill.
  ShowRadios("ZHKENA", nullptr, o.opening || kind < 0);
}

void TPagesDlg::FillSystemSection(const FillOptions& o) { ShowSection("TSSystem", o.opening); }
void TPagesDlg::FillMacroSection(const FillOptions& o) { ShowSection("TSMakro", o.opening); }
void TPagesDlg::FillMessageSection(const FillOptions& o) { ShowSection("TSMaschineMeldungen", o.opening); }

// ---- the opening ------------------------------------------------------------------------------

void TPagesDlg::SetParam(QWidget* sheet) {
  const FillOptions o{true};
  FillingPages = 1;
  // The table ends at the first entry with a null key. Copying resets every editValue, so edits
  // not yet committed are dropped.
  for (int n = 0; ParamTable[n].key; ++n) ParamTable[n].editValue = ParamTable[n].value;

  // These shared parts are filled first, whatever the sheet.
  FillPasswords();
  FillAccessoryBoxes();
  FillProbeBlockBoxes(true);
  FillDigitizing();
  FillTechnologies();
  FillLaser(o);
  FillBrakeAngle();
  FillProbingSpeeds();

  // Only the section of the given sheet is filled; a sheet that matches none gets only the shared
  // parts.
  if (sheet == Sheet("TSMaschineSignalAssistent")) {
    FillSignalAssistantSection(o);
  } else if (sheet == Sheet("TSFormat")) {
    FillFormatSection(o);
  } else if (sheet == Sheet("TSMaschine")) {
    FillMachineSection(o);
    // The active work offset comes from the stored NULLC. When several zero points are used, the
    // zero fields lock and the offset is activated before the fields are refreshed.
    UseMultipleZeroPointsShown = Stored(P::USEMULTIPLE0) != 0 ? 1 : 0;
    ActiveWorkOffset = Stored(P::NULLC);
    if (cbUseMultipleZeroPoints->isChecked()) {
      LockZeroFields(true);
      ActivateWorkOffset(ActiveWorkOffset);
    } else {
      LockZeroFields(false);
    }
    RefreshWorkOffsetFields();
  } else if (sheet == Sheet("TSKoord")) {
    FillCoordinatesSection(o);
  } else if (sheet == Sheet("TSWerk")) {
    FillToolSection(o);
  } else if (sheet == Sheet("TSSonst")) {
    FillOtherSection(o);
  } else if (sheet == Sheet("TSSystem")) {
    FillSystemSection(o);
  } else if (sheet == Sheet("TSMakro")) {
    FillMacroSection(o);
  } else if (sheet == Sheet("TSMaschineMeldungen")) {
    FillMessageSection(o);
  }

  // Runs again after the section fill, so the fixed-mount box and its two options end as the
  // stored TASTFIX says.
  FillProbeBlockBoxes(true);
  EnableProbeControls(true);
  FillCriticalAreas();
  Update3DPrintActive();
  FillingPages = 0;
}

// Several zero points: the zero point comes from the work offset, not from its own fields.
void TPagesDlg::LockZeroFields(bool locked) {
  // When locked, the four zero fields are disabled and only the don't-save box is enabled.
  for (QWidget* w : std::initializer_list<QWidget*>{nullx, nully, nullz, x4null}) w->setEnabled(!locked);
  cbDontSaveMultipleZeroPointsToProfil->setEnabled(locked);
  // Unlocking also clears the don't-save box.
  if (!locked) cbDontSaveMultipleZeroPointsToProfil->setChecked(false);
}

// ---- after outside changes ---------------------------------------------------------------------

void TPagesDlg::FillWorkOffsetPass() {
  const int32_t n = Stored(P::NULLC);
  ActiveWorkOffset = n;
  // The box as it was before this pass; its refill later runs its own handler.
  if (!cbUseMultipleZeroPoints->isChecked()) {
    LockZeroFields(false);
  } else {
    // The buttons, fields, touch image and log follow the stored offset before the fields lock and
    // the offset is activated.
    ShowWorkOffsetButtons(n);
    RefreshWorkOffsetFields();
    if (TouchUiActive && FNewQuorvex) FNewQuorvex->ShowWorkOffsetImage(n);
    LogWorkOffsetButton(n);
    LockZeroFields(true);
    ActivateWorkOffset(n);
  }
  // The touch interface selects the offset on both branches.
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->SelectWorkOffset(static_cast<uint32_t>(n));
}

void TPagesDlg::FillAllPages() {
  const FillOptions o{false};
  for (int n = 0; ParamTable[n].key; ++n) ParamTable[n].editValue = ParamTable[n].value;
  FillPasswords();
  // CurrentZeroPoint takes the three entries that start at UX, one for each axis.
  if (Stored(P::USEMULTIPLE0) != 0) {
    ActivateWorkOffset(Stored(P::NULLC));
    for (int axis = 0; axis < 3; ++axis) CurrentZeroPoint[axis] = Stored(P::UX + axis);
  }
  // The tool-change list: four kinds, a fifth with the automatic changer.
  werkwech->clear();
  for (int id = 55; id <= 58; ++id) werkwech->addItem(Text(4, id));
  werkwechsel->setText(Text(4, 54));
  // Without an automatic changer the fifth item is missing; a stored WW of 4 or more is set back
  // to 1.
  if (Stored(P::ATW) != 0)
    werkwech->addItem(Text(4, 99));
  else if (Stored(P::WW) > 3)
    ParamTable[P::WW].value = 1;
  // Filled after the items are rebuilt, so the stored index finds its item.
  ShowControl("werkwech");

  // Fills the options here and the fixed-mount box only in the second call near the end.
  FillProbeBlockBoxes(false);
  FillLaser(o);
  FillAccessoryBoxes();
  FillDigitizing();
  FillTechnologies();
  FillBrakeAngle();
  FillSignalAssistantSection(o);
  FillFormatSection(o);
  ShowRadios("AUTOMESSST", nullptr, true);
  FillProbingSpeeds();
  // Runs before the coordinates and machine sections.
  FillWorkOffsetPass();
  FillCoordinatesSection(o);
  FillMachineSection(o);
  if (!cbAbtastPlatte->isChecked()) ParamTable[P::USEWTAST].value = 0;
  // Overrides CBM3D as FillAccessoryBoxes set it from MC3; this fill shows the stored PRINT3D
  // instead.
  CBM3D->setChecked(Stored(P::PRINT3D) != 0);
  FillToolSection(o);
  FillOtherSection(o);
  FillSystemSection(o);
  FillMacroSection(o);
  FillMessageSection(o);
  // Only the sensor-dependent controls and the probe plate group are updated here.
  EnableProbeControls(false);
  FillProbeBlockBoxes(true);
  FillCriticalAreas();
  FillingPages = 0;
}
