#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/UnitArithmetic.h"
#include "settings/ParamTable.h"
#include "ui/params/ParamBindings.h"

#include "ui/params/PagesDlg.h"

// Steps of the showing, of OK and of the pages that their own parts of the dialog fill in:
// the page visibility, the field store and commit, the save, and the signal, macro and
// plasma page logic. Until then each leaves the dialog as it
// is, so the showing, OK and Cancel keep their order around them.

void TPagesDlg::UpdatePageVisibility() {}
void TPagesDlg::ParamFormOK() {}
void TPagesDlg::StoreAllEdits() {}
void TPagesDlg::SaveParam() {}
void TPagesDlg::CBEinAusAlleClick() {}
void TPagesDlg::LPT1EditExit() {}
void TPagesDlg::RBZHKKeineClick() {}
void TPagesDlg::ListBox1Click() {}

// The least store of a left field: lengths from the display unit to whole micrometres
// (half away from zero, so a negative length keeps its last micrometre), check boxes as 1 or 0, whole numbers as they stand; each clamped to its entry's
// limits and kept as the entry's edit value. The other field kinds keep their edit values.
void TPagesDlg::CheckParam(QObject* sender) {
  using namespace ParamBinding;
  if (!sender || FillingPages) return;
  const QString name = sender->objectName();
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    if (row.count != 0 || row.target != Target::Entry || name != QLatin1String(row.control)) continue;
    const int n = EntryIndex(row);
    if (n < 0) return;
    ParamEntry& e = ParamTable[n];
    double value;
    if (row.store == Store::StoreLengthField || row.store == Store::StoreWorkAreaField) {
      const auto* edit = qobject_cast<const QLineEdit*>(sender);
      if (!edit) return;
      bool ok = false;
      const double shown = edit->text().trimmed().replace(',', '.').toDouble(&ok);
      if (!ok) return;
      value = RoundToInt(LengthFromDisplayUnit(shown) * 1000.0);
    } else if (row.store == Store::Check) {
      const auto* box = qobject_cast<const QAbstractButton*>(sender);
      if (!box) return;
      value = box->isChecked() ? 1 : 0;
    } else if (row.store == Store::Integer || row.store == Store::StoreIntegerField) {
      const auto* edit = qobject_cast<const QLineEdit*>(sender);
      bool ok = false;
      value = edit ? edit->text().trimmed().toInt(&ok) : 0;
      if (!ok) return;
    } else {
      return;
    }
    e.editValue = static_cast<int32_t>(std::clamp(value, double(e.minValue), double(e.maxValue)));
    return;
  }
}
