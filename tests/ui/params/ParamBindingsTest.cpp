/*
 * Checks the ParamBinding rows against a built dialog: each row's control exists exactly once by
 * name, is of the kind the row names, lies on the row's sheet, and its target resolves to a table
 * entry or a global address. IsKind and SheetOf read the widget tree. The remaining tests find
 * rows by control name and check EntryIndex for tool and message families, ControlName's
 * numbering, and the show and store forms and radio values that some rows carry.
 */
#include "ui/params/ParamBindings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <set>
#include <string>

#include "components/ColorBut.h"
#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"

using namespace ParamBinding;

namespace {

// The control is of the kind the row asks for (exact classes where Qt has subclasses).
bool IsKind(QWidget* w, ControlKind kind) {
  // Mask edits and images share Qt classes with plain line edits and labels, so the VclClass
  // property tells them apart.
  const QString vcl = w->property("VclClass").toString();
  switch (kind) {
    case ControlKind::VarEdit: return qobject_cast<TVarEdit*>(w) != nullptr;
    case ControlKind::CheckBox: return qobject_cast<QCheckBox*>(w) != nullptr;
    case ControlKind::RadioButton: return qobject_cast<QRadioButton*>(w) != nullptr;
    case ControlKind::ComboBox: return qobject_cast<QComboBox*>(w) != nullptr;
    case ControlKind::ColorBut: return qobject_cast<TColorBut*>(w) != nullptr;
    case ControlKind::TrackBar: return qobject_cast<QSlider*>(w) != nullptr;
    case ControlKind::Edit:
      // A plain Edit must be a QLineEdit that is neither a TVarEdit nor marked TMaskEdit.
      return qobject_cast<QLineEdit*>(w) && !qobject_cast<TVarEdit*>(w) && vcl != QLatin1String("TMaskEdit");
    case ControlKind::MaskEdit: return qobject_cast<QLineEdit*>(w) && vcl == QLatin1String("TMaskEdit");
    case ControlKind::Image: return qobject_cast<QLabel*>(w) && vcl == QLatin1String("TImage");
  }
  return false;
}

// The sheet the control lies on: the nearest tab page above it.
QString SheetOf(QWidget* w) {
  // A QTabWidget keeps its pages in an inner stacked widget, so a page's grandparent is the tab
  // widget; the nearest such ancestor is returned, or an empty name if there is none.
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (p->parentWidget() && qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())) return p->objectName();
  return {};
}

}  // namespace

TEST(ParamBindings, EveryRowHasItsControlOnItsSheetAndAnEntryOrGlobal) {
  TPagesDlg dialog;
  std::set<std::string> sheets;
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    sheets.insert(row.sheet);
    // A row with count 0 names one control at k 0; otherwise the controls are numbered 1 to count.
    const int last = row.count == 0 ? 0 : row.count;
    for (int k = row.count == 0 ? 0 : 1; k <= last; ++k) {
      const QString name = ControlName(row, k);
      SCOPED_TRACE(name.toStdString());
      const auto found = dialog.findChildren<QWidget*>(name);
      // Exactly one widget may carry the name, so a duplicate name fails here.
      ASSERT_EQ(found.size(), 1) << "one control of that name";
      EXPECT_TRUE(IsKind(found[0], KindOf(row)));
      EXPECT_EQ(SheetOf(found[0]), QString::fromLatin1(row.sheet));
      switch (row.target) {
        case Target::Entry: EXPECT_GE(EntryIndex(row, k), 0) << row.entry; break;
        case Target::ToolFamily:
          // Tool families must resolve for each of the offsets 0, 10 and 20.
          for (int offset : {0, 10, 20}) EXPECT_GE(EntryIndex(row, k, offset), 0) << row.entry << k + offset;
          break;
        case Target::MessageFamily: EXPECT_GE(EntryIndex(row, k), 0) << row.entry << k; break;
        // Global rows, and tool-name rows, resolve to an address and have no table index (−1).
        case Target::ToolNameFamily: case Target::Global:
          EXPECT_NE(GlobalAddress(row.entry), nullptr) << row.entry;
          EXPECT_EQ(EntryIndex(row, k), -1);
          break;
      }
    }
  }
  // Row and sheet totals are pinned, so adding a binding needs these numbers updated.
  EXPECT_EQ(kRowCount, 423);
  EXPECT_EQ(sheets.size(), 39u);
}

TEST(ParamBindings, FamiliesWorkOnTheirToolFromTheGroupOffset) {
  // After a failed lookup, kRows[0] is returned only so the caller still gets a reference.
  auto row = [](const char* control) -> const Row& {
    for (int i = 0; i < kRowCount; ++i)
      if (std::string(kRows[i].control) == control) return kRows[i];
    ADD_FAILURE() << control;
    return kRows[0];
  };
  // Tool rows resolve to the first entry + (k − 1) + offset: wwu with k 10 and offset 20 gives 630
  // + 9 + 20 = 659, and wtief with k 3 and offset 20 gives WT1 + 22. Message rows ignore the
  // offset, so MEdit with k 4 gives MMELD1 + 3.
  const struct {
    const char* control;
    int k, offset, entry;
  } cases[] = {
      {"wtief", 1, 0, 65},    {"wtief", 3, 20, P::WT1 + 22}, {"weges", 1, 0, 95},
      {"wwu", 1, 0, 630},     {"wwu", 10, 20, 659},          {"wied", 5, 10, P::QVW1 + 14},
      {"MEdit", 4, 20, P::MMELD1 + 3},  // messages take no tool offset
      {"MQuit", 10, 0, P::MQUIT1 + 9},
  };
  for (const auto& c : cases) EXPECT_EQ(EntryIndex(row(c.control), c.k, c.offset), c.entry) << c.control << c.k;
  // ControlName appends k to the row's control name.
  EXPECT_EQ(ControlName(row("wtief"), 3), QStringLiteral("wtief3"));
}

TEST(ParamBindings, RowsCarryTheirFormsAndRadioValues) {
  auto find = [](const char* control, Target target) -> const Row* {
    for (int i = 0; i < kRowCount; ++i)
      if (std::string(kRows[i].control) == control && kRows[i].target == target) return &kRows[i];
    return nullptr;
  };
  const Row* rbEin = find("rbEin", Target::Entry);
  ASSERT_NE(rbEin, nullptr);
  EXPECT_EQ(rbEin->radioValue, 2);
  EXPECT_TRUE(rbEin->onOk);
  const Row* dkmpwEntry = find("DKMPw", Target::Entry);
  const Row* dkmpwGlobal = find("DKMPw", Target::Global);
  // DKMPw is bound twice: as the MP entry and as the UserLevelsOn global, which is marked
  // NotFilled.
  ASSERT_TRUE(dkmpwEntry && dkmpwGlobal);  // one box, two targets
  EXPECT_STREQ(dkmpwEntry->entry, "MP");
  EXPECT_STREQ(dkmpwGlobal->entry, "UserLevelsOn");
  EXPECT_EQ(dkmpwGlobal->show, Show::NotFilled);
  const Row* drehen = find("drehen", Target::Entry);
  ASSERT_NE(drehen, nullptr);
  EXPECT_EQ(drehen->show, Show::ItemIndexPer90);
  const Row* stepport = find("stepport", Target::Entry);
  ASSERT_NE(stepport, nullptr);
  // The port address row stores through HexToInt, and its control is a mask edit.
  EXPECT_EQ(stepport->store, Store::HexToInt);
  EXPECT_EQ(KindOf(*stepport), ControlKind::MaskEdit);
}
