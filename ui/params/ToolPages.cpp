// The five tool sheets: ten rows of one window of tools each, the window chosen alike on all
// five sheets, the notice of the tool in the machine, and the rows a loaded job does not use.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <cstring>
#include <string>

#include "app/LanguageTexts.h"
#include "components/ColorBut.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "run/JobRun.h"
#include "run/StepFeeder.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ParamBindings.h"
#include "ui/params/ToolCount.h"

using namespace ParamBinding;

namespace {

// Layout applied to the ten fields named family plus 1 to 10: the field type, the digits before
// the point, the decimals, and whether a sign is allowed.
struct FieldFormat {
  const char* family;
  int typ, digits, decimals;
  bool sign;
};

// The formats the rows' fields are laid out with; the rest keep the field's defaults.
const FieldFormat kFormats[] = {
    {"wdreh", typInteger, 6, 0, false}, {"weges", typReal, 5, 2, false}, {"wvges", typReal, 5, 2, false},
    {"waus", typReal, 5, 2, false},     {"wbd", typInteger, 2, 0, false}, {"wtief", typReal, 4, 2, false},
    {"wied", typReal, 2, 0, false},     {"zust", typReal, 3, 2, false},  {"wlen", typReal, 4, 2, true},
    {"wwx", typReal, 5, 2, true},       {"wwy", typReal, 5, 2, true},    {"wwz", typReal, 5, 2, true},
    {"wwu", typReal, 5, 2, true},
};

// The columns in the order their values are shown.
const char* const kValueOrder[] = {"wwx", "wwy",   "wwz",   "wwu", "wlen", "wtief", "zust", "wied",
                                   "weges", "wvges", "waus", "wbd", "wbez", "wakt",  "wfarb", "wdreh"};

// One tool sheet's names. rowLabel names the sheet's row-label array, and notice names its notice
// label. Radio buttons are named radioPrefix plus a window suffix, such as "rbGes11bis20".
struct SheetRows {
  const char* sheet;
  const char* rowLabel;
  const char* notice;  // null: the sheet has none
  const char* radioPrefix;
};

// The order must match the rowLabels array in BuildToolPages. The three sheets with a notice come
// first, so their index also matches the notices array there.
const SheetRows kToolSheets[] = {
    {"TSWerkzeugAktivierung", "lAkt", "Label67", "rb"},
    {"TSWerkzeugGeschwindigkeiten", "lGes", "Label85", "rbGes"},
    {"TSWerkzeugMasse", "lMass", "Label87", "rbMass"},
    {"TSWerkzeugLaengenKorrektur", "lLaengeK", nullptr, "rbLaengeK"},
    {"TSWerkzeugWechsler", "lAutoW", nullptr, "rbWechsler"},
};

// Window index w selects handlers[w] and the tool offset 0, 10 or 20.
const char* const kWindows[] = {"1bis10", "11bis20", "21bis30"};

// Linear search for the first binding row of this control family that targets tool values or tool
// names.
const Row* RowOfControl(const char* family) {
  for (int i = 0; i < kRowCount; ++i)
    if (std::strcmp(kRows[i].control, family) == 0 &&
        (kRows[i].target == Target::ToolFamily || kRows[i].target == Target::ToolNameFamily))
      return &kRows[i];
  // The caller skips families that have no tool binding.
  return nullptr;
}

}  // namespace

// Run once while building the dialog, before FillToolPage uses the label arrays and the notices it
// fills in.
void TPagesDlg::BuildToolPages() {
  QLabel** const rowLabels[] = {lAkt, lGes, lMass, lLaengeK, lAutoW};
  QLabel** const notices[] = {&Label67, &Label85, &Label87};
  for (int s = 0; s < 5; ++s) {
    const SheetRows& info = kToolSheets[s];
    QWidget* sheet = Sheet(info.sheet);
    for (int k = 1; k <= 10; ++k) {
      // Reuses the form's label "<sheet>Number<k>" if it exists and otherwise creates a blank one.
      // Either way the label is renamed and stored, so every array slot is non-null.
      auto* label = sheet->findChild<QLabel*>(QStringLiteral("%1Number%2").arg(info.sheet).arg(k));
      if (!label) label = new QLabel(sheet);
      label->setObjectName(QStringLiteral("%1%2").arg(info.rowLabel).arg(k));
      rowLabels[s][k - 1] = label;
    }
    if (info.notice) {
      // Placeholder text; FillToolPage replaces it with the translated text and the active tool.
      auto* notice = new QLabel(QStringLiteral("Kein Werkzeugwechsel definiert, aktuelles Werkzeug 10"), sheet);
      notice->setObjectName(QString::fromLatin1(info.notice));
      notice->setGeometry(280, 4, 324, 20);
      *notices[s] = notice;
    }
  }
  // Families whose fields are missing are skipped without error.
  for (const FieldFormat& f : kFormats)
    for (int k = 1; k <= 10; ++k)
      if (auto* field = findChild<TVarEdit*>(QStringLiteral("%1%2").arg(f.family).arg(k))) {
        field->SetTyp(f.typ);
        field->SetVorKommaStellen(f.digits);
        field->SetNachKommaStellen(f.decimals);
        field->SetVorzeichen(f.sign);
      }
  // Member pointers indexed by window, so all five sheets' radios for one window share a handler.
  void (TPagesDlg::*const handlers[])(QObject*) = {&TPagesDlg::rb1bis10Click, &TPagesDlg::rb11bis20Click,
                                                   &TPagesDlg::rb21bis30Click};
  for (const SheetRows& info : kToolSheets)
    for (int w = 0; w < 3; ++w)
      if (auto* radio = findChild<QRadioButton*>(QString::fromLatin1(info.radioPrefix) + kWindows[w]))
        VclEvents::OnClick(radio, [this, handler = handlers[w]](QObject* sender) { (this->*handler)(sender); });
  VclEvents::OnClick(cb30Werkzeuge, [this](QObject*) { cb30WerkzeugeClick(); });
}

