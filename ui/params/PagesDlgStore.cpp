// Storing what the operator typed, picked or ticked into the edit values: CheckParam for the
// control that was left, StoreAllEdits for the OK button's pass over a fixed list. Both work
// from the binding table, so a control is stored by the same entry and form it is filled by.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/TextRoutines.h"
#include "app/UnitArithmetic.h"
#include "components/ColorBut.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/Protocol.h"
#include "manual/HandwheelInput.h"
#include "operations/ParamTransfers.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "settings/UserLevels.h"
#include "manual/HidForm.h"
#include "ui/main/Quorvex.h"
#include "ui/main/UsbKeypadCodes.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ParamBindings.h"

using namespace ParamBinding;

namespace {

// One binding row together with the family member it stores, so that one row with a count yields
// one reference per numbered control.
struct RowRef {
  const Row* row;
  int k;  // 1..10 in a family, 0 for a single control
};

// The rows that store each control when it is left, by control name.
const std::map<QString, std::vector<RowRef>>& StoreRows() {
  // Built once, on first use, from the whole binding table; C++ guarantees this static
  // initialisation runs once, even when first reached from several threads.
  static const std::map<QString, std::vector<RowRef>> rows = [] {
    std::map<QString, std::vector<RowRef>> m;
    for (int i = 0; i < kRowCount; ++i) {
      const Row& row = kRows[i];
      // Rows stored only by the OK pass, and rows that store nothing, get no entry, so leaving
      // such a control stores nothing through this map.
      if (row.onOk || row.store == Store::NotStored) continue;
      // A single control is keyed by its plain name. A family of count n adds the names for k 1 to
      // n. Several rows can share a control name, which is why each name maps to a vector.
      if (row.count == 0)
        m[ControlName(row)].push_back({&row, 0});
      else
        for (int k = 1; k <= row.count; ++k) m[ControlName(row, k)].push_back({&row, k});
    }
    return m;
  }();
  return rows;
}

// The check boxes that only the OK button's pass stores.
const char* const kStoreAllBoxes[] = {"cbLaser",      "cbLevelling",         "cbKamera",
                                      "cbAbtastPlatte", "cb30Werkzeuge",     "cbNoGrafikEchtzeit",
                                      "cbAutomatischerWechsler", "cbAutomatischerWechslerMitAchse4",
                                      "CBMLaenge",    "CBMTaster",           "cbJobStartWithI255"};

// A linear comparison against the eleven names of kStoreAllBoxes.
bool IsStoreAllBox(const QString& name) {
  for (const char* box : kStoreAllBoxes)
    if (name == QLatin1String(box)) return true;
  return false;
}

// A VCL colour is 0x00BBGGRR.
int32_t ToVclColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Dispatches a field converter by store kind; any other kind, such as Check or ItemIndex, does
// nothing here because StoreControl handles those itself.
void Convert(Store store, TVarEdit* field, int n) {
  switch (store) {
    case Store::StoreLengthField: StoreLengthField(field, n); break;
    case Store::StoreWorkAreaField: StoreWorkAreaField(field, n); break;
    case Store::StoreTableLimitField: StoreTableLimitField(field, n); break;
    case Store::StoreMaxSpeedField: StoreMaxSpeedField(field, n); break;
    case Store::StoreSpeedFieldX: StoreSpeedFieldX(field, n); break;
    case Store::StoreSpeedFieldY: StoreSpeedFieldY(field, n); break;
    case Store::StoreSpeedFieldZ: StoreSpeedFieldZ(field, n); break;
    case Store::StoreSpeedFieldXY: StoreSpeedFieldXY(field, n); break;
    case Store::Store4thAxisSpeedField: Store4thAxisSpeedField(field, n); break;
    case Store::StoreHundredthsField: StoreHundredthsField(field, n); break;
    case Store::StoreIntegerField: StoreIntegerField(field, n); break;
    case Store::StoreSpindleLimitField: StoreSpindleLimitField(field, n); break;
    case Store::StoreSpindleSpeedField: StoreSpindleSpeedField(field, n); break;
    default: break;
  }
}

// The stored size of the work area is kept when its minimum moves. The derived maximum is
// limited as the maximum's own field limits it.
void KeepWorkAreaSize(int minimum, int maximum, int tableMaximum, TVarEdit* maxField) {
  ParamEntry& max = ParamTable[maximum];
  // Shifts the maximum by as much as the minimum moved: with a maximum of 300000, a stored minimum
  // of 0 and a new minimum of 10000, the result is 310000. The arithmetic is done in 64 bits so
  // the sum cannot overflow before it is clamped.
  int64_t v = int64_t(max.value) - ParamTable[minimum].value + ParamTable[minimum].editValue;
  v = std::clamp<int64_t>(v, max.minValue, max.maxValue);
  // The cap is the table maximum's committed value, not its edit value.
  v = std::min<int64_t>(v, ParamTable[tableMaximum].value);
  max.editValue = static_cast<int32_t>(v);
  // The shown value is divided by 1000 before conversion; a null field just skips the display.
  if (maxField) maxField->SetInitialWert(LengthToEditUnit(max.editValue / 1000.0));
}

}  // namespace

