#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <cstdlib>
#include <string>

#include "app/LanguageTexts.h"
#include "ui/params/PagesDlg.h"

// The line lists of the signal assistant, one row per language text of section 9: inputs by
// their leading "I", outputs the rest, each row's entry holding the line number the text
// names. Pin data stays with the entry by position.

namespace {

constexpr int kLineTexts = 123;

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

// The number that begins at the second character ("I181 Probe" gives 181): blanks and one
// sign skipped, digits up to the first other character, none giving 0.
int32_t LineNumberOf(const std::string& text) {
  return text.size() < 2 ? 0 : static_cast<int32_t>(std::atoi(text.c_str() + 1));
}

void AppendRow(QTableWidget* list, const QString& key, const QString& value) {
  const int row = list->rowCount();
  list->insertRow(row);
  list->setItem(row, 0, new QTableWidgetItem(key));
  list->setItem(row, 1, new QTableWidgetItem(value));
}

}  // namespace

QString TPagesDlg::SpacedAssignmentText(const QString& row) {
  const int eq = row.indexOf(QLatin1Char('='));
  if (eq < 0) return row;
  return row.left(eq) + QStringLiteral(" = ") + row.mid(eq + 1);
}

void TPagesDlg::CBEinAusAlleClick(QObject* sender) {
  const int oldInputs = VLEEingang->rowCount();
  const int oldOutputs = VLEAusgang->rowCount();
  const int inputRow = VLEEingang->currentRow(), outputRow = VLEAusgang->currentRow();
  int j = 0, i = 0;
  for (int k = 0; k < kLineTexts; ++k) {
    std::string t = GetText(9, k);
    if (t.empty()) t = std::string(k <= 73 ? "I - Line " : "Q - Line ") + "9," + std::to_string(k) + " No Text";
    const bool input = t[0] == 'I';
    AppendRow(input ? VLEEingang : VLEAusgang, Utf8(t), QStringLiteral("n/a"));
    if (input && k == 0) {
      lStartEingang->setText(Utf8(t) + QStringLiteral("=n/a"));
      cbJobStartWithI255->setEnabled(false);
      cbJobStartWithI255->setChecked(false);
    }
    SignalAssignment& a = input ? InputAssignments[j++] : OutputAssignments[i++];
    a.line = LineNumberOf(t);
    // A pin applied or loaded but not yet sent stays marked: only the sequencer's send
    // clears the mark.
    a.text = GetText(9, k);
  }
  for (int r = 0; r < oldInputs; ++r) VLEEingang->removeRow(0);
  for (int r = 0; r < oldOutputs; ++r) VLEAusgang->removeRow(0);
  // The row chosen before stays chosen.
  if (inputRow >= 0 && inputRow < VLEEingang->rowCount()) VLEEingang->setCurrentCell(inputRow, 0);
  if (outputRow >= 0 && outputRow < VLEAusgang->rowCount()) VLEAusgang->setCurrentCell(outputRow, 0);
  InputAssignments[j].line = 0;
  OutputAssignments[i].line = 0;
  LPT1EditExit(sender);
}