// offset is the first tool number minus one for the shown window.
void TPagesDlg::FillToolPage(int32_t offset) {
  // Does nothing at all while checks are suppressed, not even renumbering.
  if (SuppressCheck) return;
  QLabel* const notices[] = {Label87, Label85, Label67};
  // With P::WW at zero the notice names the active tool, and a tool of 0 is shown as 1.
  if (ParamTable[P::WW].value == 0) {
    const int32_t tool = GetActiveTool();
    const QString text = QString::fromStdString(GetText(4, 483)) + QString::number(tool != 0 ? tool : 1);
    for (QLabel* notice : notices) {
      notice->setText(text);
      notice->show();
    }
  } else {
    for (QLabel* notice : notices) notice->hide();
  }
  // Renumbers every sheet's rows, e.g. offset 10 labels them 11 to 20.
  for (QLabel** labels : {lLaengeK, lMass, lGes, lAkt, lAutoW})
    for (int r = 1; r <= 10; ++r) labels[r - 1]->setText(QString::number(offset + r));
  // Any other offset stops after renumbering, with no values and no enabling.
  if (offset != 0 && offset != 10 && offset != 20) return;

  // ToolGroupOffset is switched to this window only for the ShowRow calls and then restored, so
  // the caller's selection is unchanged.
  const int32_t kept = ToolGroupOffset;
  ToolGroupOffset = offset;
  for (const char* family : kValueOrder)
    if (const Row* row = RowOfControl(family))
      for (int r = 1; r <= 10; ++r) ShowRow(row, r, false, false);
  ToolGroupOffset = kept;

  // Rows are enabled or disabled only while a job is loaded.
  if (!Quorvex || !Quorvex->JobLoaded) return;
  // The third window ends at ToolCount: with 30 it covers tools 21 to 30, while with 10 or 0 the
  // loop does not run.
  const int last = offset == 20 ? ToolCount : offset + 10;
  const bool noToolChange = ParamTable[P::WW].value == 0;
  for (int t = offset + 1; t <= last; ++t) {
    const int r = t - offset - 1;
    QWidget* const rowFields[] = {wvges[r], weges[r], waus[r], wbd[r], wtief[r], zust[r],
                                  wied[r],  wlen[r],  wbez[r], wakt[r], wfarb[r], wdreh[r]};
    // Without a tool changer every row counts as used.
    const bool used = noToolChange || ToolUsedInJob(t);
    for (QWidget* w : rowFields) w->setEnabled(used);
    // The magazine places stay usable: the changer needs them for every tool.
    if (used)
      for (QWidget* w : {wwx[r], wwy[r], wwz[r], wwu[r]}) w->setEnabled(true);
  }
}

// Shared by the three window radio handlers.
void TPagesDlg::SelectToolWindow(QObject* sender, int offset, int window) {
  // Stops re-entry while the other sheets' radios are being checked below.
  if (SyncingToolRadios) return;
  ToolGroupOffset = offset;
  QRadioButton* radios[5] = {};
  bool fromWindow = false;
  for (int s = 0; s < 5; ++s) {
    // A radio missing from a sheet stays null and is skipped.
    radios[s] = findChild<QRadioButton*>(QString::fromLatin1(kToolSheets[s].radioPrefix) + kWindows[window]);
    fromWindow = fromWindow || radios[s] == sender;
  }
  // Only a click on one of this window's radios syncs the other sheets; any other sender just
  // refills.
  if (fromWindow) {
    SyncingToolRadios = 1;
    for (QRadioButton* radio : radios)
      if (radio && radio != sender) VclEvents::SetChecked(radio, true);
    SyncingToolRadios = 0;
  }
  FillToolPage(ToolGroupOffset);
}

// Window 1: tools 1 to 10.
void TPagesDlg::rb1bis10Click(QObject* sender) { SelectToolWindow(sender, 0, 0); }
// Window 2: tools 11 to 20.
void TPagesDlg::rb11bis20Click(QObject* sender) { SelectToolWindow(sender, 10, 1); }
// Window 3: tools 21 to the tool count.
void TPagesDlg::rb21bis30Click(QObject* sender) { SelectToolWindow(sender, 20, 2); }

// Both branches reset to the first window before refilling.
void TPagesDlg::cb30WerkzeugeClick() {
  if (cb30Werkzeuge->isChecked()) {
    ToolGroupOffset = 0;
    for (const SheetRows& info : kToolSheets)
      for (int w = 0; w < 3; ++w)
        if (auto* radio = findChild<QRadioButton*>(QString::fromLatin1(info.radioPrefix) + kWindows[w])) {
          radio->setVisible(true);
          // Checking the window-1 radios also shows that selection on every sheet.
          if (w == 0) VclEvents::SetChecked(radio, true);
        }
  } else {
    for (const SheetRows& info : kToolSheets)
      for (int w = 0; w < 3; ++w)
        if (auto* radio = findChild<QRadioButton*>(QString::fromLatin1(info.radioPrefix) + kWindows[w]))
          radio->setVisible(false);
    ToolGroupOffset = 0;
  }
  FillToolPage(ToolGroupOffset);
}