// Makes leaving a bound control store it. It skips the tool names and the handwheel combo, which
// store by other paths, and also wires a fixed list of extra controls by name.
void TPagesDlg::WireStoreHandlers() {
  // A field that loses the focus because the dialog closes stores nothing more.
  auto LeftControl = [this](QObject* s) {
    // SuppressCheck is tested here and again inside CheckParam, so the flag stops storing on
    // either path.
    if (!SuppressCheck) CheckParam(s);
  };
  for (const auto& [name, rows] : StoreRows()) {
    // The tool names reach the store only as the last sender; the handwheel kind on its change.
    if (name.startsWith(QLatin1String("wbez")) || name == QLatin1String("CBHandrad")) continue;
    // A bound name that has no widget in this dialog is skipped silently.
    if (QWidget* w = findChild<QWidget*>(name)) VclEvents::OnExit(w, LeftControl);
  }
  for (const char* name : {"cB_EthernetAdapter", "cbausgang", "cbeingang", "cbx4progLink", "refpos4",
                           "vLeistungPilotLaser", "vServicePin"})
    if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
      VclEvents::OnExit(w, LeftControl);
  // The handwheel combo stores on each change of its selection, not when it is left.
  VclEvents::OnChange(CBHandrad, LeftControl);
  VclEvents::OnClick(DKMPw, [this](QObject*) { DKMPwClick(); });
}

// Sets the user levels at once on the click, then goes through CheckParam, which sets them again
// through StoreControl's DKMPw branch and refreshes the tool-length fields.
void TPagesDlg::DKMPwClick() {
  UserLevelsOn = DKMPw->isChecked() ? 1 : 0;
  ParamTable[P::MP].editValue = UserLevelsOn;
  CheckParam(DKMPw);
}

// By the stored keypad kind: OK takes the combo over before it commits, so the codes follow the
// kind stored before that OK.
void TPagesDlg::SetKeypadKeyCodes() { SetUsbKeypadKeyCodes(ParamTable[P::USBKEYPAD].value); }

// Stores the sender only if it is a widget whose top-level window is this dialog. A sender from
// another window stores nothing, but the length fields are still refreshed.
void TPagesDlg::CheckParam(QObject* sender) {
  if (SuppressCheck) return;
  if (auto* w = qobject_cast<QWidget*>(sender); w && w->window() == this) StoreControl(w, false);
  // The tool-length position is shown on two pages; both show what is stored.
  const std::pair<TVarEdit*, int> lengths[] = {{wlenx, P::WLENX},    {wleny, P::WLENY},    {wlenz, P::WLENZ},
                                               {wfixlenx, P::WLENX}, {wfixleny, P::WLENY}, {wfixlenz, P::WLENZ}};
  // Each field that exists is reset to its entry's edit value divided by 1000; null fields are
  // skipped.
  for (const auto& [field, n] : lengths)
    if (field) field->SetInitialWert(LengthToEditUnit(ParamTable[n].editValue / 1000.0));
}

// The order of checks decides how a control is stored: kept-while-disabled first, then the
// user-level box, the passwords, the OK-only boxes, the grey levels, and last the binding rows.
void TPagesDlg::StoreControl(QWidget* control, bool storeAll) {
  const QString name = control->objectName();
  // A disabled control that KeptWhileDisabled names leaves its edit value as it was.
  if (!control->isEnabled() && KeptWhileDisabled(name)) return;
  if (name == QLatin1String("DKMPw")) {
    // The box's own handler has set the user levels; on the OK pass it is not stored.
    if (storeAll) return;
    UserLevelsOn = DKMPw->isChecked() ? 1 : 0;
    ParamTable[P::MP].editValue = UserLevelsOn;
    return;
  }
  if (name == QLatin1String("vServicePassWort") || name == QLatin1String("vExpertPassWort")) {
    // A password goes in as typed: no limits, and nothing is shown back.
    if (storeAll) return;
    const int n = name == QLatin1String("vServicePassWort") ? P::PW2 : P::PW1;
    // The number is taken without clamping; text that is not a number gives 0.
    ParamTable[n].editValue = static_cast<TVarEdit*>(control)->GetErgebnis().toInt();
    return;
  }
  // On the OK pass these boxes set every OK-only Check row bound to their name; a row with no
  // table entry, which EntryIndex reports as negative, is skipped.
  if (storeAll && IsStoreAllBox(name)) {
    for (int i = 0; i < kRowCount; ++i)
      if (name == QLatin1String(kRows[i].control) && kRows[i].store == Store::Check && kRows[i].onOk) {
        const int n = EntryIndex(kRows[i]);
        if (n >= 0) ParamTable[n].editValue = static_cast<QAbstractButton*>(control)->isChecked() ? 1 : 0;
      }
    return;
  }
  // The grey levels and their PWM bounds are always stored through StoreGreyLevel, on both paths,
  // because each one can change the others.
  if (control == vGraustufenMax || control == vGraustufenMin || control == vWeiss || control == vGrau ||
      control == vSchwarz) {
    StoreGreyLevel(static_cast<TVarEdit*>(control));
    return;
  }
  // A control with no store rows stores nothing.
  const auto found = StoreRows().find(name);
  if (found == StoreRows().end()) return;
  for (const RowRef& ref : found->second) {
    const Row& row = *ref.row;
    if (row.target == Target::Global) continue;
    if (row.target == Target::ToolNameFamily) {
      auto* edit = qobject_cast<QLineEdit*>(control);
      // The family number is shifted by the current tool group: k 3 with an offset of 10 writes
      // tool name 12. An index outside the table, or a control that is not a line edit, is
      // skipped.
      const int tool = ref.k - 1 + ToolGroupOffset;
      if (!edit || tool < 0 || tool >= kToolNames) continue;
      // Compared and kept over 19 characters, so that a longer name does not count as a
      // change each time it is left.
      const QString typed = edit->text().left(19);
      if (QString::fromStdString(ToolNameTable[tool]).left(19) != typed) {
        ToolNameTable[tool] = typed.toStdString();
        // Only a real change of the first 19 characters marks the parameters as modified.
        ParamsModified = 1;
      }
      continue;
    }
    // A row whose table entry cannot be resolved for this k and tool group is skipped.
    const int n = EntryIndex(row, ref.k, ToolGroupOffset);
    if (n < 0) continue;
    ParamEntry& e = ParamTable[n];
    switch (row.store) {
      case Store::ItemIndex: {
        auto* box = qobject_cast<QComboBox*>(control);
        // With no item chosen the edit value stays: -1 means nothing to any of these entries.
        if (!box || box->currentIndex() < 0) break;
        const int index = box->currentIndex();
        // Per90 rows store the item index times 90, so item 2 stores 180.
        e.editValue = row.show == Show::ItemIndexPer90 ? index * 90 : index;
        // Only keypad kinds above index 2 reload the key codes, and those codes follow the
        // committed kind, as the comment on SetKeypadKeyCodes says.
        if (control == USBKeypad && index > 2) SetKeypadKeyCodes();
        if (control == CBHandrad) {
          // Item 0 closes an open HID form, hides the main window's handwheel buttons and marks
          // the handwheel as not present; with no form open, nothing happens.
          if (index == 0) {
            if (HidForm) {
              if (Quorvex) {
                if (Quorvex->HandradBtn) Quorvex->HandradBtn->hide();
                if (Quorvex->HandradBtnEnabled) Quorvex->HandradBtnEnabled->hide();
              }
              HandwheelInput.Present = 0;
              delete HidForm;
              HidForm = nullptr;
              ProtocolLine("Parameter close HidForm");
            }
          } else {
            if (Quorvex && Quorvex->HandradBtn) {
              Quorvex->HandradBtn->hide();
              Quorvex->HandradBtn->raise();
            }
            // Any other item always rebuilds the form with this dialog as parent, even when one
            // was open; deleting a null pointer does nothing.
            delete HidForm;
            HidForm = nullptr;
            if (Quorvex) Quorvex->HandwheelFromDialog = 1;
            HidForm = new THidForm(this);
            ProtocolLine("Parameter open HidForm");
          }
        }
        break;
      }
      case Store::Check:
        // A checked button stores 1, an unchecked one 0.
        if (auto* box = qobject_cast<QAbstractButton*>(control)) e.editValue = box->isChecked() ? 1 : 0;
        break;
      case Store::Colour:
        // Stored as 0x00BBGGRR, so pure red, with RGB 255, 0, 0, is stored as 255.
        if (auto* button = qobject_cast<TColorBut*>(control)) e.editValue = ToVclColor(button->Color());
        break;
      case Store::HexToInt:
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
          const QString text = edit->text();
          // The parsed value is clamped to the entry's range, while LPT1Edit is given the raw
          // typed text.
          e.editValue = std::clamp(HexToInt(text.toLatin1().toStdString()), e.minValue, e.maxValue);
          if (LPT1Edit) LPT1Edit->setText(text);
        }
        break;
      default: {
        auto* field = qobject_cast<TVarEdit*>(control);
        if (!field) break;
        // The earlier value is kept so the work-area maximum moves only when the minimum really
        // changed.
        const int32_t before = e.editValue;
        Convert(row.store, field, n);
        if (n == P::NX && e.editValue != before) KeepWorkAreaSize(P::NX, P::MX, P::ABMX, maxx);
        if (n == P::NY && e.editValue != before) KeepWorkAreaSize(P::NY, P::MY, P::ABMY, maxy);
        // The rotary diameter is committed straight to the value, the axis factor is recomputed,
        // and x4auflw shows the committed X4AN value divided by 1000.
        if (n == P::RARAD) {
          // The diameter is in force at once, also when the dialog is cancelled.
          if (e.value != e.editValue) ParamsChanged = 1;
          e.value = e.editValue;
          UpdateRotaryAxisFactor();
          if (x4auflw) x4auflw->SetInitialWert(ParamTable[P::X4AN].value / 1000.0);
        }
        break;
      }
    }
  }
}

// A level outside the PWM bounds is pulled to the bound and committed at once; the bar shows
// 100 minus the level.
void TPagesDlg::StoreGreyLevel(TVarEdit* field) {
  struct Level {
    TVarEdit* field;
    QSlider* bar;
    int n;
  };
  // Each grey level joins its field, its slider and its table entry.
  const Level white{vWeiss, tbWeiss, P::LASERB0}, grey{vGrau, tbGrau, P::LASERB50},
      black{vSchwarz, tbSchwarz, P::LASERB100};
  // Forcing writes the bound to both the committed value and the edit value, and shows it in the
  // field.
  auto force = [](const Level& l, int32_t bound) {
    ParamTable[l.n].value = ParamTable[l.n].editValue = bound;
    l.field->SetInitialWert(bound);
  };
  // The slider shows 100 minus the level, so a level of 30 puts it at 70. TrackBarSync is 1 only
  // around a synced move and is reset right after.
  auto moveBar = [this](const Level& l, bool synced) {
    if (!l.bar) return;
    if (synced) TrackBarSync = 1;
    // A synced move reads the value just forced into the field; an unsynced one reads the field's
    // current result.
    l.bar->setValue(100 - (synced ? l.field->InitialWert().toInt() : l.field->GetErgebnis().toInt()));
    if (synced) TrackBarSync = 0;
  };
  // References, so these bounds already hold what StoreIntegerField has just stored below.
  const int32_t& minPwm = ParamTable[P::LASERMINPWM].editValue;
  const int32_t& maxPwm = ParamTable[P::LASERMAXPWM].editValue;
  // A new maximum first stores itself, then pulls each level above it down. For example, with a
  // maximum of 80, a grey of 90 becomes 80 and its slider 20.
  if (field == vGraustufenMax) {
    StoreIntegerField(field, P::LASERMAXPWM);
    for (const Level& l : {black, grey, white})
      if (l.field->InitialWert().toInt() > maxPwm) {
        force(l, maxPwm);
        moveBar(l, true);
      }
    return;
  }
  // A new minimum likewise raises every level below it, checked in the order white, grey, black.
  if (field == vGraustufenMin) {
    StoreIntegerField(field, P::LASERMINPWM);
    for (const Level& l : {white, grey, black})
      if (l.field->InitialWert().toInt() < minPwm) {
        force(l, minPwm);
        moveBar(l, true);
      }
    return;
  }
  // A non-bound field is taken to be one of the three levels; anything other than white or grey is
  // treated as black.
  const Level& l = field == vWeiss ? white : field == vGrau ? grey : black;
  StoreIntegerField(field, l.n);
  // White and grey are raised to the minimum and grey and black lowered to the maximum, so a grey
  // of 5 with a minimum of 10 becomes 10.
  if (field != vSchwarz && l.field->InitialWert().toInt() < minPwm) force(l, minPwm);
  if (field != vWeiss && l.field->InitialWert().toInt() > maxPwm) force(l, maxPwm);
  moveBar(l, false);
}

// The OK button's pass stores the controls of a fixed list in order. Names marked with "?" are
// stored only if that control was the last sender.
void TPagesDlg::StoreAllEdits() {
  if (SuppressCheck) return;
  // If the last sender is gone or not a widget, this is null and no marked name can match, because
  // only found widgets are compared.
  QWidget* const last = qobject_cast<QWidget*>(LastSender.data());
  // Builds prefix1 to prefix10, so "wlen" gives wlen1 to wlen10.
  auto family = [](const char* prefix) {
    std::vector<std::string> names;
    for (int k = 1; k <= 10; ++k) names.push_back(prefix + std::to_string(k));
    return names;
  };
  // Stored only when the operator was last in them.
  std::vector<std::string> conditional;
  for (const char* f : {"wvges", "waus"})
    for (const std::string& n : family(f)) conditional.push_back(n);
  conditional.push_back("vGlobalBrakeAngle");
  for (const char* f : {"wbd", "wdreh", "wwx", "wwy", "wwz", "wwu", "wlen"})
    for (const std::string& n : family(f)) conditional.push_back(n);
  for (const char* n : {"wlenx", "wleny", "wlenz", "wfixlenx", "wfixleny", "wfixlenz", "kreis", "toparam",
                        "tofahren", "tobremsen", "oemvers", "GrafUpd1", "GrafUpd2", "combaud"})
    conditional.push_back(n);

  // The numbered groups fix the storing order. vMaterialDicke is listed in group 1 and again in
  // group 3, so it is stored twice.
  std::vector<std::string> order = {
      // 1
      "vFocusZHoehe", "vLasergeschwindigkeit", "vMaterialDicke",
      // 2
      "startend", "werkwech", "nullpunkt", "texte", "CBStyles", "CBWindowSize", "dosvorlauf", "dosnachlauf",
      "tastenorient", "pwda", "progwied", "CVmin", "VEZHKOSZeit", "VEZHKOSMess", "VEZHKOSDick", "VEZHKOSRueck",
      "VEZHKOSSchnitt", "VEZHKAEOff", "VEZHKAETot", "VEZHKAEVerst", "olzkorr", "VEZHKSchnittGes",
      // 3
      "minx", "miny", "minz", "maxx", "maxy", "maxz", "nullx", "nully", "nullz"};
  // Adds vNull1X to vNull64, 24 names in all.
  for (int offset = 1; offset <= 6; ++offset)
    for (const char* axis : {"X", "Y", "Z", "4"}) order.push_back("vNull" + std::to_string(offset) + axis);
  for (const char* n :
       {"vWinkel", "parkx", "parky", "parkz", "skalx", "skaly", "skalz", "tlift", "vMaterialDicke", "masseinheit",
        "einheit", "surfaceblock", "RADurchmesser", "TanW1", "TanW2", "TanH", "NutzenAnzX", "NutzenAnzY",
        "NutzenDiffX", "NutzenDiffY",
        // 4
        "com", "keypad", "USBKeypad", "gameport", "CBHandrad", "stepport", "CBMRundgravur", "CBMTangential",
        "CBMDosieren", "CBMPlasma", "CBM3D", "CBMLaser", "CBMSchleifen", "CBMDigitalisieren",
        "cbTaserblockFestMontiert", "cbUseMaterialDicke", "cbSetMaxZ",
        // 5
        "auflx", "aufly", "auflz", "auflwx", "auflwy", "auflwz", "gmaxx", "gmaxy", "gmaxz", "gssx", "gssy", "gssz",
        "rampx", "rampy", "rampz", "richtx", "richty", "richtz", "refrichtx", "refrichty", "refrichtz", "refreihe",
        "drehzahl", "mindrehzahl", "taktlaenge", "abmaxx", "abmaxy", "abmaxz", "abminx", "abminy", "abminz",
        "vNullOffsetX", "vNullOffsetY",
        // 6
        "cbLaser", "cbLevelling", "cbKamera", "cbAbtastPlatte", "cb30Werkzeuge", "cbNoGrafikEchtzeit",
        "cbAutomatischerWechsler", "cbAutomatischerWechslerMitAchse4", "CBMLaenge", "CBMTaster",
        "cbJobStartWithI255", "refposx", "refposy", "refposz", "offsetx", "offsety", "offsetz", "spielx", "spiely",
        "spielz", "x4spiel", "bahnfaktor", "vAbtastOffsetX", "vAbtastOffsetY", "vAbtastOffsetZ",
        "vAbtastKantenLaenge", "vAbtastPlatteDia",
        // 7
        "x4aufl", "x4auflw", "x4richt", "x4refricht", "x4gss", "x4gmax", "x4geil", "x4ramp", "x4man1", "x4man2",
        "x4ref1", "x4ref2", "x4prog", "x4null", "x4offset", "x4refreihe", "x4nullreihe",
        // 8
        "geilx", "geily", "geilz", "man1x", "man1y", "man1z", "man2x", "man2y", "man2z", "ref1x", "ref1y", "ref1z",
        "ref2x", "ref2y", "ref2z", "uzeit", "stddrehzahl", "OvrReset", "vAbtastSpeedX", "vAbtastSpeedY",
        "vAbtastSpeedZ", "wartheb", "wartsenk", "wartspindel", "vVorschubGeschwindigkeit",
        "vSpindelGeschwindigkeit", "drehen"})
    order.push_back(n);
  // 9
  for (const char* f : {"wbez", "wfarb", "wakt", "wtief", "zust", "wied", "weges"})
    for (const std::string& n : family(f)) order.push_back(n);
  // The conditional names are stored after the tool families and before the grey levels.
  for (const std::string& n : conditional) order.push_back("?" + n);
  // 10
  for (const char* n : {"vGraustufenMax", "vGraustufenMin", "vWeiss", "vGrau", "vSchwarz"}) order.push_back(n);

  for (const std::string& entry : order) {
    // No entry is empty, so reading the first character is always valid.
    const bool onlyLast = entry[0] == '?';
    QWidget* w = findChild<QWidget*>(QString::fromStdString(onlyLast ? entry.substr(1) : entry));
    // Names with no widget in this dialog are skipped.
    if (!w || (onlyLast && w != last)) continue;
    // The storeAll flag makes StoreControl take the OK-only paths and skip the password and
    // user-level branches.
    StoreControl(w, true);
  }
}
